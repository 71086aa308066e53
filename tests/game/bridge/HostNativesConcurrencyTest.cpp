/*
 * Stress test with one game thread and six host threads, each running 40 rounds of the same ten
 * natives. The main thread steps frames and polls one flag until the running counter reaches zero,
 * joins the threads, then takes one last step and poll. Totals are checked only afterwards, when
 * no native can still be running, which makes the log and message box counts exact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bridge/HostNatives.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/InProcessHostBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/TempWritableDir.h"
#include "support/EngineHarness.h"

namespace {

// The host calls every native from several threads while the game thread
// runs frames, polls the mailbox and applies the posted scale changes: no
// call is lost, no flag is read torn, and the scene is touched only by the
// game thread (ThreadSanitizer checks the last two).
TEST(HostNativesConcurrency, EveryNativeFromManyHostThreadsWhileTheGameRuns) {
  bridgetest::TempWritableDir dir;
  testsupport::EngineHarness harness;
  auto bridge = std::make_shared<engine::InProcessHostBridge>();
  std::atomic<int> messageBoxes{0};
  bridge->setHandler(engine::kMessageBoxClass, engine::kMessageBoxMethod,
                     [&](const engine::HostCall&) { messageBoxes.fetch_add(1); });
  engine::setHostBridge(bridge);
  engine::routeMessageBoxesToHost();
  engine::Director::getInstance()->runWithScene(engine::Scene::create());

  constexpr int kThreads = 6;
  constexpr int kRounds = 40;
  std::atomic<int> running{kThreads};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([t, &running] {
      // The threads send "80" to "85". ScaleMyView adds one and the scale is a hundredth of that,
      // so "80" gives 81 and 0.81, "85" gives 86 and 0.86: the bounds checked at the end.
      std::string number = std::to_string(80 + t);
      for (int i = 0; i < kRounds; ++i) {
        native_TalkingEventStartTalking();
        native_TalkingEventEndTalking();
        native_TalkingEventPlayTalking();
        native_TalkingEventPlayEndedTalking();
        native_downloadVideoSuccess("Rain_Rain_mout.3gp");
        native_videoCompleteCallBack();
        native_ScaleMyView(number.c_str());
        native_isAdColonyAdAvailable();
        native_AdColonyVideoShown();
        native_saveShareCallback();
      }
      running.fetch_sub(1);
    });
  }
  engine::KeyValueStore& store = dir.store();
  int reactions = 0;
  // Several sets between two polls count as one reaction, so the total may be anything from 1 to
  // 240.
  auto poll = [&] {
    if (store.getBoolForKey("TalkingEventStartTalking")) {
      store.setBoolForKey("TalkingEventStartTalking", false);
      store.flush();
      ++reactions;
    }
  };
  while (running.load() > 0) {
    harness.step();
    poll();
  }
  for (auto& h : hosts) h.join();
  harness.step();
  poll();

  constexpr size_t kCalls = kThreads * kRounds;
  testsupport::LogCapture& log = harness.log();
  for (const char* line : {"TalkingEventStartTalking", "TalkingEventEndTalking", "TalkingEventPlayTalking",
                           "TalkingEventPlayEndedTalking", "VideoCompleteCallBack", "Sharing Done",
                           "Rain_Rain_mout.3gp ==> Downloaded", " View Scale", "Scale : "}) {
    EXPECT_EQ(log.count(line), kCalls) << line;
  }
  // Two natives per round show one box each: 2 * 240 = 480.
  EXPECT_EQ(messageBoxes.load(), int{2 * kCalls});
  EXPECT_GE(reactions, 1);
  EXPECT_LE(reactions, int{kCalls});
  EXPECT_FALSE(store.getBoolForKey("TalkingEventStartTalking"));
  EXPECT_TRUE(dir.reopen()->getBoolForKey("Rain_Rain_mout.3gp"));
  // In each thread AdColonyVideoShown follows isAdColonyAdAvailable, so whichever thread writes
  // last leaves false. The default of true keeps an absent key from passing.
  EXPECT_FALSE(dir.reopen()->getBoolForKey("isAdColonyAdAvailable", true));
  harness.advance(0.5);
  EXPECT_GE(harness.scene()->getScaleY(), 0.81f - 1e-6f);
  EXPECT_LE(harness.scene()->getScaleY(), 0.86f + 1e-6f);

  // The bridge's handler captures a local by reference, and both hooks are process-wide, so they
  // are removed before the test returns.
  engine::setMessageBoxHandler(nullptr);
  engine::setHostBridge(nullptr);
  ScalePixels.store(100.0f);
}

}  // namespace
