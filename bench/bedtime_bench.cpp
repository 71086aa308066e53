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
#include "bench/BenchGame.h"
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

constexpr double kFrame = BenchGame::kFrame;
constexpr double kIntoLullaby = 25;
constexpr int kFrames = 150;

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

void BM_BedtimeLullabyFrame(benchmark::State& state) {
  BenchGame game;
  engine::Director* d = engine::Director::getInstance();
  if (!startLullaby(d)) {
    state.SkipWithError("the bedtime scene could not be built");
    return;
  }
  for (auto _ : state) d->mainLoop(kFrame);
  state.counters["particles_at_end"] = static_cast<double>(liveParticles(d->getRunningScene()));
}
BENCHMARK(BM_BedtimeLullabyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_BedtimeLullabyFrameDrawn(benchmark::State& state) {
  std::unique_ptr<engine::SdlRenderer> made = makeOffscreenRenderer(state);
  if (!made) return;
  engine::SdlRenderer* renderer = made.get();
  BenchGame game(std::move(made));
  engine::Director* d = engine::Director::getInstance();
  if (!startLullaby(d)) {
    state.SkipWithError("the bedtime scene could not be built");
    return;
  }
  renderer->finish();
  for (auto _ : state) {
    d->mainLoop(kFrame);
    renderer->finish();
  }
}
BENCHMARK(BM_BedtimeLullabyFrameDrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kFrames)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
