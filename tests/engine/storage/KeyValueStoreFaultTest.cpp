#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::KeyValueStore;

constexpr int kKeys = 40;
constexpr int kRounds = 50;

std::string intKey(int i) {
  return "int" + std::to_string(i);
}
std::string textKey(int i) {
  return "text" + std::to_string(i);
}
std::string textFor(int generation, int i) {
  return "generation " + std::to_string(generation) + " item " + std::to_string(i);
}

// Writes generation after generation, each in one flush, until killed; tells
// `ready` once the first flush of this run is in.
[[noreturn]] void flushForever(const std::string& dir, int ready) {
  engine::setLogToStderr(false);
  auto store = KeyValueStore::open(dir);
  for (int generation = store->getIntegerForKey("generation") + 1;; ++generation) {
    for (int i = 0; i < kKeys; ++i) {
      store->setIntegerForKey(intKey(i), generation * 1000 + i);
      store->setStringForKey(textKey(i), textFor(generation, i));
      store->setDoubleForKey("double" + std::to_string(i), generation + i / 100.0);
    }
    store->setIntegerForKey("generation", generation);
    store->flush();
    if (ready >= 0) {
      char done = 1;
      if (write(ready, &done, 1) != 1) _exit(2);
      close(ready);
      ready = -1;
    }
  }
}

// Kills and reaps the writer if a check fails before the test does so.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// A flush that is killed at any moment leaves every key of the previous or
// the new generation, and all keys of the same one: never garbage, never a mix.
TEST(KeyValueStoreFaults, KilledFlushesLeaveTheOldOrTheNewState) {
  testsupport::TempDir dir;
  std::mt19937 random(20240501);
  std::uniform_int_distribution<int> delayMicros(0, 8000);
  testsupport::LogCapture log;
  int lastGeneration = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      flushForever(dir.path(), ready[1]);
    }
    ChildGuard guard{child};
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1) << "the writer died before its first flush";
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = KeyValueStore::open(dir.path());
    ASSERT_TRUE(store->isPersistent());
    int generation = store->getIntegerForKey("generation", 0);
    ASSERT_GT(generation, lastGeneration) << "round " << round;  // at least the reported flush
    lastGeneration = generation;
    for (int i = 0; i < kKeys; ++i) {
      ASSERT_EQ(store->getIntegerForKey(intKey(i), -1), generation * 1000 + i) << "round " << round;
      ASSERT_EQ(store->getStringForKey(textKey(i)), textFor(generation, i)) << "round " << round;
      ASSERT_EQ(store->getDoubleForKey("double" + std::to_string(i)), generation + i / 100.0);
    }
  }
  EXPECT_EQ(log.count("moved it aside"), 0u);
}

}  // namespace
