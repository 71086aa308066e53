#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "host/headless/ScriptParser.h"

namespace host {
class HostSession;
}

namespace headless {

/// Plays commands against a launched game on the virtual clock: frames of
/// exactly 1/60 s, as many as a wait needs; touches, the back key and the
/// background and foreground events through the host's entry points, on
/// this (the game) thread; natives from a host thread; screenshots drawn
/// on demand with the session's SDL renderer.
class Runner final {
 public:
  /// The length of one frame, seconds.
  static constexpr double kFrame = 1.0 / 60.0;

  /// `session` must be launched and outlive the runner; screenshots go into
  /// `shotsDir` (created when needed; empty: the current directory).
  Runner(host::HostSession& session, std::string shotsDir);
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  /// Carries out one command. Returns false when it failed (only a
  /// screenshot can), with a message on stderr.
  bool run(const ScriptCommand& command);

  /// Runs whole frames until at least `seconds` more have passed (none for
  /// 0), or until the process is asked to stop (see `interrupted`).
  void wait(double seconds);
  /// True once SIGINT or SIGTERM asked the run to end (host::catchInterruptSignals):
  /// waits stop at the next frame and no further command should run.
  bool interrupted() const;
  /// Draws the running scene now and writes it as `fileName` (a plain file
  /// name, see shotFileName) in the shots directory, at the window's pixel
  /// size. False, with a message on stderr, when there is no picture or the
  /// file cannot be written.
  bool shot(const std::string& fileName);

 private:
  engine::Vec2 toView(const engine::Vec2& design) const;

  host::HostSession& session_;
  std::string shotsDir_;
};

}  // namespace headless
