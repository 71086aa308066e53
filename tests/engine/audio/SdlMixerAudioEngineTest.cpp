/*
 * Runs the SDL_mixer engine against SDL's dummy audio driver, which needs no sound card but plays
 * at real speed, so tests poll with waitFor instead of moving a clock. The fixture writes small
 * files, good and damaged, and each test opens its own engine with a chosen number of channels.
 * The tests follow effect ids across reused channels, pauses, music, and decoded sounds, which
 * stay in memory until releaseUnusedSounds drops them. An engine must be destroyed before another
 * can open the device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/audio/WavBytes.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::SdlMixerAudioEngine;

// Waits (in real time: the dummy driver plays at the device's pace) until
// `done` holds or a generous limit passes.
bool waitFor(const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // Checked after done(), so a condition met late still counts; the limit turns a stuck wait
    // into a failed test instead of a hang.
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SdlMixerAudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.reset();
    files.setSearchPaths({dir.path()});
    write("blip.wav", enginetest::makeWav(0.05));
    write("hum.mp3", enginetest::makeWav(0.5));  // RIFF data under another ending
    write("tune.ogg", enginetest::makeWav(0.1, 44100, 2));
    write("empty.wav", {});
    write("noise.wav", std::vector<uint8_t>(500, 0x33));
    write("tiny.wav", std::vector<uint8_t>(8, 0x33));  // too short to tell a format
    // Damaged format headers: SDL_mixer's music loader divides by the channel count.
    write("no_channels.wav", enginetest::withFormat(enginetest::makeWav(0.1), 0, 22050, 16));
    write("no_rate.wav", enginetest::withFormat(enginetest::makeWav(0.1), 1, 0, 16));
    write("huge_rate.wav", enginetest::withFormat(enginetest::makeWav(0.1), 1, 4000000000u, 16));
    write("no_bits.wav", enginetest::withFormat(enginetest::makeWav(0.1), 1, 22050, 0));
  }
  void TearDown() override { files.reset(); }

  // Gives null when the device can't be opened, so callers check the result first. The engine
  // lives as long as the returned pointer.
  std::unique_ptr<SdlMixerAudioEngine> open(int channels) {
    SdlMixerAudioEngine::Options options;
    options.driver = "dummy";
    options.channels = channels;
    return SdlMixerAudioEngine::create(options);
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(files.writeDataToFile(bytes, dir.file(name)));
  }

  engine::FileUtils& files = engine::FileUtils::instance();
  testsupport::TempDir dir;
};

TEST_F(SdlMixerAudioEngineTest, AnEndedEffectsIdStaysDeadWhenItsChannelIsReused) {
  // With a single channel, the second effect has to take the one blip has left.
  auto mixer = open(1);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  unsigned blip = audio.playEffect("blip.wav");
  EXPECT_EQ(blip, 1u);
  ASSERT_TRUE(waitFor([&] { return !audio.isEffectPlaying(blip); }));

  unsigned hum = audio.playEffect("hum.mp3", true, 2.0f, 0.7f, 0.5f);
  EXPECT_EQ(hum, 2u);
  EXPECT_EQ(mixer->channelCount(), 1);  // the freed channel was taken again
  EXPECT_TRUE(audio.isEffectPlaying(hum));
  EXPECT_FALSE(audio.isEffectPlaying(blip));
  // blip's id once stood for the channel that hum now holds, so stopping by channel without
  // comparing ids would silence hum.
  for (unsigned id : {0u, blip, 77u}) audio.stopEffect(id);
  EXPECT_TRUE(audio.isEffectPlaying(hum));
  audio.stopEffect(hum);
  EXPECT_FALSE(audio.isEffectPlaying(hum));
  EXPECT_EQ(audio.playEffect("blip.wav"), 3u);
}

TEST_F(SdlMixerAudioEngineTest, ChannelsGrowAndPauseKeepsEffectsAlive) {
  auto mixer = open(1);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  std::vector<unsigned> loops;
  // Five endless effects on one channel: the engine must add channels, not refuse a play or cut
  // off an older one.
  for (int i = 0; i < 5; ++i) loops.push_back(audio.playEffect("hum.mp3", true));
  EXPECT_GE(mixer->channelCount(), 5);
  audio.pauseAllEffects();
  audio.pauseAll();
  audio.resumeAll();  // the game's pause stays
  audio.setEffectsVolume(0.3f);
  // An effect that is paused still counts as playing, so its id stays valid for a later resume or
  // stop.
  for (unsigned id : loops) EXPECT_TRUE(audio.isEffectPlaying(id));
  audio.resumeAllEffects();
  audio.stopAllEffects();
  for (unsigned id : loops) EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(SdlMixerAudioEngineTest, MusicIsDecodedByContentAndKeepsItsVolume) {
  auto mixer = open(4);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  // Set before any music has been loaded, the volume must hold for both tracks played below.
  audio.setBackgroundMusicVolume(0.4f);
  audio.playBackgroundMusic("hum.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.playBackgroundMusic("tune.ogg", false);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.4f);
  EXPECT_TRUE(waitFor([&] { return !audio.isBackgroundMusicPlaying(); }));  // once through, then done
}

TEST_F(SdlMixerAudioEngineTest, BadFilesLogOnceAndReturnZero) {
  auto mixer = open(2);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  for (const char* file : {"", "missing.wav", "empty.wav", "noise.wav", "tiny.wav", "no_channels.wav",
                           "no_rate.wav", "huge_rate.wav", "no_bits.wav"}) {
    testsupport::LogCapture log;
    EXPECT_EQ(audio.playEffect(file), 0u) << file;
    EXPECT_EQ(log.records().size(), 1u) << file;
    log.clear();
    // Music is loaded apart from effects, so each bad file is tried both ways and must log one
    // line each time.
    audio.playBackgroundMusic(file);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << file;
    EXPECT_EQ(log.records().size(), 1u) << file;
  }
  EXPECT_EQ(audio.playEffect("blip.wav"), 1u);
}

TEST_F(SdlMixerAudioEngineTest, APreloadedEffectPlaysWithoutItsFile) {
  auto mixer = open(2);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  for (const char* file : {"", "missing.wav", "empty.wav", "noise.wav"}) {
    testsupport::LogCapture log;
    EXPECT_FALSE(audio.preloadEffect(file)) << file;
    EXPECT_EQ(log.records().size(), 1u) << file;
  }
  EXPECT_TRUE(audio.preloadEffect("hum.mp3"));
  std::filesystem::remove(dir.file("hum.mp3"));
  EXPECT_EQ(audio.playEffect("hum.mp3"), 1u) << "decoded at the preload";
}

TEST_F(SdlMixerAudioEngineTest, ReleasingUnusedSoundsKeepsOnlyThosePlaying) {
  auto mixer = open(4);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  unsigned blip = audio.playEffect("blip.wav");
  unsigned hum = audio.playEffect("hum.mp3", true);
  ASSERT_TRUE(waitFor([&] { return !audio.isEffectPlaying(blip); }));
  // An effect that has ended stays decoded until a release, so both count here; the release then
  // drops blip and keeps the looping hum.
  EXPECT_EQ(mixer->decodedEffectCount(), 2u);
  audio.releaseUnusedSounds();
  EXPECT_EQ(mixer->decodedEffectCount(), 1u);
  EXPECT_TRUE(audio.isEffectPlaying(hum));
  EXPECT_EQ(audio.playEffect("blip.wav"), 3u);  // read and decoded again
  audio.stopAllEffects();
  audio.releaseUnusedSounds();
  EXPECT_EQ(mixer->decodedEffectCount(), 0u);
}

// A scene preloads while it is built, and the Director releases when it
// starts: the preload must outlive that release, and only that one.
TEST_F(SdlMixerAudioEngineTest, APreloadOutlivesTheReleaseAtItsScenesStart) {
  auto mixer = open(4);
  ASSERT_NE(mixer, nullptr);
  engine::AudioEngine& audio = *mixer;
  ASSERT_TRUE(audio.preloadEffect("blip.wav"));
  unsigned blip = audio.playEffect("blip.wav");
  // blip has to be over before the first release, so that its preload alone keeps it and not the
  // fact that it is playing.
  ASSERT_TRUE(waitFor([&] { return !audio.isEffectPlaying(blip); }));
  ASSERT_TRUE(audio.preloadEffect("hum.mp3"));
  audio.releaseUnusedSounds();
  EXPECT_EQ(mixer->decodedEffectCount(), 2u);
  audio.releaseUnusedSounds();
  // The first release used up the protection of both preloads, so with nothing playing the second
  // one drops both.
  EXPECT_EQ(mixer->decodedEffectCount(), 0u);
  ASSERT_TRUE(audio.preloadEffect("hum.mp3"));  // again after a release
  audio.releaseUnusedSounds();
  EXPECT_EQ(mixer->decodedEffectCount(), 1u);
  // Playing through that first release counts as outliving it.
  ASSERT_TRUE(audio.preloadEffect("blip.wav"));
  blip = audio.playEffect("blip.wav");
  // hum goes in this release, its second since its preload, while blip stays; the next one finds
  // blip ended and its protection spent, which leaves 0.
  audio.releaseUnusedSounds();
  ASSERT_TRUE(waitFor([&] { return !audio.isEffectPlaying(blip); }));
  audio.releaseUnusedSounds();
  EXPECT_EQ(mixer->decodedEffectCount(), 0u);
}

TEST_F(SdlMixerAudioEngineTest, OnlyOneEngineOwnsTheDevice) {
  auto first = open(2);
  ASSERT_NE(first, nullptr);
  testsupport::LogCapture log;
  // The second engine must be refused while the first lives, with a null result and a log line
  // rather than a shared device.
  EXPECT_EQ(open(2), nullptr);
  EXPECT_TRUE(log.has("already open"));
  // Destroying the first engine gives the device back, so a new one can open.
  first.reset();
  EXPECT_NE(open(2), nullptr);
}

}  // namespace
