#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "activities/Bed_View.h"
#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/base/Random.h"
#include "engine/skeleton/Slot.h"
#include "game/GameFixture.h"
#include "game/common/TempAssetDir.h"
#include "screens/Level_New.h"

namespace {

using engine::Vec2;
using gametest::GameFixture;

constexpr const char* kTapSound = "play \"Other button.mp3\"";
constexpr const char* kCrySound = "play \"Diaper_Cry3_2.mp3\"";
constexpr const char* kRhymePrompt = "BT_LET'S PLAY A NICE RHYME FOR HIM SO HE CAN SLEEP WELL .mp3";
constexpr const char* kPlayPrompt = "BT_HE LOVES TO PLAY BEFORE GOING TO SLEEP .mp3";
constexpr int kOtherLanguage = 4;

// Layer points (design units) of the step objects that have no node of
// their own, and where a finger drags the pacifier: 80 below the mouth.
const Vec2 kCord{440, 1000};
const Vec2 kBaby{420, 700};
const Vec2 kBelowMouth{420, 540};
const Vec2 kEmptySpot{640, 150};

class Bed_ViewTest : public GameFixture {
 protected:
  Bed_View* enter() {
    start(Bed_View::createScene());
    entry = harness.now();
    bed = running<Bed_View>();
    return bed;
  }
  /// Runs frames until `seconds` after the entry frame.
  void until(double seconds) {
    while (harness.now() < entry + seconds - 1e-9) harness.step();
  }
  /// Runs frames for `seconds` more.
  void wait(double seconds) { until(elapsed() + seconds); }
  double elapsed() const { return harness.now() - entry; }
  float length(const char* animation) const { return GetAnimationDuration(bed->baby->skeleton, animation); }
  /// The opening's length: input comes on when the crying starts.
  double opening() const { return length("Sleepy") + length("Yawn"); }

  /// Where a point of the (squeezed) layer is on the screen.
  Vec2 screen(Vec2 layerPoint) const { return onScreen(bed, layerPoint); }
  void tapAt(Vec2 layerPoint) { harness.tap(screen(layerPoint)); }
  void down(Vec2 p) { harness.touchDown(screen(p)); }
  void move(Vec2 p) { harness.touchMove(screen(p)); }
  void up(Vec2 p) { harness.touchUp(screen(p)); }

  // The child's gestures.
  void pullBlanket() {
    const Vec2 at = bed->blanket->getPosition();
    down(at);
    move(at + Vec2{0, 5});
    up(at + Vec2{0, 5});
  }
  void dragPacifierTo(Vec2 finger) {
    down(bed->pacifier->getPosition());
    move(Vec2{250, 750});
    move(finger);
    up(finger);
  }
  void tapMusic() { tapAt(bed->musicButton->getPosition()); }

  size_t count(std::string_view kind, std::string_view text) { return harness.trace().count(kind, text); }
  std::string toyImage(engine::Sprite* toy) const {
    return toy->getTexture() ? toy->getTexture()->getName() : "";
  }
  static void expectAt(const engine::Node* node, Vec2 at) {
    EXPECT_NEAR(node->getPositionX(), at.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), at.y, 1e-3);
  }
  float nippleAlpha() const {
    engine::Slot* slot = bed->baby->skeleton->findSlot("Nipple-in-Mouth");
    return slot ? slot->getColor().a : -1;
  }

  /// Past the opening: input is on, he cries.
  void pastOpening() { until(opening() + 0.1); }
  /// From entry to step 3 (the lamp) by the child's own touches, each lock
  /// waited out.
  void playUntilLamp() {
    pastOpening();
    pullBlanket();
    wait(3.1);
    dragPacifierTo(kBelowMouth);
    wait(0.6);
  }
  /// On to the lullaby's start; returns the game time of the music tap.
  double playUntilLullaby() {
    playUntilLamp();
    tapAt(kCord);
    wait(0.6);
    tapMusic();
    return harness.now();
  }

  double entry = 0;
  Bed_View* bed = nullptr;
};

TEST_F(Bed_ViewTest, TheOpeningPlaysSleepyAndYawnWithInputOffUntilTheCrying) {
  // The opening voice is drawn at 1.0 s: 1 % 3 + 1 = 2.
  for (int i = 0; i < 12; ++i) engine::queueRandomValue(1);
  ASSERT_NE(enter(), nullptr);
  EXPECT_TRUE(isBedView);
  ASSERT_NE(bed_parti, nullptr);
  EXPECT_EQ(bed_parti->getParent(), bed);
  EXPECT_EQ(bed->stepNumber, 1);
  EXPECT_EQ(bed->tallScreenOffset, 130);
  EXPECT_EQ(hostMethods(),
            (std::vector<std::string>{"sendScreen", "mainScreenFalse", "hideMore", "stopListnening"}));
  EXPECT_TRUE(harness.trace().has("host", "\"Quobbleton : Bed_View\""));

  // The tall-screen layout.
  EXPECT_FLOAT_EQ(bed->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(bed->background->getScaleY(), 1.3f);
  EXPECT_EQ(bed->getHomeButton()->getPosition(), (Vec2{200, 1090}));
  EXPECT_FLOAT_EQ(bed->getHomeButton()->getScaleX(), 1.2f);
  EXPECT_EQ(bed->lamp->getPosition(), (Vec2{469, 890}));
  EXPECT_EQ(bed->musicButton->getPosition(), (Vec2{72, -42}));
  EXPECT_EQ(bed->musicButton->getOpacity(), 150);
  EXPECT_EQ(bed->lyricPanel->getPosition(), (Vec2{384, -230}));
  EXPECT_EQ(bed->nightLayer->getOpacity(), 0);
  EXPECT_FLOAT_EQ(bed->pacifier->getScaleX(), 0);
  EXPECT_TRUE(bed->lyricLines[1]->isVisible() && bed->lyricBars[1]->isVisible());
  EXPECT_FLOAT_EQ(bed->lyricBars[1]->getPercentage(), 0);
  for (size_t j = 2; j <= 4; ++j)
    EXPECT_FALSE(bed->lyricLines[j]->isVisible() || bed->lyricBars[j]->isVisible());
  EXPECT_EQ(nippleAlpha(), 0);
  EXPECT_FALSE(inputOn());

  // Sleepy, then the yawn with its sound, both on track 1.
  const double sleepy = length("Sleepy");
  harness.step();
  EXPECT_EQ(traced("skeleton").back(), "set \"Diaper_Baby.json\" track=1 \"Sleepy\" loop=0");
  until(sleepy + 0.05);
  const std::vector<double> yawns = timesOf("skeleton", "track=1 \"Yawn\"");
  ASSERT_EQ(yawns.size(), 1u);
  EXPECT_NEAR(yawns[0], entry + sleepy, 0.03);
  ASSERT_EQ(timesOf("effect", "play \"Diaper_Yawn.mp3\"").size(), 1u);
  EXPECT_NEAR(timesOf("effect", "play \"Diaper_Yawn.mp3\"")[0], entry + sleepy, 0.03);

  // One opening voice at 1.0 s; the toys popped in by 1.75 s.
  EXPECT_EQ(count("effect", "play \"BT_IT'S BED TIME TIME TO GO TO SLEEP .mp3\""), 1u);
  EXPECT_EQ(count("effect", "play \"BT_IT"), 1u);
  EXPECT_NEAR(timesOf("effect", "play \"BT_IT")[0], entry + 1.0, 0.03);
  EXPECT_FLOAT_EQ(bed->cornerToys[1]->getScaleX(), 0.7f);
  EXPECT_FLOAT_EQ(bed->diceToy->getScaleY(), 1.0f);
  engine::clearQueuedRandomValues();

  // Input stays off: a blanket touch and the back key do nothing.
  harness.trace().clear();
  until(opening() - 0.1);
  pullBlanket();
  harness.back();
  harness.step();
  EXPECT_EQ(runningName(), "Bed_View");
  EXPECT_EQ(bed->stepNumber, 1);
  EXPECT_EQ(count("effect", kTapSound), 0u);
  EXPECT_EQ(count("skeleton", "Cry2_1"), 0u);

  // The crying and input come together; the cry sounds every 3 s.
  until(opening() + 0.05);
  EXPECT_TRUE(inputOn());
  until(opening() + 6.2);
  EXPECT_EQ(count("skeleton", "track=1 \"Cry2_1\" loop=0"), 1u);
  EXPECT_EQ(count("skeleton", "track=1 \"Cry2_2\" loop=1"), 1u);
  std::vector<double> cries = timesOf("effect", kCrySound);
  ASSERT_EQ(cries.size(), 3u);
  EXPECT_NEAR(cries[1] - cries[0], 3.0, 0.02);
  EXPECT_NEAR(cries[2] - cries[1], 3.0, 0.02);

  // The blanket hint starts at 7.5 s.
  EXPECT_TRUE(bed->hintLayer->isVisible());
  until(7.55);
  EXPECT_EQ(bed->hintLayer->handSprite->getOpacity(), 255);
  EXPECT_NEAR(bed->hintLayer->handSprite->getPositionX(), 441 + 50, 1e-3);
}

TEST_F(Bed_ViewTest, HomeAndBackLeaveForTheActivitySelectScreenOnce) {
  for (bool byHome : {true, false}) {
    SCOPED_TRACE(byHome ? "home" : "back");
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    pastOpening();
    harness.trace().clear();
    for (int press = 0; press < 2; ++press) {
      if (byHome) {
        tapAt(bed->getHomeButton()->getPosition());
      } else {
        harness.back();
      }
    }
    EXPECT_EQ(count("effect", "stopAll"), 1u);
    EXPECT_EQ(count("effect", kTapSound), byHome ? 1u : 0u);
    harness.step();
    EXPECT_EQ(runningName(), "Level_New");
  }
}

// The step machine in one play: in each step every other step's trigger
// does nothing, a corner toy swaps, and then the step's own trigger moves
// on, switching input off for the step's lock.
TEST_F(Bed_ViewTest, EachStepTakesOnlyItsOwnTriggerAndTheToysAnswerInEvery) {
  enum Trigger { Blanket, Pacifier, Cord, Music, Baby, Wait52, Wait5 };
  struct Row {
    int step;
    Trigger trigger;
    int next;
    // Input is off this long after the trigger (0: not switched off).
    double lock;
  };
  const Row rows[] = {
      {1, Blanket, 2, 3.0}, {2, Pacifier, 3, 0.5}, {3, Cord, 4, 0},  {4, Music, 5, 0.5},
      {5, Wait52, 6, 0},    {6, Music, 7, 0},      {7, Wait5, 7, 0}, {7, Baby, 8, 0},
  };
  const Trigger taps[] = {Blanket, Pacifier, Cord, Music, Baby};
  ASSERT_NE(enter(), nullptr);
  pastOpening();
  double lullabyStart = 0;

  auto act = [&](Trigger trigger) {
    switch (trigger) {
      case Blanket:
        pullBlanket();
        break;
      case Pacifier:
        dragPacifierTo(kBelowMouth);
        break;
      case Cord:
        tapAt(kCord);
        break;
      case Music:
        tapMusic();
        break;
      case Baby:
        tapAt(kBaby);
        break;
      case Wait52:
        until(lullabyStart - entry + Bed_View::kLullabySeconds + 0.05);
        break;
      case Wait5:
        wait(5.05);
        break;
    }
  };

  int toy = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    ASSERT_EQ(bed->stepNumber, row.step);
    // A corner toy swaps for the scripted picture (7 % 15 + 1 = 8) and
    // locks input for 0.8 s: a second tap is not delivered.
    engine::clearQueuedRandomValues();
    engine::queueRandomValues({7, 7, 7});
    const Vec2 home = bed->toyHomes[static_cast<size_t>(toy)];
    engine::Sprite* before = bed->cornerToys[static_cast<size_t>(toy)];
    harness.trace().clear();
    tapAt(home);
    tapAt(home);
    EXPECT_NE(bed->cornerToys[static_cast<size_t>(toy)], before);
    EXPECT_EQ(toyImage(bed->cornerToys[static_cast<size_t>(toy)]), "Common_Toy_8.png");
    EXPECT_EQ(count("effect", kTapSound), 1u);
    EXPECT_FALSE(inputOn());
    wait(0.75);
    EXPECT_FALSE(inputOn());
    wait(0.1);
    EXPECT_TRUE(inputOn());
    engine::clearQueuedRandomValues();
    toy = toy % 3 + 1;

    // Every other trigger is inert now (the music button and the baby may
    // also be locked by their own nodes).
    for (Trigger other : taps) {
      if (other == row.trigger) continue;
      harness.trace().clear();
      act(other);
      EXPECT_EQ(bed->stepNumber, row.step) << other;
      EXPECT_EQ(bed->dragItem, 0) << other;
      EXPECT_EQ(count("effect", kTapSound), 0u) << other;
      EXPECT_TRUE(inputOn()) << other;
    }

    if (row.trigger == Music && row.step == 4) lullabyStart = harness.now();
    act(row.trigger);
    EXPECT_EQ(bed->stepNumber, row.next);
    if (row.lock > 0) {
      EXPECT_FALSE(inputOn());
      wait(row.lock - 0.05);
      EXPECT_FALSE(inputOn());
      wait(0.1);
    }
    EXPECT_TRUE(inputOn());
  }
  EXPECT_EQ(bed->lullabyPhase, 2);
  EXPECT_EQ(hostCount("startListening"), 0u);
}

TEST_F(Bed_ViewTest, TheBlanketPullsOnlyOnAMoveOfThreeUnits) {
  ASSERT_NE(enter(), nullptr);
  pastOpening();
  const Vec2 at = bed->blanket->getPosition();

  // Small moves hide the hint and pull nothing; lifting clears the drag.
  down(at);
  EXPECT_EQ(bed->dragItem, 1);
  move(at + Vec2{0, 2});
  move(at + Vec2{0, 4});
  EXPECT_FALSE(bed->hintLayer->isVisible());
  EXPECT_FALSE(bed->getHomeButton()->isVisible());
  up(at + Vec2{0, 4});
  EXPECT_EQ(bed->dragItem, 0);
  EXPECT_EQ(bed->stepNumber, 1);
  EXPECT_FALSE(bed->hintLayer->isVisible());
  EXPECT_TRUE(bed->getHomeButton()->isVisible());

  harness.trace().clear();
  const double pulled = harness.now();
  down(at);
  move(at + Vec2{0, 3});
  EXPECT_EQ(bed->stepNumber, 2);
  EXPECT_EQ(bed->dragItem, 0);
  EXPECT_TRUE(bed->getHomeButton()->isVisible());
  EXPECT_FALSE(inputOn());
  // The crying stops with every sound; the sheet and the happy baby.
  std::vector<std::string> effects = traced("effect");
  const std::vector<std::string> expected = {"stop id=", "stopAll", "play \"BV_bed sheet Pull.mp3\"",
                                             "play \"Diaper_Idle_Happy.mp3\""};
  ASSERT_GE(effects.size(), 5u);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(effects[i + 1].rfind(expected[i], 0), 0u) << effects[i + 1];
  EXPECT_EQ(traced("skeleton").back(), "set \"Diaper_Baby.json\" track=1 \"Idle_Happy_EB\" loop=0");
  EXPECT_EQ(bed->cradleBack->getNumberOfRunningActions(), 0u);

  // The blanket's frames 02 to 04, 0.1 s each; the last one stays.
  wait(0.15);
  EXPECT_EQ(toyImage(bed->blanket), "Bad_time_View_blanket_03.png");
  wait(0.3);
  EXPECT_EQ(toyImage(bed->blanket), "Bad_time_View_blanket_04.png");
  EXPECT_NEAR(timesOf("effect", "play \"particle 1.mp3\"").at(0) - pulled, 0.4, 0.03);
  // The pacifier pops in on the table from 0.5 s.
  wait(0.9);
  EXPECT_FLOAT_EQ(bed->pacifier->getScaleX(), 1);
  EXPECT_EQ(bed->pacifier->getPosition(), (Vec2{56, 983}));

  // Sleepy after the happy clip; the crying again at 9 s, with the hint.
  until(pulled - entry + length("Idle_Happy_EB") + 0.05);
  EXPECT_EQ(traced("skeleton").back(), "set \"Diaper_Baby.json\" track=1 \"Sleepy\" loop=0");
  until(pulled - entry + 8.95);
  EXPECT_FALSE(bed->hintLayer->isVisible());
  EXPECT_EQ(count("effect", kCrySound), 0u);
  until(pulled - entry + 9.05);
  EXPECT_TRUE(bed->hintLayer->isVisible());
  EXPECT_EQ(count("effect", kCrySound), 1u);
}

TEST_F(Bed_ViewTest, ThePacifierHangsAboveTheFingerAndGoesBackWhenLetGo) {
  ASSERT_NE(enter(), nullptr);
  pastOpening();
  pullBlanket();
  harness.trace().clear();
  wait(3.1);

  // Let go short of the mouth: back to the table in 0.5 s, input off 0.5 s.
  const Vec2 table = bed->pacifier->getPosition();
  down(table);
  EXPECT_EQ(bed->dragItem, 2);
  move(Vec2{300, 800});
  expectAt(bed->pacifier, {300, 880});
  up(Vec2{300, 800});
  EXPECT_EQ(bed->dragItem, 0);
  EXPECT_FALSE(inputOn());
  wait(0.55);
  expectAt(bed->pacifier, table);
  EXPECT_TRUE(inputOn());

  // Late: he cries again 9 s after the blanket; the pacifier stops it.
  until(opening() + 0.1 + 9.2);
  ASSERT_EQ(count("effect", kCrySound), 1u) << "crying again 9 s after the blanket";
  harness.trace().clear();
  down(table);
  move(kBelowMouth);
  EXPECT_EQ(bed->stepNumber, 3);
  EXPECT_EQ(bed->dragItem, 0);
  EXPECT_EQ(bed->pacifier->getPosition(), kParkingPoint);
  EXPECT_EQ(nippleAlpha(), 1);
  EXPECT_EQ(bed->cradleBack->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(harness.trace().has("effect", "stop id="));
  EXPECT_TRUE(harness.trace().has("effect", "stopAll"));
  EXPECT_FALSE(inputOn());
  up(kBelowMouth);
  EXPECT_EQ(bed->pacifier->getPosition(), kParkingPoint) << "the lost end does not send it back";

  const double in = harness.now();
  wait(0.6);
  EXPECT_TRUE(inputOn());
  EXPECT_NEAR(timesOf("effect", kPlayPrompt).at(0) - in, 0.1, 0.03);
  EXPECT_NEAR(timesOf("skeleton", "\"Idle_Happy_EB\"").at(0) - in, 0.4, 0.03);
  EXPECT_TRUE(bed->hintLayer->isVisible());
  EXPECT_FLOAT_EQ(bed->hintLayer->handSprite->getRotation(), -50);
  wait(10);
  EXPECT_EQ(count("effect", kCrySound), 0u) << "no more crying";
}

// The lamp, the lullaby and its end in English and another language, with
// the music on and off.
TEST_F(Bed_ViewTest, TheLullabyRunsFiftyTwoSecondsWithItsLyricsInEnglish) {
  struct Case {
    int language;
    int musicOn;
  };
  for (const Case& c : {Case{kEnglishLanguageID, 1}, Case{kEnglishLanguageID, 0}, Case{kOtherLanguage, 1},
                        Case{kOtherLanguage, 0}}) {
    SCOPED_TRACE(std::to_string(c.language) + " music " + std::to_string(c.musicOn));
    engine::Director::getInstance()->reset();
    LanguageID = c.language;
    music = c.musicOn;
    const bool english = c.language == kEnglishLanguageID;
    ASSERT_NE(enter(), nullptr);
    playUntilLamp();

    harness.trace().clear();
    tapAt(kCord);
    EXPECT_EQ(bed->stepNumber, 4);
    EXPECT_EQ(toyImage(bed->lamp), "Bad_time_View_Lamp Off.png");
    EXPECT_EQ(bed->musicButton->getOpacity(), 255);
    EXPECT_EQ(nippleAlpha(), 0);
    wait(0.25);
    EXPECT_EQ(bed->nightLayer->getOpacity(), 255);
    EXPECT_EQ(bed->hintLayer->handSprite->getPosition(), (Vec2{100, -70}));
    wait(0.35);
    ASSERT_EQ(count("effect", kRhymePrompt), 1u);

    harness.trace().clear();
    const double start = harness.now();
    tapMusic();
    auto at = [&](double seconds) { until(start - entry + seconds); };
    EXPECT_EQ(bed->stepNumber, 5);
    EXPECT_EQ(bed->musicButton->getOpacity(), 150);
    EXPECT_TRUE(harness.trace().has("effect", "stop id="));
    EXPECT_FALSE(inputOn());
    for (size_t i = 1; i <= 4; ++i) {
      EXPECT_TRUE(bed->noteParticles[i]->isVisible() && bed->noteParticles[i]->isActive());
    }
    const std::vector<std::string> musicCalls = traced("music");
    if (c.musicOn) {
      ASSERT_EQ(musicCalls.size(), 2u);
      EXPECT_EQ(musicCalls[0].rfind("play \"Bed Time_Twinkle Twinkle.mp3\" loop=0", 0), 0u) << musicCalls[0];
      EXPECT_EQ(musicCalls[1], "volume 1.000");
    } else {
      EXPECT_TRUE(musicCalls.empty());
    }

    at(0.55);
    EXPECT_TRUE(inputOn());
    expectAt(bed->musicButton, {72, english ? 128.0f : -42.0f});
    expectAt(bed->lyricPanel, {384, english ? -27.0f : -230.0f});
    // He yawns three times in English, four otherwise, then sleeps.
    at(20.4);
    EXPECT_EQ(count("skeleton", "track=1 \"Yawn\""), english ? 3u : 4u);
    EXPECT_EQ(count("skeleton", "track=1 \"Sleep2\" loop=1"), 1u);
    EXPECT_FALSE(bed->sleepParticles->isVisible());
    EXPECT_TRUE(bed->lyricLines[1]->isVisible());
    EXPECT_FALSE(bed->lyricLines[2]->isVisible());

    // The lyrics (English only).
    at(20.55);
    EXPECT_NEAR(bed->lyricBars[1]->getPercentage(), english ? 1 : 0, 1.0);
    at(21.05);
    EXPECT_TRUE(bed->sleepParticles->isVisible());
    at(22.75);
    EXPECT_NEAR(bed->lyricBars[1]->getPercentage(), english ? 50 : 0, 1.0);
    at(25.55);
    EXPECT_EQ(bed->lyricLines[1]->isVisible(), !english);
    EXPECT_EQ(bed->lyricBars[1]->isVisible(), !english);
    EXPECT_EQ(bed->lyricLines[2]->isVisible(), english);
    EXPECT_EQ(bed->lyricBars[2]->isVisible(), english);
    at(30.05);
    EXPECT_TRUE(bed->hintLayer->isVisible());
    EXPECT_EQ(bed->hintLayer->handSprite->getPosition(), (Vec2{439, 602}));
    at(40.6);
    EXPECT_EQ(bed->lyricLines[1]->isVisible(), true);
    at(51);
    EXPECT_EQ(bed->lyricLines[2]->isVisible(), english);
    EXPECT_FLOAT_EQ(bed->lyricBars[2]->getPercentage(), english ? 100 : 0);
    EXPECT_EQ(bed->stepNumber, 5);
    EXPECT_EQ(bed->musicButton->getNumberOfRunningActions(), 1u);

    // The end: the hand at the music button, the level music again.
    harness.trace().clear();
    at(52.05);
    EXPECT_EQ(bed->stepNumber, 6);
    EXPECT_EQ(bed->lullabyPhase, 1);
    EXPECT_EQ(bed->musicButton->getOpacity(), 255);
    EXPECT_EQ(bed->musicButton->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(bed->hintLayer->isVisible());
    EXPECT_EQ(bed->hintLayer->handSprite->getPosition(), (Vec2{100, english ? 100.0f : -70.0f}));
    const std::vector<std::string> end = traced("music");
    ASSERT_EQ(end.size(), c.musicOn ? 3u : 2u);
    EXPECT_EQ(end[0], "stop");
    EXPECT_EQ(end[1].rfind("play \"LevelScreenMusic.mp3\" loop=1", 0), 0u) << end[1];
    if (c.musicOn) {
      EXPECT_EQ(end[2], "volume 0.100");
    }
    LanguageID = kEnglishLanguageID;
    music = 1;
  }
}

TEST_F(Bed_ViewTest, WakeTapLullabyOffAndTheFinalTapEndInTheCelebration) {
  ASSERT_NE(enter(), nullptr);
  const double start = playUntilLullaby() - entry;

  // The first 30 s a tap on the baby does nothing.
  until(start + 29.9);
  harness.trace().clear();
  tapAt(kBaby);
  EXPECT_EQ(count("effect", kTapSound), 0u);

  // At 31 s he wakes: sleepy sounds, no Z's for 17 s; the next tap in 20 s.
  until(start + 31);
  const double woken = harness.now() - entry;
  tapAt(kBaby);
  EXPECT_EQ(bed->stepNumber, 5);
  EXPECT_EQ(count("effect", kTapSound), 1u);
  EXPECT_FALSE(bed->sleepParticles->isVisible());
  EXPECT_FALSE(bed->hintLayer->isVisible());
  harness.step();
  EXPECT_EQ(count("skeleton", "track=1 \"Sleep3\""), 1u);
  until(woken + length("Sleep3") + 0.05);
  EXPECT_EQ(count("effect", "play \"Diaper_Yawn.mp3\""), 1u);
  until(woken + 10);
  tapAt(kBaby);
  EXPECT_EQ(count("effect", kTapSound), 1u);
  EXPECT_GE(count("effect", "play \"Diaper_Idle_Happy.mp3\""), 1u);
  until(woken + 16.9);
  EXPECT_FALSE(bed->sleepParticles->isVisible());
  until(woken + 17.1);
  EXPECT_TRUE(bed->sleepParticles->isVisible());

  // The lullaby off: notes stop, the panel drops, the baby in 5 s.
  until(start + 52.1);
  tapAt(Vec2{72, 128});
  EXPECT_EQ(bed->stepNumber, 7);
  EXPECT_EQ(bed->musicButton->getOpacity(), 150);
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_FALSE(bed->noteParticles[i]->isVisible() || bed->noteParticles[i]->isActive());
  }
  EXPECT_FALSE(bed->hintLayer->isVisible());
  wait(0.55);
  expectAt(bed->lyricPanel, {384, -230});
  expectAt(bed->lyricBars[2], {394, -230});
  expectAt(bed->musicButton, {72, -42});
  harness.trace().clear();
  tapAt(kBaby);
  EXPECT_EQ(bed->stepNumber, 7);
  wait(4.5);
  EXPECT_TRUE(bed->hintLayer->isVisible());

  // The final tap: "Sleep3", then his idle; the celebration 7.5 s later.
  const double last = harness.now();
  tapAt(kBaby);
  EXPECT_EQ(bed->stepNumber, 8);
  EXPECT_EQ(bed->lullabyPhase, 2);
  EXPECT_FALSE(bed->sleepParticles->isVisible());
  EXPECT_FALSE(bed->hintLayer->isVisible());
  harness.step();
  EXPECT_EQ(traced("skeleton").back(), "set \"Diaper_Baby.json\" track=1 \"Sleep3\" loop=0");
  wait(length("Sleep3") + 0.05);
  EXPECT_TRUE(harness.trace().has("skeleton", "track=0"));
  EXPECT_EQ(bed->baby->skeleton->getOpacity(), BabyAnimation::kBusyOpacity);
  until(last - entry + 7.05);
  EXPECT_EQ(bed->baby->skeleton->getOpacity(), 255);
  EXPECT_EQ(isbed_main_done, 1);
  EXPECT_EQ(count("effect", "play \"level finish particle.mp3\""), 0u);
  until(last - entry + 7.55);
  EXPECT_EQ(count("effect", "play \"level finish particle.mp3\""), 1u);

  // Nothing more to do: the music button and the baby rectangle are done.
  harness.trace().clear();
  tapAt(Vec2{72, -42});
  tapAt(kBaby);
  EXPECT_EQ(count("effect", kTapSound), 0u);
  EXPECT_EQ(bed->stepNumber, 8);
}

TEST_F(Bed_ViewTest, TheParticlePointerGoesWithItsScene) {
  ASSERT_NE(enter(), nullptr);
  // A new bedtime scene built while this one still runs takes the pointer;
  // this one's going leaves the new one's.
  engine::Scene* next = Bed_View::createScene();
  ParticleSetup* nextParticles = bed_parti;
  ASSERT_NE(nextParticles, nullptr);
  EXPECT_NE(nextParticles->getParent(), bed);
  engine::Director::getInstance()->replaceScene(next);
  harness.step();
  EXPECT_EQ(bed_parti, nextParticles);

  engine::Director::getInstance()->replaceScene(Level_New::createScene());
  harness.step();
  EXPECT_EQ(bed_parti, nullptr);
}

TEST_F(Bed_ViewTest, AMusicTapRightAfterTheLampCancelsTheWaitingPrompt) {
  ASSERT_NE(enter(), nullptr);
  playUntilLamp();
  tapAt(kCord);
  wait(0.2);
  tapMusic();
  ASSERT_EQ(bed->stepNumber, 5);
  wait(2);
  EXPECT_EQ(count("effect", kRhymePrompt), 0u);
}

// A dice tap goes on to the step objects under it and switches input off,
// so that touch's end is lost; the next touch starts without its drag.
TEST_F(Bed_ViewTest, ADiceTapOverTheBlanketLeavesNoDragBehind) {
  ASSERT_NE(enter(), nullptr);
  pastOpening();
  const Vec2 over = bed->blanket->getPosition() + Vec2{-100, 0};
  bed->diceToy->setPosition(over);
  harness.trace().clear();
  down(over);
  EXPECT_EQ(count("effect", kTapSound), 2u) << "the dice and the blanket";
  EXPECT_EQ(bed->dragItem, 1);
  EXPECT_FALSE(inputOn());
  expectAt(bed->diceToy, {69, 851});
  move(over + Vec2{0, 10});
  up(over + Vec2{0, 10});
  EXPECT_EQ(bed->dragItem, 1) << "the end was lost";

  wait(0.85);
  ASSERT_TRUE(inputOn());
  down(kEmptySpot);
  EXPECT_EQ(bed->dragItem, 0);
  move(kEmptySpot + Vec2{0, 10});
  EXPECT_EQ(bed->stepNumber, 1) << "a move far from the blanket pulled it";
  up(kEmptySpot + Vec2{0, 10});
}

// An empty package: every picture and particle list missing (each logged)
// and every animation reading 0, so the opening collapses; the steps run.
TEST_F(Bed_ViewTest, WithoutItsFilesTheSceneStillRunsItsSteps) {
  {
    gametest::TempAssetDir empty;
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(harness.log().count("Bad_time_View_BG-Ipad.png"), 1u);
    EXPECT_GE(harness.log().count("Ryms_1.plist"), 1u);
    EXPECT_EQ(bed->background->getContentSize().width, 0);
    harness.step(2);
    EXPECT_TRUE(inputOn()) << "the opening took no time";

    bed->pullBlanket();
    bed->putPacifierInMouth();
    bed->switchLampOff();
    bed->startLullaby();
    until(elapsed() + Bed_View::kLullabySeconds + 0.1);
    EXPECT_EQ(bed->stepNumber, 6);
    bed->switchLullabyOff();
    bed->finalTap();
    wait(7.1);
    EXPECT_EQ(isbed_main_done, 1);
    engine::Director::getInstance()->reset();
  }
  engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
}

}  // namespace
