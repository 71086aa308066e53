/*
 * Drives VideoPlayer through its states and checks the events, the state and the trace that
 * result, then the frame it draws. The fixture runs a scene with one player, whose listener
 * appends event names to a list. The clip is a small text file, so what counts here is whether the
 * file exists and not what is in it. Playing time passes through harness.advance() instead of real
 * waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/VideoPlayer.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace {

using namespace engine;
using Event = VideoPlayer::EventType;

// Turns events into text so that lists of them compare and print readably. The switch has no
// default, which lets a compiler warn about a new enumerator; the last return serves values
// outside the enum.
const char* name(Event e) {
  switch (e) {
    case Event::PLAYING:
      return "PLAYING";
    case Event::PAUSED:
      return "PAUSED";
    case Event::STOPPED:
      return "STOPPED";
    case Event::COMPLETED:
      return "COMPLETED";
  }
  return "?";
}

// The render fixture gives a temporary writable directory and the harness.
class VideoPlayerTest : public rendertest::RenderTest {
 protected:
  // The base fixture is constructed first, so the writable directory and the harness are ready for
  // the file and the scene made here.
  VideoPlayerTest() {
    FileUtils::instance().writeStringToFile("not really a video", "clip.3gp");
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    player = VideoPlayer::create();
    player->setContentSize(Size{200, 100});
    player->setEventListener([this](VideoPlayer* sender, Event e) {
      EXPECT_EQ(sender, player);
      events.push_back(name(e));
    });
    scene->addChild(player);
  }
  // Auto-completion and the completion hook are static and so shared by all players. Left set, the
  // hook would keep a reference to a test's local counter after that test has ended.
  ~VideoPlayerTest() override {
    VideoPlayer::setAutoComplete(false);
    VideoPlayer::setCompletionHook(nullptr);
  }

  Scene* scene = nullptr;
  VideoPlayer* player = nullptr;
  std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, CallsThatFitTheStateReportTheirEventAndOthersNothing) {
  int hookCalls = 0;
  VideoPlayer::setCompletionHook([&hookCalls] { ++hookCalls; });
  player->setFileName("clip.3gp");
  EXPECT_EQ(player->getFilePath(), FileUtils::instance().writablePath() + "clip.3gp");

  struct Step {
    const char* call;
    const char* event;  // nullptr: none
    VideoPlayer::State state;
  };
  // The rows run in order on one player, so each starts in the state the row before it left. For
  // example, complete does nothing from Paused, while play starts again from Stopped and from
  // Completed.
  const Step steps[] = {
      {"pause", nullptr, VideoPlayer::State::Idle},
      {"play", "PLAYING", VideoPlayer::State::Playing},
      {"resume", nullptr, VideoPlayer::State::Playing},
      {"pause", "PAUSED", VideoPlayer::State::Paused},
      {"pause", nullptr, VideoPlayer::State::Paused},
      {"complete", nullptr, VideoPlayer::State::Paused},
      {"resume", "PLAYING", VideoPlayer::State::Playing},
      {"stop", "STOPPED", VideoPlayer::State::Stopped},
      {"stop", nullptr, VideoPlayer::State::Stopped},
      {"resume", nullptr, VideoPlayer::State::Stopped},
      {"play", "PLAYING", VideoPlayer::State::Playing},
      {"complete", "COMPLETED", VideoPlayer::State::Completed},
      {"complete", nullptr, VideoPlayer::State::Completed},
      {"stop", nullptr, VideoPlayer::State::Completed},
      {"play", "PLAYING", VideoPlayer::State::Playing},
  };
  for (const Step& step : steps) {
    // Clearing here means that each row is compared with its own event alone.
    events.clear();
    std::string call = step.call;
    if (call == "play") player->play();
    if (call == "pause") player->pause();
    if (call == "resume") player->resume();
    if (call == "stop") player->stop();
    if (call == "complete") {
      // The result tells whether the call took effect, which in this table is the case only for
      // the complete row that starts from Playing.
      EXPECT_EQ(player->complete(), step.event != nullptr);
    }
    std::vector<std::string> expected;
    if (step.event) expected.push_back(step.event);
    EXPECT_EQ(events, expected) << call;
    EXPECT_EQ(player->getState(), step.state) << call;
  }
  // One of the three complete rows took effect, and stop does not run the hook.
  EXPECT_EQ(hookCalls, 1);

  std::vector<std::string> traced;
  for (const TraceEvent& e : harness.trace().events("video")) traced.push_back(e.detail);
  // Seven rows report an event and give seven trace lines; the ignored calls leave none. A resume
  // is traced as PLAYING, just like a play.
  EXPECT_EQ(traced,
            (std::vector<std::string>{"PLAYING \"clip.3gp\"", "PAUSED \"clip.3gp\"", "PLAYING \"clip.3gp\"",
                                      "STOPPED \"clip.3gp\"", "PLAYING \"clip.3gp\"",
                                      "COMPLETED \"clip.3gp\"", "PLAYING \"clip.3gp\""}));
}

TEST_F(VideoPlayerTest, AMissingFileOrNoFileLogsAndDoesNotPlay) {
  // No file name has been set yet, so this play only logs.
  player->play();
  EXPECT_TRUE(harness.log().has("without a file"));

  std::string absent = FileUtils::instance().writablePath() + "Rain_Rain_mout.3gp";
  player->setFileName(absent);
  EXPECT_EQ(player->getFilePath(), absent);  // an absolute path is kept
  player->play();
  EXPECT_TRUE(harness.log().has("Rain_Rain_mout.3gp not found"));
  // The trace names the file without its directory, so the line does not depend on the temporary
  // path.
  EXPECT_TRUE(harness.trace().has("video", "missing \"Rain_Rain_mout.3gp\""));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(player->getState(), VideoPlayer::State::Idle);

  // Once the file is there (a download finished), the same player plays it.
  FileUtils::instance().writeStringToFile("video", "Rain_Rain_mout.3gp");
  // The file is looked for again by play(), so the earlier failure does not stick and the name
  // need not be set again.
  player->play();
  EXPECT_EQ(events, std::vector<std::string>{"PLAYING"});
}

// Only played game time counts: not while paused, not while the Director is
// paused, not while the view is out of the scene; and only hosts that allow it
// let a video end by itself.
TEST_F(VideoPlayerTest, CompletesAfterItsLengthOfPlayedTimeWhenTheHostLetsIt) {
  player->setFileName("clip.3gp");
  player->setLength(1.0);
  player->play();
  // Twice the set length passes, yet the player keeps playing and counting.
  harness.advance(2.0);
  EXPECT_TRUE(player->isPlaying()) << "no auto-completion unless a host switches it on";
  EXPECT_NEAR(player->getPlayedTime(), 2.0, 0.02);

  VideoPlayer::setAutoComplete(true);
  // Playing again restarts the count from zero; the 2.0 seconds so far would otherwise already
  // exceed the length.
  player->play();
  harness.advance(0.5);
  player->pause();
  harness.advance(2.0);
  // The Director is paused before the player resumes, so the player is in the Playing state while
  // its time stands still.
  Director::getInstance()->pause();
  player->resume();
  harness.advance(2.0);
  EXPECT_TRUE(player->isPlaying());
  Director::getInstance()->resume();
  harness.advance(0.4);
  EXPECT_TRUE(player->isPlaying());
  // 0.5 before the pause plus 0.4 after the Director resumes; the two waits of 2.0 seconds add
  // nothing.
  EXPECT_NEAR(player->getPlayedTime(), 0.9, 0.02);

  // Out of the scene and back (with the clean-up a removal does): it plays on.
  player->retain();
  // The extra reference keeps the player alive while it has no parent, and is given back once the
  // scene holds the player again.
  player->removeFromParent();
  // If this second counted, 0.9 + 1.0 would pass the length and complete the video.
  harness.advance(1.0);
  scene->addChild(player);
  player->release();
  harness.step(1);
  EXPECT_TRUE(player->isPlaying());
  // 0.9 + 0.15 and the single step before it pass the length of 1.0.
  harness.advance(0.15);
  EXPECT_EQ(player->getState(), VideoPlayer::State::Completed);
  // The first two entries come from play and the restart, the later PLAYING from resume. Leaving
  // the scene and coming back reports nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"PLAYING", "PLAYING", "PAUSED", "PLAYING", "COMPLETED"}));
}

TEST_F(VideoPlayerTest, AListenerMayRemoveThePlayerItIsCalledFor) {
  player->setFileName("clip.3gp");
  player->setEventListener([this](VideoPlayer* sender, Event e) {
    events.push_back(name(e));
    sender->removeFromParent();  // the scene held the only reference
  });
  player->play();
  // The removal happens inside play(), while the player's own method is still running, so the
  // object has to outlive that call.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  harness.step(1);  // drains the pool: the player is gone, nothing touches it
  EXPECT_EQ(events, std::vector<std::string>{"PLAYING"});
}

// The placeholder frame: a dark rectangle over the view's box and the
// file's name in light text in its middle.
TEST_F(VideoPlayerTest, DrawsADarkFrameWithTheFileName) {
  // A white layer behind the player makes its dark frame stand out from the background.
  scene->addChild(LayerColor::create(Color4B{255, 255, 255, 255}), -1);
  player->setFileName("clip.3gp");
  player->setAnchorPoint(Vec2{0.5f, 0.5f});
  player->setPosition(100, 100);  // box x 0..200, y 50..150 (rows 50..150 from the top too)
  SdlRenderer* renderer = useSoftwareRenderer(200, 200, Size{200, 200});
  ASSERT_NE(renderer, nullptr);
  Image frame = renderer->captureFrame();
  ASSERT_EQ(frame.width(), 200);
  // Row 20 lies above the box, which begins at row 50, so the background shows there. The next
  // probe, (5, 55), is just inside the box's corner and away from the caption.
  EXPECT_TRUE(rendertest::near(frame.pixel(100, 20), Color4B{255, 255, 255, 255}))
      << rendertest::str(frame.pixel(100, 20));
  EXPECT_TRUE(rendertest::near(frame.pixel(5, 55), Color4B{20, 20, 26, 255}, 4))
      << rendertest::str(frame.pixel(5, 55));
  int lit = 0;
  // Counts the light pixels in the middle row. More than 5 means the caption crosses it, and fewer
  // than 150 of the 200 means the dark frame still surrounds the letters.
  for (int x = 0; x < 200; ++x) lit += frame.pixel(x, 100).r > 128 ? 1 : 0;
  EXPECT_GT(lit, 5) << "no caption across the middle";
  EXPECT_LT(lit, 150);
}

}  // namespace
