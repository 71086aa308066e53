// babycare-run: the headless runner. Exit status: 0 when everything ran, 1
// when the run failed (the game did not start, a screenshot or the trace
// could not be written, a tour scene could not be built), 2 for a bad
// command line or script (then nothing ran), 130 or 143 when SIGINT or
// SIGTERM ended it (the trace so far written, the store closed).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "host/desktop/HostSession.h"
#include "host/desktop/InterruptSignals.h"
#include "host/headless/CommandLine.h"
#include "host/headless/Runner.h"
#include "host/headless/ScriptParser.h"
#include "host/headless/TempDirectory.h"
#include "host/headless/Tour.h"
#include "host/headless/TraceWriter.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kBadInput = 2;

// Empty when the script was read, else why not.
std::string readScript(const std::string& name, std::string& text) {
  if (name == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return std::cin.bad() ? "cannot read it" : "";
  }
  std::error_code ec;
  // A directory opens as a stream that reads as empty.
  if (std::filesystem::is_directory(name, ec)) return "it is a directory";
  std::ifstream in(name, std::ios::binary);
  if (!in) return "cannot read it";
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return in.bad() ? "cannot read it" : "";
}

}  // namespace

int main(int argc, char** argv) {
  host::catchInterruptSignals();
  headless::RunnerOptions options;
  std::string error;
  if (!headless::parseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "babycare-run: %s\n%s", error.c_str(), headless::usageText());
    return kBadInput;
  }
  if (options.help) {
    std::fputs(headless::usageText(), stdout);
    return 0;
  }

  std::vector<headless::ScriptCommand> commands;
  if (!options.tour) {
    std::string text;
    std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
    if (std::string why = readScript(options.script, text); !why.empty()) {
      std::fprintf(stderr, "babycare-run: the script %s: %s\n", scriptName.c_str(), why.c_str());
      return kBadInput;
    }
    headless::ScriptError bad;
    if (!headless::parseScript(text, commands, bad)) {
      std::fprintf(stderr, "babycare-run: %s:%d: %s\n", scriptName.c_str(), bad.line, bad.message.c_str());
      return kBadInput;
    }
  }
  bool wantsShots = options.tour || options.shotsGiven;
  for (const headless::ScriptCommand& command : commands) {
    if (command.verb == headless::ScriptCommand::Verb::Shot) wantsShots = true;
  }

  std::unique_ptr<headless::TempDirectory> freshStore;
  if (options.storeDir.empty()) {
    freshStore = std::make_unique<headless::TempDirectory>("babycare-run-");
    if (freshStore->path().empty()) {
      std::fprintf(stderr, "babycare-run: cannot make a temporary writable directory\n");
      return kRunFailed;
    }
    options.storeDir = freshStore->path();
  }

  host::HostSessionOptions sessionOptions;
  sessionOptions.assetsDir = options.assetsDir;
  sessionOptions.writableDir = options.storeDir;
  sessionOptions.language = options.language;
  sessionOptions.audioDriver = "dummy";
  sessionOptions.width = options.width;
  sessionOptions.height = options.height;
  sessionOptions.picture =
      wantsShots ? host::HostSessionOptions::Picture::Offscreen : host::HostSessionOptions::Picture::None;
  host::HostSession session(sessionOptions);
  if (!session.hasAssets()) {
    std::fprintf(stderr,
                 "babycare-run: no asset package at %s (build the assets first); every file the game opens "
                 "will be missing\n",
                 options.assetsDir.c_str());
  }

  headless::TraceWriter trace(options.traceFile);
  if (!trace.isOpen()) {
    std::fprintf(stderr, "babycare-run: %s\n", trace.error().c_str());
    return kRunFailed;
  }
  // From here on the trace carries every log line; stderr keeps the runner's own messages.
  engine::setLogToStderr(false);
  engine::seedRandom(options.seed);
  trace.start();
  if (!session.launch()) {
    std::fprintf(stderr, "babycare-run: the game did not start (no application)\n");
    return kRunFailed;
  }

  headless::Runner runner(session, options.shotsDir);
  int failures = 0;
  if (options.tour) {
    failures = headless::Tour(runner).run();
  } else {
    for (const headless::ScriptCommand& command : commands) {
      if (runner.interrupted()) break;
      if (!runner.run(command)) ++failures;
    }
  }
  if (!trace.stop()) {
    std::fprintf(stderr, "babycare-run: the trace could not be written completely\n");
    ++failures;
  }
  if (runner.interrupted()) {
    // The session's end closes the store; the trace so far is written.
    std::fprintf(stderr, "babycare-run: interrupted by %s\n", host::interruptSignalName());
    return host::interruptedExitStatus();
  }
  return failures == 0 ? 0 : kRunFailed;
}
