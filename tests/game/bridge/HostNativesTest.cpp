/*
 * Calls the host's natives directly and checks the places where their effects show: debug lines in
 * the harness log, writes to the key-value store, message boxes at the host and the ScalePixels
 * global. Flag natives must flush, which is checked by reopening the store from disk, while the
 * scale is also posted to the game thread and applied on a later frame. ScalePixels outlives a
 * test, so the fixture sets it to 100 before and after each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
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

class HostNativesTest : public ::testing::Test {
 protected:
  void SetUp() override { ScalePixels.store(100.0f); }
  void TearDown() override { ScalePixels.store(100.0f); }

  // The debug lines under `tag`, in order.
  std::vector<std::string> lines(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& r : harness.log().records()) {
      if (r.tag == tag) out.push_back(r.message);
    }
    return out;
  }
  std::vector<std::string> storeWrites() {
    std::vector<std::string> out;
    for (const auto& e : harness.trace().events("store")) out.push_back(e.detail);
    return out;
  }

  bridgetest::TempWritableDir dir;
  testsupport::EngineHarness harness;
};

TEST_F(HostNativesTest, EachFlagNativeLogsItsNameAndSetsItsKeyFlushed) {
  struct Case {
    void (*native)();
    const char* tag;
    const char* key;
  };
  const Case cases[] = {
      {native_TalkingEventStartTalking, "AppActivity", "TalkingEventStartTalking"},
      {native_TalkingEventEndTalking, "AppActivity", "TalkingEventEndTalking"},
      {native_TalkingEventPlayTalking, "AppActivity", "TalkingEventPlayTalking"},
      {native_TalkingEventPlayEndedTalking, "AppActivity", "TalkingEventPlayEndedTalking"},
      {native_videoCompleteCallBack, "PlintharVideoView", "VideoCompleteCallBack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The log keeps the lines of earlier rows, so it is emptied before each call to let the
    // comparison see exactly one line.
    harness.log().clear();
    c.native();
    EXPECT_EQ(lines(c.tag), std::vector<std::string>{c.key});
    EXPECT_TRUE(dir.reopen()->getBoolForKey(c.key));
  }
}

TEST_F(HostNativesTest, ADownloadSetsItsFileKeyAndTheSuccessFlagOnlyWhileTheRhymePlayerShows) {
  dir.store().setBoolForKey("isRhymesView", false);
  // Drops the trace of the write just above, so storeWrites lists only what the native wrote.
  harness.trace().clear();
  native_downloadVideoSuccess("Rain_Rain_mout.3gp");
  EXPECT_EQ(lines("AppActivity"),
            (std::vector<std::string>{"Rain_Rain_mout.3gp ==> Downloaded", "VideoName Rain_Rain_mout.3gp"}));
  EXPECT_EQ(storeWrites(), std::vector<std::string>{"bool \"Rain_Rain_mout.3gp\" true"});

  dir.store().setBoolForKey("isRhymesView", true);
  harness.trace().clear();
  native_downloadVideoSuccess("Incy_Wincy_mout.3gp");
  EXPECT_EQ(storeWrites(), (std::vector<std::string>{"bool \"Incy_Wincy_mout.3gp\" true",
                                                     "bool \"isRhymesViewSuccess\" true"}));

  // The reader clears the success flag; the file keys stay for good, on disk too.
  dir.store().setBoolForKey("isRhymesViewSuccess", false);
  // Called for its flush, as a reopened store sees only what was flushed.
  native_TalkingEventEndTalking();
  auto onDisk = dir.reopen();
  EXPECT_TRUE(onDisk->getBoolForKey("Rain_Rain_mout.3gp"));
  EXPECT_TRUE(onDisk->getBoolForKey("Incy_Wincy_mout.3gp"));
  EXPECT_FALSE(onDisk->getBoolForKey("isRhymesViewSuccess"));
}

TEST_F(HostNativesTest, NullTextsWriteNothingAndFileNamesAreNeverFormats) {
  harness.trace().clear();
  native_downloadVideoSuccess(nullptr);
  native_ScaleMyView(nullptr);
  EXPECT_TRUE(storeWrites().empty());
  EXPECT_EQ(ScalePixels.load(), 100.0f);
  // One assert from each of the two null calls.
  EXPECT_EQ(harness.log().assertCount(), 2u);

  harness.log().clear();
  // Used as a format, this name would make %s and %n reach for arguments that were not given; it
  // must come out character for character in both lines and in the key.
  native_downloadVideoSuccess("%s%n%d 100%.3gp");
  EXPECT_EQ(lines("AppActivity"),
            (std::vector<std::string>{"%s%n%d 100%.3gp ==> Downloaded", "VideoName %s%n%d 100%.3gp"}));
  EXPECT_TRUE(dir.store().getBoolForKey("%s%n%d 100%.3gp"));
}

TEST_F(HostNativesTest, ScaleMyViewReadsTheTextAsStrtolDoesAndSaturates) {
  struct Case {
    const char* text;
    int n;
    float pixels;
  };
  // The pixels are the parsed number plus one: "99" gives 100, "abc" parses as 0 and gives 1.
  // Leading white space and a sign are accepted and parsing stops at the first character that does
  // not fit, so "  -5x" is -5 and gives -4, but "- 5" has a space after its sign and parses as 0.
  // At the top the result must not wrap: INT_MAX gives 2147483648. At the bottom INT_MIN plus one
  // is -2147483647, which as a float rounds back to -2147483648.
  const Case cases[] = {
      {"99", 99, 100.0f},
      {"89", 89, 90.0f},
      {"abc", 0, 1.0f},
      {"", 0, 1.0f},
      {"  -5x", -5, -4.0f},
      {"\t\n+12", 12, 13.0f},
      {"- 5", 0, 1.0f},
      {"2147483647", INT_MAX, 2147483648.0f},
      {"99999999999999999999", INT_MAX, 2147483648.0f},
      {"-2147483648", INT_MIN, -2147483648.0f},
      {"-99999999999999999999", INT_MIN, -2147483648.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    harness.log().clear();
    native_ScaleMyView(c.text);
    EXPECT_EQ(ScalePixels.load(), c.pixels);
    EXPECT_EQ(lines("AndroidJNI"), std::vector<std::string>{std::to_string(c.n) + " View Scale"});
  }
}

TEST_F(HostNativesTest, ScaleMyViewPostsTheScaleWithTheValueItComputed) {
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  native_ScaleMyView("89");
  EXPECT_TRUE(lines("demoClass").empty());  // nothing on the calling thread
  // The posted call must carry its own value: 89 + 1 = 90 gives 0.9, while reading the global on
  // the next frame would give 0.5.
  ScalePixels.store(50.0f);                 // as if a later host call had written meanwhile
  harness.step();
  EXPECT_EQ(lines("demoClass"), std::vector<std::string>{"Scale : 0.900000"});
  harness.advance(0.5);
  EXPECT_FLOAT_EQ(harness.scene()->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(dir.store().getFloatForKey("Scale_Ratio"), 0.9f);
}

TEST_F(HostNativesTest, AdvertisingEventsShowTheirMessageBoxesAtTheHostAndSetTheKey) {
  auto bridge = std::make_shared<engine::InProcessHostBridge>();
  std::vector<engine::HostValue> shown;
  bridge->setHandler(engine::kMessageBoxClass, engine::kMessageBoxMethod, [&](const engine::HostCall& call) {
    // The arguments of all boxes go into one list; each box passes two strings, so two boxes leave
    // four.
    shown.insert(shown.end(), call.arguments.begin(), call.arguments.end());
  });
  engine::setHostBridge(bridge);
  engine::routeMessageBoxesToHost();

  native_isAdColonyAdAvailable();
  EXPECT_TRUE(dir.reopen()->getBoolForKey("isAdColonyAdAvailable"));
  native_AdColonyVideoShown();
  // With true as the default, only a stored false passes.
  EXPECT_FALSE(dir.reopen()->getBoolForKey("isAdColonyAdAvailable", true));
  EXPECT_EQ(shown, (std::vector<engine::HostValue>{
                       std::string("AdColony ad Available"), std::string("AdColony ad Available"),
                       std::string("AdColony Video Compelte"), std::string("AdColony Video Compelte")}));

  native_saveShareCallback();
  EXPECT_EQ(lines("AndroidJNI"), std::vector<std::string>{"Sharing Done"});
  // The handler holds a reference to the local list, so the routing and the bridge are taken down
  // before the list goes out of scope.
  engine::setMessageBoxHandler(nullptr);
  engine::setHostBridge(nullptr);
}

}  // namespace
