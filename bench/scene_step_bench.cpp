// Cost of one frame of the scene graph's bookkeeping: 2,000 nodes, each
// running an endless action and a scheduled per-frame update.
#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Times the director's main loop over a flat scene of 2,000 children, each with its own action and
// update, while a NullRenderer keeps drawing out of the figure.
class Spinner final : public engine::Node {
 public:
  static Spinner* create() { return engine::autoreleased(new Spinner()); }
  void update(float dt) override { phase_ += dt; }

 private:
  float phase_ = 0;
};

void BM_Step2000Nodes(benchmark::State& state) {
  engine::Director* d = engine::Director::getInstance();
  d->reset();
  d->setOpenGLView(engine::GLView::create("bench", engine::Size{768, 1024}));
  d->setRenderer(std::make_unique<engine::NullRenderer>());
  engine::Scene* scene = engine::Scene::create();
  d->runWithScene(scene);
  for (int i = 0; i < 2000; ++i) {
    Spinner* n = Spinner::create();
    // The last node, 1999, lands at (463, 999), so they all start inside the 768 x 1024 view.
    n->setPosition(static_cast<float>(i % 768), static_cast<float>(i / 2));
    scene->addChild(n);
    // Both steps are relative, so each one-second round leaves the node 10 units further right and
    // turned by another 90 degrees.
    n->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2{10, 0}), engine::RotateBy::create(0.5f, 90), nullptr)));
    n->scheduleUpdate();
  }
  // One untimed frame, so that first-frame work stays out of the loop.
  d->mainLoop(1.0 / 60);
  for (auto _ : state) d->mainLoop(1.0 / 60);
  d->reset();
}
BENCHMARK(BM_Step2000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
