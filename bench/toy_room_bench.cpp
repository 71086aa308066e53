// The toy room's per-frame cost: one step of the ball's Box2D world with the
// ball bouncing, and one whole frame of the room (world, ball and shadow,
// baby, decor, timers and actions) without drawing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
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

constexpr float kFrame = 1.0f / 60;
// A throw from low on the left, up and to the right, renewed before the
// ball has bounced itself to rest.
constexpr int kFramesPerThrow = 90;
const b2Vec2 kThrowFrom{100.0f / ToyView::kPointsPerMetre, 400.0f / ToyView::kPointsPerMetre};
const b2Vec2 kThrowSpeed{25, 30};

/// The game as the launch leaves it (the 768 x 1024 frame, the tall-screen
/// layout), on the generated package, with the toy room running and its
/// ball out. Released with the harness.
class ToyRoom {
 public:
  ToyRoom() {
    engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().setWritablePath(dir_.path());
    resetGameGlobals();
    isIphone5 = true;
    I5_Width = 44;
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* view = engine::GLView::create("bench", engine::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    d->setOpenGLView(view);
    d->setRenderer(std::make_unique<engine::NullRenderer>());
    engine::Scene* scene = ToyView::createScene();
    room = dynamic_cast<ToyView*>(scene->getChildren().front());
    d->runWithScene(scene);
    // Past the entry's input lock and the baby's claps.
    for (int i = 0; i < 300; ++i) d->mainLoop(kFrame);
    room->OpenBall();
  }
  ~ToyRoom() {
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::getInstance().removeAll();
    resetSkeletonDataTable();
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().reset();
  }
  ToyRoom(const ToyRoom&) = delete;
  ToyRoom& operator=(const ToyRoom&) = delete;

  void throwBall() {
    room->ballBody->SetTransform(kThrowFrom, 0);
    room->ballBody->SetLinearVelocity(kThrowSpeed);
    room->ballBody->SetAwake(true);
  }

  ToyView* room = nullptr;

 private:
  testsupport::TempDir dir_;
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
