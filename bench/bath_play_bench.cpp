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
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCSkeletonSprite.h"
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

constexpr double kFrame = 1.0 / 60;

/// The game on the generated package, headless, with the tall-screen
/// layout the launch forces, and the bath play scene running.
class BathBench {
 public:
  BathBench() {
    engine::setLogToStderr(false);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    files.setWritablePath(store_.path());
    engine::KeyValueStore::resetInstance();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    resetGameGlobals();
    resetSkeletonDataTable();
    isIphone5 = true;
    I5_Width = 44;
    engine::seedRandom(1);

    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* view = engine::GLView::create("bench", engine::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    d->setOpenGLView(view);
    d->setRenderer(std::make_unique<engine::NullRenderer>());
    engine::Scene* scene = BathPlayarea::createScene();
    bath = dynamic_cast<BathPlayarea*>(scene->getChildren().front());
    d->runWithScene(scene);
    d->mainLoop(kFrame);
  }
  ~BathBench() {
    engine::Director::getInstance()->reset();
    engine::AudioEngine::install(nullptr);
    engine::KeyValueStore::resetInstance();
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    resetGameGlobals();
    engine::setLogToStderr(true);
  }
  BathBench(const BathBench&) = delete;
  BathBench& operator=(const BathBench&) = delete;

  BathPlayarea* bath = nullptr;

 private:
  testsupport::TempDir store_;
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
