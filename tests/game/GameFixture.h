#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine_ext/SkeletonAnimation.h"
#include "game/bridge/RecordingHostBridge.h"
#include "game/bridge/TempWritableDir.h"
#include "support/EngineHarness.h"

namespace gametest {

/// How a game test starts.
struct GameOptions {
  /// The window (surface) size in pixels.
  engine::Size window{768, 1024};
  /// The 768 x 1024 design resolution is set. Without it the design factors
  /// follow the window itself (layers laid out for other windows).
  bool designResolution = true;
  /// The state the launch leaves: tall-screen layout (`isIphone5`,
  /// `I5_Width` 44), English as the device language and `LanguageID`, the
  /// text dictionary loaded.
  bool launched = true;
};

/// The game on the generated asset package, for the tests of everything
/// from the baby up: the engine harness (null renderer, virtual clock, trace
/// and log capture), a fresh writable directory with its key-value store,
/// the recording audio engine, a host that records every call, the
/// application object the bridge goes through, the game's globals and the
/// skeleton-data cache reset before and after. A test fails when the code
/// opened a package file the package lacks.
class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(const GameOptions& options = {}) : harness(harnessOptions(options)) {
    engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    engine::FileUtils::instance().clearMissingFiles();
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    resetGameGlobals();
    if (options.launched) {
      isIphone5 = true;
      I5_Width = 44;
      LanguageID = kEnglishLanguageID;
      engine::setDeviceLanguageCode("en");
      loadMultiLanguageDictionary();
    }
    auto recording = std::make_unique<engine::RecordingAudioEngine>();
    audio = recording.get();
    engine::AudioEngine::install(std::move(recording));
    engine::setHostBridge(host);
    harness.trace().clear();
  }
  ~GameFixture() override {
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

  // --- Scenes --------------------------------------------------------------

  /// Runs `scene` as the first scene: it enters at once (game time 0 when
  /// nothing ran before), and its actions and timers take their first step
  /// in the next frame.
  void start(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(scene);
  }
  /// Steps frames until the game clock reaches `seconds`.
  void runUntil(double seconds) {
    while (harness.now() < seconds - 1e-6) harness.step();
  }
  /// Steps frames until the running scene is named `name`, at most
  /// `seconds`; true when it got there.
  bool runUntilScene(const std::string& name, double seconds) {
    const double until = harness.now() + seconds + 1e-6;
    while (runningName() != name && harness.now() < until) harness.step();
    return runningName() == name;
  }
  /// The running scene's layer (its first child) as `T`, or null when it is
  /// another class.
  template <typename T>
  T* running() const {
    engine::Scene* scene = harness.scene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }
  /// The class the running scene is named after ("Level_New").
  std::string runningName() const { return harness.scene() ? harness.scene()->getDescription() : ""; }

  // --- Where things are ----------------------------------------------------

  /// Where `node`'s anchor is on the screen, in design points: the point to
  /// touch it at.
  static engine::Vec2 onScreen(const engine::Node* node) {
    return node->convertToWorldSpaceAR(engine::Vec2::ZERO);
  }
  /// A point of `node`'s own space on the screen.
  static engine::Vec2 onScreen(const engine::Node* node, const engine::Vec2& local) {
    return node->convertToWorldSpace(local);
  }
  /// Touches at a point of `node`'s space.
  void tapIn(engine::Node* node, engine::Vec2 point) { harness.tap(onScreen(node, point)); }
  /// Touches the centre of `node`'s picture.
  void tapOn(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tapIn(node, engine::Vec2{size.width / 2, size.height / 2});
  }
  /// The first sprite under `root` (depth first) showing image `file`.
  static engine::Sprite* spriteOf(engine::Node* root, std::string_view file) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == file) return sprite;
      if (engine::Sprite* found = spriteOf(child, file)) return found;
    }
    return nullptr;
  }
  /// Whether the engine's event dispatcher lets input through.
  static bool inputOn() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

  // --- What happened (read from the trace) ---------------------------------

  /// The details of the traced events of `kind` since the trace was cleared.
  std::vector<std::string> traced(std::string_view kind) {
    std::vector<std::string> details;
    for (const engine::TraceEvent& e : harness.trace().events(kind)) details.push_back(e.detail);
    return details;
  }
  /// Game times of the traced events of `kind` whose detail contains `text`.
  std::vector<double> timesOf(std::string_view kind, std::string_view text) {
    std::vector<double> times;
    for (const engine::TraceEvent& e : harness.trace().events(kind)) {
      if (e.detail.find(text) != std::string::npos) times.push_back(e.time);
    }
    return times;
  }
  /// The host methods called since the trace was cleared, in order.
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
  /// The host calls traced so far, as "<method>" or "<method> <arguments>".
  std::vector<std::string> hostCalls() { return hostCallsSince(0); }
  /// The host calls traced from game time `from` on.
  std::vector<std::string> hostCallsSince(double from) {
    std::vector<std::string> calls;
    for (const engine::TraceEvent& e : harness.trace().events("host")) {
      if (e.time >= from - 1e-6) calls.push_back(hostCall(e.detail));
    }
    return calls;
  }

  /// The writable directory and its key-value store.
  bridgetest::TempWritableDir store;
  /// The application object the host calls of the bridge go through.
  GameApplication application;
  std::shared_ptr<bridgetest::RecordingHostBridge> host = std::make_shared<bridgetest::RecordingHostBridge>();
  engine::RecordingAudioEngine* audio = nullptr;
  testsupport::EngineHarness harness;

 private:
  static testsupport::EngineHarness::Options harnessOptions(const GameOptions& options) {
    testsupport::EngineHarness::Options o;
    o.window = options.window;
    o.designResolution = options.designResolution;
    return o;
  }
  // "<class> <method> <signature> [<arguments>] found" -> "<method> [<arguments>]".
  static std::string hostCall(const std::string& detail) {
    const size_t method = detail.find(' ') + 1;
    const size_t signature = detail.find(' ', method);
    std::string out = detail.substr(method, signature - method);
    const size_t arguments = detail.find(' ', signature + 1);
    const size_t found = detail.rfind(' ');
    if (arguments != std::string::npos && arguments < found)
      out += detail.substr(arguments, found - arguments);
    return out;
  }
};

}  // namespace gametest
