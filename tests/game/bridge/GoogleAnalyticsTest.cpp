/*
 * Checks what the analytics calls send to the host and what they log, by comparing the full
 * sequence of host calls and log lines. The recording host puts each call into the harness trace
 * together with found or missing, and story picks those entries back out in order, so a test can
 * see whether a log line came before or after a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/GoogleAnalytics.h"
#include "bridge/HostConfig.h"
#include "game/bridge/RecordingHostBridge.h"
#include "support/EngineHarness.h"

namespace {

class GoogleAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setHostBridge(host); }
  void TearDown() override { engine::setHostBridge(nullptr); }

  // The analytics lines and the host calls, in the order they happened.
  std::vector<std::string> story() {
    std::vector<std::string> out;
    for (const auto& e : harness.trace().events()) {
      // Host entries are kept whatever they name, so an unexpected extra call breaks the
      // comparison; log entries count only when the tag opens the line.
      if (e.kind == "host" || e.detail.find("[GoogleAnalyticsJni]") == 0)
        out.push_back(e.kind + " " + e.detail);
    }
    return out;
  }

  std::shared_ptr<bridgetest::RecordingHostBridge> host = std::make_shared<bridgetest::RecordingHostBridge>();
  testsupport::EngineHarness harness;
};

const std::string kAnalytics = "host org/plinthar/lib/PlintharGoogleAnalytics ";

TEST_F(GoogleAnalyticsTest, WithTheHostMethodsOnlyTheScreenViewLogs) {
  GoogleAnalytics::setTrackerWithTrackingId(hostconfig::kAnalyticsPropertyId);
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenBedView);
  EXPECT_EQ(story(), (std::vector<std::string>{
                         kAnalytics + "setTrackerWithTrackingId (Ljava/lang/String;)V \"" +
                             hostconfig::kAnalyticsPropertyId + "\" found",
                         "log [GoogleAnalyticsJni] called",
                         kAnalytics + "sendScreen (Ljava/lang/String;)V \"Quobbleton : Bed_View\" found",
                     }));
}

TEST_F(GoogleAnalyticsTest, WithoutThemEachOperationLogsItsFailure) {
  // A removed method makes callStatic return false after it has traced the call, so the missing
  // entry precedes the failure line. The "called" line of sendScreen comes before its attempt,
  // hence it appears in both tests.
  host->removeMethod(hostconfig::kPlintharGoogleAnalyticsClass, "setTrackerWithTrackingId");
  host->removeMethod(hostconfig::kPlintharGoogleAnalyticsClass, "sendScreen");
  GoogleAnalytics::setTrackerWithTrackingId("AB-12345678-9");
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenMain);
  EXPECT_EQ(story(),
            (std::vector<std::string>{
                kAnalytics + "setTrackerWithTrackingId (Ljava/lang/String;)V \"AB-12345678-9\" missing",
                "log [GoogleAnalyticsJni] Failed to find static method of setTrackerWithTrackingId",
                "log [GoogleAnalyticsJni] called",
                kAnalytics + "sendScreen (Ljava/lang/String;)V \"Quobbleton : MAINSCREEN\" missing",
                "log [GoogleAnalyticsJni] Failed to find static method of sendScreen",
            }));
}

}  // namespace
