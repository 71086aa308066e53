#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "headless/RunnerProcess.h"

namespace {

using headlesstest::contains;
using headlesstest::lines;
using headlesstest::Outcome;
using headlesstest::slurp;

// The natives come in on host threads while the game thread runs frames:
// this program also runs under ThreadSanitizer (label "concurrency").
using RunnerTraceTest = headlesstest::RunnerTest;

TEST_F(RunnerTraceTest, AScriptGivesItsTraceLinesOnTheVirtualClock) {
  const std::string script =
      "# host events, one after another\n"
      "wait 0.5\n"
      "native TalkingEventStartTalking\n"
      "\n"
      "wait 0.25\n"
      "native downloadVideoSuccess Rain_Rain_mout.3gp\n"
      "wait 0.01\n"  // one whole frame
      "native TalkingEventEndTalking\n"
      "native AdColonyVideoShown\n"
      "tap 384 512\n"
      "background\n"
      "foreground\n"
      "back\n"
      "seed 7\n";
  std::string store = dir.file("store"), trace = dir.file("trace.txt");
  Outcome toFile = run({"--store", store, "--trace", trace, "-"}, script);
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  std::vector<std::string> traced = lines(slurp(trace));
  ASSERT_FALSE(traced.empty());
  EXPECT_EQ(traced.front().rfind("0.000 ", 0), 0u) << traced.front();  // the launch, at t = 0
  for (const char* expected : {
           "0.500 log [AppActivity] TalkingEventStartTalking",
           "0.500 store bool \"TalkingEventStartTalking\" true",
           "0.750 store bool \"Rain_Rain_mout.3gp\" true",
           "0.767 store bool \"TalkingEventEndTalking\" true",
           "0.767 host org/plinthar/lib/PlintharActivity showMessageBox "
           "(Ljava/lang/String;Ljava/lang/String;)V "
           "\"AdColony Video Compelte\" \"AdColony Video Compelte\" found",
           "0.767 store bool \"isAdColonyAdAvailable\" false",
       }) {
    EXPECT_TRUE(contains(traced, expected)) << "missing: " << expected << "\nin:\n" << slurp(trace);
  }

  // The natives flushed into the store the run was given.
  std::unique_ptr<engine::KeyValueStore> kept = engine::KeyValueStore::open(store);
  EXPECT_TRUE(kept->getBoolForKey("TalkingEventStartTalking"));
  EXPECT_TRUE(kept->getBoolForKey("Rain_Rain_mout.3gp"));

  // Without --trace the same lines go to standard output: a run is repeatable.
  std::filesystem::remove_all(store);
  Outcome toStdout = run({"--store", store, "-"}, script);
  ASSERT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(lines(toStdout.out), traced);
}

}  // namespace
