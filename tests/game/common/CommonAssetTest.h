#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SkeletonAnimation.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace commontest {

/// Base of the common-folder tests: the engine harness with a running scene,
/// the recording audio backend, and a fresh temporary directory searched
/// before the skeleton fixtures (fixtures/common_baby.json and .atlas, whose
/// page image is written into the directory). Images and sounds are written
/// there by the tests.
class CommonAssetTest : public ::testing::Test {
 protected:
  explicit CommonAssetTest(engine::Size window = {768, 1024}) : harness(options(window)) {
    engine::FileUtils::instance().reset();
    engine::FileUtils::instance().setSearchPaths({dir_.path(), COMMON_FIXTURE_DIR});
    engine::FileUtils::instance().setWritablePath(dir_.file("writable"));
    // The game's skeleton node keeps its cache keys in the store: a fresh one
    // in the temporary directory, and an empty slot table, for each test.
    engine::KeyValueStore::resetInstance();
    resetSkeletonDataTable();
    engine::TextureCache::getInstance().removeAll();
    auto recording = std::make_unique<engine::RecordingAudioEngine>();
    audio = recording.get();
    engine::AudioEngine::install(std::move(recording));
    image("common_baby.png", 16, 16);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    harness.step();
  }
  ~CommonAssetTest() override {
    engine::Director::getInstance()->reset();
    resetSkeletonDataTable();
    engine::KeyValueStore::resetInstance();
    engine::AudioEngine::install(nullptr);
    engine::TextureCache::getInstance().removeAll();
    engine::FileUtils::instance().reset();
  }

  /// A one-colour `width` x `height` PNG.
  void image(const std::string& name, int width, int height) {
    ASSERT_TRUE(engine::Image(width, height, engine::Color4B{255, 255, 255, 255}).savePng(path(name), true));
  }
  /// A sound stand-in without a header: the recording backend gives it 1 s.
  void sound(const std::string& name) {
    std::ofstream out(path(name), std::ios::binary);
    out << "not a real sound";
  }
  /// A silent WAV file of `seconds` (8-bit mono at 1000 Hz).
  void wav(const std::string& name, double seconds) {
    uint32_t data = static_cast<uint32_t>(seconds * 1000);
    std::vector<uint8_t> bytes;
    auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
      bytes.push_back(static_cast<uint8_t>(v));
      bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF"), u32(36 + data), text("WAVE");
    text("fmt "), u32(16), u16(1), u16(1), u32(1000), u32(1000), u16(1), u16(8);
    text("data"), u32(data);
    bytes.resize(bytes.size() + data, 128);
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string path(const std::string& name) const { return dir_.file(name); }

  /// A plain fixture skeleton added to the scene.
  engine::SkeletonNode* skeleton() {
    engine::SkeletonNode* node =
        engine::SkeletonNode::createWithFile("common_baby.json", "common_baby.atlas");
    if (node) scene->addChild(node);
    return node;
  }
  /// A fixture skeleton of the game's own kind with its drop-shadow copy, as
  /// the toy-room baby has one, added to the scene.
  SkeletonAnimation* shadowedSkeleton() {
    SkeletonAnimation* node =
        SkeletonAnimation::createWithFile("common_baby.json", "common_baby.atlas", 1.0f);
    SkeletonAnimation* copy =
        SkeletonAnimation::createWithFile("common_baby.json", "common_baby.atlas", 1.0f);
    copy->setDropShadow(true);
    node->addChild(copy, -1, SkeletonAnimation::kDropShadowTag);
    scene->addChild(node);
    return node;
  }

  /// Game time of the calls of `kind` for effect `id`.
  std::vector<double> callTimes(engine::RecordingAudioEngine::CallKind kind, unsigned id) const {
    std::vector<double> times;
    for (const auto& call : audio->calls()) {
      if (call.kind == kind && call.id == id) times.push_back(call.time);
    }
    return times;
  }

  testsupport::EngineHarness harness;
  engine::RecordingAudioEngine* audio = nullptr;
  engine::Scene* scene = nullptr;

 private:
  static testsupport::EngineHarness::Options options(engine::Size window) {
    testsupport::EngineHarness::Options o;
    o.window = window;
    // The design factors follow the scene manager's window size, which a
    // design resolution would pin to 768 x 1024: other windows are tested
    // without one, as a layer laid out for the window itself.
    o.designResolution = false;
    return o;
  }
  testsupport::TempDir dir_;
};

}  // namespace commontest
