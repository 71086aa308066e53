/*
 * Keeps one process-wide record of the game's factory, the application made from it and the
 * instance now alive. Starting copies the factory under the lock, runs it and the launch hook
 * unlocked, then stores the launch result; stopping takes the object out and destroys it. The
 * current pointer is separate from that ownership: the constructor sets it and the destructor
 * clears it.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Application";

struct AppState {
  std::mutex mutex;
  Application::Factory factory;
  std::unique_ptr<Application> started;
  bool launched = false;
  std::atomic<Application*> current{nullptr};
};

AppState& state() {
  // Built on first use, so a static initialiser in another source file can already register a
  // factory.
  static AppState s;
  return s;
}

}  // namespace

void Application::setFactory(Factory factory) {
  std::lock_guard lock(state().mutex);
  state().factory = std::move(factory);
}

bool Application::hasFactory() {
  std::lock_guard lock(state().mutex);
  return static_cast<bool>(state().factory);
}

Application* Application::current() {
  return state().current.load();
}

Application::Application() {
  state().current = this;
}

Application::~Application() {
  Application* self = this;
  // Clears the pointer only if it still names this object: when B was constructed after A,
  // destroying A leaves B current.
  state().current.compare_exchange_strong(self, nullptr);
}

bool startApplication() {
  AppState& s = state();
  Application::Factory factory;
  {
    std::lock_guard lock(s.mutex);
    if (s.started) {
      logDebug(kTag, "the application is already started");
      return s.launched;
    }
    factory = s.factory;
  }
  if (!factory) {
    logAssert(kTag,
              "no application factory: the game must call Application::setFactory before the host starts it");
    return false;
  }
  // The factory and the launch are the game's code; they run without the lock.
  std::unique_ptr<Application> app = factory();
  if (!app) {
    logAssert(kTag, "the application factory made no application");
    return false;
  }
  Application* raw = app.get();
  {
    std::lock_guard lock(s.mutex);
    // Stored before the launch, so a nested start call finds it and does not make a second
    // application.
    s.started = std::move(app);
  }
  bool launched = raw->applicationDidFinishLaunching();
  if (!launched) logAssert(kTag, "applicationDidFinishLaunching failed");
  std::lock_guard lock(s.mutex);
  s.launched = launched;
  return launched;
}

void stopApplication() {
  // Declared outside the locked block so the game's destructor runs after the unlock; the mutex is
  // not recursive, and hasFactory, for one, takes it.
  std::unique_ptr<Application> app;
  {
    std::lock_guard lock(state().mutex);
    app = std::move(state().started);
    state().launched = false;
  }
}

}  // namespace engine
