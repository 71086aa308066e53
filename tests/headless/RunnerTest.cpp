/*
 * Runs babycare-run as a child process and judges it by what is left afterwards: exit status, both
 * output streams, pictures, trace and store. Most tests go through `run`, which waits for the
 * child. The signal test calls `start`, reaps the child itself and hands the wait status to
 * `finish`. Status 0 means the script or tour went through, and 2 means the script or the
 * arguments were refused.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "headless/RunnerProcess.h"

namespace {

using headlesstest::Outcome;
using headlesstest::RunnerTest;
using headlesstest::slurp;

TEST_F(RunnerTest, ShotsArePngsOfTheWindowSizeInTheShotsDirectory) {
  std::string shots = dir.file("shots");
  // The unnamed stream closes at the end of the statement, so the script is on disk before the
  // child opens it. The two shots cover both spellings: `first` gains the .png ending and
  // `second.png` keeps the one it has.
  std::ofstream(dir.file("script.txt")) << "wait 0.1\nshot first\nshot second.png\n";
  Outcome outcome =
      run({"--window", "300x400", "--shots", shots, "--trace", dir.file("t"), dir.file("script.txt")});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const char* name : {"first.png", "second.png"}) {
    engine::Image image =
        engine::Image::decode(engine::FileUtils::instance().getDataFromFile(shots + "/" + name), name);
    EXPECT_EQ(image.width(), 300) << name;
    EXPECT_EQ(image.height(), 400) << name;
  }

  // The tour: the launch's picture (then one per catalogued scene).
  std::string tour = dir.file("tour");
  outcome = run({"--tour", "--window", "240x320", "--shots", tour, "--trace", dir.file("t")});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  engine::Image launch =
      engine::Image::decode(engine::FileUtils::instance().getDataFromFile(tour + "/launch.png"), "launch");
  EXPECT_EQ(launch.width(), 240);
  EXPECT_EQ(launch.height(), 320);
}

// SIGTERM or SIGINT ends a run at its next frame: the trace written so far
// is whole, the store is closed, the status tells which signal it was.
TEST_F(RunnerTest, ASignalEndsTheRunWithItsTraceSoFarAndTheStoreClosed) {
  // The status is 128 plus the signal number: 15 gives 143 and 2 gives 130. `finish` reports -1
  // for a process killed by a signal, so the run has to catch the signal and exit by itself to
  // pass.
  struct Case {
    int signal;
    int status;
  };
  for (const Case& c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
    // Each signal gets its own paths. With a shared trace, the second pass would find the first
    // one's scene line and send its signal too early.
    std::string store = dir.file("store" + std::to_string(c.signal));
    std::string trace = dir.file("trace" + std::to_string(c.signal) + ".txt");
    pid_t pid = start({"--store", store, "--trace", trace, "-"}, "wait 1000000\n");
    // `start` gives 0 on failure, and kill with process id 0 would signal the test's own process
    // group.
    ASSERT_GT(pid, 0);
    auto waitUntil = [](const std::function<bool()>& done) {
      // 2000 tries with 10 ms between them give up after about 20 s.
      for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        usleep(10000);
      }
      return false;
    };
    ASSERT_TRUE(waitUntil([&] { return slurp(trace).find(" scene ") != std::string::npos; }))
        << "the run did not start";
    ASSERT_EQ(kill(pid, c.signal), 0);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs. The call that returns the id has
    // also reaped it and filled in `status`, so it must not be waited for again.
    bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    // This comes before the assertion, which leaves the test at once and would otherwise leave the
    // child running.
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "signal " << c.signal << " did not end the run";
    Outcome outcome = finish(status);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE(outcome.err.find("interrupted"), std::string::npos) << outcome.err;
    std::string written = slurp(trace);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');
    // Looked at before the store is opened below, because this process's own connection could
    // create or clear such a file.
    EXPECT_FALSE(std::filesystem::exists(store + "/" + engine::KeyValueStore::kFileName + "-wal"));
    EXPECT_EQ(engine::KeyValueStore::open(store)->getFloatForKey("Scale_Ratio"), 1.0f);  // set at launch
  }
}

// Nothing runs before the whole script is checked: a good first line leaves
// no trace and no store entry when a later line is bad.
TEST_F(RunnerTest, ABadLineStopsTheRunWithItsLineNumber) {
  // `script` is a view with a length because one case contains a zero byte. `line` counts from 1
  // and includes blank and comment lines, and `message` need only be part of the error.
  struct Case {
    std::string_view script;
    int line;
    const char* message;
  };
  using namespace std::string_view_literals;
  // 1e39 is well formed but beyond the largest float, about 3.4e38, and is refused like plain
  // text. The last case needs its sv suffix: without it the script would end at the zero byte. The
  // error must show the two control bytes as the visible text \x00 and \x1b.
  const Case cases[] = {
      {"native TalkingEventStartTalking\nfly 1 2\n", 2, "unknown command \"fly\""},
      {"tap 1\n", 1, "tap takes 2 arguments (tap X Y), got 1"},
      {"\n# a comment\r\nwait soon\n", 3, "\"soon\" is not a number (wait SECONDS)"},
      {"wait -1\n", 1, "wait takes 0 to"},
      {"move 1 nan\n", 1, "\"nan\" is not a number"},
      {"down 5 1e39\n", 1, "\"1e39\" is not a number"},
      {"back now\n", 1, "back takes 0 arguments"},
      {"seed -3\n", 1, "\"-3\" is not a whole number"},
      {"native Nope\n", 1, "unknown native \"Nope\""},
      {"native ScaleMyView\n", 1, "native ScaleMyView takes one argument"},
      {"native TalkingEventStartTalking now\n", 1, "native TalkingEventStartTalking takes no argument"},
      {"shot ../outside\n", 1, "is not a plain file name"},
      {"shot .hidden\n", 1, "is not a plain file name"},
      {"wait 1\nfl\0y\x1b 1 2\n"sv, 2, "unknown command \"fl\\x00y\\x1b\" (commands: "},
  };
  for (const Case& c : cases) {
    // One path serves all the cases, since none of them may create it.
    std::string store = dir.file("store");
    Outcome outcome = run({"--store", store, "-"}, std::string(c.script));
    EXPECT_EQ(outcome.status, 2) << c.script;
    std::string where = "<stdin>:" + std::to_string(c.line) + ": ";
    EXPECT_NE(outcome.err.find(where), std::string::npos) << c.script << " gave: " << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.script << " gave: " << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.script;
    EXPECT_FALSE(std::filesystem::exists(store)) << c.script;
  }
}

// Nothing runs: no trace, no store.
TEST_F(RunnerTest, ABadCommandLineExitsWithStatus2) {
  std::ofstream(dir.file("ok.txt")) << "wait 0\n";
  std::string script = dir.file("ok.txt");
  std::filesystem::create_directory(dir.file("locked"));
  // Read and enter but not write: no store can be made inside, yet the check at the end can still
  // list the directory.
  std::filesystem::permissions(dir.file("locked"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // ok.txt is a good script, so wherever it is passed as one, the refusal has to come from the
  // other arguments. The last case asks for a store below a regular file, where no directory can
  // be made.
  std::vector<std::vector<std::string>> cases = {
      {"--window", "0x400", script},
      {"--window", "300", script},
      {"--seed", "x", script},
      {"--frames", script},
      {"--trace"},
      {},
      {"--tour", script},
      {script, script},
      {"--assets", dir.file("none"), script},
      {dir.file("missing.txt")},
      {dir.path()},  // a directory is no script
      {"--store", script, script},
      {"--store", dir.file("ok.txt/store"), script},
  };
  // Root writes into any directory, so the store there would be kept.
  if (geteuid() != 0) cases.push_back({"--store", dir.file("locked"), script});
  for (const std::vector<std::string>& args : cases) {
    Outcome outcome = run(args);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_NE(outcome.err.find("babycare-run: "), std::string::npos) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("locked")));
}

}  // namespace
