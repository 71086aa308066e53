#include "host/headless/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "host/desktop/WritableDirectory.h"

namespace headless {

namespace {

bool parseSide(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value > 0 && value <= kMaxWindowSide;
}

bool parseWindow(std::string_view text, int& width, int& height) {
  std::size_t x = text.find('x');
  return x != std::string_view::npos && parseSide(text.substr(0, x), width) &&
         parseSide(text.substr(x + 1), height);
}

bool parseSeed(std::string_view text, uint64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool takesValue(std::string_view option) {
  for (std::string_view known :
       {"--assets", "--store", "--lang", "--window", "--seed", "--trace", "--shots"}) {
    if (option == known) return true;
  }
  return false;
}

}  // namespace

const char* usageText() {
  return "usage: babycare-run [OPTIONS] SCRIPT   (SCRIPT: a file, or - for standard input)\n"
         "       babycare-run [OPTIONS] --tour\n"
         "options:\n"
         "  --assets DIR    the asset package (default: the one built into the build tree)\n"
         "  --store DIR     the writable directory (default: a fresh temporary one, removed at the end)\n"
         "  --lang CODE     the device language, e.g. fr or de_DE.UTF-8 (default: from the environment)\n"
         "  --window WxH    the window size in pixels (default: 768x1024)\n"
         "  --seed N        the random seed (default: 1)\n"
         "  --trace FILE    write the trace to FILE (default: standard output)\n"
         "  --shots DIR     write screenshots into DIR (default: the current directory)\n"
         "  --tour          play the built-in tour (every scene, a screenshot each) instead of a script\n"
         "  -h, --help      print this text\n";
}

bool parseCommandLine(int argc, const char* const* argv, RunnerOptions& options, std::string& error) {
  options = RunnerOptions{};
  options.assetsDir = BABYCARE_DEFAULT_ASSETS;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      return true;
    }
    if (arg == "--tour") {
      options.tour = true;
      continue;
    }
    if (arg.starts_with("--")) {
      if (!takesValue(arg)) {
        error = "unknown option " + std::string(arg);
        return false;
      }
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = std::string(arg) + " needs a value";
        return false;
      }
      std::string_view value = argv[++i];
      if (arg == "--assets") {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::string(value), ec)) {
          error = "--assets " + std::string(value) + ": no such directory";
          return false;
        }
        options.assetsDir = value;
      } else if (arg == "--store") {
        if (std::string why = host::whyNotWritableDirectory(std::string(value)); !why.empty()) {
          error = "--store " + std::string(value) + ": " + why;
          return false;
        }
        options.storeDir = value;
      } else if (arg == "--lang") {
        options.language = value;
      } else if (arg == "--window") {
        if (!parseWindow(value, options.width, options.height)) {
          error = "--window takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxWindowSide) +
                  ", got " + std::string(value);
          return false;
        }
      } else if (arg == "--seed") {
        if (!parseSeed(value, options.seed)) {
          error = "--seed takes a whole number from 0 to 18446744073709551615, got " + std::string(value);
          return false;
        }
      } else if (arg == "--trace") {
        options.traceFile = value;
      } else if (arg == "--shots") {
        options.shotsDir = value;
        options.shotsGiven = true;
      }
      continue;
    }
    if (arg.size() > 1 && arg.front() == '-') {
      error = "unknown option " + std::string(arg);
      return false;
    }
    if (haveScript) {
      error = "one script only (also got " + std::string(arg) + ")";
      return false;
    }
    options.script = arg;
    haveScript = true;
  }
  if (options.tour && haveScript) {
    error = "--tour plays the built-in tour and takes no script";
    return false;
  }
  if (!options.tour && !haveScript) {
    error = "no script (a file, or - for standard input), and no --tour";
    return false;
  }
  return true;
}

}  // namespace headless
