#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sound effects and background music.
///
/// Effects are short sounds that may overlap. `playEffect` returns an id: ids
/// start at 1, count up and are never reused by one engine, and 0 means the
/// effect could not be played (an empty name, a missing, empty or undecodable
/// file: one log line says which). An effect ends when it is stopped or, unless
/// it loops, when it has played to its end; afterwards its id reads as not
/// playing, and stopping it (or 0, or an id never handed out) does nothing.
/// A paused effect has not ended: it still reads as playing.
///
/// Background music is one piece at a time; playing another replaces it. Its
/// volume persists across stop and play. `pauseAll`/`resumeAll` are for the
/// app going to the background and back: they pause and resume effects and
/// music without disturbing what the game itself paused (a resume-all after
/// the game paused the music leaves the music paused).
///
/// Volumes and gains are in [0, 1] (clamped); pan is in [-1, 1] (left to
/// right, clamped); pitch is a playback-rate factor (1 is unchanged).
///
/// Every call emits one trace event (two for pauseAll/resumeAll) in this
/// stable format (numbers with three decimals, file names with traceQuote):
///
///     effect play "<file>" id=<id> loop=<0|1> pitch=<p> pan=<p> gain=<g>   (id=0: not played)
///     effect preload "<file>"
///     effect stop id=<id>
///     effect stopAll | effect pauseAll | effect resumeAll
///     effect volume <v>
///     music play "<file>" loop=<0|1> volume=<v> ok=<0|1>
///     music stop | music pause | music resume
///     music volume <v>
///     effect appPause, music appPause    (from pauseAll)
///     effect appResume, music appResume  (from resumeAll)
///
/// The public calls are made from the game thread. A backend implements the
/// protected hooks; the public calls clamp the arguments, keep the volumes
/// and emit the trace.
class AudioEngine {
 public:
  /// The process-wide engine: the one last installed, or (when none is) a
  /// recording engine created on first use.
  static AudioEngine& instance();
  /// Replaces the process-wide engine (destroying the previous one); null
  /// goes back to a fresh recording engine on the next `instance()`.
  static void install(std::unique_ptr<AudioEngine> engine);

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  virtual ~AudioEngine();

  /// Starts `file` (a package file name, read through FileUtils); returns its
  /// id, or 0 when it cannot be played.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  /// Reads and decodes `file` now and keeps it, so its plays need no file
  /// access; true when it can be played. A scene preloads while it is being
  /// built, before the Director's release at its start, so the effect
  /// outlives that first `releaseUnusedSounds` and goes at a later one
  /// (when not playing). A file that
  /// cannot (an empty name, a missing, empty or undecodable file) logs one
  /// line, as `playEffect` would, and returns false; no id is used.
  bool preloadEffect(const std::string& file);
  /// Stops effect `id`; nothing for 0, an ended or an unknown id.
  void stopEffect(unsigned id);
  /// Stops every effect.
  void stopAllEffects();
  /// Pauses every effect now playing; effects started later play normally.
  void pauseAllEffects();
  /// Resumes the effects paused by `pauseAllEffects`.
  void resumeAllEffects();
  /// The effects volume, a factor on every effect's gain (1 initially).
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }
  /// True from a successful play until the effect ends or is stopped.
  bool isEffectPlaying(unsigned id) const;

  /// Starts `file` as the background music (replacing any), once or looping.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  /// Stops the music (its volume stays).
  void stopBackgroundMusic();
  /// Pauses the music where it is; nothing when none plays.
  void pauseBackgroundMusic();
  /// Resumes music paused by `pauseBackgroundMusic`.
  void resumeBackgroundMusic();
  /// The music volume (1 initially); kept across stop and play.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }
  /// True from a successful play until the music ends or is stopped (a paused
  /// piece counts as playing).
  bool isBackgroundMusicPlaying() const;

  /// Frees what the backend keeps of sounds that are not playing now (their
  /// decoded samples), except effects preloaded since the last release; a
  /// later play reads them again. The Director calls it
  /// when a scene has been replaced, as a phone's engine does under memory
  /// pressure. No trace event.
  void releaseUnusedSounds() { onReleaseUnusedSounds(); }

  /// The app goes to the background: everything falls silent.
  void pauseAll();
  /// The app is back: what `pauseAll` silenced plays on.
  void resumeAll();

 protected:
  AudioEngine() = default;

  /// Reads a sound file for a backend. On failure (an empty name, a missing
  /// or empty file, a WAV file whose format header is damaged, see
  /// WavInfo::headerFault) logs one line and returns false; FileUtils logs
  /// and records a missing file itself.
  static bool readSoundFile(const std::string& file, std::vector<uint8_t>& bytes);

  /// Starts an effect under `id` (which the caller never hands out twice);
  /// false if it cannot be played. The effects volume is `getEffectsVolume()`.
  virtual bool onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                            float gain) = 0;
  /// Decodes and keeps `file`; false if it cannot be played.
  virtual bool onPreloadEffect(const std::string& file) = 0;
  /// The hooks below mirror the public calls of the same name.
  virtual void onStopEffect(unsigned id) = 0;
  virtual void onStopAllEffects() = 0;
  virtual void onPauseAllEffects() = 0;
  virtual void onResumeAllEffects() = 0;
  /// Called after the effects volume changed.
  virtual void onEffectsVolumeChanged() = 0;
  virtual bool onIsEffectPlaying(unsigned id) const = 0;
  /// Starts the music at `getBackgroundMusicVolume()`; false if it cannot.
  virtual bool onPlayBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void onStopBackgroundMusic() = 0;
  virtual void onPauseBackgroundMusic() = 0;
  virtual void onResumeBackgroundMusic() = 0;
  virtual void onBackgroundMusicVolumeChanged() = 0;
  virtual bool onIsBackgroundMusicPlaying() const = 0;
  virtual void onPauseAll() = 0;
  virtual void onResumeAll() = 0;
  /// Nothing by default (a backend that keeps no sounds).
  virtual void onReleaseUnusedSounds() {}

 private:
  unsigned nextId_ = 1;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
