#pragma once

#include "engine/platform/Application.h"

// The game's one application object. The start hook
// (engine/platform/ApplicationStartHook.h) logs one line and registers the
// factory that creates it; every host then starts it with
// engine::startApplication, and the engine calls its launch, background and
// foreground hooks on the game thread. It becomes the engine's current
// application when constructed and lives until the host stops it.
class GameApplication : public engine::Application {
 public:
  GameApplication() = default;
  /// Removes the scene vertical scale hooks launch installed.
  ~GameApplication() override;

  /// Launch, in this order: a GL view named "AndroidSampleProject" when the
  /// Director has none; "Scale_Ratio" = 1.0; `LanguageID` chosen and told
  /// to the host; the skeleton-data cache keys reset; "MultiLanguage.plist"
  /// loaded into `towerPositions`; the analytics tracker started; statistics
  /// off and a frame interval of 1/60 s; the design resolution 768 x 1024
  /// with exact fit; `isIphone5` true and `I5_Width` 44; the first scene run;
  /// the host told to stop listening. The scene vertical scale hooks are
  /// installed before any scene is built. Returns true.
  bool applicationDidFinishLaunching() override;
  /// Pauses the rhyme video (while `WhichLevelToPlay` is 8 and
  /// `_videoPlayer` is set), the Director, the effects and the music, and
  /// puts the effects and music volumes to 0.
  void applicationDidEnterBackground() override;
  /// Resumes the Director, the effects, the music and the rhyme video (as
  /// above); then the music volume is 1.0 in the bedtime scene
  /// (`WhichLevelToPlay` 2) and 0.1 elsewhere while `music` is 1, and the
  /// effects volume 1.0 while `effects` is 1.
  void applicationWillEnterForeground() override;

  /// Hands the surface attributes the game wants (red, green, blue and alpha
  /// 8 bits, depth 24, stencil 8) to engine::GLView. The factory calls it
  /// when it creates the application, before launch.
  virtual void initGLContextAttrs();

  /// The device's language as a language number (MultiLanguage.h): the
  /// first equal entry of the code table, else 13 (English).
  virtual int getCurrentLanguageID();
  /// The host-facing language query: the same number as
  /// `getCurrentLanguageID` (the game itself does not call it).
  virtual int getCurrentLanguage();

  /// Asks the host for a full-screen advertisement
  /// (PlintharActivity.showInterstitialAd "()V").
  virtual void ShowFullScreenAd();
  /// Asks the host to download the rhyme video `name` into the writable
  /// directory (AppActivity.downloadVideoFromURL "(Ljava/lang/String;)V");
  /// the host answers with downloadVideoSuccess. A null name asks nothing.
  virtual void DownloadVideoFromURL(const char* name);
};
