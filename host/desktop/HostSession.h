#pragma once

#include <memory>
#include <string>

namespace engine {
class SdlRenderer;
}

namespace host {

class HostStandIn;

/// What a desktop host gives the game.
struct HostSessionOptions {
  /// Where the game draws: nowhere (the null renderer), offscreen (an
  /// SdlRenderer on SDL's offscreen driver with per-frame drawing off, for
  /// screenshots on demand), or a window on the display.
  enum class Picture { None, Offscreen, Window };

  /// The asset package's root, the one FileUtils search path; empty, or a
  /// directory that does not exist, leaves no search path (every asset the
  /// game opens is then reported missing).
  std::string assetsDir;
  /// The writable directory (key-value store, downloads); empty keeps
  /// FileUtils' default.
  std::string writableDir;
  /// The device language code ("fr", "de_DE.UTF-8"); empty reads the
  /// environment.
  std::string language;
  /// SDL audio driver for SDL_mixer ("dummy" headless); empty: SDL's choice.
  std::string audioDriver;
  /// The surface (window) size in pixels; the game sets its design
  /// resolution itself at launch.
  int width = 768;
  int height = 1024;
  Picture picture = Picture::None;
  /// Window title (Picture::Window).
  std::string title = "babycare";
};

/// The game started inside this process the way the phone host starts it.
///
/// Construction sets up what the host provides before the game runs (and,
/// with glibc, keeps large buffers mapped on their own, so a long visit
/// leaves no heap holes behind): the
/// file search path and writable directory, the device language, the audio
/// engine (SDL_mixer; the recording engine when no audio device opens), the
/// renderer, the host stand-in (an in-process bridge handling every host
/// method), message boxes routed to the host, and video views that complete
/// after their length and then report it through the game's video-complete
/// native, as the host's video view does. `launch` then starts the game: the
/// game's start hook, then the surface (a GL view of the window size, on
/// this thread, which becomes the game thread) and the application's launch.
///
/// Destruction ends the running scene and then the application, closes the
/// key-value store (flushing it) and takes back everything it installed.
/// One session at a time, made and destroyed on the thread that then runs
/// the frames.
class HostSession final {
 public:
  explicit HostSession(const HostSessionOptions& options);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  /// Starts the game. Returns false when no application could be started
  /// (the game registered no factory, or it made nothing); a launch hook
  /// that reports failure is logged by the engine and the game runs on.
  bool launch();

  /// The SDL renderer, or null when the game draws with the null renderer
  /// (no picture wanted, or none could be made).
  engine::SdlRenderer* sdlRenderer() const { return sdlRenderer_; }
  /// True when the asset directory exists (else there is no search path).
  bool hasAssets() const { return hasAssets_; }

 private:
  HostSessionOptions options_;
  std::unique_ptr<HostStandIn> standIn_;
  engine::SdlRenderer* sdlRenderer_ = nullptr;
  bool hasAssets_ = false;
};

}  // namespace host
