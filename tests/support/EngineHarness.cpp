/*
 * Drives the Director singleton by hand, so a test decides when each frame runs and when input
 * arrives. Construction installs a view and a renderer, and the stepping methods feed frame times
 * to the main loop. Touches bypass that loop: their design points are mapped to view coordinates
 * and dispatched at once.
 */
#include "support/EngineHarness.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testsupport {

using engine::Director;

EngineHarness::EngineHarness() : EngineHarness(Options{}) {}

// The log and trace members are built before this body runs, so they already listen while the
// Director is set up.
EngineHarness::EngineHarness(const Options& options) {
  Director* d = Director::getInstance();
  d->reset();
  engine::GLView* view = engine::GLView::create("test", options.window);
  if (options.designResolution) view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
  d->setOpenGLView(view);
  auto renderer = std::make_unique<engine::NullRenderer>();
  // Taken before the move, which empties the unique_ptr; from then on this pointer is only
  // borrowed.
  renderer_ = renderer.get();
  d->setRenderer(std::move(renderer));
  engine::clearQueuedRandomValues();
  engine::seedRandom(options.seed);
  engine::AutoreleasePool::current().drain();
}

EngineHarness::~EngineHarness() {
  Director::getInstance()->reset();
  Director::getInstance()->setRenderer(nullptr);
  engine::clearQueuedRandomValues();
}

void EngineHarness::step(int frames) {
  for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

void EngineHarness::advance(double seconds) {
  // The small tolerance absorbs rounding, so 0.5 s gives 30 frames even if the division lands just
  // above 30; 0.51 s is 30.6 frames and rounds up to 31.
  int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  step(frames);
}

void EngineHarness::stepBy(double dt) {
  Director::getInstance()->mainLoop(dt);
}

namespace {
engine::Vec2 toView(const engine::Vec2& design) {
  engine::GLView* view = Director::getInstance()->getOpenGLView();
  return view ? view->designToView(design) : design;
}
engine::EventDispatcher& dispatcher() {
  return *Director::getInstance()->getEventDispatcher();
}
}  // namespace

void EngineHarness::touchDown(const engine::Vec2& p, int id) {
  dispatcher().dispatchTouchBegan(id, toView(p));
}
void EngineHarness::touchMove(const engine::Vec2& p, int id) {
  dispatcher().dispatchTouchMoved(id, toView(p));
}
void EngineHarness::touchUp(const engine::Vec2& p, int id) {
  dispatcher().dispatchTouchEnded(id, toView(p));
}
void EngineHarness::touchCancel(const engine::Vec2& p, int id) {
  dispatcher().dispatchTouchCancelled(id, toView(p));
}
void EngineHarness::tap(const engine::Vec2& p, int id) {
  touchDown(p, id);
  touchUp(p, id);
}
void EngineHarness::back() {
  key(engine::KeyCode::KEY_BACK);
}
void EngineHarness::key(engine::KeyCode code) {
  dispatcher().dispatchKeyReleased(code);
}

engine::Scene* EngineHarness::scene() const {
  return Director::getInstance()->getRunningScene();
}

engine::Node* EngineHarness::findByTag(int tag, engine::Node* root) const {
  if (!root) root = scene();
  if (!root) return nullptr;
  for (engine::Node* child : root->getChildren()) {
    // A child is tested before its own subtree. The starting root is not tested, so a search from
    // a node that carries the tag can only find a descendant.
    if (child->getTag() == tag) return child;
    if (engine::Node* found = findByTag(tag, child)) return found;
  }
  return nullptr;
}

double EngineHarness::now() const {
  return engine::Clock::now();
}

}  // namespace testsupport
