#include "app/GameApplication.h"

#include <memory>
#include <string>

#include "bridge/HostConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/ApplicationStartHook.h"
#include "engine/platform/HostBridge.h"

namespace {
constexpr const char* kTag = "GameApplication";
}

// TODO(#8): the start hook's log line as the launch issue settles it.
void engine::applicationStartHook() {
  engine::logDebug(kTag, "start hook: registering the application");
  engine::Application::setFactory([] { return std::make_unique<GameApplication>(); });
}

// TODO(#8): the launch steps.
bool GameApplication::applicationDidFinishLaunching() {
  return true;
}

void GameApplication::ShowFullScreenAd() {
  engine::callHostStatic({hostconfig::kPlintharActivityClass, "showInterstitialAd", "()V", {}});
}

void GameApplication::DownloadVideoFromURL(const char* name) {
  if (!name) {
    engine::logAssert(kTag, "DownloadVideoFromURL without a name; not asked");
    return;
  }
  engine::callHostStatic(
      {hostconfig::kAppActivityClass, "downloadVideoFromURL", "(Ljava/lang/String;)V", {std::string(name)}});
}
