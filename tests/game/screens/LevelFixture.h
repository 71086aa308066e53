#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine_ext/SkeletonAnimation.h"
#include "game/bridge/RecordingHostBridge.h"
#include "game/bridge/TempWritableDir.h"
#include "support/EngineHarness.h"

namespace screenstest {

/// The game as launch leaves it, on the generated asset package: the text
/// dictionary loaded, the tall-screen layout forced, English as the device
/// language, the application object (not launched), a recording host
/// and audio engine, a fresh key-value store,
/// and a 768 x 1024 window at the design resolution. Each test fails on any
/// package file the code opened that the package lacks.
class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() {
    engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    engine::FileUtils::instance().clearMissingFiles();
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    engine::setDeviceLanguageCode("en");
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    engine::setHostBridge(host);
    loadMultiLanguageDictionary();
    harness.trace().clear();
  }
  ~LevelFixture() override {
    engine::Director::getInstance()->reset();
    engine::setHostBridge(nullptr);
    engine::AudioEngine::install(nullptr);
    engine::setDeviceLanguageCode("");
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    resetGameGlobals();
  }
  void TearDown() override {
    std::string missing;
    for (const std::string& file : engine::FileUtils::instance().missingFiles())
      missing += " \"" + file + "\"";
    EXPECT_TRUE(missing.empty()) << "opened files the package lacks:" << missing;
  }

  /// Runs `scene` as the first scene: it enters at once, and its actions
  /// and timers take their first step in the next frame.
  void start(engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); }
  /// The running scene's layer as `T`, or null when it is another class.
  template <typename T>
  T* running() const {
    engine::Scene* scene = harness.scene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }
  /// The class the running scene is named after ("Level_New").
  std::string runningName() const { return harness.scene() ? harness.scene()->getDescription() : ""; }
  /// Where `node`'s anchor is on the screen, in design points: the point to
  /// touch it at.
  static engine::Vec2 onScreen(const engine::Node* node) {
    return node->convertToWorldSpaceAR(engine::Vec2::ZERO);
  }
  /// A point of `layer`'s own space on the screen.
  static engine::Vec2 onScreen(const engine::Node* layer, const engine::Vec2& local) {
    return layer->convertToWorldSpace(local);
  }
  /// Steps frames until the running scene is named `name`, at most
  /// `seconds`; true when it got there.
  bool runUntilScene(const std::string& name, double seconds) {
    const double until = harness.now() + seconds + 1e-6;
    while (runningName() != name && harness.now() < until) harness.step();
    return runningName() == name;
  }

  /// The host methods called since the trace was last cleared, in order.
  std::vector<std::string> hostMethods() {
    std::vector<std::string> methods;
    for (const engine::TraceEvent& e : harness.trace().events("host")) {
      std::istringstream words(e.detail);
      std::string classPath, method;
      words >> classPath >> method;
      methods.push_back(method);
    }
    return methods;
  }
  /// How often host method `method` was called since the trace was cleared.
  size_t hostCount(const std::string& method) {
    size_t n = 0;
    for (const std::string& m : hostMethods()) n += m == method;
    return n;
  }
  /// The details of the trace events of `kind` since the trace was cleared.
  std::vector<std::string> traced(const char* kind) {
    std::vector<std::string> details;
    for (const engine::TraceEvent& e : harness.trace().events(kind)) details.push_back(e.detail);
    return details;
  }
  /// Whether the engine's event dispatcher lets input through.
  static bool inputOn() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

  bridgetest::TempWritableDir store;
  /// The application object the host calls of the bridge go through.
  GameApplication application;
  std::shared_ptr<bridgetest::RecordingHostBridge> host = std::make_shared<bridgetest::RecordingHostBridge>();
  testsupport::EngineHarness harness;
};

}  // namespace screenstest
