#pragma once

namespace host {

/// Lets a host end in order when it is asked to stop (Ctrl-C, `timeout`, a
/// cancelled job): after this call SIGINT and SIGTERM only note the signal,
/// which the host's loop reads with `interruptSignal` between frames, so it
/// can flush what it wrote, close the store and exit with
/// `interruptedExitStatus`. A second signal ends the process at once.
/// Also keeps SDL from installing its own handlers (it would turn the
/// signals into a quit event). Call once, first thing in `main`.
void catchInterruptSignals();

/// The signal that asked the process to end (SIGINT or SIGTERM), or 0.
/// Safe from any thread.
int interruptSignal();

/// The exit status of a run that a signal ended: 128 + the signal (130 for
/// SIGINT, 143 for SIGTERM), as shells report it.
int interruptedExitStatus();

/// The signal's name ("SIGINT", "SIGTERM"), for messages.
const char* interruptSignalName();

}  // namespace host
