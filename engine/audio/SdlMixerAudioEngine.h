#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

/// The audio backend that makes sound, on SDL_mixer.
///
/// Each effect plays on a mixer channel; the engine keeps its own map from
/// effect ids to channels, so an id stays dead once its effect has ended even
/// after the channel plays another effect. Channels grow on demand (doubling,
/// up to `kMaxChannels`). Loop, pan (as left/right panning) and gain (times
/// the effects volume) are applied. SDL_mixer cannot change a sound's
/// playback rate, so the pitch argument is kept in the call and its trace
/// only and has no audible effect.
///
/// Sounds and music are read through FileUtils and decoded from their bytes,
/// so the decoder is chosen by the content, not the file name's ending.
/// Decoded effects are kept per file name, from their first play or their
/// preload on, until `releaseUnusedSounds` frees those not playing; a
/// preloaded effect also outlives the first release after its preload.
///
/// Only one instance may exist at a time (SDL_mixer has one device). Call it
/// from the game thread; SDL_mixer's own audio thread only touches atomic
/// counters of the engine.
class SdlMixerAudioEngine final : public AudioEngine {
 public:
  /// The most mixer channels the engine will allocate.
  static constexpr int kMaxChannels = 256;

  struct Options {
    /// SDL audio driver to use ("dummy" for headless runs); empty for SDL's
    /// choice (which honours SDL_AUDIODRIVER).
    std::string driver;
    int frequency = 44100;  ///< output rate, Hz
    int channels = 16;      ///< mixer channels to start with (1..kMaxChannels)
    int chunkSize = 1024;   ///< output buffer, frames
  };

  /// Opens the audio device; null, with a log line, when it cannot (no
  /// device, or another instance is open).
  static std::unique_ptr<SdlMixerAudioEngine> create(const Options& options);

  /// Stops every sound and closes the device.
  ~SdlMixerAudioEngine() override;

  /// Mixer channels allocated now.
  int channelCount() const;
  /// Effects kept decoded now (one per file name).
  size_t decodedEffectCount() const;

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
  void onReleaseUnusedSounds() override;

 private:
  struct Impl;
  explicit SdlMixerAudioEngine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
