#pragma once

#include <cstdint>
#include <string>

namespace headless {

/// What `babycare-run` was asked to do (see the README, "Runner options").
struct RunnerOptions {
  /// The asset package (--assets); the build tree's package by default.
  std::string assetsDir;
  /// The writable directory (--store); empty: a fresh temporary directory.
  std::string storeDir;
  /// The device language code (--lang); empty: the environment's.
  std::string language;
  /// The window (surface) size in pixels (--window WxH).
  int width = 768;
  int height = 1024;
  /// The random seed before the launch (--seed).
  uint64_t seed = 1;
  /// Where the trace goes (--trace); empty: standard output.
  std::string traceFile;
  /// Where screenshots go (--shots); empty: the current directory.
  std::string shotsDir;
  /// True when --shots was given.
  bool shotsGiven = false;
  /// Play the built-in tour instead of a script (--tour).
  bool tour = false;
  /// The script file, or "-" for standard input.
  std::string script;
  /// Only print the usage (-h, --help).
  bool help = false;
};

/// The largest window side accepted, in pixels.
inline constexpr int kMaxWindowSide = 16384;

/// Reads the arguments after the program name. Returns false with `error`
/// set (one line, for a person) on an unknown option, a missing or bad
/// value (an --assets that is no directory, a --store that cannot be the
/// writable directory), no script without --tour, a script with --tour, or
/// extra words.
bool parseCommandLine(int argc, const char* const* argv, RunnerOptions& options, std::string& error);

/// The usage text printed by --help and after a command-line error.
const char* usageText();

}  // namespace headless
