#include "host/desktop/InterruptSignals.h"

#include <SDL.h>
#include <signal.h>

namespace host {

namespace {

volatile sig_atomic_t caught = 0;

void noteSignal(int signal) {
  caught = signal;
}

}  // namespace

void catchInterruptSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls keep reads and writes whole; the handler is
  // reset after the first signal, so a second one ends a stuck process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int interruptSignal() {
  return caught;
}

int interruptedExitStatus() {
  return 128 + caught;
}

const char* interruptSignalName() {
  switch (caught) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "no signal";
  }
}

}  // namespace host
