/*
 * Runs the frame loop and switches scenes. Replace, push and pop only book a change in next_ and
 * change_; applyPendingScene carries it out late in mainLoop, after the frame's callbacks, so a
 * scene is not swapped out beneath its own running code. The exception is the first scene, which
 * is entered at once because there is none to leave. Functions posted from other threads arrive
 * through a queue guarded by postedMutex_.
 */
#include "engine/scene/Director.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
  static Director* instance = new Director();
  return instance;
}

Director::Director() = default;
Director::~Director() = default;

void Director::enterScene(Scene* scene) {
  running_ = scene;
  dispatcher_.setScene(scene);
  // A scene that is already running must not be entered a second time; one coming back from the
  // stack was exited when it was pushed over, so it enters again.
  if (!scene->isRunning()) scene->onEnter();
  if (traceEnabled()) traceEvent("scene", scene->getDescription());
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logAssert("Director", "runWithScene(null) refused");
    return;
  }
  if (running_) {
    replaceScene(scene);
    return;
  }
  RefPtr<Scene> keep(scene);
  if (sceneChangeHook_) sceneChangeHook_(nullptr, scene);
  enterScene(scene);
}

void Director::bookScene(Scene* scene) {
  // Booked before the hook runs, so getNextScene already returns the incoming scene inside it.
  next_ = scene;
  if (sceneChangeHook_) sceneChangeHook_(running_.get(), scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    logAssert("Director", "replaceScene(null) refused; the running scene stays");
    return;
  }
  if (!running_) {
    runWithScene(scene);
    return;
  }
  if (scene == next_.get()) return;
  if (scene == running_.get()) {
    logAssert("Director", "replaceScene with the running scene refused; create a new scene instead");
    return;
  }
  change_ = Change::Replace;
  bookScene(scene);
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    logAssert("Director", "pushScene(null) refused");
    return;
  }
  if (!running_) {
    runWithScene(scene);
    return;
  }
  if (scene == next_.get() || scene == running_.get()) {
    logAssert("Director", "pushScene with a scene that is already running or booked refused");
    return;
  }
  change_ = Change::Push;
  bookScene(scene);
}

void Director::popScene() {
  if (stack_.empty()) {
    logAssert("Director", "popScene with no scene below the running one ignored");
    return;
  }
  change_ = Change::Pop;
  // The stack is only read here and shrinks when the change is applied. With A and B stacked below
  // C, two calls in one frame both book B.
  next_ = stack_.back();
}

void Director::applyPendingScene() {
  // The booking is taken out before any scene callback runs, so a change booked from onExit or
  // onEnter survives for the next frame.
  RefPtr<Scene> incoming = std::move(next_);
  next_.reset();
  Change change = std::exchange(change_, Change::None);
  // This reference keeps the old scene alive after enterScene overwrites running_.
  RefPtr<Scene> outgoing = running_;
  if (change == Change::Pop) stack_.pop_back();

  if (outgoing) {
    if (change == Change::Push) {
      outgoing->onExit();
      stack_.push_back(outgoing);
    } else if (!incoming->isTransition()) {
      // A transition takes over the outgoing scene and ends it itself.
      outgoing->onExit();
      outgoing->cleanup();
    }
  }
  enterScene(incoming.get());
}

void Director::mainLoop(double dt) {
  // Written as a negation so that NaN becomes 0 along with negative values.
  if (!(dt >= 0)) dt = 0;
  ++frame_;
  scheduler_.beginFrame(frame_);
  actionManager_.beginFrame(frame_);
  if (!paused_) Clock::advance(dt);

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postedMutex_);
    // The queue is swapped out under the lock and run without it, so a posted function may itself
    // call performInGameThread without deadlock; what it posts runs next frame.
    posted.swap(posted_);
  }
  for (auto& f : posted) f();

  if (!paused_) {
    actionManager_.update(dt);
    scheduler_.update(dt);
  }
  // Remembered now, because applying the change clears next_ and the cleanup after drawing still
  // needs to know.
  bool changed = next_ != nullptr;
  if (changed) applyPendingScene();
  if (renderer_ && renderer_->isDrawing()) drawScene();
  AutoreleasePool::current().drain();
  // The outgoing scene is gone now: what only it used goes too.
  if (changed) {
    TextureCache::getInstance().removeUnusedTextures();
    AudioEngine::instance().releaseUnusedSounds();
  }
}

void Director::drawScene() {
  if (!renderer_) return;
  renderer_->beginFrame(Color4F{0, 0, 0, 1});
  if (running_) running_->visit(*renderer_, AffineTransform::identity(), 1.0f);
  renderer_->endFrame();
}

void Director::pause() {
  paused_ = true;
}
void Director::resume() {
  paused_ = false;
}

void Director::setAnimationInterval(double seconds) {
  // The negated test refuses NaN as well as zero and negative intervals.
  if (!(seconds > 0)) {
    logAssert("Director", "animation interval %f refused", seconds);
    return;
  }
  animationInterval_ = seconds;
}

void Director::performInGameThread(std::function<void()> function) {
  if (!function) return;
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(function));
}

void Director::setOpenGLView(GLView* view) {
  view_ = view;
  dispatcher_.setView(view);
}

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : Size{768, 1024};
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = std::move(renderer);
}

void Director::reset() {
  if (running_) {
    // The scene is moved out first, so its exit and cleanup code already finds no running scene,
    // while the local reference keeps it alive.
    RefPtr<Scene> old = std::move(running_);
    running_.reset();
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  next_.reset();
  // Stacked scenes had their onExit when they were pushed over, so only cleanup is left to do.
  for (auto& s : stack_) s->cleanup();
  stack_.clear();
  change_ = Change::None;
  dispatcher_.setScene(nullptr);
  AutoreleasePool::current().drain();
  actionManager_.clear();
  scheduler_.clear();
  dispatcher_.removeAllEventListeners();
  dispatcher_.setEnabled(true);
  while (dispatcher_.isInputHeld()) dispatcher_.popInputHold();
  {
    std::lock_guard lock(postedMutex_);
    posted_.clear();
  }
  sceneChangeHook_ = nullptr;
  paused_ = false;
  displayStats_ = false;
  animationInterval_ = 1.0 / 60;
  frame_ = 0;
  scheduler_.beginFrame(0);
  actionManager_.beginFrame(0);
  Clock::reset();
}

}  // namespace engine
