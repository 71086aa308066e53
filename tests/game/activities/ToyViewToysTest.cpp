/*
 * Drives the toy room without a screen, through button presses, touches at points and steps of the
 * harness clock, and checks the results in three places: the state of the room's nodes, the
 * recorded trace of effects and host calls, and the clip now playing on a skeleton. Every test
 * asserts ready() before it uses `room`. Random choices are steered by values queued before the
 * call that draws them, so a press and its queue belong together. Tests clear the trace just
 * before an action whose sounds they count, and step a frame before reading a clip, because a clip
 * becomes current only on a later update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/ToyView.h"
#include "game/activities/ToyViewFixture.h"

namespace {

using engine::Vec2;
using gametest::ToyViewFixture;

// openFlags() and grabKey() dereference the fixture's `room` unchecked, so the tests call them
// only after ready() has been asserted.
class ToyViewToysTest : public ToyViewFixture {
 protected:
  /// The six open flags, ball to piano.
  std::vector<bool> openFlags() const {
    // The order must match the `cases` table of the button test, which compares this list by
    // index: with i = 2 it expects only the third flag, the train's, to be set.
    return {room->ballOpen,    room->drumOpen, room->trainOpen,
            room->stackerOpen, room->keyOpen,  room->pianoOpen};
  }
  /// The centre of `node`'s box in the layer.
  static Vec2 centre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return Vec2{box.getMidX(), box.getMidY()};
  }
  /// The key toy held by a grab after its drop-in.
  void grabKey() {
    press(ToyView::kKeyButtonTag, {1});
    // The key refuses a grab during its 0.3 s drop-in, so 0.35 s must pass before the touch; with
    // a shorter wait the key would stay free.
    harness.advance(0.35);
    downAt(centre(room->keySkeleton));
  }
};

// A point of the room where no toy, decor or baby lies.
constexpr Vec2 kNowhere{700, 330};

// The buttons are pressed one after another without a reset, so from the second round on each
// press also has to close the toy that the round before opened.
TEST_F(ToyViewToysTest, AButtonClosesAllStopsAllPlaysItsReactionOpensItsToyAndTaps) {
  struct Case {
    int tag;
    const char* firstClip;
    engine::Node* (*shown)(ToyView*);
  };
  // The rows stand in the order of openFlags(), since the row index doubles as the index of the
  // flag expected to be set.
  const Case cases[] = {
      {ToyView::kBallButtonTag, "Down", [](ToyView* r) -> engine::Node* { return r->ballSprite; }},
      {ToyView::kDrumButtonTag, "Toys_Clap1", [](ToyView* r) -> engine::Node* { return r->drumLayer; }},
      {ToyView::kTrainButtonTag, "Train1", [](ToyView* r) -> engine::Node* { return r->trainLayer; }},
      {ToyView::kStackerButtonTag, "Toys_Clap1", [](ToyView* r) -> engine::Node* { return r->stackerLayer; }},
      {ToyView::kKeyButtonTag, "Toys_Clap1", [](ToyView* r) -> engine::Node* { return r->keySkeleton; }},
      {ToyView::kPianoButtonTag, "Down", [](ToyView* r) -> engine::Node* { return r->pianoLayer; }},
  };
  ASSERT_NE(ready(), nullptr);
  // -1 marks the first round, when no earlier toy exists whose hiding could be checked.
  int previous = -1;
  for (int i = 0; i < 6; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.tag);
    // Cleared so that the indices into `effects` below count from this press and not from the
    // round before.
    harness.trace().clear();
    press(c.tag);
    std::vector<bool> expected(6, false);
    expected[static_cast<size_t>(i)] = true;
    EXPECT_EQ(openFlags(), expected);
    EXPECT_TRUE(c.shown(room)->isVisible());
    if (previous >= 0) {
      EXPECT_FALSE(cases[previous].shown(room)->isVisible()) << "the last toy is still out";
    }
    EXPECT_FALSE(disableTapAnimation);
    // The closes stop the key toy's and the train's sounds, then every
    // effect stops; the tap sound comes last.
    const std::vector<std::string> effects = traced("effect");
    // Four is the least the press can leave: two stops, the stopAll and the tap sound. As an
    // ASSERT it also keeps effects[2] and back() inside the vector.
    ASSERT_GE(effects.size(), 4u);
    EXPECT_EQ(effects[0], "stop id=" + std::to_string(room->keySoundId));
    EXPECT_EQ(effects[2], "stopAll");
    // rfind with position 0 can match only at the start, so this is a prefix test; the id and the
    // play parameters that follow the name are not compared.
    EXPECT_EQ(effects.back().rfind("play \"Other button.mp3\"", 0), 0u) << effects.back();
    EXPECT_EQ(hostCount("stopListnening"), 1u);
    harness.step();
    EXPECT_EQ(playing(room->baby->skeleton), c.firstClip);

    // Its own button while it is out does nothing at all.
    harness.step(20);
    harness.trace().clear();
    press(c.tag);
    EXPECT_EQ(openFlags(), expected);
    EXPECT_FALSE(harness.trace().has("effect"));
    EXPECT_FALSE(harness.trace().has("skeleton", "Toy_Baby.json"));
    previous = i;
  }
}

TEST_F(ToyViewToysTest, AReactionPlaysItsClipsWithItsSoundThenIdlesAndListens) {
  ASSERT_NE(ready(), nullptr);
  SkeletonAnimation* baby = room->baby->skeleton;
  press(ToyView::kTrainButtonTag);
  // The sequence's steps count from the frame of the press; each clip is
  // queued then and becomes current a frame or two later on the track.
  const double pressed = harness.now();
  const char* clips[] = {"Train1", "Train2", "Toys_Clap1", "Toys_Clap2", "Toys_Clap3"};
  // `at` is the expected start of the current clip, summed from the durations in the skeleton
  // itself, so the test follows the data when a clip's length changes.
  double at = pressed;
  double clapAt = 0;
  for (const char* clip : clips) {
    SCOPED_TRACE(clip);
    const float length = GetAnimationDuration(baby, clip);
    // Halfway through a clip the lag of a frame or two cannot matter; a look right at `at` could
    // still find the clip before it.
    runUntil(at + length / 2);
    EXPECT_EQ(playing(baby), clip);
    if (std::string(clip) == "Toys_Clap2") clapAt = at;
    at += length;
  }
  const std::vector<double> clap = timesOf("effect", "play \"Toy_Toys_Clap2.mp3\"");
  ASSERT_EQ(clap.size(), 1u);
  // One frame of tolerance at 60 frames a second, as a sound can only start on a frame.
  EXPECT_NEAR(clap[0], clapAt, 1 / 60.0);
  // The clock stands halfway through Toys_Clap3 here, so listening must not have begun; the check
  // below finds it begun once the summed lengths have passed.
  EXPECT_EQ(hostCount("startListening"), 0u);
  runUntil(at + 0.05);
  EXPECT_EQ(hostCount("startListening"), 1u);
}

TEST_F(ToyViewToysTest, EachDrumStrokeSoundsAndFlashesAndTakesNothingElse) {
  ASSERT_NE(ready(), nullptr);
  press(ToyView::kDrumButtonTag, {0});
  EXPECT_EQ(plays("he loves to play the drums.mp3"), 1u);
  // The drum's button does nothing while the drum is out, so the key toy is opened in between;
  // only then can the drum open again and draw its other voice line.
  press(ToyView::kKeyButtonTag, {1});
  press(ToyView::kDrumButtonTag, {1});
  EXPECT_EQ(plays("lets play drum.mp3"), 1u);
  harness.step(30);

  struct Stroke {
    engine::Sprite* flash;
    const char* sound;
  };
  for (const Stroke& s :
       {Stroke{room->smallDrumFlash, "Toy_Drum 1.mp3"}, Stroke{room->bigDrumFlash, "Toy_Drum 2.mp3"}}) {
    SCOPED_TRACE(s.sound);
    harness.trace().clear();
    downAt(s.flash->getPosition());
    EXPECT_TRUE(disableTapAnimation);
    EXPECT_EQ(plays(s.sound), 1u);
    // The id of the first stroke is kept because the second stroke plays the same file;
    // stopped(first) below shows that both may sound together.
    const unsigned first = lastPlayed(s.sound);
    EXPECT_TRUE(s.flash->isVisible());
    EXPECT_EQ(s.flash->getOpacity(), 255);
    // The stroke took the touch: lifting it on the key button opens nothing.
    upAt(room->keyButton->getPosition());
    EXPECT_FALSE(room->keyOpen);
    EXPECT_TRUE(room->drumOpen);
    harness.advance(0.1);
    EXPECT_LT(s.flash->getOpacity(), 255);
    EXPECT_GT(s.flash->getOpacity(), 0);
    // A second stroke 0.1 s later sounds again and restarts the flash.
    tapAt(s.flash->getPosition());
    EXPECT_EQ(plays(s.sound), 2u);
    EXPECT_EQ(s.flash->getOpacity(), 255);
    EXPECT_FALSE(stopped(first)) << "a stroke cut the one before";
    harness.advance(0.35);
    // Measured from the second stroke: 0.35 s after it the flash has faded out, though at 0.1 s
    // after the first it was still partly visible.
    EXPECT_EQ(s.flash->getOpacity(), 0);
  }
}

TEST_F(ToyViewToysTest, TheKeyToyDropsInIsGrabbedDraggedWithItsShadowAndSwingsBack) {
  ASSERT_NE(ready(), nullptr);
  // One opening in three has a voice line.
  press(ToyView::kKeyButtonTag, {3, 1});
  EXPECT_EQ(plays("TV_I LOVE THIS.mp3"), 1u);
  // The drop starts 1500 above the rest height, at y 1714, and ends at 214.
  EXPECT_EQ(room->keySkeleton->getPositionY(), 214 + 1500);
  SkeletonAnimation* key = room->keySkeleton;
  auto* shadow = key->getChildByTag<SkeletonAnimation>(SkeletonAnimation::kDropShadowTag);
  ASSERT_NE(shadow, nullptr);

  // No grab during the 0.3 s drop-in.
  harness.advance(0.15);
  tapAt(Vec2{387, 400});
  EXPECT_EQ(key->getOpacity(), 255);
  EXPECT_EQ(plays("Key Move.mp3"), 0u);
  // 0.15 s and 0.2 s make 0.35 s since the press, just past the drop-in.
  harness.advance(0.2);
  EXPECT_EQ(key->getPosition(), (Vec2{387, 214}));

  harness.trace().clear();
  downAt(Vec2{387, 400});
  EXPECT_TRUE(disableTapAnimation);
  // Opacity tells a held key from a free one throughout these tests: kMarkOpacity while held, 255
  // when free.
  EXPECT_EQ(key->getOpacity(), ToyView::kMarkOpacity);
  EXPECT_FALSE(room->homeItem->isVisible());
  EXPECT_TRUE(harness.trace().has(
      "effect", "play \"Key Move.mp3\" id=" + std::to_string(room->keySoundId) + " loop=1"));
  harness.step();
  EXPECT_EQ(playing(key), "Key1");
  EXPECT_EQ(playing(shadow), "Key1") << "the shadow copy does not follow";

  moveTo(Vec2{500, 600});
  // The held key hangs 285 below the finger: a move to y 600 puts it at 315.
  EXPECT_EQ(key->getPosition(), (Vec2{500, 600 - 285}));

  // Lifting it (nowhere in particular) sends it back; no clap this time.
  engine::queueRandomValues({1});
  upAt(Vec2{500, 600});
  EXPECT_TRUE(stopped(room->keySoundId));
  EXPECT_EQ(key->getOpacity(), 255);
  EXPECT_TRUE(room->homeItem->isVisible());
  harness.step();
  EXPECT_EQ(playing(key), "Key");
  EXPECT_EQ(playing(shadow), "Key");
  EXPECT_FALSE(harness.trace().has("skeleton", "\"Toy_Baby.json\" track=0 \"Toys_Clap1\""));
  // No grab while it swings back either.
  harness.advance(0.1);
  // The point is taken from the key's position at this moment, since it is still moving and a
  // fixed point could miss it for the wrong reason.
  tapAt(key->getPosition() + Vec2{0, 150});
  EXPECT_EQ(key->getOpacity(), 255);
  harness.advance(0.3);
  EXPECT_EQ(key->getPosition(), (Vec2{387, 214}));

  // One release in five makes the baby clap.
  harness.trace().clear();
  downAt(Vec2{387, 400});
  // Queued after the grab and right before the release that draws it: 5 gives the clap, while the
  // 1 queued for the earlier release gave none.
  engine::queueRandomValues({5});
  upAt(Vec2{387, 400});
  harness.step();
  EXPECT_EQ(playing(room->baby->skeleton), "Toys_Clap1");
}

TEST_F(ToyViewToysTest, AKeyHeldWhenTheFingerLiftsOnItsOwnButtonStaysHeld) {
  ASSERT_NE(ready(), nullptr);
  grabKey();
  upAt(room->keyButton->getPosition());
  EXPECT_EQ(room->keySkeleton->getOpacity(), ToyView::kMarkOpacity);
  // The next touch carries it and its end releases it.
  downAt(kNowhere);
  moveTo(Vec2{300, 500});
  // The touch began at kNowhere, away from the key, yet the key still follows it, because being
  // held outlasts the finger that grabbed it. Its y is 500 - 285 = 215.
  EXPECT_EQ(room->keySkeleton->getPosition(), (Vec2{300, 500 - 285}));
  upAt(Vec2{300, 500});
  EXPECT_EQ(room->keySkeleton->getOpacity(), 255);
}

// Lifted on another toy's button, the held key used to keep its mark: after
// a reopen every move dragged it.
TEST_F(ToyViewToysTest, AKeyClosedWhileHeldIsReleasedSilentlyAtItsRestPoint) {
  ASSERT_NE(ready(), nullptr);
  grabKey();
  moveTo(Vec2{250, 650});
  const unsigned sound = room->keySoundId;
  harness.trace().clear();
  upAt(room->drumButton->getPosition());
  EXPECT_TRUE(room->drumOpen);
  EXPECT_FALSE(room->keyOpen);
  SkeletonAnimation* key = room->keySkeleton;
  EXPECT_EQ(key->getOpacity(), 255);
  EXPECT_EQ(key->getPosition(), (Vec2{387, 214}));
  EXPECT_FALSE(key->isVisible());
  // With no action left running the key is put at its rest point at once, without the swing back
  // of an ordinary release.
  EXPECT_EQ(key->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(stopped(sound));
  harness.step();
  EXPECT_EQ(playing(key), "Key");

  press(ToyView::kKeyButtonTag, {1});
  harness.advance(0.35);
  downAt(kNowhere);
  moveTo(Vec2{600, 700});
  upAt(Vec2{600, 700});
  EXPECT_EQ(key->getPosition(), (Vec2{387, 214})) << "a move dragged the key nobody holds";
}

TEST_F(ToyViewToysTest, TheTrainCrossesTheRoomTurnsComesBackAndCanRunAgain) {
  ASSERT_NE(ready(), nullptr);
  press(ToyView::kTrainButtonTag);
  EXPECT_TRUE(room->trainOpen);
  EXPECT_EQ(plays("TV_HE LOVES THAT TRAIN .mp3"), 1u);
  EXPECT_TRUE(harness.trace().has(
      "effect", "play \"Train sound.mp3\" id=" + std::to_string(room->trainSoundId) + " loop=1"));
  EXPECT_TRUE(room->trainLayer->isVisible());
  EXPECT_EQ(room->trainLayer->getPositionX(), -920);
  const double opened = harness.now();

  runUntil(opened + 0.35);
  EXPECT_FLOAT_EQ(room->trackSprite->getScaleX(), 1);
  EXPECT_FLOAT_EQ(room->trainLayer->getScaleX(), -1);
  runUntil(opened + 2.5);
  // The run covers 1770 points in 5 s, or 354 a second. At 2.5 s that gives about -920 + 884.6 =
  // -35.4; the tolerance of 8 is a little more than one frame's travel of 5.9.
  EXPECT_NEAR(room->trainLayer->getPositionX(), -920 + (850 + 920) * (2.5 - 0.0011) / 5, 8);
  // Its button is ignored during the run.
  harness.trace().clear();
  press(ToyView::kTrainButtonTag);
  EXPECT_FALSE(harness.trace().has("effect"));
  runUntil(opened + 5.05);
  // The outward leg ends at 5 s, so the sign of the scale has flipped from -1 to 1 for the way
  // back.
  EXPECT_FLOAT_EQ(room->trainLayer->getScaleX(), 1);
  EXPECT_TRUE(room->trainOpen);

  runUntil(opened + 10.05);
  EXPECT_FALSE(room->trainOpen);
  EXPECT_TRUE(stopped(room->trainSoundId));
  EXPECT_EQ(room->trainLayer->getPositionX(), -920);
  runUntil(opened + 10.4);
  EXPECT_FLOAT_EQ(room->trackSprite->getScaleX(), 0);
  // A run that ends by itself leaves the layer visible at its start point; being closed by another
  // toy hides it, as checked further down.
  EXPECT_TRUE(room->trainLayer->isVisible());

  press(ToyView::kTrainButtonTag);
  EXPECT_TRUE(room->trainOpen);
  harness.advance(1.0);
  // Another toy closes it at once.
  const unsigned sound = room->trainSoundId;
  press(ToyView::kDrumButtonTag);
  EXPECT_FALSE(room->trainOpen);
  EXPECT_FALSE(room->trainLayer->isVisible());
  EXPECT_EQ(room->trainLayer->getPositionX(), -920);
  EXPECT_EQ(room->trainLayer->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(room->trackSprite->getScaleX(), 0);
  EXPECT_TRUE(stopped(sound));
}

TEST_F(ToyViewToysTest, ADecorTapReachesTheFirstFreeTargetOnce) {
  ASSERT_NE(ready(), nullptr);
  struct Case {
    const char* what;
    Vec2 point;
    const char* sound;
    float busy;  // seconds until the same target answers again
  };
  const Case cases[] = {
      {"crown", {635, 880}, "Crown Tap.mp3", 0.8f},
      {"wind chimes", {121, 845}, "wind chimes tap.mp3", 1.0f},
      {"caterpillar", {584, 509}, "Teddy 2 Tap.mp3", 0.9f},
      {"dog", {695, 518}, "Taddy 1 Tap.mp3", 1.1f},
      {"heart", {600, 790}, "Green Heart Tap.mp3", 0.8f},
  };
  // Each decor tap first stops the effect of the tap before, so the expected stop carries the
  // previous id; 0 stands for no earlier one.
  unsigned last = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness.trace().clear();
    engine::queueRandomValues({0});  // no laugh
    tapAt(c.point);
    // Comparing the whole list also proves that a second target under the same point did not
    // answer and that no laugh was played.
    EXPECT_EQ(traced("effect"), (std::vector<std::string>{"stop id=" + std::to_string(last),
                                                          "play \"" + std::string(c.sound) +
                                                              "\" id=" + std::to_string(room->decorEffectId) +
                                                              " loop=0 pitch=1.000 pan=0.000 gain=1.000"}));
    last = room->decorEffectId;
    EXPECT_FALSE(disableTapAnimation);
    harness.advance(c.busy - 0.1);
    harness.trace().clear();
    tapAt(c.point);
    EXPECT_FALSE(harness.trace().has("effect")) << "tapped again while busy";
    // Together with the wait above this lands 0.05 s past the busy time: the crown is refused at
    // 0.7 s and answers at 0.85 s.
    harness.advance(0.15);
    engine::queueRandomValues({0});
    tapAt(c.point);
    EXPECT_EQ(plays(c.sound), 1u) << "not free again";
    last = room->decorEffectId;
    harness.advance(c.busy + 0.1);
  }
  EXPECT_EQ(room->sparkleSprites[2]->getOpacity(), 0);

  // The skeletons queue "Tap" then "Idle"; the crown jumps in place.
  harness.step();
  EXPECT_EQ(playing(room->hangingSkeleton), "Idle");
  tapAt(Vec2{121, 845});
  harness.step();
  EXPECT_EQ(playing(room->hangingSkeleton), "Tap");
  tapAt(Vec2{635, 880});
  harness.advance(0.25);
  // At 0.25 s the crown must be above y 910; by 0.85 s it is back exactly at its own place.
  EXPECT_GT(room->crownSprite->getPositionY(), 880 + 30);
  harness.advance(0.6);
  EXPECT_EQ(room->crownSprite->getPosition(), (Vec2{635, 880}));
  tapAt(Vec2{600, 790});
  harness.advance(0.4);
  for (engine::Sprite* sparkle : room->sparkleSprites) EXPECT_EQ(sparkle->getOpacity(), 255);
}

TEST_F(ToyViewToysTest, ADragOfMoreThanTenPointsTapsNoDecor) {
  ASSERT_NE(ready(), nullptr);
  // The limit itself still counts as a tap: from x 645 to 635 is 10 points and sounds, from 645.5
  // is 10.5 and does not.
  for (float from : {10.0f, 10.5f}) {
    SCOPED_TRACE(from);
    harness.trace().clear();
    engine::queueRandomValues({0});
    downAt(Vec2{635 + from, 880});
    moveTo(Vec2{635, 880});
    upAt(Vec2{635, 880});
    EXPECT_EQ(plays("Crown Tap.mp3"), from <= 10 ? 1u : 0u);
    harness.advance(1.0);
    // A drag that taps nothing can leave its queued 0 unused, and it would then feed some later
    // draw.
    engine::clearQueuedRandomValues();
  }
}

TEST_F(ToyViewToysTest, TheBabyLaughsHalfTheTimeAndOnlyFromItsIdleClips) {
  ASSERT_NE(ready(), nullptr);
  struct Case {
    const char* clip;
    uint32_t random;
    bool laughs;
  };
  // Odd values laugh and even ones do not. Idle with 2 tests the draw alone; the other refused
  // rows use 1, so there it is the clip that refuses.
  const Case cases[] = {
      {"Idle", 1, true},   {"Idle_EB", 3, true}, {"Left", 5, true}, {"Right", 7, true},
      {"Idle", 2, false},  {"Down", 1, false},   {"Sad", 1, false}, {"Toys_Clap2", 1, false},
      {"Laugh", 1, false}, {"Music1", 1, false},
  };
  SkeletonAnimation* baby = room->baby->skeleton;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " " + std::to_string(c.random));
    // Ends what an earlier laugh may still have pending, so that the clip set next is the one
    // LaughAnimation() finds.
    baby->stopAllActions();
    baby->setAnimation(0, c.clip, true);
    harness.trace().clear();
    engine::queueRandomValues({c.random});
    room->LaughAnimation();
    harness.step();
    EXPECT_EQ(playing(baby), c.laughs ? "Laugh" : c.clip);
    // For the row that starts in "Laugh" the clip looks the same either way, so only this count
    // shows that no new laugh began.
    EXPECT_EQ(plays("Toy_Laugh.mp3"), c.laughs ? 1u : 0u);
  }
  // A decor tap laughs first, then sounds.
  baby->stopAllActions();
  baby->setAnimation(0, "Idle", true);
  harness.trace().clear();
  engine::queueRandomValues({1});
  tapAt(Vec2{600, 790});
  harness.step();
  EXPECT_EQ(playing(baby), "Laugh");
  EXPECT_EQ(plays("Green Heart Tap.mp3"), 1u);
}

}  // namespace
