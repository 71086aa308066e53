#pragma once

#include <string>

namespace host {

/// What the desktop player is started with (see `babycare --help`).
struct PlayerOptions {
  /// The asset package; the one built into the build tree by default.
  std::string assetsDir;
  /// The writable directory; empty: FileUtils' default, kept between runs
  /// like an installed app's data.
  std::string writableDir;
  /// The device language code; empty: the environment's.
  std::string language;
  /// A scene of the game's scene catalogue to open after the launch (empty:
  /// the launch's own first scene).
  std::string scene;
  /// Where to write the whole trace, as the headless runner writes it
  /// (empty: no trace file).
  std::string traceFile;
};

/// The desktop player: the game in a window on the display, driven the way
/// the phone host drives it.
///
/// The window shows the 768 x 1024 design frame at the largest size with the
/// same aspect that fits the display's usable area. The left mouse button is
/// the finger (view coordinates of the window); Escape and Backspace send
/// the back key; the keys 1 to 4 fire the host's four voice events (start
/// talking, end talking, play talking, play ended) from a host thread; losing
/// the window's focus sends the app to the background and regaining it
/// brings it back. Frames run on real time (dt capped at kMaxFrameTime).
/// Every host call is printed on standard output, as the bridge traces it,
/// a call repeated without a break once and then counted (HostCallPrinter).
class Player final {
 public:
  /// The longest frame step, seconds (a stall does not jump the game ahead).
  static constexpr double kMaxFrameTime = 0.1;

  explicit Player(PlayerOptions options);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// Opens the window, launches the game and plays until the window is
  /// closed or SIGINT or SIGTERM arrives (see catchInterruptSignals).
  /// Returns the process exit status (0; 1 when no window could be opened,
  /// the trace file could not be written or the game did not start, with a
  /// message on stderr; 130 or 143 after the signal).
  int run();

 private:
  PlayerOptions options_;
};

}  // namespace host
