/*
 * Steers the baby's idle chain by queueing the random values it draws, then checks the animation,
 * sound, tiredness, legs and listening that result. One link of the chain draws to choose a branch
 * and draws again to choose an animation, and the end of that animation starts the next link. The
 * values for a later link must therefore be queued before time is advanced past the end of the
 * current one. Other tests cover a link that runs inside a swipe reaction, and the return to the
 * setup pose.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/skeleton/Slot.h"
#include "game/baby/BabyFixture.h"

namespace {

using babytest::Form;

class BabyIdleTest : public babytest::BabyFixture {
 protected:
  float alpha(BabyAnimation* baby, const char* slot) { return baby->skeleton->findSlot(slot)->getColor().a; }
};

TEST_F(BabyIdleTest, ScriptedDrawsChooseEachBranchOfTheIdleChain) {
  struct Case {
    const char* what;
    Form form;
    int level;
    int awake;
    std::vector<uint32_t> draws;
    const char* animation;
    const char* sound;
    int awakeAfter;
    bool stopsListening;
    bool showsLegs;
    bool listensAgain;  // by the time the animation and a second more are over
  };
  // An odd first draw gives a plain idle, and so does an even one at activity select. Otherwise
  // awakeSeconds decides: 181 is already sleepy, 180 still rested. A rested baby draws once more,
  // where 6 leads to an occasional tired animation and 7 does not, and the last draw picks the
  // animation. Both tired branches set awakeSeconds to 25, but just the sleepy one stops the host
  // listening at once.
  const Case cases[] = {
      {"activity select: even draw, still a plain idle",
       Form::ActivitySelect,
       0,
       400,
       {0, 12},
       "Left",
       "Dressup_Left.mp3",
       400,
       false,
       true,
       false},
      {"odd draw: plain idle",
       Form::Default,
       1,
       400,
       {1, 7},
       "Down",
       "Dressup_Down.mp3",
       400,
       false,
       true,
       false},
      {"tired, even draw: sleepy",
       Form::Default,
       1,
       181,
       {2, 1},
       "Tired",
       "Dressup_Tired.mp3",
       25,
       true,
       false,
       true},
      {"tired, sleepy \"Yawn\" in the toy room",
       Form::ToyRoom,
       9,
       300,
       {4, 3},
       "Yawn",
       "Toy_Yawn.mp3",
       25,
       true,
       false,
       true},
      {"rested, occasional tired",
       Form::Default,
       1,
       180,
       {2, 6, 4},
       "Touch4",
       "Dressup_Touch4.mp3",
       25,
       false,
       true,
       true},
      {"rested, no occasional tired",
       Form::BathPlay,
       50,
       10,
       {2, 7, 20},
       "Right",
       "Bath_Right.mp3",
       10,
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BabyAnimation* baby = build(c.form);
    WhichLevelToPlay = c.level;
    baby->awakeSeconds = c.awake;
    // Both legs start hidden, so an alpha of 1 afterwards shows that the branch itself brought
    // them back.
    HideSlot(baby->skeleton, "R_Leg");
    HideSlot(baby->skeleton, "L_Leg");
    for (uint32_t draw : c.draws) engine::queueRandomValue(draw);
    baby->IdleAnimation();
    // The branch must use up its whole script; a value left over would mean that it took another
    // path.
    EXPECT_EQ(engine::queuedRandomValues(), 0u);
    EXPECT_EQ(firstAnimation(), c.animation);
    EXPECT_EQ(baby->awakeSeconds, c.awakeAfter);
    EXPECT_EQ(has(hostMethods(), "stopListnening"), c.stopsListening);
    EXPECT_EQ(alpha(baby, "R_Leg"), c.showsLegs ? 1 : 0);
    EXPECT_EQ(alpha(baby, "L_Leg"), c.showsLegs ? 1 : 0);
    harness.step();
    EXPECT_EQ(effects(), std::vector<std::string>{c.sound});
    engine::queueRandomValues({1, 0});  // the next link: a plain "Idle"
    // Listening resumes a second after a tired animation ends, so the wait is the animation's
    // length plus that second, with 0.05 to spare.
    harness.advance(GetAnimationDuration(baby->skeleton, c.animation) + 1.0 + 0.05);
    EXPECT_EQ(has(hostMethods(), "startListening"), c.listensAgain);
    // Keeps unused values from steering the next case.
    engine::clearQueuedRandomValues();
  }
}

TEST_F(BabyIdleTest, EachLinkStartsTheNextWhenItsAnimationEnds) {
  BabyAnimation* baby = build(Form::Default);
  engine::queueRandomValues({1, 13, 1, 7});  // "Idle_EB", then "Down"
  baby->IdleAnimation();
  EXPECT_EQ(firstAnimation(), "Idle_EB");
  const float first = GetAnimationDuration(baby->skeleton, "Idle_EB");
  // Stops 0.05 seconds short of the end, where the second pair of values must still be queued. The
  // next 0.1 seconds cross the end, and the new link takes both.
  harness.advance(first - 0.05);
  EXPECT_EQ(engine::queuedRandomValues(), 2u);
  harness.advance(0.1);
  EXPECT_EQ(engine::queuedRandomValues(), 0u);
  EXPECT_EQ(baby->skeleton->getCurrent(0)->getAnimation().getName(), "Down");
  EXPECT_EQ(effects(), (std::vector<std::string>{"Dressup_Idle_EB.mp3", "Dressup_Down.mp3"}));
}

// The occasional tired branch stops every action of the skeleton. Run as
// the idle step of a swipe's sequence it cuts the rest of that sequence,
// which would have put the listener back on and asked the host to listen.
TEST_F(BabyIdleTest, AnOccasionalTiredAnimationInsideAReactionLeavesTheBabyListeningAndTouchable) {
  BabyAnimation* baby = build(Form::Default);
  // A drag of 100 to the left counts as a swipe and starts "Turn", during which the touch listener
  // is off.
  harness.touchDown({450, 500});
  harness.touchMove({350, 500});
  harness.touchUp({350, 500});
  EXPECT_EQ(firstAnimation(), "Turn");
  EXPECT_FALSE(baby->touchListener->isEnabled());

  // Queued now because the idle step draws only when the turn is over: 2 is even, 0 takes the
  // occasional tired branch and 1 picks "Sad".
  engine::queueRandomValues({2, 0, 1});  // the turn's idle step: occasional tired, "Sad"
  const float turn = GetAnimationDuration(baby->skeleton, "Turn");
  const float sad = GetAnimationDuration(baby->skeleton, "Sad");
  harness.advance(turn + 0.05);
  EXPECT_EQ(engine::queuedRandomValues(), 0u);
  EXPECT_EQ(baby->skeleton->getCurrent(0)->getAnimation().getName(), "Sad");
  // Discards the host calls made so far, so that the startListening checked below must come after
  // "Sad" has begun.
  hostMethods();

  engine::queueRandomValues({1, 0});  // then a plain "Idle"
  harness.advance(sad + 1.0 + 0.05);
  EXPECT_TRUE(has(hostMethods(), "startListening"));
  EXPECT_TRUE(baby->touchListener->isEnabled());

  // Single taps work again (the first one after a swipe only clears its mark).
  forget();
  harness.tap(centre(baby->headZone));
  EXPECT_TRUE(tracks().empty());
  harness.tap(centre(baby->headZone));
  EXPECT_EQ(firstAnimation(), "Touch1");
}

TEST_F(BabyIdleTest, HideSlotInnerRestoresTheSetupPoseAndHidesTheScenesSlotsAgain) {
  struct Case {
    Form form;
    const char* hidden;
    const char* shown;
  };
  // The hidden slot is one the scene keeps out of sight, and the shown one is visible in the setup
  // pose. The toy room case names no hidden slot.
  const Case cases[] = {
      {Form::Default, "Body_Cloth1", "L_Leg"},
      {Form::Diaper, "Potty On Diaper", "fold top Left_Diaper"},
      {Form::Bedtime, "fold top Left_Diaper", "L_Leg"},
      {Form::ToyRoom, nullptr, "L_Leg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(babytest::formName(c.form));
    BabyAnimation* baby = build(c.form);
    // Puts each slot into the opposite of its expected state, and the shadow on, so that
    // HideSlotInner has to change them. The shadow may stay visible in the default form only.
    HideSlot(baby->skeleton, c.shown);
    if (c.hidden) ShowSlot(baby->skeleton, c.hidden);
    if (baby->shadowSprite) baby->shadowSprite->setVisible(true);
    baby->HideSlotInner();
    EXPECT_EQ(alpha(baby, c.shown), 1);
    if (c.hidden) {
      EXPECT_EQ(alpha(baby, c.hidden), 0);
    }
    if (baby->shadowSprite) {
      EXPECT_EQ(baby->shadowSprite->isVisible(), c.form == Form::Default);
    }
    // Not each form need have this second skeleton, so it is checked only where one is found. The
    // slot is still hidden there, which shows that the reset reached the baby's own skeleton
    // alone.
    if (auto* copy = baby->skeleton->getChildByTag<SkeletonAnimation>(5678)) {
      EXPECT_EQ(copy->findSlot(c.shown)->getColor().a, 0);  // the copy keeps its slots
    }
  }
}

}  // namespace
