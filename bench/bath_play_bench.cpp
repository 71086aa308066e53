// Cost of one frame of the bath play scene, stepped without drawing: the
// baby's skeleton, the 138 foam and drop sprites following their bones, the
// jet, the hot air and the tub's bubbles, and the running actions (rocking
// flames, the soap sliding in, the idling baby); and a frame with the shower
// in hand over the whole baby, every spot converted, tested and changed.
// The target is 0.5 ms a frame; the step work itself allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "activities/BathPlayarea.h"
#include "baby/BabyAnimation.h"
#include "bench/BenchGame.h"
#include "common/CCSkeletonSprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Every allocation of the program is counted, for the per-frame work's count.
// GCC takes the replaced pair, inlined, for a mismatched new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<size_t> allocations{0};

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr double kFrame = BenchGame::kFrame;

/// The bath play scene running, one frame after its entry.
class BathBench {
 public:
  BathBench() {
    bath = game_.start<BathPlayarea>(BathPlayarea::createScene());
    BenchGame::step();
  }

  BathPlayarea* bath = nullptr;

 private:
  BenchGame game_;
};

void BM_BathPlayFrameAtEntry(benchmark::State& state) {
  BathBench bench;
  engine::Director* d = engine::Director::getInstance();
  for (auto _ : state) d->mainLoop(kFrame);
}
BENCHMARK(BM_BathPlayFrameAtEntry)->Unit(benchmark::kMicrosecond);

/// The shower in hand, its work rectangle over the whole screen, every foam
/// lathered and every drop dry again before each frame: all 69 spots are
/// converted, tested and changed. The baby's queue is kept full, as it is
/// most of a shower, so the frame holds no new clip; the prompt locks of
/// the entry are over.
void showerInHand(BathBench& bench) {
  engine::Director* d = engine::Director::getInstance();
  for (int i = 0; i < 500; ++i) d->mainLoop(kFrame);
  BathPlayarea* bath = bench.bath;
  bath->showerTool->setOpacity(BathPlayarea::kBusyOpacity);
  bath->toolInUse = true;
  bath->workRect = engine::Rect{0, 0, 768, 1024};
  bath->baby->skeleton->stopAllActions();
  bath->baby->skeleton->setAnimation(0, "Idle", true);
  bath->baby->skeleton->addAnimation(0, "Idle_EB", false, 1e6f);
}

void resetSpots(BathPlayarea* bath) {
  for (int i = 0; i <= bath->lastBodySpot; ++i) {
    bath->bodyFoam[static_cast<size_t>(i)]->setOpacity(254);
    bath->bodyDrops[static_cast<size_t>(i)]->setOpacity(0);
  }
  for (int j = 0; j <= bath->lastHeadSpot; ++j) {
    bath->headFoam[static_cast<size_t>(j)]->setOpacity(254);
    bath->headDrops[static_cast<size_t>(j)]->setOpacity(0);
  }
}

void BM_BathPlayFrameShowerInHand(benchmark::State& state) {
  BathBench bench;
  showerInHand(bench);
  engine::Director* d = engine::Director::getInstance();
  for (auto _ : state) {
    resetSpots(bench.bath);
    d->mainLoop(kFrame);
  }
}
BENCHMARK(BM_BathPlayFrameShowerInHand)->Unit(benchmark::kMicrosecond);

/// The step work alone (`update`), with its allocations counted.
void BM_BathPlayUpdateShowerInHand(benchmark::State& state) {
  BathBench bench;
  showerInHand(bench);
  size_t counted = 0;
  for (auto _ : state) {
    resetSpots(bench.bath);
    const size_t before = allocations.load(std::memory_order_relaxed);
    bench.bath->update(static_cast<float>(kFrame));
    counted += allocations.load(std::memory_order_relaxed) - before;
  }
  if (bench.bath->bodyFoam[0]->getOpacity() != 127 || bench.bath->headDrops[10]->getOpacity() != 127) {
    state.SkipWithError("the shower did not work the spots");
  }
  state.counters["allocs_per_update"] =
      benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BathPlayUpdateShowerInHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
