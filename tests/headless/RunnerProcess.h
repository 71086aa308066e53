#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace headlesstest {

/// How a run of babycare-run ended.
struct Outcome {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

/// The whole contents of a file (empty when it cannot be read).
inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

/// The lines of a text, without their line breaks.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

/// True when `all` holds exactly `line`.
inline bool contains(const std::vector<std::string>& all, const std::string& line) {
  for (const std::string& l : all) {
    if (l == line) return true;
  }
  return false;
}

/// A fixture that runs babycare-run as its own process (standard input
/// from a text, standard output and error kept), in a fresh temporary
/// directory.
class RunnerTest : public ::testing::Test {
 protected:
  /// Runs babycare-run with `args`, `stdinText` on its standard input.
  Outcome run(std::vector<std::string> args, const std::string& stdinText = {}) {
    std::string in = dir.file("stdin.txt"), out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
    std::ofstream(in, std::ios::binary) << stdinText;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), BABYCARE_RUN);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, BABYCARE_RUN, &files, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    outcome.out = slurp(out);
    outcome.err = slurp(err);
    return outcome;
  }

  testsupport::TempDir dir;
};

}  // namespace headlesstest
