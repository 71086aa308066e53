#pragma once

namespace engine {

/// The engine's host-side entry points: what a platform host (the Java
/// renderer class `org.plinthar.lib.PlintharRenderer`, whose JNI natives
/// forward here) drives the engine with.
///
/// Threads. The thread that calls `hostSurfaceCreated` is the game thread
/// (on the real platform, the host's GL thread); it must also be the one that
/// calls `hostDrawFrame`, and a new surface may name a new game thread. The
/// real host calls the touch, key, pause and resume entry points on that same
/// thread too (it queues its UI events to the GL thread), and then they act
/// at once. Called on any other thread, or before the first surface, they do
/// not touch the engine there: they are posted to the game thread
/// (`Director::performInGameThread`) and act at the start of the next frame.

/// The host's surface exists with `width` x `height` pixels (both > 0; other
/// sizes are refused with an assert line). Makes the calling thread the game
/// thread; gives the Director a GL view of that frame size when it has none
/// (else resizes its view's frame); then starts the application
/// (`startApplication`, which launches it only the first time).
void hostSurfaceCreated(int width, int height);

/// Runs one frame (`Director::mainLoop` with the animation interval, 1/60 s
/// unless the game changed it). Only on the game thread: elsewhere it is
/// refused with an assert line.
void hostDrawFrame();

/// A touch went down, moved or came up, at (`x`, `y`) in view coordinates
/// (pixels of the surface, origin top left, y down).
void hostTouchBegan(int id, float x, float y);
void hostTouchMoved(int id, float x, float y);
void hostTouchEnded(int id, float x, float y);
/// The system took a touch in progress away (the host's cancel, at the
/// touch's last point): its listeners get the cancelled phase instead of an
/// end.
void hostTouchCancelled(int id, float x, float y);

/// A key was released. `keyCode` is the engine's key code (`KeyCode`); the
/// host translates its own, and sends its back key as 6.
void hostKeyReleased(int keyCode);

/// The host activity paused or resumed: calls the current application's
/// `applicationDidEnterBackground` or `applicationWillEnterForeground`
/// (nothing when no application exists).
void hostPause();
void hostResume();

/// True on the thread the last `hostSurfaceCreated` ran on.
bool isHostGameThread();

}  // namespace engine
