#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class GLView;
class Renderer;
class Scene;

/// The scene manager and frame loop.
///
/// One frame, `mainLoop(dt)`, in this order: the game clock advances by dt;
/// functions posted from other threads (`performInGameThread`) run; running
/// actions step (in the order they were started); per-frame updates run (in
/// the order they were scheduled); timers fire; then a pending scene change
/// takes effect (the outgoing scene exits, its timers, actions and listeners
/// stop, it is released) and the incoming scene enters; then the frame is
/// drawn when a picture is wanted; then the autorelease pool drains; then,
/// after a scene change, the textures no one retains but the texture cache
/// leave it and the audio engine frees the sounds not playing
/// (AudioEngine::releaseUnusedSounds), so a long visit does not pile up
/// what earlier scenes used. Every
/// callback due in a frame runs before the swap, the outgoing scene's too.
/// While paused, the clock, actions, updates and timers stand still (posted
/// functions and scene changes still go through).
///
/// Game thread only, except `performInGameThread`.
class Director {
 public:
  /// Called when a scene is about to replace (or be pushed over) the running
  /// one, right after the change is booked; `running` may be null.
  using SceneChangeHook = std::function<void(Scene* running, Scene* incoming)>;

  static Director* getInstance();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // --- Scenes ---------------------------------------------------------
  /// Runs the first scene at once (the push path). With a scene already
  /// running it behaves like `replaceScene`.
  void runWithScene(Scene* scene);
  /// Books `scene` to replace the running one at the end of this frame. Null,
  /// or the running scene itself, is refused with a log line; the scene that
  /// is already booked is accepted silently without running the hook again.
  void replaceScene(Scene* scene);
  /// Books `scene` to run over the running one, which is kept (exited, not
  /// cleaned up) and comes back with `popScene`.
  void pushScene(Scene* scene);
  /// Books the return to the scene below the running one.
  void popScene();
  Scene* getRunningScene() const { return running_.get(); }
  /// The scene booked for the end of this frame, or null.
  Scene* getNextScene() const { return next_.get(); }
  void setSceneChangeHook(SceneChangeHook hook) { sceneChangeHook_ = std::move(hook); }

  // --- Loop -----------------------------------------------------------
  /// Runs one frame of `dt` seconds (see the class comment).
  void mainLoop(double dt);
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  /// Seconds per frame the host aims at (the engine steps whatever dt it gets).
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  /// Number of the current frame (1 in the first `mainLoop`).
  uint64_t getFrameIndex() const { return frame_; }
  /// Runs `function` on the game thread at the start of the next frame.
  /// Safe from any thread.
  void performInGameThread(std::function<void()> function);

  // --- View -----------------------------------------------------------
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_.get(); }
  /// The design size (768 x 1024 once the game set it), or the frame size.
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

  // --- Services -------------------------------------------------------
  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actionManager_; }
  EventDispatcher* getEventDispatcher() { return &dispatcher_; }
  /// Sets the renderer frames are drawn with (owned); null disables drawing.
  void setRenderer(std::unique_ptr<Renderer> renderer);
  Renderer* getRenderer() const { return renderer_.get(); }
  /// Draws the running scene now with the current renderer (screenshots).
  void drawScene();

  /// Ends the running scene and drops every scene, action, timer, listener
  /// and posted function; the clock and frame count restart (tests, and the
  /// hosts between runs). The view and renderer are kept.
  void reset();

 private:
  Director();
  ~Director();
  void bookScene(Scene* scene);
  void applyPendingScene();
  void enterScene(Scene* scene);

  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  std::vector<RefPtr<Scene>> stack_;  // scenes pushed over, bottom first
  enum class Change { None, Replace, Push, Pop } change_ = Change::None;
  SceneChangeHook sceneChangeHook_;

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher dispatcher_;
  RefPtr<GLView> view_;
  std::unique_ptr<Renderer> renderer_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  uint64_t frame_ = 0;
  double animationInterval_ = 1.0 / 60;
  bool paused_ = false;
  bool displayStats_ = false;
};

}  // namespace engine
