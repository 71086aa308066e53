// The outdoor playground on the generated package: one frame of the whole
// scene with the rocking horse open (null renderer, then drawn offscreen on
// SDL's offscreen video driver), the slide baby's wait at the foot of the
// slide (500 idle clips drawn and queued), a hold of the horse (its climb of
// 509 clips and the 509-step sound sequence) and a frame during that climb.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/PlayGroundView.h"
#include "bench/BenchGame.h"
#include "bench/OffscreenRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace {

constexpr double kFrame = BenchGame::kFrame;
// Ten seconds of play: the horse opened at 5.1 s stays open for 15 s.
constexpr int kFrames = 600;

/// The playground running on the game of `BenchGame` with `renderer`.
class Playground {
 public:
  explicit Playground(std::unique_ptr<engine::Renderer> renderer) : game_(std::move(renderer)) {
    layer_ = game_.start<PlayGroundView>(PlayGroundView::createScene());
  }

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
  BenchGame game_;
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
