/*
 * Plays the phone host's part on the desktop: it installs an in-process bridge on which the listed
 * methods do nothing and a video download is imitated. A download request moves to the game
 * thread, waits there as a scheduler timer, writes a placeholder file and then reports success
 * through the game's native. The constructor puts the bridge and the message box route in place;
 * the destructor removes the route and restores the bridge that was current before.
 */
#include "host/desktop/HostStandIn.h"

#include <string_view>

#include "bridge/HostConfig.h"
#include "bridge/HostNatives.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/FileUtils.h"

namespace host {

namespace {

constexpr const char* kTag = "HostStandIn";

struct HostMethod {
  const char* classPath;
  const char* method;
};

// Every host method the game calls.
constexpr HostMethod kHostMethods[] = {
    {hostconfig::kAppActivityClass, "startSound"},
    {hostconfig::kAppActivityClass, "stopSound"},
    {hostconfig::kAppActivityClass, "startListening"},
    {hostconfig::kAppActivityClass, "stopListnening"},
    {hostconfig::kAppActivityClass, "askpermission"},
    {hostconfig::kAppActivityClass, "getInstance"},
    {hostconfig::kAppActivityClass, "showMore"},
    {hostconfig::kAppActivityClass, "hideMore"},
    {hostconfig::kAppActivityClass, "mainScreenTrue"},
    {hostconfig::kAppActivityClass, "mainScreenFalse"},
    {hostconfig::kAppActivityClass, "call_multilang"},
    {hostconfig::kAndroidJNIClass, "SaveImageAndroidJNI"},
    {hostconfig::kPlintharActivityClass, "showInterstitialAd"},
    {engine::kMessageBoxClass, engine::kMessageBoxMethod},
    {hostconfig::kPlintharGoogleAnalyticsClass, "setTrackerWithTrackingId"},
    {hostconfig::kPlintharGoogleAnalyticsClass, "sendScreen"},
};

// The name becomes a path under the writable directory: it must stay one file there.
bool isPlainFileName(std::string_view name) {
  // The explicit length 3 makes the NUL part of the set; without it the literal would end there.
  // "a/b.mp4" is refused, "b.mp4" passes.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

HostStandIn::HostStandIn() : HostStandIn(Options{}) {}

HostStandIn::HostStandIn(const Options& options)
    : options_(options),
      bridge_(std::make_shared<engine::InProcessHostBridge>()),
      previous_(engine::currentHostBridge()),
      self_(std::make_shared<HostStandIn*>(this)) {
  for (const HostMethod& m : kHostMethods) {
    // The bridge traces every call; the host itself has nothing to do.
    bridge_->setHandler(m.classPath, m.method, [](const engine::HostCall&) {});
  }
  // The handler and the queued task hold only a weak pointer, because either may outlive this
  // object. Once self_ is gone, lock() fails and a late request does nothing.
  std::weak_ptr<HostStandIn*> self = self_;
  bridge_->setHandler(
      hostconfig::kAppActivityClass, "downloadVideoFromURL", [self](const engine::HostCall& call) {
        // The name is null when there are no arguments or the first one is not a string; both are
        // refused like a bad name.
        const auto* name = call.arguments.empty() ? nullptr : std::get_if<std::string>(&call.arguments[0]);
        if (!name || !isPlainFileName(*name)) {
          engine::logAssert(kTag, "downloadVideoFromURL: not a plain file name; nothing is downloaded");
          return;
        }
        // The timer belongs to the game thread; the call may come from anywhere.
        engine::Director::getInstance()->performInGameThread([self, fileName = *name] {
          if (auto standIn = self.lock()) (*standIn)->requestDownload(fileName);
        });
      });
  engine::setHostBridge(bridge_);
  engine::routeMessageBoxesToHost();
}

HostStandIn::~HostStandIn() {
  // The timers capture a raw this, so they must be cancelled before the object goes.
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
  engine::setMessageBoxHandler(nullptr);
  engine::setHostBridge(previous_);
}

void HostStandIn::requestDownload(const std::string& fileName) {
  // A second request for a download under way joins it.
  engine::Director::getInstance()->getScheduler()->schedule(
      this, "download " + fileName, [this, fileName](float) { finishDownload(fileName); },
      options_.downloadDelay, 0, options_.downloadDelay, false);
}

void HostStandIn::finishDownload(const std::string& fileName) {
  // The file must be written before success is reported, since the game may open it as soon as the
  // native is called. When writing fails, the game hears nothing.
  if (!engine::FileUtils::instance().writeStringToFile(kPlaceholderVideo, fileName)) {
    engine::logAssert(kTag, "could not write %s; the download is not reported", fileName.c_str());
    return;
  }
  engine::logDebug(kTag, "downloaded %s", fileName.c_str());
  native_downloadVideoSuccess(fileName.c_str());
}

}  // namespace host
