// The dress-up scene on the placeholder package: one frame of the running
// scene (the baby idling, the lens put on both eyes, the baby polling the
// host's events), and one outfit change on the baby's skeleton. Targets:
// 0.25 ms a frame, 0.1 ms an outfit.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/DressupView.h"
#include "app/GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SkeletonAnimation.h"
#include "support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60;

/// The game's state after the launch, with the dress-up scene running past
/// its entry (input on, prompt played, listening asked for).
class RunningDressup {
 public:
  RunningDressup() {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.reset();
    files.setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    files.setWritablePath(dir_.path());
    engine::KeyValueStore::resetInstance();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    resetSkeletonDataTable();
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    WhichLevelToPlay = 5;

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::create("bench", engine::Size{768, 1024}));
    director->setRenderer(std::make_unique<engine::NullRenderer>());
    engine::Scene* scene = DressupView::createScene();
    view = dynamic_cast<DressupView*>(scene->getChildren().front());
    director->runWithScene(scene);
    for (int i = 0; i < 6 * 60; ++i) step();
  }
  ~RunningDressup() {
    engine::Director::getInstance()->reset();
    engine::AudioEngine::install(nullptr);
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().reset();
    resetGameGlobals();
  }
  RunningDressup(const RunningDressup&) = delete;
  RunningDressup& operator=(const RunningDressup&) = delete;

  static void step() { engine::Director::getInstance()->mainLoop(kFrame); }

  DressupView* view = nullptr;

 private:
  testsupport::TempDir dir_;
};

void BM_DressupFrame(benchmark::State& state) {
  RunningDressup game;
  if (!game.view) {
    state.SkipWithError("the dress-up scene was not built");
    return;
  }
  game.view->lensNumber = 4;
  for (auto _ : state) RunningDressup::step();
  // The frames did put the lens on.
  auto* eye = dynamic_cast<engine::RegionAttachment*>(
      game.view->baby->skeleton->findSlot("R_EyeBall")->getAttachment());
  auto* texture = eye ? dynamic_cast<engine::Texture*>(eye->getTexture()) : nullptr;
  if (!texture || texture->getName() != "Dressup_EyeLance_4.png") state.SkipWithError("the lens is not on");
}
BENCHMARK(BM_DressupFrame)->Unit(benchmark::kMicrosecond);

void BM_DressupMyBaby(benchmark::State& state) {
  RunningDressup game;
  if (!game.view) {
    state.SkipWithError("the dress-up scene was not built");
    return;
  }
  int outfit = 0;
  for (auto _ : state) {
    game.view->DressupMyBaby(outfit + 1);
    outfit = (outfit + 1) % 16;
  }
}
BENCHMARK(BM_DressupMyBaby)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
