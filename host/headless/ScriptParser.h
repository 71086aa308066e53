#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace host {
struct NativeMethod;
}

namespace headless {

/// One line of a runner script, checked and converted.
struct ScriptCommand {
  enum class Verb { Wait, Tap, Down, Move, Up, Cancel, Back, Native, Background, Foreground, Seed, Shot };

  Verb verb = Verb::Wait;
  /// The line it came from, counted from 1.
  int line = 0;
  /// Wait: seconds of game time, 0 to kMaxWait.
  double seconds = 0;
  /// Tap, Down, Move, Up, Cancel: a point of the 768 x 1024 design frame (origin
  /// bottom left, y up).
  engine::Vec2 point;
  /// Native: the method to call (never null for Native).
  const host::NativeMethod* native = nullptr;
  /// Native: the argument of a method that takes one. Shot: the PNG file
  /// name ("<NAME>.png", or NAME when it already ends in ".png").
  std::string text;
  /// Seed: the random seed.
  uint64_t seed = 0;
};

/// Where and why a script is bad.
struct ScriptError {
  /// The line, counted from 1.
  int line = 0;
  /// What is wrong, for a person (no file name or line number in it).
  std::string message;
};

/// The longest `wait`, in seconds (a bound that keeps frame counts exact).
inline constexpr double kMaxWait = 1e6;

/// Parses a whole script: one command per line, words separated by blanks
/// or tabs; empty lines and lines whose first non-blank character is '#'
/// are skipped; a '\r' before the line break is ignored. On the first bad
/// line returns false with `error` set and `commands` unspecified; nothing
/// is run before the whole script has been checked. The language is
/// described in the README ("Runner scripts").
bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);

/// The PNG file name a screenshot called `name` is written to, inside the
/// shots directory: `name` plus ".png" (unless it ends in ".png" already).
/// Nothing (nullopt) when `name` is not a plain file name: 1 to 100 characters, each a
/// letter, a digit, '.', '_' or '-', not starting with '.'; so a name can
/// never leave the shots directory.
std::optional<std::string> shotFileName(std::string_view name);

}  // namespace headless
