/*
 * Ties the game to the host's life cycle. The start hook registers a factory, launch sets up the
 * view, the stored scale and the language before it runs the splash scene, and the background and
 * foreground handlers silence and restore the sound. Those two handlers work as a pair and read
 * the same globals for the level and the sound switches. The remaining methods pass requests on to
 * the host or answer its language query.
 */
#include "app/GameApplication.h"

#include <memory>
#include <string>

#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/HostConfig.h"
#include "bridge/demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/ApplicationStartHook.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SceneVerticalScale.h"
#include "engine_ext/SkeletonAnimation.h"
#include "screens/SplashActivity.h"

namespace {

constexpr const char* kTag = "GameApplication";
constexpr const char* kViewName = "AndroidSampleProject";
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// Both level numbers are compared with WhichLevelToPlay, so they must stay equal to the values it
// is given for those scenes.
constexpr int kRhymePlayerLevel = 8;
constexpr int kBedtimeLevel = 2;

}  // namespace

void engine::applicationStartHook() {
  engine::logDebug(kTag, "applicationStartHook: the GameApplication is created when the host starts it");
  engine::Application::setFactory([] {
    auto app = std::make_unique<GameApplication>();
    // Launch creates the GL view later, so the surface attributes are already registered by then.
    app->initGLContextAttrs();
    return app;
  });
}

GameApplication::~GameApplication() {
  SceneVerticalScale::uninstall();
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  // Before any scene is built, so the first scene is anchored and scaled too.
  SceneVerticalScale::install();

  // A view that is already set is kept, and the design resolution below is applied to it as well.
  if (!director->getOpenGLView()) {
    director->setOpenGLView(engine::GLView::create(kViewName, engine::Size{kDesignWidth, kDesignHeight}));
  }

  // Every run starts unscaled until the host asks for less height.
  store.setFloatForKey("Scale_Ratio", 1.0f);
  store.flush();

  LanguageID = chosenLanguageID();
  demoClass::My_LanguageCodeIs(LanguageID);

  resetSkeletonDataCache();

  loadMultiLanguageDictionary();

  GoogleAnalytics::setTrackerWithTrackingId(hostconfig::kAnalyticsPropertyId);

  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);

  // Exact fit scales each axis on its own: a 1080 x 1920 window stretches x by about 1.41 and y by
  // 1.875, so shapes are distorted but nothing is cropped.
  director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                     engine::ResolutionPolicy::ExactFit);

  // Every device gets the tall-screen layout, whatever its window.
  isIphone5 = true;
  I5_Width = 44;

  // The splash scene is built right here, as the argument, so whatever its construction reads from
  // the settings above must be set before this line.
  director->runWithScene(SplashActivity::createScene());

  demoClass::StopAnimation();
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  // The level number alone does not prove that a player exists, hence the pointer test.
  if (WhichLevelToPlay == kRhymePlayerLevel && _videoPlayer) _videoPlayer->pause();
  engine::Director::getInstance()->pause();
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.pauseAllEffects();
  // The zero volumes outlast the pause, so coming back takes more than resuming: the foreground
  // handler has to set both volumes again.
  audio.setEffectsVolume(0.0f);
  audio.setBackgroundMusicVolume(0.0f);
  audio.pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->resume();
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // Resumed sounds stay at volume 0 until the switches are checked at the end.
  audio.resumeAllEffects();
  audio.resumeBackgroundMusic();
  if (WhichLevelToPlay == kRhymePlayerLevel && _videoPlayer) _videoPlayer->resume();
  // A switch that is off keeps its volume at 0.
  if (music == 1) audio.setBackgroundMusicVolume(WhichLevelToPlay == kBedtimeLevel ? 1.0f : 0.1f);
  if (effects == 1) audio.setEffectsVolume(1.0f);
}

void GameApplication::initGLContextAttrs() {
  engine::GLContextAttributes attributes;
  attributes.redBits = 8;
  attributes.greenBits = 8;
  attributes.blueBits = 8;
  attributes.alphaBits = 8;
  attributes.depthBits = 24;
  attributes.stencilBits = 8;
  engine::GLView::setGLContextAttributes(attributes);
}

int GameApplication::getCurrentLanguageID() {
  return deviceLanguageID();
}

int GameApplication::getCurrentLanguage() {
  // Goes through the virtual method, so an override of getCurrentLanguageID changes this answer
  // too.
  return getCurrentLanguageID();
}

void GameApplication::ShowFullScreenAd() {
  engine::callHostStatic({hostconfig::kPlintharActivityClass, "showInterstitialAd", "()V", {}});
}

void GameApplication::DownloadVideoFromURL(const char* name) {
  // Checked before the std::string is built below, since constructing one from a null pointer is
  // undefined behaviour.
  if (!name) {
    engine::logAssert(kTag, "DownloadVideoFromURL without a name; not asked");
    return;
  }
  engine::callHostStatic(
      {hostconfig::kAppActivityClass, "downloadVideoFromURL", "(Ljava/lang/String;)V", {std::string(name)}});
}
