// One frame of the bedtime scene during the lullaby, at its busiest: the
// four note emitters, the Z's, the lyric bar filling, the sleeping baby's
// skeleton and the level-finish celebration fired on top. Once with the null
// renderer (the frame's update alone), once drawn headless on SDL's
// offscreen video driver (OpenGL on Mesa's software GL), as the player and
// the runner draw it. Each repetition builds the scene afresh from the scene
// catalogue's lyric-panel state, runs it 25 s into the lullaby, starts the
// celebration and times the next 150 frames (2.5 s, the celebration's four
// bursts).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "app/SceneCatalogue.h"
#include "bench/OffscreenRenderer.h"
#include "common/ParticleSetup.h"
#include "engine/platform/GLView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SkeletonAnimation.h"
#include "support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kIntoLullaby = 25;
constexpr int kFrames = 150;

// The game's state as the launch leaves it, over a fresh writable directory.
struct Game {
  testsupport::TempDir store;
  Game() {
    engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    engine::FileUtils::instance().setWritablePath(store.path());
    engine::KeyValueStore::resetInstance();
    resetSkeletonDataTable();
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    LanguageID = kEnglishLanguageID;
  }
  ~Game() {
    engine::Director::getInstance()->reset();
    engine::TextureCache::getInstance().removeAll();
    engine::KeyValueStore::resetInstance();
    resetSkeletonDataTable();
    resetGameGlobals();
  }
};

// Runs the lyric-panel state into the lullaby and fires the celebration.
bool startLullaby(engine::Director* d) {
  const CatalogueEntry* entry = findCatalogueEntry("bedtime_lyric_panel");
  engine::Scene* scene = entry ? entry->build() : nullptr;
  if (!scene) return false;
  d->runWithScene(scene);
  for (double t = 0; t < kIntoLullaby; t += kFrame) d->mainLoop(kFrame);
  if (!bed_parti) return false;
  bed_parti->ResetParticle(true, designPoint(384, 512), 0);
  return true;
}

// Particles alive under `node`: the figure's load, reported beside it.
size_t liveParticles(engine::Node* node) {
  size_t n = 0;
  if (auto* system = dynamic_cast<engine::ParticleSystem*>(node)) n += system->getParticleCount();
  for (engine::Node* child : node->getChildren()) n += liveParticles(child);
  return n;
}

void setView(engine::Director* d) {
  engine::GLView* view = engine::GLView::create("bench", engine::Size{768, 1024});
  view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
  d->setOpenGLView(view);
}

void BM_BedtimeLullabyFrame(benchmark::State& state) {
  Game game;
  engine::Director* d = engine::Director::getInstance();
  d->reset();
  setView(d);
  d->setRenderer(std::make_unique<engine::NullRenderer>());
  if (!startLullaby(d)) {
    state.SkipWithError("the bedtime scene could not be built");
    return;
  }
  for (auto _ : state) d->mainLoop(kFrame);
  state.counters["particles_at_end"] = static_cast<double>(liveParticles(d->getRunningScene()));
  d->reset();
  d->setRenderer(nullptr);
}
BENCHMARK(BM_BedtimeLullabyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_BedtimeLullabyFrameDrawn(benchmark::State& state) {
  Game game;
  engine::Director* d = engine::Director::getInstance();
  d->reset();
  setView(d);
  engine::SdlRenderer* renderer = installOffscreenRenderer(state);
  if (!renderer) return;
  if (!startLullaby(d)) {
    state.SkipWithError("the bedtime scene could not be built");
    return;
  }
  renderer->finish();
  for (auto _ : state) {
    d->mainLoop(kFrame);
    renderer->finish();
  }
  d->reset();
  d->setRenderer(nullptr);
}
BENCHMARK(BM_BedtimeLullabyFrameDrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kFrames)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
