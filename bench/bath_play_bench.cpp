// Cost of one frame of the bath play scene, stepped without drawing: the
// baby's skeleton, the 138 foam and drop sprites following their bones, the
// jet, the hot air and the tub's bubbles, and the running actions (rocking
// flames, the soap sliding in, the idling baby). The target is 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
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

}  // namespace

BENCHMARK_MAIN();
