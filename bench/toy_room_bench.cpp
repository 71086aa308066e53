// The toy room's per-frame cost: one step of the ball's Box2D world with the
// ball bouncing, and one whole frame of the room (world, ball and shadow,
// baby, decor, timers and actions) without drawing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "activities/ToyView.h"
#include "bench/BenchGame.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// A throw from low on the left, up and to the right, renewed before the
// ball has bounced itself to rest.
constexpr int kFramesPerThrow = 90;
const b2Vec2 kThrowFrom{100.0f / ToyView::kPointsPerMetre, 400.0f / ToyView::kPointsPerMetre};
const b2Vec2 kThrowSpeed{25, 30};

/// The toy room running past its entry's input lock and the baby's claps,
/// with its ball out.
class ToyRoom {
 public:
  ToyRoom() {
    room = game_.start<ToyView>(ToyView::createScene());
    BenchGame::step(300);
    room->OpenBall();
  }

  void throwBall() {
    room->ballBody->SetTransform(kThrowFrom, 0);
    room->ballBody->SetLinearVelocity(kThrowSpeed);
    room->ballBody->SetAwake(true);
  }

  ToyView* room = nullptr;

 private:
  BenchGame game_;
};

void BM_BallWorldStep(benchmark::State& state) {
  ToyRoom toys;
  b2World* world = toys.room->physicsWorld.get();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerThrow == 0) toys.throwBall();
    world->Step(kFrame, 8, 3);
  }
}
BENCHMARK(BM_BallWorldStep)->Unit(benchmark::kMicrosecond);

void BM_ToyRoomFrame(benchmark::State& state) {
  ToyRoom toys;
  engine::Director* d = engine::Director::getInstance();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerThrow == 0) toys.throwBall();
    d->mainLoop(kFrame);
  }
}
BENCHMARK(BM_ToyRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
