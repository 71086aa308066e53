#pragma once

namespace engine {

/// The game clock: seconds of game time since the last reset. It advances
/// only when the Director runs a frame (by that frame's dt), so in tests and
/// in the headless runner it is virtual; hosts with a window feed real dt.
/// Read it from the game thread.
class Clock {
 public:
  /// Game time in seconds.
  static double now();
  /// Advances game time by `dt` seconds (the Director does this each frame).
  static void advance(double dt);
  /// Sets game time to `t` (tests, fresh boots).
  static void reset(double t = 0);
};

}  // namespace engine
