#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

/// The audio backend for tests and the headless runner: plays nothing,
/// keeps every call, and knows on the game clock (`engine::Clock`) which
/// effects and music are playing.
///
/// A sound's length is read from its file's RIFF/WAVE header (data bytes /
/// byte rate) whatever the name ends with; a file that is not such a file
/// counts as `kDefaultLength` seconds. A non-looping effect ends once its
/// length of unpaused game time has passed, and non-looping music likewise.
/// A file's length is read once and then remembered. Missing and empty files
/// fail like they do in a real backend.
class RecordingAudioEngine final : public AudioEngine {
 public:
  /// The length in seconds of a sound whose file has no readable header.
  static constexpr double kDefaultLength = 1.0;

  enum class CallKind {
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    SetEffectsVolume,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PauseAll,
    ResumeAll,
    PreloadEffect,
  };

  /// One call as it reached the engine (arguments after clamping).
  struct Call {
    double time = 0;  ///< game clock, seconds
    CallKind kind = CallKind::PlayEffect;
    std::string file;  ///< PlayEffect, PreloadEffect, PlayMusic
    unsigned id = 0;   ///< PlayEffect (0 when it failed), StopEffect
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;  ///< PlayEffect
    float volume = 1;                    ///< Set*Volume, PlayMusic
    bool ok = true;                      ///< PlayEffect, PreloadEffect, PlayMusic
  };

  RecordingAudioEngine() = default;

  /// Every call since construction or `clearCalls`, oldest first.
  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  /// Ids of the effects playing now (paused ones included), ascending.
  std::vector<unsigned> playingEffects() const;
  /// The file of the background music playing now, or "" when none is.
  std::string backgroundMusicFile() const;
  /// True while the music playing now is paused (by the game or the app).
  bool isBackgroundMusicPaused() const;

 protected:
  bool onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
  bool onPreloadEffect(const std::string& file) override;
  void onStopEffect(unsigned id) override;
  void onStopAllEffects() override;
  void onPauseAllEffects() override;
  void onResumeAllEffects() override;
  void onEffectsVolumeChanged() override;
  bool onIsEffectPlaying(unsigned id) const override;
  bool onPlayBackgroundMusic(const std::string& file, bool loop) override;
  void onStopBackgroundMusic() override;
  void onPauseBackgroundMusic() override;
  void onResumeBackgroundMusic() override;
  void onBackgroundMusicVolumeChanged() override;
  bool onIsBackgroundMusicPlaying() const override;
  void onPauseAll() override;
  void onResumeAll() override;

 private:
  // Game time a sound has played, frozen while it is paused.
  struct Playback {
    std::string file;
    double length = kDefaultLength;
    bool loop = false;
    bool pausedByGame = false;
    bool running = true;
    double played = 0;        // seconds before the current run
    double runningSince = 0;  // game time the current run began

    double elapsed() const;
    bool ended() const { return !loop && elapsed() >= length; }
    void setRunning(bool run);
  };

  bool lengthOf(const std::string& file, double& length);
  Call& record(CallKind kind);
  void refresh(Playback& playback) const;
  void dropEnded();

  std::vector<Call> calls_;
  std::map<std::string, double> lengths_;
  std::map<unsigned, Playback> effects_;  // started and not stopped (may have ended)
  Playback music_;
  bool musicActive_ = false;
  bool appPaused_ = false;
};

}  // namespace engine
