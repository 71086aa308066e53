#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "headless/RunnerProcess.h"

namespace {

using headlesstest::Outcome;
using RunnerMemoryTest = headlesstest::RunnerTest;

// An activity tile of the activity-select screen, where the activity tour
// (activity_tour.txt) taps it, and how long the tour waits from the tap
// until the activity's back key answers (its entry locks input).
struct Tile {
  float x, y;
  double backAfter;
};
constexpr Tile kTiles[] = {{300, 830.4f, 5.5}, {550, 812.0f, 9.5}, {499, 276.0f, 6.5},  {642, 648.8f, 15.5},
                           {382, 443.2f, 6.5}, {125, 506.4f, 6.0}, {633, 480.8f, 10.0}, {373, 641.6f, 6.5}};

// From the launch to the activity-select screen, then `trips` times to an
// activity (the tiles in turn) and back.
std::string roundTrips(int trips) {
  std::string script = "wait 5\ntap 385 318.4\nwait 6.5\n";
  for (int i = 0; i < trips; ++i) {
    const Tile& tile = kTiles[static_cast<size_t>(i) % std::size(kTiles)];
    script += "tap " + std::to_string(tile.x) + " " + std::to_string(tile.y) + "\nwait " +
              std::to_string(tile.backAfter) + "\nback\nwait 2\n";
  }
  return script;
}

// How often the activity-select screen started in a trace.
size_t returns(const std::string& trace) {
  size_t n = 0;
  for (size_t at = trace.find(" scene Level_New"); at != std::string::npos;
       at = trace.find(" scene Level_New", at + 1)) {
    ++n;
  }
  return n;
}

// A long visit must not pile up memory: what a scene used goes with it, and
// the caches the game keeps fill up within the first visits of every tile.
TEST_F(RunnerMemoryTest, PeakMemoryIsTheSameAfter200RoundTripsAsAfter20) {
  // Freed memory is reused at once, as without the address sanitizer.
  setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1);
  auto peakKiB = [this](int trips) {
    std::string script = dir.file("trips.txt");
    std::ofstream(script) << roundTrips(trips);
    pid_t pid = start({"--lang", "en", "--trace", dir.file("trace.txt"), script});
    int status = 0;
    rusage usage{};
    if (pid <= 0 || wait4(pid, &status, 0, &usage) != pid) return -1L;
    Outcome outcome = finish(status);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Every trip came back: the first arrival and one return per trip.
    EXPECT_EQ(returns(headlesstest::slurp(dir.file("trace.txt"))), static_cast<size_t>(trips) + 1);
    return usage.ru_maxrss;
  };
  long after20 = peakKiB(20);
  long after200 = peakKiB(200);
  unsetenv("ASAN_OPTIONS");
  ASSERT_GT(after20, 0);
  ASSERT_GT(after200, 0);
  EXPECT_LE(after200, after20 + 1024)
      << "peak after 20 round trips " << after20 << " KiB, after 200 " << after200 << " KiB";
}

}  // namespace
