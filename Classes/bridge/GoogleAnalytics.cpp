/*
 * Sends analytics calls to the host as static methods taking one string.
 */
#include "bridge/GoogleAnalytics.h"

#include "bridge/HostConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace {

constexpr const char* kTag = "GoogleAnalyticsJni";
constexpr const char* kTakesString = "(Ljava/lang/String;)V";

// Both public calls end here. A false result from the host bridge is logged with the method name
// and then dropped, so callers never learn of it.
void callAnalytics(const char* method, const std::string& text) {
  if (!engine::callHostStatic({hostconfig::kPlintharGoogleAnalyticsClass, method, kTakesString, {text}})) {
    engine::logDebug(kTag, "Failed to find static method of %s", method);
  }
}

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
  callAnalytics("setTrackerWithTrackingId", id);
}

void GoogleAnalytics::sendScreen(const std::string& name) {
  engine::logDebug(kTag, "called");
  callAnalytics("sendScreen", name);
}
