/*
 * Stress test of the host entry points under several threads. The test thread creates the surface
 * and acts as the game thread, drawing frames while four host threads send touches, keys, pauses
 * and resumes. The totals are then compared with what was sent, so a lost or doubled event shows
 * as a wrong count.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class CountingApp final : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { ++pauses; }
  void applicationWillEnterForeground() override { ++resumes; }
  int pauses = 0;
  int resumes = 0;
};

// Host threads that send input while the game thread draws: nothing of it
// runs on their threads (the counters are plain ints, touched only by the
// game thread; ThreadSanitizer would see any other access), and all of it
// arrives in the frames after it was sent.
TEST(HostEntryPointsConcurrency, InputFromHostThreadsWaitsForTheGameThread) {
  testsupport::EngineHarness harness;
  Application::setFactory([] { return std::make_unique<CountingApp>(); });
  hostSurfaceCreated(768, 1024);
  auto* app = dynamic_cast<CountingApp*>(Application::current());
  ASSERT_NE(app, nullptr);

  int touches = 0;
  int keys = 0;
  Scene* scene = Scene::create();
  auto* touchListener = EventListenerTouchOneByOne::create();
  // The incremented count is above zero, so the listener claims the touch and also gets its later
  // phases.
  touchListener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
  touchListener->onTouchMoved = [&](Touch*, Event*) { ++touches; };
  touchListener->onTouchEnded = [&](Touch*, Event*) { ++touches; };
  touchListener->onTouchCancelled = [&](Touch*, Event*) { ++touches; };
  auto* keyListener = EventListenerKeyboard::create();
  keyListener->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, scene);
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, scene);
  Director::getInstance()->runWithScene(scene);

  testsupport::LogCapture log;
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  // Each host thread lowers this as its last act, so the draw loop ends only after all input was
  // sent.
  std::atomic<int> running{kThreads};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([t, &running] {
      for (int i = 0; i < kRounds; ++i) {
        // The thread index is the touch id, which keeps the touches of different threads apart.
        hostTouchBegan(t, 10, 10);
        hostTouchMoved(t, 20, 20);
        hostTouchEnded(t, 20, 20);
        hostTouchBegan(t, 30, 30);
        hostTouchCancelled(t, 30, 30);
        hostKeyReleased(6);
        hostPause();
        hostResume();
        hostDrawFrame();  // refused: not the game thread
      }
      running.fetch_sub(1);
    });
  }
  while (running.load() > 0) hostDrawFrame();
  for (auto& h : hosts) h.join();
  // Input sent after the loop's last frame is still waiting, and this frame delivers it.
  hostDrawFrame();

  // Each round gives five touch callbacks (began, moved, ended, began, cancelled), so 4 threads x
  // 200 rounds x 5 = 4000; the other counts are 800.
  EXPECT_EQ(touches, kThreads * kRounds * 5);
  EXPECT_EQ(keys, kThreads * kRounds);
  EXPECT_EQ(app->pauses, kThreads * kRounds);
  EXPECT_EQ(app->resumes, kThreads * kRounds);
  EXPECT_EQ(log.count("off the game thread"), size_t{kThreads * kRounds});

  // This destroys the app, so its counters have to be read before.
  stopApplication();
  Application::setFactory(nullptr);
}

}  // namespace
