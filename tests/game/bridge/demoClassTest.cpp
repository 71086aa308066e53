/*
 * Runs the demoClass operations against a recording host and checks the exact class, method,
 * signature and argument of each call, or that none is made. The second fixture adds a running
 * scene and a temporary store for the scaling operation, which animates the scene's height and
 * stores the ratio. Two preconditions recur: downloads and the full-screen ad need a
 * GameApplication to exist, and scaling needs a running scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "bridge/HostNatives.h"
#include "bridge/demoClass.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/RecordingHostBridge.h"
#include "game/bridge/TempWritableDir.h"
#include "support/EngineHarness.h"

namespace {

// The trailing space separates class from method in the recorded text, which is compared as a
// whole string.
const std::string kActivity = "org/plinthar/cpp/AppActivity ";
const std::string kReturnsActivity = " ()Lorg/plinthar/cpp/AppActivity; found";

class demoClassTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setHostBridge(host); }
  void TearDown() override { engine::setHostBridge(nullptr); }

  std::shared_ptr<bridgetest::RecordingHostBridge> host = std::make_shared<bridgetest::RecordingHostBridge>();
  testsupport::EngineHarness harness;
};

TEST_F(demoClassTest, EachOperationCallsItsHostMethodWithItsSignatureAndText) {
  // Not used by name: DownloadVideo and ShowFullScreenAd need it alive, or they assert and call
  // nothing.
  GameApplication app;
  struct Case {
    std::function<void()> operation;
    std::string call;
  };
  const Case cases[] = {
      {demoClass::StartAnimation, kActivity + "startListening" + kReturnsActivity},
      {demoClass::StopAnimation, kActivity + "stopListnening" + kReturnsActivity},
      {demoClass::StartSound, kActivity + "startSound" + kReturnsActivity},
      {demoClass::StopSound, kActivity + "stopSound" + kReturnsActivity},
      {demoClass::askpermission, kActivity + "askpermission" + kReturnsActivity},
      {demoClass::getInstance, kActivity + "getInstance" + kReturnsActivity},
      {demoClass::QVOPromotion_ShowMoreButton, kActivity + "showMore" + kReturnsActivity},
      {demoClass::QVOPromotion_HideMoreButton, kActivity + "hideMore" + kReturnsActivity},
      {[] { demoClass::QVOPromotion_ShowHomeScreenPopup(true); },
       kActivity + "mainScreenTrue" + kReturnsActivity},
      {[] { demoClass::QVOPromotion_ShowHomeScreenPopup(false); },
       kActivity + "mainScreenFalse" + kReturnsActivity},
      {[] { demoClass::My_LanguageCodeIs(13); },
       kActivity + "call_multilang (Ljava/lang/String;)V \"13\" found"},
      {[] { demoClass::My_LanguageCodeIs(0); },
       kActivity + "call_multilang (Ljava/lang/String;)V \"0\" found"},
      {demoClass::Open_Share_Sheet,
       "org/plinthar/cpp/AndroidJNI SaveImageAndroidJNI (Ljava/lang/String;)V \"Image_Save.png\" found"},
      {[] { demoClass::DownloadVideo("Twinkle_Twinkle_mout.3gp"); },
       kActivity + "downloadVideoFromURL (Ljava/lang/String;)V \"Twinkle_Twinkle_mout.3gp\" found"},
      {demoClass::ShowFullScreenAd, "org/plinthar/lib/PlintharActivity showInterstitialAd ()V found"},
  };
  for (const Case& c : cases) {
    c.operation();
    // takeCalls empties the record, so each row sees its own operation alone, and a second call by
    // the same operation would fail the comparison.
    EXPECT_EQ(host->takeCalls(), std::vector<std::string>{c.call});
  }
}

TEST_F(demoClassTest, EmptyOperationsCallNothing) {
  for (void (*operation)() :
       {demoClass::showRhymesButton, demoClass::hideRhymesButton, demoClass::showNextButton,
        demoClass::hideNextButton, demoClass::showPrevButton, demoClass::hidePrevButton,
        demoClass::showReplayButton, demoClass::hideReplayButton, demoClass::initAudio,
        demoClass::recordAudio, demoClass::playAudio, demoClass::stopAudio, demoClass::ResetRecording}) {
    operation();
  }
  EXPECT_TRUE(host->takeCalls().empty());
  // takeCalls lists only answered calls; the trace also holds attempts at missing methods, so it
  // must have no host entry either.
  EXPECT_FALSE(harness.trace().has("host"));
}

TEST_F(demoClassTest, AMissingHostMethodIsSkippedAndTheGameGoesOn) {
  host->removeMethod("org/plinthar/cpp/AppActivity", "stopSound");
  demoClass::StopSound();
  demoClass::StartSound();
  EXPECT_EQ(host->takeCalls(), std::vector<std::string>{kActivity + "startSound" + kReturnsActivity});
  EXPECT_TRUE(harness.trace().has("host", "stopSound ()Lorg/plinthar/cpp/AppActivity; missing"));
  EXPECT_EQ(harness.log().records().size(), 0u);  // demoClass writes no line of its own
}

TEST_F(demoClassTest, ApplicationOperationsNeedTheGamesApplicationAndAName) {
  demoClass::DownloadVideo("Rain_Rain_mout.3gp");
  demoClass::ShowFullScreenAd();
  EXPECT_TRUE(host->takeCalls().empty());
  // One assert for each of the two calls made without an application.
  EXPECT_EQ(harness.log().assertCount(), 2u);

  GameApplication app;
  // With the application in place, the null name alone is what stops the call.
  demoClass::DownloadVideo(nullptr);
  EXPECT_TRUE(host->takeCalls().empty());
}

class ScaleMyViewGlobalTest : public demoClassTest {
 protected:
  void SetUp() override {
    demoClassTest::SetUp();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
  }
  // Counts store writes to the ratio key, so a test can tell a skipped write from one that stores
  // the same value again.
  size_t scaleWrites() { return harness.trace().count("store", "\"Scale_Ratio\""); }

  bridgetest::TempWritableDir dir;
};

TEST_F(ScaleMyViewGlobalTest, TheRunningSceneShrinksFromFullHeightAboutItsTopCentre) {
  demoClass::ScaleMyView_Global(90.0f);
  engine::Scene* scene = harness.scene();
  EXPECT_EQ(scene->getAnchorPoint(), (engine::Vec2{0.5f, 1.0f}));
  EXPECT_TRUE(harness.log().has("Scale : 0.900000"));
  // The shrink takes half a second: a quarter in, the height lies strictly between 1.0 and 0.9,
  // and after another quarter it is exactly 0.9.
  harness.advance(0.25);
  EXPECT_GT(scene->getScaleY(), 0.9f);
  EXPECT_LT(scene->getScaleY(), 1.0f);
  harness.advance(0.25);
  EXPECT_EQ(scene->getScaleY(), 0.9f);
  EXPECT_EQ(scene->getScaleX(), 1.0f);
  EXPECT_EQ(dir.reopen()->getFloatForKey("Scale_Ratio"), 0.9f);

  // Already exactly there: no animation, no write.
  size_t writes = scaleWrites();
  demoClass::ScaleMyView_Global(90.0f);
  EXPECT_EQ(scene->getScaleY(), 0.9f);
  EXPECT_EQ(scaleWrites(), writes);

  // Another value starts again from full height.
  ScalePixels.store(50.0f);
  // Without an argument the value comes from ScalePixels: 50 gives 0.5. The height jumps back to
  // 1.0 at once, before any frame, and shrinks from there rather than from 0.9.
  demoClass::ScaleMyView_Global();
  EXPECT_EQ(scene->getScaleY(), 1.0f);
  harness.advance(0.5);
  EXPECT_EQ(scene->getScaleY(), 0.5f);
  // The global outlives the test, and this fixture does not reset it.
  ScalePixels.store(100.0f);
}

TEST_F(ScaleMyViewGlobalTest, TheScaleStaysAtLeastOneHundredthAndNeedsARunningScene) {
  // -4 / 100 is -0.04, below the floor, so both the scene and the stored ratio end at 0.01.
  demoClass::ScaleMyView_Global(-4.0f);
  harness.advance(0.5);
  EXPECT_EQ(harness.scene()->getScaleY(), 0.01f);
  EXPECT_EQ(dir.store().getFloatForKey("Scale_Ratio"), 0.01f);

  engine::Director::getInstance()->reset();
  harness.log().clear();
  // The count is taken after the reset, so an equal count shows that the call without a running
  // scene stored nothing; the absent log line shows that it left before logging.
  size_t writes = scaleWrites();
  demoClass::ScaleMyView_Global(90.0f);
  EXPECT_FALSE(harness.log().has("Scale :"));
  EXPECT_EQ(scaleWrites(), writes);
}

}  // namespace
