#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/bridge/RecordingHostBridge.h"
#include "game/bridge/TempWritableDir.h"
#include "support/EngineHarness.h"

namespace screenstest {

/// The navigation screens on the placeholder package: the engine harness
/// (768 x 1024 design frame unless told otherwise), the recording audio
/// backend, a host that records every call, a fresh writable directory and
/// the game's globals as launch leaves them (tall-screen layout on, English).
/// A test fails when the code opened a file the package lacks.
class ScreenFixture : public ::testing::Test {
 protected:
  explicit ScreenFixture(testsupport::EngineHarness::Options options = {}) : harness(options) {
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    LanguageID = 13;
    engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    engine::FileUtils::instance().clearMissingFiles();
    engine::TextureCache::getInstance().removeAll();
    auto recording = std::make_unique<engine::RecordingAudioEngine>();
    audio = recording.get();
    engine::AudioEngine::install(std::move(recording));
    engine::setHostBridge(host);
  }
  ~ScreenFixture() override {
    engine::Director::getInstance()->reset();
    engine::setHostBridge(nullptr);
    engine::AudioEngine::install(nullptr);
    engine::TextureCache::getInstance().removeAll();
    resetGameGlobals();
  }
  void TearDown() override {
    EXPECT_TRUE(engine::FileUtils::instance().missingFiles().empty())
        << "a file the package lacks was opened";
  }

  /// Runs `scene` as the first scene (game time 0 is its entry).
  void run(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(scene);
  }
  /// Steps frames until the game clock reaches `seconds`.
  void runUntil(double seconds) {
    while (harness.now() < seconds - 1e-6) harness.step();
  }

  /// The running scene's first child as a `T`, or null.
  template <typename T>
  T* screen() const {
    engine::Scene* scene = harness.scene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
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

  /// Touches at a point of `node`'s space (the harness takes design points
  /// of the running scene, which sits unscaled at the origin).
  void tapIn(engine::Node* node, engine::Vec2 point) { harness.tap(node->convertToWorldSpace(point)); }
  /// Touches the centre of `node`'s picture.
  void tapOn(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tapIn(node, engine::Vec2{size.width / 2, size.height / 2});
  }

  bool inputOn() const { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

  /// The host calls traced so far, as "<method>" or "<method> <arguments>".
  std::vector<std::string> hostCalls() {
    std::vector<std::string> calls;
    for (const engine::TraceEvent& e : harness.trace().events("host")) calls.push_back(hostCall(e.detail));
    return calls;
  }
  /// The host calls traced from game time `from` on.
  std::vector<std::string> hostCallsSince(double from) {
    std::vector<std::string> calls;
    for (const engine::TraceEvent& e : harness.trace().events("host")) {
      if (e.time >= from - 1e-6) calls.push_back(hostCall(e.detail));
    }
    return calls;
  }
  /// Game times of the traced events of `kind` whose detail contains `text`.
  std::vector<double> timesOf(std::string_view kind, std::string_view text) {
    std::vector<double> times;
    for (const engine::TraceEvent& e : harness.trace().events(kind)) {
      if (e.detail.find(text) != std::string::npos) times.push_back(e.time);
    }
    return times;
  }

  bridgetest::TempWritableDir dir;
  testsupport::EngineHarness harness;
  engine::RecordingAudioEngine* audio = nullptr;
  std::shared_ptr<bridgetest::RecordingHostBridge> host = std::make_shared<bridgetest::RecordingHostBridge>();

 private:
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

}  // namespace screenstest
