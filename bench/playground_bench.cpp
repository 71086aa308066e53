// The outdoor playground on the generated package: one frame of the whole
// scene with the rocking horse open (null renderer, then drawn offscreen on
// SDL's offscreen video driver), the slide baby's wait at the foot of the
// slide (500 idle clips drawn and queued), a hold of the horse (its climb of
// 509 clips and the 509-step sound sequence) and a frame during that climb.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "bench/OffscreenRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SkeletonAnimation.h"
#include "support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Ten seconds of play: the horse opened at 5.1 s stays open for 15 s.
constexpr int kFrames = 600;

/// The game's state for one run: the package, a writable directory, the
/// launch's globals, the 768 x 1024 design frame and `renderer`.
class Playground {
 public:
  explicit Playground(std::unique_ptr<engine::Renderer> renderer) {
    engine::setLogToStderr(false);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.reset();
    files.setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    files.setWritablePath(dir_.path());
    engine::KeyValueStore::resetInstance();
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* view = engine::GLView::create("bench", engine::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    d->setOpenGLView(view);
    d->setRenderer(std::move(renderer));
    d->runWithScene(PlayGroundView::createScene());
    layer_ = dynamic_cast<PlayGroundView*>(d->getRunningScene()->getChildren().front());
  }
  ~Playground() {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().reset();
  }
  Playground(const Playground&) = delete;
  Playground& operator=(const Playground&) = delete;

  void run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine::Director::getInstance()->mainLoop(kFrame);
  }
  /// Past the entry lock, with the horse opened by its button.
  void openHorse() {
    run(5.1);
    layer_->pressRideButton(PlayGroundView::Ride::Horse);
    run(0.2);
  }
  PlayGroundView* layer() const { return layer_; }

  /// Makes the touch `holdHorse` uses: on the middle of the open horse.
  void prepareHold() {
    const engine::Rect box = layer_->horseSkeleton->getBoundingBox();
    const engine::Vec2 at =
        layer_->horseLayer->convertToWorldSpace(engine::Vec2{box.getMidX(), box.getMidY()});
    horseTouch_ = engine::RefPtr<engine::Touch>::adopt(new engine::Touch(0, at, at));
  }
  /// A touch down on the open horse, as the touch listener hands it on.
  void holdHorse() {
    engine::Event event(layer_);
    layer_->onTouchesBegan(horseTouch_.get(), &event);
  }

 private:
  testsupport::TempDir dir_;
  PlayGroundView* layer_ = nullptr;
  engine::RefPtr<engine::Touch> horseTouch_;
};

void BM_FrameWithTheHorseOpen(benchmark::State& state) {
  Playground game(std::make_unique<engine::NullRenderer>());
  game.openHorse();
  for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame);
}
BENCHMARK(BM_FrameWithTheHorseOpen)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(5);

void BM_FrameWithTheHorseOpenDrawn(benchmark::State& state) {
  std::unique_ptr<engine::SdlRenderer> made = makeOffscreenRenderer(state);
  if (!made) return;
  engine::SdlRenderer* renderer = made.get();
  Playground game(std::move(made));
  game.openHorse();
  renderer->finish();
  for (auto _ : state) {
    engine::Director::getInstance()->mainLoop(kFrame);
    renderer->finish();
  }
}
BENCHMARK(BM_FrameWithTheHorseOpenDrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kFrames)
    ->Repetitions(5);

void BM_SlideIdleAnimation(benchmark::State& state) {
  Playground game(std::make_unique<engine::NullRenderer>());
  game.run(0.1);
  for (auto _ : state) game.layer()->Slide_IdleAnimation();
}
BENCHMARK(BM_SlideIdleAnimation)->Unit(benchmark::kMicrosecond);

void BM_HoldTouchDown(benchmark::State& state) {
  Playground game(std::make_unique<engine::NullRenderer>());
  game.openHorse();
  game.prepareHold();
  SkeletonAnimation* horse = game.layer()->horseSkeleton;
  for (auto _ : state) {
    state.PauseTiming();
    // Back to ready and idling, as after a release check.
    horse->stopAllActions();
    horse->clearTracks();
    horse->setOpacity(PlayGroundView::kReadyOpacity);
    engine::AutoreleasePool::current().drain();
    state.ResumeTiming();
    game.holdHorse();
  }
}
BENCHMARK(BM_HoldTouchDown)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringAClimb(benchmark::State& state) {
  Playground game(std::make_unique<engine::NullRenderer>());
  game.openHorse();
  game.prepareHold();
  game.holdHorse();
  for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame);
}
BENCHMARK(BM_FrameDuringAClimb)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
