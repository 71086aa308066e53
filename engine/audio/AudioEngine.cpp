/*
 * Puts one public face on interchangeable sound backends and holds the process-wide engine. A
 * public call cleans up its volume, pan or gain arguments, hands the work to a virtual hook and
 * then writes the trace, so the trace can include the hook's result. Ids and both volumes live
 * here, not in the backend. The hooks for volume changes take no argument, so the new value is
 * stored before they are called.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/WavInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Guards the installed pointer, not the calls made on the engine. A reference from instance() is
// valid until the next install.
std::mutex instanceMutex;
std::unique_ptr<AudioEngine> installed;

float clampTo(float v, float lo, float hi, float ifNan) {
  // NaN needs its own branch because std::clamp compares with < and would pass it through.
  return std::isnan(v) ? ifNan : std::clamp(v, lo, hi);
}

std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
  return buffer;
}

void trace(const char* kind, const std::string& detail) {
  if (traceEnabled()) traceEvent(kind, detail);
}

}  // namespace

AudioEngine& AudioEngine::instance() {
  std::lock_guard lock(instanceMutex);
  if (!installed) installed = std::make_unique<RecordingAudioEngine>();
  return *installed;
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
  // Declared outside the locked block so the old engine is destroyed after the mutex is released;
  // a destructor that calls instance() would otherwise lock it twice.
  std::unique_ptr<AudioEngine> previous;
  {
    std::lock_guard lock(instanceMutex);
    previous = std::exchange(installed, std::move(engine));
  }
}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::readSoundFile(const std::string& file, std::vector<uint8_t>& bytes) {
  if (file.empty()) {
    logAssert("Audio", "cannot play a sound without a file name");
    return false;
  }
  FileUtils& files = FileUtils::instance();
  bytes = files.getDataFromFile(file);
  if (const char* fault = WavInfo::headerFault(bytes)) {
    logAssert("Audio", "sound file \"%s\" has a damaged WAV header (%s); not played", file.c_str(), fault);
    return false;
  }
  if (!bytes.empty()) return true;
  // Empty data can mean an empty file or a missing one. Just the existing file is reported here,
  // as FileUtils logs the missing one, and both return false.
  if (files.isFileExist(file)) logAssert("Audio", "sound file \"%s\" is empty", file.c_str());
  return false;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  pan = clampTo(pan, -1, 1, 0);
  gain = clampTo(gain, 0, 1, 1);
  // The id is used up only when the hook succeeds: with nextId_ at 5, a failed play returns 0 and
  // the next successful one gets 5. Pitch is passed on unclamped.
  unsigned id = onPlayEffect(nextId_, file, loop, pitch, pan, gain) ? nextId_++ : 0;
  trace("effect", "play " + traceQuote(file) + " id=" + std::to_string(id) + " loop=" + (loop ? "1" : "0") +
                      " pitch=" + number(pitch) + " pan=" + number(pan) + " gain=" + number(gain));
  return id;
}

bool AudioEngine::preloadEffect(const std::string& file) {
  bool ok = onPreloadEffect(file);
  trace("effect", "preload " + traceQuote(file));
  return ok;
}

void AudioEngine::stopEffect(unsigned id) {
  onStopEffect(id);
  trace("effect", "stop id=" + std::to_string(id));
}

void AudioEngine::stopAllEffects() {
  onStopAllEffects();
  trace("effect", "stopAll");
}

void AudioEngine::pauseAllEffects() {
  onPauseAllEffects();
  trace("effect", "pauseAll");
}

void AudioEngine::resumeAllEffects() {
  onResumeAllEffects();
  trace("effect", "resumeAll");
}

void AudioEngine::setEffectsVolume(float volume) {
  // A NaN volume leaves the current one in place, but the hook and the trace still run.
  effectsVolume_ = clampTo(volume, 0, 1, effectsVolume_);
  onEffectsVolumeChanged();
  trace("effect", "volume " + number(effectsVolume_));
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
  // 0 is what a failed play returns, so it is answered without asking the backend.
  return id != 0 && onIsEffectPlaying(id);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  // The result reaches the caller through the trace alone; isBackgroundMusicPlaying tells whether
  // the music started.
  bool ok = onPlayBackgroundMusic(file, loop);
  trace("music", "play " + traceQuote(file) + " loop=" + (loop ? "1" : "0") +
                     " volume=" + number(musicVolume_) + " ok=" + (ok ? "1" : "0"));
}

void AudioEngine::stopBackgroundMusic() {
  onStopBackgroundMusic();
  trace("music", "stop");
}

void AudioEngine::pauseBackgroundMusic() {
  onPauseBackgroundMusic();
  trace("music", "pause");
}

void AudioEngine::resumeBackgroundMusic() {
  onResumeBackgroundMusic();
  trace("music", "resume");
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampTo(volume, 0, 1, musicVolume_);
  onBackgroundMusicVolumeChanged();
  trace("music", "volume " + number(musicVolume_));
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  return onIsBackgroundMusicPlaying();
}

void AudioEngine::pauseAll() {
  // One hook covers effects and music, while the trace gets an event under each kind.
  onPauseAll();
  trace("effect", "appPause");
  trace("music", "appPause");
}

void AudioEngine::resumeAll() {
  onResumeAll();
  trace("effect", "appResume");
  trace("music", "appResume");
}

}  // namespace engine
