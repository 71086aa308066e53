/*
 * Runs GameApplication through launch, background and foreground, and checks what each leaves in
 * the trace, the recorded host calls, the key-value store and the game globals. The fixture puts a
 * recording audio engine and a recording host bridge in place and writes a small dictionary, so
 * that a launch can run without a device. A test first puts its inputs into the store, the device
 * language code or the globals, then calls the application, then compares the effects in order.
 * Most of this state is process-wide, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "bridge/HostConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/ApplicationStartHook.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/GLView.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine_ext/SceneVerticalScale.h"
#include "game/app/DictionaryFile.h"
#include "game/bridge/RecordingHostBridge.h"
#include "game/bridge/TempWritableDir.h"
#include "game/common/TempAssetDir.h"
#include "screens/SplashActivity.h"
#include "support/EngineHarness.h"

namespace {

using engine::Director;
using engine::KeyValueStore;

// Start of the recorded calls that go to the activity class. The trailing blank separates the
// class from the method name that a test appends.
const std::string kActivity = "org/plinthar/cpp/AppActivity ";

// Leaves the design resolution unset, so that the 768 x 1024 seen after a launch can only come
// from the launch. The window size fixes the scales expected later: 1080 / 768 = 1.40625 across
// and 1920 / 1024 = 1.875 down.
testsupport::EngineHarness::Options tallWindow() {
  testsupport::EngineHarness::Options options;
  options.window = engine::Size{1080, 1920};
  options.designResolution = false;
  return options;
}

class GameApplicationTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the harness, the asset directory and the
  // host already exist here. The device code "de" is what makes a launch without a saved choice
  // end at language number 10.
  GameApplicationTest() {
    resetGameGlobals();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    engine::setHostBridge(host);
    engine::setDeviceLanguageCode("de");
    assets.text(kMultiLanguageFile, apptest::dictionaryPlist({{"Food", kLanguageCount}}));
  }
  // Stops the application while the host bridge and the audio engine are still installed, and only
  // then takes those away. The members are destroyed after this body.
  ~GameApplicationTest() override {
    engine::stopApplication();
    SceneVerticalScale::uninstall();
    engine::setHostBridge(nullptr);
    engine::setDeviceLanguageCode("");
    engine::AudioEngine::install(nullptr);
    resetGameGlobals();
  }

  /// The trace events of the given kinds, as "<kind> <detail>", in order.
  std::vector<std::string> traced(std::initializer_list<const char*> kinds) {
    // The outer loop runs over the events and not over the kinds, so events of different kinds
    // stay interleaved as they happened. This is what lets a test check, for example, that a store
    // write came before a host call.
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : harness.trace().events()) {
      for (const char* kind : kinds) {
        if (e.kind == kind) out.push_back(e.kind + " " + e.detail);
      }
    }
    return out;
  }
  void clearTrace() { harness.trace().clear(); }

  // Members are destroyed in reverse order of declaration, so the harness goes before the two
  // temporary directories.
  gametest::TempAssetDir assets;
  bridgetest::TempWritableDir dir;
  testsupport::EngineHarness harness{tallWindow()};
  // Shared with the bridge registration, so a test can still read the recorded calls through this
  // pointer.
  std::shared_ptr<bridgetest::RecordingHostBridge> host = std::make_shared<bridgetest::RecordingHostBridge>();
};

TEST_F(GameApplicationTest, AFirstRunOnAnEmptyStoreRunsTheLaunchStepsInOrder) {
  Director* director = Director::getInstance();
  // These three settings are deliberately different from what the launch sets: all attributes 1,
  // statistics on and half a second per frame. The checks for 8, 8, 8, 8, 24, 8, for statistics
  // off and for 1/60 would otherwise pass on values that nobody had touched.
  engine::GLView::setGLContextAttributes(engine::GLContextAttributes{1, 1, 1, 1, 1, 1});
  director->setDisplayStats(true);
  director->setAnimationInterval(0.5);

  engine::applicationStartHook();
  EXPECT_TRUE(harness.log().has("applicationStartHook"));
  ASSERT_TRUE(engine::startApplication());
  ASSERT_NE(dynamic_cast<GameApplication*>(engine::Application::current()), nullptr);

  engine::GLContextAttributes gl = engine::GLView::getGLContextAttributes();
  EXPECT_EQ(
      (std::vector<int>{gl.redBits, gl.greenBits, gl.blueBits, gl.alphaBits, gl.depthBits, gl.stencilBits}),
      (std::vector<int>{8, 8, 8, 8, 24, 8}));

  engine::Scene* scene = harness.scene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<SplashActivity*>(scene->getChildren().front()), nullptr);
  // Store writes, host calls and the scene change are compared as one list, so their order
  // relative to each other is fixed too. The host hears language number 10 before the Spine keys
  // are written, and the last host call comes after the scene is run.
  EXPECT_EQ(traced({"store", "host", "scene"}),
            (std::vector<std::string>{
                "store float \"Scale_Ratio\" 1",
                "host " + kActivity + "call_multilang (Ljava/lang/String;)V \"10\" found",
                "store int \"SpineIndex\" 1",
                "store bool \"IsAppOpenFirsTime_Spine\" false",
                "store int \"SpineResetData\" 1000",
                std::string("host org/plinthar/lib/PlintharGoogleAnalytics setTrackerWithTrackingId "
                            "(Ljava/lang/String;)V \"") +
                    hostconfig::kAnalyticsPropertyId + "\" found",
                "host " + kActivity + "hideMore ()Lorg/plinthar/cpp/AppActivity; found",
                "scene " + scene->getDescription(),
                "host " + kActivity + "stopListnening ()Lorg/plinthar/cpp/AppActivity; found",
            }));

  // Reads the values back through a separately opened store, so they must have been written out
  // and not just be held by the instance the launch used.
  std::unique_ptr<KeyValueStore> flushed = dir.reopen();
  EXPECT_EQ(flushed->getFloatForKey("Scale_Ratio"), 1.0f);
  EXPECT_EQ(flushed->getIntegerForKey("SpineIndex"), 1);
  EXPECT_EQ(flushed->getIntegerForKey("SpineResetData"), 1000);
  // The default is true, so a key that was never written would fail here instead of passing as
  // false.
  EXPECT_FALSE(flushed->getBoolForKey("IsAppOpenFirsTime_Spine", true));

  EXPECT_EQ(LanguageID, 10);
  ASSERT_NE(towerPositions, nullptr);
  // One text for each language number from 0 to 54.
  EXPECT_EQ((*towerPositions)["Food"].size(), 55u);

  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);
  engine::GLView* view = director->getOpenGLView();
  EXPECT_EQ(view->getName(), "test");  // the host's view is kept
  EXPECT_EQ(view->getDesignResolutionSize(), (engine::Size{768, 1024}));
  EXPECT_FLOAT_EQ(view->getScaleX(), 1080.0f / 768);
  EXPECT_FLOAT_EQ(view->getScaleY(), 1920.0f / 1024);
  EXPECT_TRUE(isIphone5);
  EXPECT_EQ(I5_Width, 44);

  EXPECT_EQ(scene->getAnchorPoint(), (engine::Vec2{0.5f, 1.0f}));
  EXPECT_EQ(scene->getScaleY(), 1.0f);
  harness.step();
  EXPECT_EQ(harness.scene(), scene);
}

TEST_F(GameApplicationTest, WithoutAViewLaunchMakesItsOwn) {
  // Removes the harness's view, so the launch has none to keep and must create and name one
  // itself.
  Director::getInstance()->setOpenGLView(nullptr);
  GameApplication app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::GLView* view = Director::getInstance()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getName(), "AndroidSampleProject");
  EXPECT_EQ(view->getDesignResolutionSize(), (engine::Size{768, 1024}));
}

TEST_F(GameApplicationTest, ASavedChoiceWinsOverTheDeviceAndTheHostHearsTheNumber) {
  struct Case {
    bool saved;
    int savedNumber;
    const char* device;
    int expected;
  };
  // Without the saved flag the device code decides, even though 41 is stored: "ja" gives 26. With
  // the flag the stored number wins, and 0 counts as a real choice, so "fr" does not turn it into
  // 19. "sw" has no entry in the table and falls back to 13.
  const Case cases[] = {
      {false, 41, "ja", 26},
      {true, 41, "ja", 41},
      {true, 0, "fr", 0},
      {false, 0, "sw", 13},
      // A number from outside the table is kept as stored, not repaired.
      {true, 99, "en", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved " << c.saved << " " << c.savedNumber << ", device "
                                    << c.device);
    dir.store().setBoolForKey("IsLocalAppLanguage", c.saved);
    dir.store().setIntegerForKey("MyMultiLanguageID", c.savedNumber);
    engine::setDeviceLanguageCode(c.device);
    // Drops the calls of the previous round, so that the first call looked at below belongs to
    // this launch.
    host->takeCalls();

    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(LanguageID, c.expected);
    std::vector<std::string> calls = host->takeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), kActivity + "call_multilang (Ljava/lang/String;)V \"" +
                                 std::to_string(c.expected) + "\" found");
    // The launch reads the choice but does not write the resolved number back. In the first case
    // LanguageID becomes 26 while the store keeps 41 and a false flag.
    EXPECT_EQ(dir.store().getIntegerForKey("MyMultiLanguageID"), c.savedNumber);
    EXPECT_EQ(dir.store().getBoolForKey("IsLocalAppLanguage"), c.saved);
  }
}

TEST_F(GameApplicationTest, ARunAfterOneThatCachedThreeAtlasesClearsExactlyTheirFlags) {
  KeyValueStore& store = dir.store();
  const std::vector<std::string> cached = {"Toy_Baby.atlas", "sun.atlas", "Train for Animation.atlas"};
  // Builds the registry an earlier run would leave: the keys "1000", "1001" and "1002" hold the
  // atlas names, and each name leads to its own flag and to an index number from 1 to 3.
  for (size_t i = 0; i < cached.size(); ++i) {
    store.setStringForKey(std::to_string(1000 + i), cached[i]);
    store.setBoolForKey("SpineDataFlag_" + cached[i], true);
    store.setIntegerForKey("SpineDataIndexNumber_" + cached[i], static_cast<int>(i) + 1);
  }
  // One past the last registered key, so the entries to clear are 1000 to 1002. The launch sets it
  // back to 1000, and SpineIndex from 4 back to 1.
  store.setIntegerForKey("SpineResetData", 1003);
  store.setIntegerForKey("SpineIndex", 4);
  store.setBoolForKey("IsAppOpenFirsTime_Spine", true);
  // Past the registry's end, and never registered: both stay as they are.
  store.setStringForKey("1003", "Dog.atlas");
  store.setBoolForKey("SpineDataFlag_Dog.atlas", true);
  store.setBoolForKey("SpineDataFlag_key.atlas", true);
  store.flush();

  GameApplication app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());

  std::unique_ptr<KeyValueStore> flushed = dir.reopen();
  for (size_t i = 0; i < cached.size(); ++i) {
    // The default of true makes this pass only if false is really stored. The name and the index
    // number of the entry survive; just the flag is cleared.
    EXPECT_FALSE(flushed->getBoolForKey("SpineDataFlag_" + cached[i], true)) << cached[i];
    EXPECT_EQ(flushed->getStringForKey(std::to_string(1000 + i)), cached[i]);
    EXPECT_EQ(flushed->getIntegerForKey("SpineDataIndexNumber_" + cached[i]), static_cast<int>(i) + 1);
  }
  EXPECT_TRUE(flushed->getBoolForKey("SpineDataFlag_Dog.atlas"));
  EXPECT_TRUE(flushed->getBoolForKey("SpineDataFlag_key.atlas"));
  EXPECT_EQ(flushed->getIntegerForKey("SpineResetData"), 1000);
  EXPECT_EQ(flushed->getIntegerForKey("SpineIndex"), 1);
  EXPECT_FALSE(flushed->getBoolForKey("IsAppOpenFirsTime_Spine", true));
}

TEST_F(GameApplicationTest, BackgroundAndForegroundPauseAndRestoreInOrder) {
  struct Case {
    int music;
    int effects;
    int level;
    bool video;
    std::vector<std::string> foregroundVolumes;
    bool videoHeld;  // the rhyme video is paused in the background
  };
  // Music returns at 0.1, except at level 2, where it returns at 1. Effects return at 1. A setting
  // of 0 produces no volume line at all, so that volume stays at the 0 set in the background. The
  // video is held only when there is a view and the level is 8.
  const Case cases[] = {
      {1, 1, 5, false, {"music volume 0.100", "effect volume 1.000"}, false},
      {1, 1, 2, false, {"music volume 1.000", "effect volume 1.000"}, false},
      {0, 1, 2, false, {"effect volume 1.000"}, false},
      {1, 0, 5, false, {"music volume 0.100"}, false},
      {0, 0, 8, true, {}, true},
      {1, 1, 8, false, {"music volume 0.100", "effect volume 1.000"}, false},  // no view: no video call
      {1, 1, 5, true, {"music volume 0.100", "effect volume 1.000"}, false},   // a view outside level 8
  };
  std::ofstream(dir.path() + "/clip.3gp") << "video";
  GameApplication app;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effects << ", level "
                                    << c.level << (c.video ? ", video" : ""));
    music = c.music;
    effects = c.effects;
    WhichLevelToPlay = c.level;
    // Keeps the view alive for the round. The global _videoPlayer is set from a plain pointer, so
    // it is cleared at the end of the round, before this reference goes.
    engine::RefPtr<engine::VideoPlayer> view;
    if (c.video) {
      view = engine::VideoPlayer::create();
      view->setFileName("clip.3gp");
      view->play();
      ASSERT_TRUE(view->isPlaying());
    }
    _videoPlayer = view.get();
    // Starting the clip may leave trace events of its own; they must not count as part of the
    // pause.
    clearTrace();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(Director::getInstance()->isPaused());
    // A held video is paused before the audio. The four audio lines come in each case, even with
    // music and effects both off.
    std::vector<std::string> expected;
    if (c.videoHeld) expected.push_back("video PAUSED \"clip.3gp\"");
    for (const char* line : {"effect pauseAll", "effect volume 0.000", "music volume 0.000", "music pause"}) {
      expected.push_back(line);
    }
    EXPECT_EQ(traced({"video", "effect", "music"}), expected);
    if (c.video) {
      EXPECT_EQ(view->getState(),
                c.videoHeld ? engine::VideoPlayer::State::Paused : engine::VideoPlayer::State::Playing);
    }
    clearTrace();

    app.applicationWillEnterForeground();
    EXPECT_FALSE(Director::getInstance()->isPaused());
    // Coming back, the audio resumes first, then a held video, and the volumes are restored last.
    expected = {"effect resumeAll", "music resume"};
    if (c.videoHeld) expected.push_back("video PLAYING \"clip.3gp\"");
    expected.insert(expected.end(), c.foregroundVolumes.begin(), c.foregroundVolumes.end());
    EXPECT_EQ(traced({"video", "effect", "music"}), expected);
    if (c.video) {
      EXPECT_TRUE(view->isPlaying());
    }
    // Music that is switched off has been resumed but stays silent, because nothing raised its
    // volume from 0 again.
    EXPECT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(),
              c.music == 1 ? (c.level == 2 ? 1.0f : 0.1f) : 0.0f);
    EXPECT_EQ(engine::AudioEngine::instance().getEffectsVolume(), c.effects == 1 ? 1.0f : 0.0f);
    _videoPlayer = nullptr;
  }
}

}  // namespace
