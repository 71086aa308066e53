/*
 * Stands in for a sound device: it logs the calls it receives and works out from the clock what
 * would be playing. lengthOf supplies a file's duration, and a Playback counts the time it has
 * run. Game pauses and the app pause are kept apart and combined in refresh, which must run after
 * either changes. Nothing fires when a sound ends; queries test for it, and dropEnded clears
 * finished entries when effects are played or paused.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

#include "engine/audio/WavInfo.h"
#include "engine/base/Clock.h"

namespace engine {

double RecordingAudioEngine::Playback::elapsed() const {
  // The clock may be reset behind a run's start; a run never counts negative.
  return running ? played + std::max(0.0, Clock::now() - runningSince) : played;
}

void RecordingAudioEngine::Playback::setRunning(bool run) {
  // Without this return, a second start would move runningSince forward and lose the time run so
  // far.
  if (run == running) return;
  if (run) {
    runningSince = Clock::now();
  } else {
    // elapsed() must be read while running is still true, or the current run would not be counted.
    played = elapsed();
  }
  running = run;
}

void RecordingAudioEngine::refresh(Playback& playback) const {
  // A sound runs only when neither pause holds, so the app's return leaves a sound paused by the
  // game silent.
  playback.setRunning(!playback.pausedByGame && !appPaused_);
}

RecordingAudioEngine::Call& RecordingAudioEngine::record(CallKind kind) {
  // The entry is logged before the outcome is known, so failed calls appear too. Callers fill in
  // the rest before recording again, since a growing container may move its entries.
  Call& call = calls_.emplace_back();
  call.time = Clock::now();
  call.kind = kind;
  return call;
}

void RecordingAudioEngine::dropEnded() {
  std::erase_if(effects_, [](const auto& entry) { return entry.second.ended(); });
  if (musicActive_ && music_.ended()) musicActive_ = false;
}

bool RecordingAudioEngine::lengthOf(const std::string& file, double& length) {
  if (auto it = lengths_.find(file); it != lengths_.end()) {
    length = it->second;
    return true;
  }
  std::vector<uint8_t> bytes;
  // Failures are not cached, so a later call reads the file again and logs again.
  if (!readSoundFile(file, bytes)) return false;
  std::optional<WavInfo> info = WavInfo::parse(bytes);
  // A file that can be read but not parsed as WAV still counts as playable, with the default
  // length.
  length = info ? info->duration() : kDefaultLength;
  lengths_.emplace(file, length);
  return true;
}

bool RecordingAudioEngine::onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch,
                                        float pan, float gain) {
  dropEnded();
  Call& call = record(CallKind::PlayEffect);
  call.file = file;
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.volume = getEffectsVolume();
  double length;
  call.ok = lengthOf(file, length);
  // A failed play stays in the log with ok false and without the id.
  if (!call.ok) return false;
  call.id = id;
  Playback& effect = effects_[id];
  effect.file = file;
  effect.length = length;
  effect.loop = loop;
  // Set before refresh, which leaves runningSince alone if the running state does not change.
  // While the app is paused, refresh keeps the new effect from running.
  effect.runningSince = Clock::now();
  refresh(effect);
  return true;
}

bool RecordingAudioEngine::onPreloadEffect(const std::string& file) {
  Call& call = record(CallKind::PreloadEffect);
  call.file = file;
  double length;
  // Preloading here means caching the length, so later plays of the file need no read.
  call.ok = lengthOf(file, length);
  return call.ok;
}

void RecordingAudioEngine::onStopEffect(unsigned id) {
  record(CallKind::StopEffect).id = id;
  // Erasing an unknown or already ended id does nothing, though the call is still logged.
  effects_.erase(id);
}

void RecordingAudioEngine::onStopAllEffects() {
  record(CallKind::StopAllEffects);
  effects_.clear();
}

void RecordingAudioEngine::onPauseAllEffects() {
  record(CallKind::PauseAllEffects);
  dropEnded();
  for (auto& [id, effect] : effects_) {
    // The flag belongs to the effects present now, so those started later play normally.
    effect.pausedByGame = true;
    refresh(effect);
  }
}

void RecordingAudioEngine::onResumeAllEffects() {
  record(CallKind::ResumeAllEffects);
  for (auto& [id, effect] : effects_) {
    effect.pausedByGame = false;
    // While the app is paused this does not start the effect; onResumeAll does so later.
    refresh(effect);
  }
}

void RecordingAudioEngine::onEffectsVolumeChanged() {
  record(CallKind::SetEffectsVolume).volume = getEffectsVolume();
}

bool RecordingAudioEngine::onIsEffectPlaying(unsigned id) const {
  auto it = effects_.find(id);
  return it != effects_.end() && !it->second.ended();
}

std::vector<unsigned> RecordingAudioEngine::playingEffects() const {
  std::vector<unsigned> ids;
  for (const auto& [id, effect] : effects_) {
    // Ended effects stay in the map until dropEnded runs, so they are filtered out here.
    if (!effect.ended()) ids.push_back(id);
  }
  return ids;
}

bool RecordingAudioEngine::onPlayBackgroundMusic(const std::string& file, bool loop) {
  Call& call = record(CallKind::PlayMusic);
  call.file = file;
  call.loop = loop;
  call.volume = getBackgroundMusicVolume();
  double length;
  call.ok = lengthOf(file, length);
  // A failed play leaves no music, like a real backend that stopped the old piece first.
  musicActive_ = call.ok;
  if (!call.ok) return false;
  // A fresh Playback drops the previous piece's played time and its game pause.
  music_ = Playback{};
  music_.file = file;
  music_.length = length;
  music_.loop = loop;
  music_.runningSince = Clock::now();
  refresh(music_);
  return true;
}

void RecordingAudioEngine::onStopBackgroundMusic() {
  record(CallKind::StopMusic);
  musicActive_ = false;
}

void RecordingAudioEngine::onPauseBackgroundMusic() {
  record(CallKind::PauseMusic);
  if (!musicActive_) return;
  music_.pausedByGame = true;
  refresh(music_);
}

void RecordingAudioEngine::onResumeBackgroundMusic() {
  record(CallKind::ResumeMusic);
  if (!musicActive_) return;
  music_.pausedByGame = false;
  refresh(music_);
}

void RecordingAudioEngine::onBackgroundMusicVolumeChanged() {
  record(CallKind::SetMusicVolume).volume = getBackgroundMusicVolume();
}

bool RecordingAudioEngine::onIsBackgroundMusicPlaying() const {
  return musicActive_ && !music_.ended();
}

std::string RecordingAudioEngine::backgroundMusicFile() const {
  return onIsBackgroundMusicPlaying() ? music_.file : std::string();
}

bool RecordingAudioEngine::isBackgroundMusicPaused() const {
  // Reads the running state, so music silenced by the app pause also counts as paused.
  return onIsBackgroundMusicPlaying() && !music_.running;
}

void RecordingAudioEngine::onPauseAll() {
  record(CallKind::PauseAll);
  appPaused_ = true;
  for (auto& [id, effect] : effects_) refresh(effect);
  refresh(music_);
}

void RecordingAudioEngine::onResumeAll() {
  record(CallKind::ResumeAll);
  appPaused_ = false;
  for (auto& [id, effect] : effects_) refresh(effect);
  // Refreshed even when no music is active, which has no audible result because the next play
  // replaces music_.
  refresh(music_);
}

}  // namespace engine
