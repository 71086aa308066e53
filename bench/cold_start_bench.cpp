// A cold start as the headless runner makes one (the host session: files,
// store, SDL_mixer on the dummy driver, no picture), from process start to
// the main screen's first frame, against an empty launch: the same process
// starting an application whose first scene is empty, to its first frame.
// Each launch is a new process (this program again, in a child role) that
// reports its frame down a pipe, then ends as the app does (closing the
// store: its next start finds it as a phone does). All launches share one
// writable directory, like an installed app's data. Prints both times and
// their ratio (aim: 1.3 or less).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/MedianReporter.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/desktop/HostSession.h"
#include "host/headless/TempDirectory.h"
#include "screens/Main_Screen_New.h"

extern char** environ;

namespace {

constexpr double kFrame = 1.0 / 60;
// Far more than the splash screen's hand-over takes: a launch that never
// gets there fails instead of looping.
constexpr int kMaxFrames = 600;
// The child reports on this descriptor.
constexpr int kReportFd = 3;
constexpr std::string_view kChildFlag = "--launch=";

std::string selfPath;

class EmptyApplication final : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return true;
  }
};

bool mainScreenRuns() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && !scene->getChildren().empty() &&
         dynamic_cast<Main_Screen_New*>(scene->getChildren().front()) != nullptr;
}

// The child: launches, runs to the first frame wanted and reports it; the
// session's end after that is no part of the start.
int launchChild(std::string_view what, const char* writable) {
  engine::setLogToStderr(false);
  host::HostSessionOptions options;
  options.assetsDir = BABYCARE_DEFAULT_ASSETS;
  options.writableDir = writable;
  options.language = "en";
  options.audioDriver = "dummy";
  host::HostSession session(options);
  engine::Director* director = engine::Director::getInstance();
  bool reached = false;
  if (what == "empty") {
    engine::Application::setFactory([] { return std::make_unique<EmptyApplication>(); });
    engine::hostSurfaceCreated(options.width, options.height);
    director->mainLoop(kFrame);
    reached = true;
  } else if (session.hasAssets() && session.launch()) {
    for (int frames = 0; !reached && frames < kMaxFrames; ++frames) {
      director->mainLoop(kFrame);
      reached = mainScreenRuns();
    }
  }
  char done = reached ? 1 : 0;
  return write(kReportFd, &done, 1) == 1 && reached ? 0 : 1;
}

// One launch in a new process: false when it did not reach its frame.
bool launchProcess(benchmark::State& state, const char* what) {
  static const headless::TempDirectory writable("babycare-bench-");
  int report[2];
  if (writable.path().empty() || pipe(report) != 0) return false;
  std::string role = std::string(kChildFlag) + what, directory = writable.path();
  std::vector<char*> argv = {selfPath.data(), role.data(), directory.data(), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The read end may sit on the report's number: close it first.
  posix_spawn_file_actions_addclose(&files, report[0]);
  posix_spawn_file_actions_adddup2(&files, report[1], kReportFd);
  pid_t pid = 0;
  bool started = posix_spawn(&pid, selfPath.c_str(), &files, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  close(report[1]);
  char done = 0;
  bool reached = started && read(report[0], &done, 1) == 1 && done == 1;
  state.PauseTiming();
  close(report[0]);
  if (started) waitpid(pid, nullptr, 0);
  state.ResumeTiming();
  return reached;
}

void BM_LaunchToMainScreen(benchmark::State& state) {
  for (auto _ : state) {
    if (!launchProcess(state, "game")) {
      state.SkipWithError("the main screen never came (is the asset package built?)");
      break;
    }
  }
}
BENCHMARK(BM_LaunchToMainScreen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_EmptyLaunch(benchmark::State& state) {
  for (auto _ : state) {
    if (!launchProcess(state, "empty")) {
      state.SkipWithError("the empty launch did not reach its first frame");
      break;
    }
  }
}
BENCHMARK(BM_EmptyLaunch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]).starts_with(kChildFlag)) {
    return launchChild(std::string_view(argv[1]).substr(kChildFlag.size()), argv[2]);
  }
  selfPath = argv[0];
  bench::MedianReporter reporter;
  bench::runInterleaved(argc, argv, reporter);
  bench::printRatio(reporter, "median launch", "to the main screen's first frame", "BM_LaunchToMainScreen",
                    "empty", "BM_EmptyLaunch", "ms", "1.3 or less");
  return 0;
}
