#pragma once

#include <functional>
#include <memory>

namespace engine {

/// The game's application: the base class the game derives its app delegate
/// from, with the hooks the host calls over the app's life.
///
/// Every host (the desktop player, the headless runner, the JNI library)
/// starts the game the same way: the game registers a factory with
/// `setFactory` (before the host starts it), and the host calls
/// `startApplication()`, which creates the application through the factory
/// and launches it. There is one current application at a time.
///
/// The hooks run on the game thread.
class Application {
 public:
  /// Makes the game's application; null if it cannot.
  using Factory = std::function<std::unique_ptr<Application>()>;

  /// Registers the factory `startApplication` uses (replacing any).
  static void setFactory(Factory factory);
  /// True when a factory is registered.
  static bool hasFactory();
  /// The application alive now (the last one constructed and not yet
  /// destroyed), or null. Not owning.
  static Application* current();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  /// The host is ready (view and Director set up): build the first scene.
  /// Returns false when the game cannot run.
  virtual bool applicationDidFinishLaunching() = 0;
  /// The app went to the background (pause sound, flush settings).
  virtual void applicationDidEnterBackground() {}
  /// The app is about to come back to the foreground.
  virtual void applicationWillEnterForeground() {}

 protected:
  /// Becomes the current application.
  Application();
};

/// Creates the application with the registered factory and calls its
/// `applicationDidFinishLaunching`; returns what that returned. The created
/// application is owned here until `stopApplication`. Called again while it
/// exists, does nothing and returns the first launch's result. Returns false,
/// with a log line, when no factory is registered or it makes nothing.
bool startApplication();

/// Destroys the application `startApplication` created, if any (host
/// shutdown, tests).
void stopApplication();

}  // namespace engine
