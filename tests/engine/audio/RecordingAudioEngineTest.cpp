/*
 * Checks the audio engine that records its calls and decides from the game clock what is still
 * playing. The fixture writes small sound files into a temporary directory and points the shared
 * FileUtils at it; tests then play them by name, move time with Clock::advance, and read the
 * result from the engine, its call list, the captured log or the trace. No test waits in real
 * time, so lengths can be checked to a hundredth of a second. The last test uses no fixture and
 * covers how the process-wide engine is installed and replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/WavBytes.h"
#include "engine/audio/WavInfo.h"
#include "engine/base/Clock.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TraceRecorder.h"

namespace {

using engine::Clock;
using engine::RecordingAudioEngine;
using Kind = RecordingAudioEngine::CallKind;

class RecordingAudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the file utilities are shared by the whole process, so both are reset before a
    // test and again after it; otherwise search paths or elapsed time would leak into the next
    // one.
    Clock::reset();
    files.reset();
    files.setSearchPaths({dir.path()});
    // The package's sounds are RIFF data whatever their names end with.
    write("Slap Tap.mp3", enginetest::makeWav(0.5));
    write("long.wav", enginetest::makeWav(2.0, 8000, 2));
    // These 300 equal bytes hold no RIFF tag, so no length can be read from them and the engine
    // falls back to kDefaultLength.
    write("noise.ogg", std::vector<uint8_t>(300, 0x5a));
    write("empty.wav", {});
  }
  void TearDown() override {
    files.reset();
    Clock::reset();
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(files.writeDataToFile(bytes, dir.file(name)));
  }

  engine::FileUtils& files = engine::FileUtils::instance();
  testsupport::TempDir dir;
  RecordingAudioEngine audio;
  engine::AudioEngine& api = audio;
};

TEST_F(RecordingAudioEngineTest, LengthsComeFromTheWaveHeader) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::optional<double> seconds;
  };
  const std::vector<uint8_t> half = enginetest::makeWav(0.5);
  // An oversized data size is cut to the bytes that really follow: 0.5 s at 22050 Hz mono is 22050
  // bytes, and at 44100 bytes per second that gives 0.5 again. The header is 44 bytes long, so a
  // cut at 40 loses the data size and leaves no length to give.
  const Case cases[] = {
      {half, 0.5},
      {enginetest::makeWav(0.25, 44100, 2), 0.25},
      {enginetest::makeWav(0.5, 22050, 1, 0xFFFFFFFF), 0.5},                  // a streaming writer's size
      {std::vector<uint8_t>(half.begin(), half.begin() + 40), std::nullopt},  // cut in the data header
      {std::vector<uint8_t>(64, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<engine::WavInfo> info = engine::WavInfo::parse(c.bytes);
    ASSERT_EQ(info.has_value(), c.seconds.has_value());
    if (info) {
      EXPECT_DOUBLE_EQ(info->duration(), *c.seconds);
    }
  }
}

TEST_F(RecordingAudioEngineTest, IdsStartAtOneAndAreNeverReused) {
  EXPECT_EQ(api.playEffect("Slap Tap.mp3"), 1u);
  EXPECT_EQ(api.playEffect("missing.mp3"), 0u);  // a failure uses no id
  EXPECT_EQ(api.playEffect("long.wav", true), 2u);
  api.stopEffect(2);
  api.stopAllEffects();
  Clock::advance(5);
  EXPECT_EQ(api.playEffect("Slap Tap.mp3"), 3u);
  EXPECT_EQ(api.playEffect("noise.ogg"), 4u);
}

TEST_F(RecordingAudioEngineTest, EffectsEndAfterTheirLengthOfGameTime) {
  unsigned tap = api.playEffect("Slap Tap.mp3");
  unsigned noise = api.playEffect("noise.ogg");  // no header: the default length
  unsigned loop = api.playEffect("Slap Tap.mp3", true);
  Clock::advance(0.49);
  EXPECT_TRUE(api.isEffectPlaying(tap));
  Clock::advance(0.02);
  EXPECT_FALSE(api.isEffectPlaying(tap));
  EXPECT_TRUE(api.isEffectPlaying(noise));
  Clock::advance(RecordingAudioEngine::kDefaultLength);
  EXPECT_FALSE(api.isEffectPlaying(noise));
  EXPECT_TRUE(api.isEffectPlaying(loop));
  EXPECT_EQ(audio.playingEffects(), std::vector<unsigned>{loop});
}

TEST_F(RecordingAudioEngineTest, StoppingZeroAnEndedOrAnUnknownIdDoesNothing) {
  unsigned loop = api.playEffect("long.wav", true);
  unsigned tap = api.playEffect("Slap Tap.mp3");
  // One second outlasts the 0.5 s tap, so the loop below tries zero, an id that has ended and an
  // id never given out.
  Clock::advance(1);
  for (unsigned id : {0u, tap, 999u}) {
    api.stopEffect(id);
    EXPECT_TRUE(api.isEffectPlaying(loop)) << id;
  }
  EXPECT_FALSE(api.isEffectPlaying(0));
  EXPECT_FALSE(api.isEffectPlaying(999));
  api.stopEffect(loop);
  EXPECT_FALSE(api.isEffectPlaying(loop));
  EXPECT_EQ(audio.calls().back().kind, Kind::StopEffect);
  EXPECT_EQ(audio.calls().back().id, loop);
}

TEST_F(RecordingAudioEngineTest, PausedEffectsKeepTheirRemainingLength) {
  unsigned tap = api.playEffect("Slap Tap.mp3");
  Clock::advance(0.2);
  // The tap has played 0.2 of its 0.5 s, so 0.3 must be left: after the resume it still plays at
  // 0.29 and has ended at 0.31.
  api.pauseAllEffects();
  unsigned later = api.playEffect("Slap Tap.mp3");  // started after the pause: plays
  Clock::advance(10);
  EXPECT_TRUE(api.isEffectPlaying(tap));  // paused, not ended
  EXPECT_FALSE(api.isEffectPlaying(later));
  api.resumeAllEffects();
  Clock::advance(0.29);
  EXPECT_TRUE(api.isEffectPlaying(tap));
  Clock::advance(0.02);
  EXPECT_FALSE(api.isEffectPlaying(tap));
}

TEST_F(RecordingAudioEngineTest, AppPauseLeavesWhatTheGamePausedPaused) {
  api.playBackgroundMusic("long.wav", true);
  unsigned loop = api.playEffect("Slap Tap.mp3", true);
  // Two pauses will lie on the music, the game's own and the app's; resumeAll lifts the second
  // alone, and the music waits for resumeBackgroundMusic.
  api.pauseBackgroundMusic();
  api.pauseAll();
  unsigned tap = api.playEffect("Slap Tap.mp3");  // in the background: waits
  EXPECT_TRUE(audio.isBackgroundMusicPaused());
  // Three seconds would end a 0.5 s effect if it were running, so finding it alive after resumeAll
  // shows its length was not being used up.
  Clock::advance(3);
  api.resumeAll();
  EXPECT_TRUE(audio.isBackgroundMusicPaused());
  EXPECT_TRUE(api.isEffectPlaying(tap));
  Clock::advance(0.6);
  EXPECT_FALSE(api.isEffectPlaying(tap));
  EXPECT_TRUE(api.isEffectPlaying(loop));
  api.resumeBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPaused());
}

TEST_F(RecordingAudioEngineTest, MusicVolumeSurvivesStopAndPlay) {
  EXPECT_EQ(api.getBackgroundMusicVolume(), 1.0f);
  api.setBackgroundMusicVolume(0.25f);
  api.playBackgroundMusic("long.wav");
  api.stopBackgroundMusic();
  EXPECT_FALSE(api.isBackgroundMusicPlaying());
  api.playBackgroundMusic("Slap Tap.mp3", false);
  EXPECT_EQ(api.getBackgroundMusicVolume(), 0.25f);
  EXPECT_EQ(audio.calls().back().kind, Kind::PlayMusic);
  // A recorded play carries the volume in force, here the 0.25 set before the first track.
  EXPECT_EQ(audio.calls().back().volume, 0.25f);
  EXPECT_EQ(audio.backgroundMusicFile(), "Slap Tap.mp3");
  api.setBackgroundMusicVolume(7);  // clamped
  EXPECT_EQ(api.getBackgroundMusicVolume(), 1.0f);
  Clock::advance(0.6);  // once through
  EXPECT_FALSE(api.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.backgroundMusicFile(), "");
}

TEST_F(RecordingAudioEngineTest, EmptyOrMissingFilesLogOnceAndReturnZero) {
  for (const char* file : {"", "missing.mp3", "empty.wav"}) {
    testsupport::LogCapture log;
    EXPECT_EQ(api.playEffect(file), 0u) << file;
    EXPECT_EQ(log.records().size(), 1u) << file;
    log.clear();
    api.playBackgroundMusic(file);
    EXPECT_FALSE(api.isBackgroundMusicPlaying()) << file;
    EXPECT_EQ(log.records().size(), 1u) << file;
    EXPECT_FALSE(audio.calls().back().ok);
  }
  // A name that was not found is noted once however often it is asked for, being in a set; an
  // empty name and a file that exists but has no bytes do not count as missing.
  EXPECT_EQ(files.missingFiles(), std::set<std::string>{"missing.mp3"});
  EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_F(RecordingAudioEngineTest, APreloadReadsTheFileOnceAndFailsLikeAPlay) {
  struct Case {
    const char* file;
    bool ok;
    size_t logLines;
  };
  const Case cases[] = {
      {"Slap Tap.mp3", true, 0}, {"", false, 1}, {"missing.mp3", false, 1}, {"empty.wav", false, 1}};
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    EXPECT_EQ(api.preloadEffect(c.file), c.ok) << c.file;
    EXPECT_EQ(log.records().size(), c.logLines) << c.file;
    EXPECT_EQ(audio.calls().back().kind, Kind::PreloadEffect);
    EXPECT_EQ(audio.calls().back().file, c.file);
    EXPECT_EQ(audio.calls().back().ok, c.ok);
  }
  EXPECT_EQ(files.missingFiles(), std::set<std::string>{"missing.mp3"});
  EXPECT_TRUE(audio.playingEffects().empty()) << "a preload plays nothing";
  // Kept: the file may go, its plays still work, with the ids starting at 1.
  std::filesystem::remove(dir.file("Slap Tap.mp3"));
  // The file is gone from disk, so this play can succeed just from what the preload kept; id 1
  // shows that no preload, good or failed, took an id.
  EXPECT_EQ(api.playEffect("Slap Tap.mp3"), 1u);
}

TEST_F(RecordingAudioEngineTest, EveryCallIsTracedInTheDocumentedFormat) {
  testsupport::TraceRecorder trace;
  api.playEffect("Slap Tap.mp3", false, 1.5f, -0.5f, 0.8f);
  // Out-of-range values are clamped before they are traced, pan 3 to 1 and gain -1 to 0, and a
  // failed play is still traced, with id 0.
  api.playEffect("missing.mp3", true, 1, 3, -1);
  api.preloadEffect("long.wav");
  api.stopEffect(1);
  api.setEffectsVolume(0.5f);
  api.pauseAllEffects();
  api.resumeAllEffects();
  api.stopAllEffects();
  api.playBackgroundMusic("long.wav");
  api.setBackgroundMusicVolume(0.75f);
  api.pauseBackgroundMusic();
  api.resumeBackgroundMusic();
  api.stopBackgroundMusic();
  api.pauseAll();
  api.resumeAll();
  std::vector<std::string> lines;
  for (const auto& e : trace.events()) {
    // Other kinds, such as the log line of the failed play, may be in the trace too, so they are
    // filtered out.
    if (e.kind == "effect" || e.kind == "music") lines.push_back(e.kind + " " + e.detail);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "effect play \"Slap Tap.mp3\" id=1 loop=0 pitch=1.500 pan=-0.500 gain=0.800",
                       "effect play \"missing.mp3\" id=0 loop=1 pitch=1.000 pan=1.000 gain=0.000",
                       "effect preload \"long.wav\"",
                       "effect stop id=1",
                       "effect volume 0.500",
                       "effect pauseAll",
                       "effect resumeAll",
                       "effect stopAll",
                       "music play \"long.wav\" loop=1 volume=1.000 ok=1",
                       "music volume 0.750",
                       "music pause",
                       "music resume",
                       "music stop",
                       "effect appPause",
                       "music appPause",
                       "effect appResume",
                       "music appResume",
                   }));
  // Fifteen calls give seventeen trace lines, because pauseAll and resumeAll are each one recorded
  // call but trace one line for effects and one for music.
  EXPECT_EQ(audio.calls().size(), 15u);
}

TEST(AudioEngineInstance, DefaultsToRecordingAndTakesAnInstalledEngine) {
  engine::AudioEngine::install(nullptr);
  auto* recording = dynamic_cast<RecordingAudioEngine*>(&engine::AudioEngine::instance());
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(&engine::AudioEngine::instance(), recording);
  auto mine = std::make_unique<RecordingAudioEngine>();
  auto* raw = mine.get();
  engine::AudioEngine::install(std::move(mine));
  EXPECT_EQ(&engine::AudioEngine::instance(), raw);
  // Dropping the installed engine brings back a recording default and leaves nothing of this test
  // in place.
  engine::AudioEngine::install(nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
}

}  // namespace
