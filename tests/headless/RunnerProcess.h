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

#include "engine/storage/ScopedTempDir.h"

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
    pid_t pid = start(std::move(args), stdinText);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return finish(pid > 0 ? status : -1);
  }

  /// Starts babycare-run as `run` does, without waiting: its process id, or
  /// 0 when it could not start. Reap it, then read it with `finish`.
  pid_t start(std::vector<std::string> args, const std::string& stdinText = {}) {
    std::ofstream(dir.file("stdin.txt"), std::ios::binary) << stdinText;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, dir.file("stdin.txt").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, dir.file("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, dir.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    args.insert(args.begin(), BABYCARE_RUN);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, BABYCARE_RUN, &files, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }

  /// The outcome of a reaped run whose wait status is `status`.
  Outcome finish(int status) {
    Outcome outcome;
    if (status != -1 && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    outcome.out = slurp(dir.file("stdout.txt"));
    outcome.err = slurp(dir.file("stderr.txt"));
    return outcome;
  }

  enginetest::ScopedTempDir dir;
};

}  // namespace headlesstest
