#pragma once

#include <memory>
#include <string>

#include "engine/platform/InProcessHostBridge.h"

namespace host {

/// The phone host's stand-in for the desktop player and the headless runner.
///
/// While it lives, the current host bridge is an in-process bridge with a
/// handler for every host method the game calls (the bridge traces each
/// call; the desktop player prints those lines), and message boxes are
/// routed to the host like on the phone. What the host
/// would do is done only for downloads: `AppActivity.downloadVideoFromURL`
/// writes a placeholder file of that name into the writable directory after
/// `downloadDelay` seconds of game time, on the game thread (a Director
/// timer), and then calls `native_downloadVideoSuccess` with the name, as
/// the host's download does. A name that is not a plain file name (empty,
/// with a '/' or '\\', "." or "..") is refused with a log line, and a file
/// that cannot be written is logged and not reported as downloaded.
///
/// Construct and destroy it on the game thread, at most one at a time;
/// destroying it cancels pending downloads and puts back the bridge that was
/// current before.
class HostStandIn final {
 public:
  struct Options {
    /// Seconds of game time from the request to the finished download.
    double downloadDelay = 1.0;
  };

  HostStandIn();
  explicit HostStandIn(const Options& options);
  ~HostStandIn();
  HostStandIn(const HostStandIn&) = delete;
  HostStandIn& operator=(const HostStandIn&) = delete;

  /// The text of every placeholder video file.
  static constexpr const char* kPlaceholderVideo = "placeholder video written by the desktop host stand-in\n";

 private:
  void requestDownload(const std::string& fileName);
  void finishDownload(const std::string& fileName);

  Options options_;
  std::shared_ptr<engine::InProcessHostBridge> bridge_;
  std::shared_ptr<engine::HostBridge> previous_;
  // Posted work holds a weak copy, so it does nothing once the stand-in is gone.
  std::shared_ptr<HostStandIn*> self_;
};

}  // namespace host
