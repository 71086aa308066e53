#pragma once

#include "engine/platform/Application.h"

// The game's one application object. The start hook registers it with the
// engine (engine/platform/ApplicationStartHook.h); the host then starts it,
// and the engine calls its launch, background and foreground hooks on the
// game thread. It becomes the engine's current application when constructed.
class GameApplication : public engine::Application {
 public:
  GameApplication() = default;
  ~GameApplication() override = default;

  /// Launch: prepares the engine and runs the first scene. Returns true.
  bool applicationDidFinishLaunching() override;

  /// Asks the host for a full-screen advertisement
  /// (PlintharActivity.showInterstitialAd "()V").
  virtual void ShowFullScreenAd();
  /// Asks the host to download the rhyme video `name` into the writable
  /// directory (AppActivity.downloadVideoFromURL "(Ljava/lang/String;)V");
  /// the host answers with downloadVideoSuccess. A null name asks nothing.
  virtual void DownloadVideoFromURL(const char* name);
};
