#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/HostNatives.h"
#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "game/baby/BabyFixture.h"

namespace {

using babytest::Form;

const char* const kKeys[] = {"TalkingEventStartTalking", "TalkingEventEndTalking", "TalkingEventPlayTalking",
                             "TalkingEventPlayEndedTalking"};

class BabyVoiceTest : public babytest::BabyFixture {
 protected:
  void allEvents() {
    native_TalkingEventStartTalking();
    native_TalkingEventEndTalking();
    native_TalkingEventPlayTalking();
    native_TalkingEventPlayEndedTalking();
  }
  void expectKeysCleared() {
    auto onDisk = store.reopen();
    for (const char* key : kKeys) EXPECT_FALSE(onDisk->getBoolForKey(key)) << key;
  }
  static size_t count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(BabyVoiceTest, EachEventIsAnsweredOnceOnTheNextFrameInItsOrder) {
  build(Form::Default);
  // Twice before a frame: one reaction.
  native_TalkingEventStartTalking();
  native_TalkingEventStartTalking();
  harness.step();
  std::vector<std::string> calls = tracks();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "clear");
  EXPECT_EQ(count(calls, "add Hear1_1"), 1u);
  EXPECT_EQ(count(calls, "add Hear1_2") + count(calls, "add Hear1_2_EB"), 51u);
  EXPECT_EQ(calls.size(), 53u);
  EXPECT_EQ(audio->calls().front().kind, engine::RecordingAudioEngine::CallKind::StopAllEffects);
  expectKeysCleared();
  harness.step();
  EXPECT_EQ(tracks().size(), 53u);

  // The end of talking changes nothing.
  forget();
  native_TalkingEventEndTalking();
  harness.step();
  EXPECT_TRUE(tracks().empty());
  expectKeysCleared();

  // Talking and playback within one frame: listening, then the lip-sync replaces it.
  forget();
  native_TalkingEventPlayTalking();
  native_TalkingEventStartTalking();
  harness.step();
  calls = tracks();
  ASSERT_EQ(calls.size(), 106u);
  EXPECT_EQ(calls[1], "add Hear1_1");
  EXPECT_EQ(calls[53], "clear");
  EXPECT_EQ(calls[54], "add Hear1_3");
  EXPECT_EQ(count(calls, "add Lipsing") + count(calls, "add Lipsing_EB"), 51u);
  EXPECT_TRUE(hostMethods().empty());
}

TEST_F(BabyVoiceTest, TheDiaperSceneIgnoresVoiceUntilItsMainSequenceIsDone) {
  BabyAnimation* baby = build(Form::Diaper);
  allEvents();
  harness.step();
  expectKeysCleared();
  EXPECT_TRUE(tracks().empty());
  EXPECT_TRUE(audio->calls().empty());
  baby->start_Animation();
  EXPECT_TRUE(hostMethods().empty());

  isdiper_main_done = 1;
  native_TalkingEventStartTalking();
  harness.step();
  EXPECT_EQ(firstAnimation(), "Hear1_1");
  baby->start_Animation();
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"startListening"});
}

TEST_F(BabyVoiceTest, WithTheSoundOffPlaybackGetsOneAnswerThenIdleAndListening) {
  struct Case {
    Form form;
    const char* answer;
    bool listensAgain;
  };
  const Case cases[] = {
      {Form::Default, "Hear1_3_2", true},
      {Form::BathPlay, "Hear1_3", true},
      {Form::Diaper, "Hear1_3", true},
      {Form::Bedtime, "Hear1_3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(babytest::formName(c.form));
    BabyAnimation* baby = build(c.form);
    isdiper_main_done = 1;
    music = 0;
    // Listening still shows with the sound off.
    native_TalkingEventStartTalking();
    harness.step();
    EXPECT_EQ(firstAnimation(), "Hear1_1");
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls().front().kind, engine::RecordingAudioEngine::CallKind::StopAllEffects);
    forget();
    native_TalkingEventPlayTalking();
    native_TalkingEventPlayEndedTalking();  // ignored with the sound off
    harness.step(2);
    EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", std::string("add ") + c.answer}));
    forget();
    engine::queueRandomValues({1, 0});  // the idle that follows: "Idle"
    harness.advance(GetAnimationDuration(baby->skeleton, c.answer) + 0.05);
    EXPECT_EQ(firstAnimation(), "Idle");
    std::vector<std::string> methods = hostMethods();
    EXPECT_EQ(has(methods, "startListening"), c.listensAgain);
    // While the sound is off the host's own sound is stopped on every frame.
    EXPECT_GT(count(methods, "stopSound"), 2u);
    music = 1;
  }
}

TEST_F(BabyVoiceTest, TheBedtimeBabyAnswersVoiceButNeverAsksTheHostToListen) {
  BabyAnimation* baby = build(Form::Bedtime);
  native_TalkingEventStartTalking();
  harness.step();
  EXPECT_EQ(firstAnimation(), "Hear1_1");
  native_TalkingEventPlayTalking();
  harness.step();
  EXPECT_TRUE(has(tracks(), "add Hear1_3"));
  baby->start_Animation();
  baby->stop_Animation();
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});
}

TEST_F(BabyVoiceTest, PlaybackEndIdlesOrWhenTiredOneTimeInFivePlaysATiredAnimation) {
  BabyAnimation* baby = build(Form::Default);

  // Rested: no tired draw, straight back to idle, cutting the idle chain
  // that ran (else two chains would run side by side).
  baby->awakeSeconds = 180;
  engine::queueRandomValues({1, 7, 1, 12});  // the running link "Down", then plain idle "Left"
  baby->IdleAnimation();
  forget();
  native_TalkingEventPlayEndedTalking();
  harness.step();
  EXPECT_EQ(firstAnimation(), "Left");
  EXPECT_EQ(engine::queuedRandomValues(), 0u);
  EXPECT_EQ(baby->skeleton->getNumberOfRunningActions(), 2u);  // the new link and its sound

  // Tired, but the draw says no.
  forget();
  baby->awakeSeconds = 181;
  engine::queueRandomValues({4, 1, 7});  // not a multiple of 5; plain idle "Down"
  native_TalkingEventPlayEndedTalking();
  harness.step();
  EXPECT_EQ(firstAnimation(), "Down");
  EXPECT_EQ(baby->awakeSeconds, 181);
  harness.step();

  // Tired and the draw says yes: "Yawn" with its sound, rested again.
  forget();
  engine::queueRandomValues({5, 3});
  native_TalkingEventPlayEndedTalking();
  harness.step();
  EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", "add Yawn"}));
  EXPECT_EQ(baby->awakeSeconds, 25);
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});
  harness.step();
  EXPECT_EQ(effects(), std::vector<std::string>{"Dressup_Yawn.mp3"});

  const float yawn = GetAnimationDuration(baby->skeleton, "Yawn");
  engine::queueRandomValues({1, 0});  // then a plain "Idle"
  harness.advance(yawn + 0.05);
  EXPECT_TRUE(hostMethods().empty());
  harness.advance(1.0);
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"startListening"});
}

}  // namespace
