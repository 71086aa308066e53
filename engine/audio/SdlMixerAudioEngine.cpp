#include "engine/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Audio";

// How many times each mixer channel has finished a sound. SDL_mixer calls the
// finished callback on its audio thread (or inside Mix_HaltChannel), with
// its audio lock held, where no mixer call is allowed; so the callback only
// counts, and the engine compares counts on the game thread.
std::array<std::atomic<uint32_t>, SdlMixerAudioEngine::kMaxChannels> finishedCount{};

void SDLCALL channelFinished(int channel) {
  if (channel >= 0 && channel < SdlMixerAudioEngine::kMaxChannels) {
    finishedCount[static_cast<size_t>(channel)].fetch_add(1, std::memory_order_acq_rel);
  }
}

std::atomic<bool> deviceOpen{false};

int mixVolume(float factor) {
  return static_cast<int>(std::lround(std::clamp(factor, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerAudioEngine::Impl {
  struct Effect {
    int channel = 0;
    uint32_t generation = 0;  // the channel's start count when this effect began
    float gain = 1;
    bool pausedByGame = false;
  };

  int channels = 0;
  // Per channel, how many sounds the engine started on it. A channel is free
  // when every start has finished; an effect plays while its start is the
  // channel's latest and has not finished.
  std::array<uint32_t, kMaxChannels> startedCount{};
  std::map<unsigned, Effect> effects;
  struct Chunk {
    Mix_Chunk* samples;
    // Preloaded since the last release: kept through the next one too,
    // which comes when the scene that preloaded it starts.
    bool preloaded;
  };
  std::map<std::string, Chunk> chunks;

  Mix_Music* music = nullptr;
  std::vector<uint8_t> musicBytes;  // Mix_Music reads from them while it plays
  bool musicPausedByGame = false;
  bool appPaused = false;

  uint32_t finished(int channel) const {
    return finishedCount[static_cast<size_t>(channel)].load(std::memory_order_acquire);
  }

  bool playing(const Effect& e) const {
    uint32_t started = startedCount[static_cast<size_t>(e.channel)];
    return started == e.generation && static_cast<int32_t>(finished(e.channel) - started) < 0;
  }

  bool channelFree(int channel) const {
    return static_cast<int32_t>(finished(channel) - startedCount[static_cast<size_t>(channel)]) >= 0;
  }

  int freeChannel() {
    for (int c = 0; c < channels; ++c) {
      if (channelFree(c)) return c;
    }
    if (channels >= kMaxChannels) return -1;
    int first = channels;
    channels = Mix_AllocateChannels(std::min(channels * 2, kMaxChannels));
    return channels > first ? first : -1;
  }

  Mix_Chunk* chunkFor(const std::string& file, bool preloading = false) {
    if (auto it = chunks.find(file); it != chunks.end()) {
      it->second.preloaded = it->second.preloaded || preloading;
      return it->second.samples;
    }
    std::vector<uint8_t> bytes;
    if (!SdlMixerAudioEngine::readSoundFile(file, bytes)) return nullptr;
    // Closed here rather than by the loader: SDL_mixer 2.6 leaves it open
    // when the data is too short to tell its format.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source) SDL_RWclose(source);
    if (!chunk) {
      logAssert(kTag, "cannot decode sound \"%s\": %s", file.c_str(), Mix_GetError());
      return nullptr;
    }
    chunks.emplace(file, Chunk{chunk, preloading});
    return chunk;
  }

  void freeMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    musicBytes.clear();
  }

  ~Impl() {
    freeMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk.samples);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
  }
};

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create(const Options& options) {
  if (deviceOpen.exchange(true)) {
    logAssert(kTag, "an SDL_mixer audio engine is already open");
    return nullptr;
  }
  if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logAssert(kTag, "cannot start SDL audio: %s", SDL_GetError());
    deviceOpen = false;
    return nullptr;
  }
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
    logAssert(kTag, "cannot open the audio device: %s", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Mix_ChannelFinished(channelFinished);
  impl->channels = Mix_AllocateChannels(std::clamp(options.channels, 1, kMaxChannels));
  // Counts from an earlier engine carry on; start this one level with them.
  for (int c = 0; c < kMaxChannels; ++c) impl->startedCount[static_cast<size_t>(c)] = impl->finished(c);
  logDebug(kTag, "audio open on driver \"%s\" with %d channels", SDL_GetCurrentAudioDriver(), impl->channels);
  return std::unique_ptr<SdlMixerAudioEngine>(new SdlMixerAudioEngine(std::move(impl)));
}

SdlMixerAudioEngine::SdlMixerAudioEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerAudioEngine::~SdlMixerAudioEngine() = default;

int SdlMixerAudioEngine::channelCount() const {
  return impl_->channels;
}

size_t SdlMixerAudioEngine::decodedEffectCount() const {
  return impl_->chunks.size();
}

void SdlMixerAudioEngine::onReleaseUnusedSounds() {
  std::erase_if(impl_->effects, [this](const auto& entry) { return !impl_->playing(entry.second); });
  std::set<Mix_Chunk*> inUse;
  for (const auto& [id, effect] : impl_->effects) inUse.insert(Mix_GetChunk(effect.channel));
  for (auto it = impl_->chunks.begin(); it != impl_->chunks.end();) {
    Impl::Chunk& chunk = it->second;
    const bool keep = inUse.contains(chunk.samples) || chunk.preloaded;
    chunk.preloaded = false;
    if (keep) {
      ++it;
      continue;
    }
    Mix_FreeChunk(chunk.samples);
    it = impl_->chunks.erase(it);
  }
}

bool SdlMixerAudioEngine::onPlayEffect(unsigned id, const std::string& file, bool loop, float, float pan,
                                       float gain) {
  std::erase_if(impl_->effects, [this](const auto& entry) { return !impl_->playing(entry.second); });
  Mix_Chunk* chunk = impl_->chunkFor(file);
  if (!chunk) return false;
  int channel = impl_->freeChannel();
  if (channel < 0) {
    logAssert(kTag, "no free channel for \"%s\" (%d effects playing)", file.c_str(), kMaxChannels);
    return false;
  }
  // Set up the free channel before it starts, so no buffer mixes without them.
  Mix_Volume(channel, mixVolume(gain * getEffectsVolume()));
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
  // Nothing else finishes on a free channel, so this count is the one before our start.
  uint32_t before = impl_->finished(channel);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
    logAssert(kTag, "cannot play \"%s\": %s", file.c_str(), Mix_GetError());
    return false;
  }
  uint32_t generation = before + 1;
  impl_->startedCount[static_cast<size_t>(channel)] = generation;
  if (impl_->appPaused) Mix_Pause(channel);
  impl_->effects[id] = Impl::Effect{channel, generation, gain, false};
  return true;
}

bool SdlMixerAudioEngine::onPreloadEffect(const std::string& file) {
  return impl_->chunkFor(file, true) != nullptr;
}

void SdlMixerAudioEngine::onStopEffect(unsigned id) {
  auto it = impl_->effects.find(id);
  if (it == impl_->effects.end()) return;
  if (impl_->playing(it->second)) Mix_HaltChannel(it->second.channel);
  impl_->effects.erase(it);
}

void SdlMixerAudioEngine::onStopAllEffects() {
  Mix_HaltChannel(-1);
  impl_->effects.clear();
}

void SdlMixerAudioEngine::onPauseAllEffects() {
  for (auto& [id, effect] : impl_->effects) {
    if (!impl_->playing(effect)) continue;
    effect.pausedByGame = true;
    Mix_Pause(effect.channel);
  }
}

void SdlMixerAudioEngine::onResumeAllEffects() {
  for (auto& [id, effect] : impl_->effects) {
    if (!effect.pausedByGame) continue;
    effect.pausedByGame = false;
    if (!impl_->appPaused && impl_->playing(effect)) Mix_Resume(effect.channel);
  }
}

void SdlMixerAudioEngine::onEffectsVolumeChanged() {
  for (auto& [id, effect] : impl_->effects) {
    if (impl_->playing(effect)) Mix_Volume(effect.channel, mixVolume(effect.gain * getEffectsVolume()));
  }
}

bool SdlMixerAudioEngine::onIsEffectPlaying(unsigned id) const {
  auto it = impl_->effects.find(id);
  return it != impl_->effects.end() && impl_->playing(it->second);
}

bool SdlMixerAudioEngine::onPlayBackgroundMusic(const std::string& file, bool loop) {
  impl_->freeMusic();
  impl_->musicPausedByGame = false;
  std::vector<uint8_t> bytes;
  if (!readSoundFile(file, bytes)) return false;
  // From memory, so SDL_mixer picks the decoder by the content.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Music* music = Mix_LoadMUS_RW(source, 1);
  if (!music) {
    logAssert(kTag, "cannot decode music \"%s\": %s", file.c_str(), Mix_GetError());
    return false;
  }
  impl_->music = music;
  impl_->musicBytes = std::move(bytes);  // the buffer moves, its storage stays put
  Mix_VolumeMusic(mixVolume(getBackgroundMusicVolume()));
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    logAssert(kTag, "cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
    impl_->freeMusic();
    return false;
  }
  if (impl_->appPaused) Mix_PauseMusic();
  return true;
}

void SdlMixerAudioEngine::onStopBackgroundMusic() {
  impl_->freeMusic();
  impl_->musicPausedByGame = false;
}

void SdlMixerAudioEngine::onPauseBackgroundMusic() {
  if (!impl_->music) return;
  impl_->musicPausedByGame = true;
  Mix_PauseMusic();
}

void SdlMixerAudioEngine::onResumeBackgroundMusic() {
  if (!impl_->music) return;
  impl_->musicPausedByGame = false;
  if (!impl_->appPaused) Mix_ResumeMusic();
}

void SdlMixerAudioEngine::onBackgroundMusicVolumeChanged() {
  Mix_VolumeMusic(mixVolume(getBackgroundMusicVolume()));
}

bool SdlMixerAudioEngine::onIsBackgroundMusicPlaying() const {
  return impl_->music && Mix_PlayingMusic();
}

void SdlMixerAudioEngine::onPauseAll() {
  impl_->appPaused = true;
  Mix_Pause(-1);
  if (impl_->music) Mix_PauseMusic();
}

void SdlMixerAudioEngine::onResumeAll() {
  impl_->appPaused = false;
  for (auto& [id, effect] : impl_->effects) {
    if (!effect.pausedByGame && impl_->playing(effect)) Mix_Resume(effect.channel);
  }
  if (impl_->music && !impl_->musicPausedByGame) Mix_ResumeMusic();
}

}  // namespace engine
