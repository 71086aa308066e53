/*
 * Turns host events into engine calls on a single game thread. Creating a surface records the
 * calling thread, prepares the view and starts the application; frames are then accepted from that
 * thread alone. Input and lifecycle events run at once there and are queued through the Director
 * from elsewhere.
 */
#include "engine/platform/HostEntryPoints.h"

#include <atomic>
#include <functional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr const char* kTag = "HostEntryPoints";
constexpr const char* kViewName = "host surface";

// A default id matches no running thread, so before the first surface each caller counts as being
// off the game thread.
std::atomic<std::thread::id> gameThread{};

// Input and lifecycle events touch the scene graph, which only the game
// thread may do; from anywhere else they wait for the next frame.
void onGameThread(std::function<void()> work) {
  if (isHostGameThread()) {
    work();
  } else {
    Director::getInstance()->performInGameThread(std::move(work));
  }
}

EventDispatcher& dispatcher() {
  return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

bool isHostGameThread() {
  return gameThread.load() == std::this_thread::get_id();
}

void hostSurfaceCreated(int width, int height) {
  if (width <= 0 || height <= 0) {
    logAssert(kTag, "surface of %dx%d refused", width, height);
    return;
  }
  // Recorded before the application starts, so entry points called during the launch already act
  // at once.
  gameThread.store(std::this_thread::get_id());
  Director* director = Director::getInstance();
  Size frame{static_cast<float>(width), static_cast<float>(height)};
  if (GLView* view = director->getOpenGLView()) {
    // Keeping the existing view preserves the design resolution the game chose; only the scales
    // are recomputed.
    view->setFrameSize(frame);
  } else {
    director->setOpenGLView(GLView::create(kViewName, frame));
  }
  // Comes after the view is in place because the launch hook may use it. While the application
  // exists, a later surface does not launch it again.
  startApplication();
}

void hostDrawFrame() {
  if (!isHostGameThread()) {
    logAssert(kTag, "a frame was asked for off the game thread (the thread of the last surface); refused");
    return;
  }
  Director* director = Director::getInstance();
  director->mainLoop(director->getAnimationInterval());
}

void hostTouchBegan(int id, float x, float y) {
  // Captured by value, as queued work can run after this function has returned.
  onGameThread([id, x, y] { dispatcher().dispatchTouchBegan(id, Vec2{x, y}); });
}

void hostTouchMoved(int id, float x, float y) {
  onGameThread([id, x, y] { dispatcher().dispatchTouchMoved(id, Vec2{x, y}); });
}

void hostTouchEnded(int id, float x, float y) {
  onGameThread([id, x, y] { dispatcher().dispatchTouchEnded(id, Vec2{x, y}); });
}

void hostTouchCancelled(int id, float x, float y) {
  onGameThread([id, x, y] { dispatcher().dispatchTouchCancelled(id, Vec2{x, y}); });
}

void hostKeyReleased(int keyCode) {
  onGameThread([keyCode] { dispatcher().dispatchKeyReleased(static_cast<KeyCode>(keyCode)); });
}

void hostPause() {
  onGameThread([] {
    // Looked up when the work runs rather than when it is queued, so an application destroyed in
    // between is not called through an old pointer.
    if (Application* app = Application::current()) app->applicationDidEnterBackground();
  });
}

void hostResume() {
  onGameThread([] {
    if (Application* app = Application::current()) app->applicationWillEnterForeground();
  });
}

}  // namespace engine
