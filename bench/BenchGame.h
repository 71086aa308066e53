#pragma once

// The game as the scene benchmarks play it, in process: the generated
// package as the search path, a fresh writable directory and key-value
// store, the recording audio engine, the globals as the launch leaves them
// (tall-screen layout, English), the 768 x 1024 design resolution, and a
// renderer (the null one unless given). Log lines stay off stderr. Whatever
// it set up is put back when it goes, so benchmarks can follow each other.

#include <memory>
#include <utility>

#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SkeletonAnimation.h"
#include "support/TempDir.h"

class BenchGame {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit BenchGame(std::unique_ptr<engine::Renderer> renderer = std::make_unique<engine::NullRenderer>()) {
    engine::setLogToStderr(false);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.reset();
    files.setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    files.setWritablePath(store_.path());
    engine::KeyValueStore::resetInstance();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    LanguageID = kEnglishLanguageID;
    engine::seedRandom(1);

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::create("bench", engine::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    director->setRenderer(std::move(renderer));
  }
  ~BenchGame() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    engine::AutoreleasePool::current().drain();
    engine::AudioEngine::install(nullptr);
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().reset();
    resetGameGlobals();
    engine::setLogToStderr(true);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  /// Runs `scene` as the first scene and returns its layer (its first
  /// child) as `T`, or null when it is another class.
  template <typename T>
  T* start(engine::Scene* scene) {
    if (!scene) return nullptr;
    engine::Director::getInstance()->runWithScene(scene);
    return scene->getChildren().empty() ? nullptr : dynamic_cast<T*>(scene->getChildren().front());
  }

  /// Runs `frames` frames of 1/60 s.
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
  }

 private:
  testsupport::TempDir store_;
};
