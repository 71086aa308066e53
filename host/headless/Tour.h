#pragma once

namespace headless {

class Runner;

/// The built-in tour: a screenshot "launch.png" of what the launch shows
/// after kLaunchSeconds, then every scene of the game's scene catalogue in
/// turn (its `prepare`, then its `create`, replacing the running scene),
/// each run for kSceneSeconds and shot as "<entry name>.png".
class Tour final {
 public:
  /// Seconds the launch runs before its screenshot.
  static constexpr double kLaunchSeconds = 3.0;
  /// Seconds each catalogue scene runs before its screenshot.
  static constexpr double kSceneSeconds = 5.0;

  explicit Tour(Runner& runner) : runner_(runner) {}
  Tour(const Tour&) = delete;
  Tour& operator=(const Tour&) = delete;

  /// Plays the tour on the launched game. Returns the number of failures (a
  /// scene that could not be built, a screenshot not written), each
  /// reported on stderr; the tour goes on after one.
  int run();

 private:
  Runner& runner_;
};

}  // namespace headless
