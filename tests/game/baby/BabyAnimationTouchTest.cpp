/*
 * Plays touches on a built baby and checks which animations, sounds and host calls follow. Single
 * taps, triple taps, swipes and strokes each have a table whose loop builds a form, sends the
 * touches through the harness and reads what the fixture recorded. Random choices are fixed by
 * queueing the draws before the touch that uses them. Flags such as disableTapAnimation live
 * outside the baby, so the loops put them back and drop unused draws before the next case. Waiting
 * times come from the lengths of the animations themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/skeleton/Slot.h"
#include "game/baby/BabyFixture.h"

namespace {

using babytest::Form;
using engine::Vec2;

// The values are indexes into the array in zone(), so the two orders have to stay the same.
enum ZoneIndex { kHead, kTummy, kLeftLeg, kRightLeg };

class BabyTouchTest : public babytest::BabyFixture {
 protected:
  static engine::Sprite* zone(BabyAnimation* baby, ZoneIndex index) {
    engine::Sprite* zones[] = {baby->headZone, baby->tummyZone, baby->leftLegZone, baby->rightLegZone};
    return zones[index];
  }
  /// The animations queued since the last clear of the tracks.
  std::vector<std::string> lastQueue() {
    // Recorded lines read "clear", "add Name" or "add Name loop", and the text after the first
    // space is kept. The lines clear, add Touch1, clear, add Touch3, add Sleepy give Touch3 and
    // Sleepy.
    std::vector<std::string> out;
    for (const std::string& line : tracks()) {
      if (line == "clear") {
        out.clear();
      } else {
        out.push_back(line.substr(line.find(' ') + 1));
      }
    }
    return out;
  }
  static float alpha(BabyAnimation* baby, const char* slot) {
    // The slot is used without a null check, so the name must exist in the skeleton of the form
    // under test.
    return baby->skeleton->findSlot(slot)->getColor().a;
  }
  static float length(BabyAnimation* baby, const std::string& name) {
    return GetAnimationDuration(baby->skeleton, name);
  }
  // The first two taps also count as single taps and start their own reactions, so they may use up
  // random draws before the triple tap is recognised.
  void tripleTap(const Vec2& point) {
    for (int i = 0; i < 3; ++i) harness.tap(point);
  }
  // The whole way is covered by one move, and the finger lifts where that move ended.
  void swipe(const Vec2& from, const Vec2& to) {
    harness.touchDown(from);
    harness.touchMove(to);
    harness.touchUp(to);
  }
};

TEST_F(BabyTouchTest, ASingleTapOnAZonePlaysItsReactionWithItsSounds) {
  struct Case {
    Form form;
    ZoneIndex zone;
    // Values for the random choices, in the order they are used. On the default tummy, 2 gives
    // Tickling_Tummy and 3 gives Laugh, while in BathPlay 2 already gives Laugh. An empty list
    // means that the zone has one fixed reaction.
    std::vector<uint32_t> draws;
    const char* animation;
    const char* voice;
    bool slap;
  };
  const Case cases[] = {
      {Form::Default, kHead, {}, "Touch1", "Dressup_Touch1.mp3", true},
      {Form::Default, kTummy, {2}, "Tickling_Tummy", "Dressup_Tickling_Tummy.mp3", true},
      {Form::Default, kTummy, {3}, "Laugh", "Dressup_Laugh.mp3", true},
      {Form::Default, kLeftLeg, {}, "Tickling_Leg_L", "Dressup_Tickling_Leg_L.mp3", true},
      {Form::Default, kRightLeg, {}, "Tickling_Leg_R", "Dressup_Tickling_Leg_R.mp3", true},
      {Form::DressUp, kHead, {}, "Touch1", "Dressup_Touch1.mp3", true},
      {Form::ToyRoom, kHead, {}, "Touch1", "Toy_Touch1.mp3", false},
      {Form::ToyRoom, kTummy, {2}, "Tickling_Tummy", "Toy_Tickling_Tummy.mp3", false},
      {Form::ToyRoom, kRightLeg, {}, "Tickling_Leg_R", "Toy_Tickling_Leg_R.mp3", false},
      {Form::BathPlay, kHead, {}, "Touch1", "Bath_Touch1.mp3", false},
      {Form::BathPlay, kTummy, {2}, "Laugh", "Bath_Laugh.mp3", true},
      {Form::BathPlay, kLeftLeg, {}, "Tickling_Leg_L", "Bath_Tickling_Leg_L.mp3", true},
      {Form::Diaper, kTummy, {3}, "Laugh", "Dressup_Laugh.mp3", true},
      {Form::Bedtime, kLeftLeg, {}, "Tickling_Leg_L", "Dressup_Tickling_Leg_L.mp3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(babytest::formName(c.form)) + " " + c.animation);
    BabyAnimation* baby = build(c.form);
    baby->skeleton->setOpacity(255);  // the diaper and bedtime scenes free it at their end
    for (uint32_t draw : c.draws) engine::queueRandomValue(draw);
    harness.tap(centre(zone(baby, c.zone)));
    // An empty queue shows that the reaction used each draw the table names, so its choice did not
    // come from elsewhere.
    EXPECT_EQ(engine::queuedRandomValues(), 0u);
    EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", std::string("add ") + c.animation}));
    EXPECT_EQ(played("Slap Tap.mp3"), c.slap);
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});
    // The slap is checked before this step and the voice after it: the slap belongs to the tap
    // itself, while the voice may take one more frame.
    harness.step();
    EXPECT_TRUE(played(c.voice));
    EXPECT_TRUE(baby->touchListener->isEnabled());
  }
}

// Taps the head, then the leg while the first reaction may still be running, and follows the
// second one back to rest. Idle returns when the animation ends, and listening within another half
// second.
TEST_F(BabyTouchTest, ASingleTapReturnsToIdleAndListeningAndAnotherTapRestartsIt) {
  BabyAnimation* baby = build(Form::Default);
  harness.tap(centre(baby->headZone));
  harness.step(10);
  // Drops what the first tap recorded, so that the checks below see the second tap alone.
  forget();
  harness.tap(centre(baby->leftLegZone));
  EXPECT_EQ(firstAnimation(), "Tickling_Leg_L");
  engine::queueRandomValues({1, 0});  // then a plain "Idle"
  harness.advance(length(baby, "Tickling_Leg_L") + 0.05);
  EXPECT_EQ(baby->skeleton->getCurrent(0)->getAnimation().getName(), "Idle");
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});
  harness.advance(0.5);
  // The stop seen above is no longer in the list although nothing was forgotten in between: each
  // read returns what came since the read before.
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"startListening"});
}

// The limit on movement is tried from both sides. A shift of {0, 9.9} still counts as a tap, while
// {6, 8} is sqrt(36 + 64) = 10 units long and does not.
TEST_F(BabyTouchTest, NoSingleTapWhileBusyMarkedOffOrAfterAMoveOfTenUnits) {
  struct Case {
    const char* what;
    Form form;
    std::function<void(BabyAnimation*)> setUp;
    Vec2 move;
    bool reacts;
    // Tells whether the mark outlives the touch. A touch on a visible baby uses up the mark set by
    // a scene, but on a hidden baby the mark stays.
    bool markAfter;
  };
  const Case cases[] = {
      {"at rest", Form::Default, [](BabyAnimation*) {}, {0, 9.9f}, true, false},
      {"moved 10", Form::Default, [](BabyAnimation*) {}, {6, 8}, false, false},
      {"busy at 254", Form::Diaper, [](BabyAnimation*) {}, {0, 0}, false, false},
      {"hidden",
       Form::Default,
       [](BabyAnimation* baby) {
         baby->skeleton->setVisible(false);
         disableTapAnimation = true;
       },
       {0, 0},
       false,
       true},
      {"marked by a scene",
       Form::Default,
       [](BabyAnimation*) { disableTapAnimation = true; },
       {0, 0},
       false,
       false},
      {"listener off",
       Form::Default,
       [](BabyAnimation* baby) { baby->Touch_Disable(); },
       {0, 0},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BabyAnimation* baby = build(c.form);
    c.setUp(baby);
    const Vec2 at = centre(baby->tummyZone);
    // Gives a tap that does react a known draw. The refused cases leave it unused, which is why
    // the queue is cleared at the end of the loop.
    engine::queueRandomValue(0);
    harness.touchDown(at);
    harness.touchUp(at + c.move);
    EXPECT_EQ(!tracks().empty(), c.reacts);
    EXPECT_EQ(disableTapAnimation, c.markAfter);
    disableTapAnimation = false;
    engine::clearQueuedRandomValues();
  }
}

// The third tap replaces the reactions of the first two. The listener then stays off until the
// animation, the tired one that may follow it and a short pause are over.
TEST_F(BabyTouchTest, ATripleTapPlaysAStrongerReactionWithTheListenerOffUntilItEnds) {
  struct Case {
    Form form;
    ZoneIndex zone;
    int awake;
    std::vector<uint32_t> draws;  // after those of the two single taps before it
    const char* animation;        // null: refused
    const char* tired;
    // Seconds between the end of the last animation and the return of the listener; 0.5 for Touch5
    // on the right leg and 1 for the other reactions in the table.
    float pause;
    uint8_t opacity = 255;
  };
  const Case cases[] = {
      {Form::Default, kHead, 1, {1}, "Touch3", nullptr, 1.0f},
      {Form::Default, kHead, 1, {2}, "Touch2", nullptr, 1.0f},
      {Form::ToyRoom, kHead, 1, {}, "Touch2", nullptr, 1.0f},
      {Form::Default, kTummy, 1, {2}, "Touch3", nullptr, 1.0f},
      {Form::Diaper, kTummy, 1, {2}, "No", nullptr, 1.0f},
      {Form::BathPlay, kTummy, 1, {2}, "No", nullptr, 1.0f},
      {Form::ToyRoom, kLeftLeg, 1, {}, "Touch2", nullptr, 1.0f},
      {Form::Default, kLeftLeg, 1, {}, "Touch3", nullptr, 1.0f},
      {Form::Default, kRightLeg, 1, {}, "Touch5", nullptr, 0.5f},
      {Form::Default, kHead, 181, {2, 2}, "Touch2", "Sleepy", 1.0f},
      {Form::ToyRoom, kRightLeg, 200, {0}, "Touch5", "Idle_Sad", 0.5f},
      {Form::Diaper, kHead, 1, {}, nullptr, nullptr, 0, BabyAnimation::kBusyOpacity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(babytest::formName(c.form)) + " " + (c.animation ? c.animation : "refused"));
    BabyAnimation* baby = build(c.form);
    baby->skeleton->setOpacity(c.opacity);
    isdiper_main_done = 1;
    baby->awakeSeconds = c.awake;
    // Draws are used in the order they are queued, so those of the two single taps must go in
    // first. The default tummy case thus queues 3, 3, 2, and the 2 picks Touch3.
    if (c.zone == kTummy) engine::queueRandomValues({3, 3});  // the single taps: "Laugh"
    for (uint32_t draw : c.draws) engine::queueRandomValue(draw);
    tripleTap(centre(zone(baby, c.zone)));
    EXPECT_EQ(engine::queuedRandomValues(), 0u);
    if (!c.animation) {
      EXPECT_TRUE(tracks().empty());
      EXPECT_TRUE(baby->touchListener->isEnabled());
      EXPECT_FALSE(disableTapAnimation);
      continue;
    }
    std::vector<std::string> queued{c.animation};
    if (c.tired) queued.push_back(c.tired);
    // Only the part after the last clear is compared, because the two single taps have left their
    // own entries before it.
    EXPECT_EQ(lastQueue(), queued);
    // Playing a tired animation sets the count of awake seconds back to 25; without one the count
    // stays as it was.
    EXPECT_EQ(baby->awakeSeconds, c.tired ? 25 : c.awake);
    EXPECT_FALSE(baby->touchListener->isEnabled());
    EXPECT_TRUE(disableTapAnimation);

    const float total = length(baby, c.animation) + (c.tired ? length(baby, c.tired) : 0);
    engine::queueRandomValues({1, 0});  // the idle after it: "Idle"
    // Stops 0.05 s before the expected end, and the next advance goes 0.05 s past it. The listener
    // must come back within that window of 0.1 s.
    harness.advance(total + c.pause - 0.05);
    EXPECT_FALSE(baby->touchListener->isEnabled());
    EXPECT_FALSE(has(hostMethods(), "startListening"));
    harness.advance(0.1);
    EXPECT_TRUE(baby->touchListener->isEnabled());
    EXPECT_TRUE(has(hostMethods(), "startListening"));
    EXPECT_TRUE(played(baby->viewName + "_" + c.animation + ".mp3"));
    if (c.tired) {
      EXPECT_TRUE(played(baby->viewName + "_" + c.tired + ".mp3"));
    }
    // A triple tap leaves the mark set, and the next case would start with its first touch already
    // spoken for.
    disableTapAnimation = false;
    engine::clearQueuedRandomValues();
  }
}

// Swipes are found by recognizers on the skeleton, not by the touch listener, so the case with the
// listener off still turns the baby. When feeding, the height decides: y 250 turns it and y 150
// does not.
TEST_F(BabyTouchTest, SwipesTurnTheBabyOnlyWhereTheSceneAllowsIt) {
  struct Case {
    const char* what;
    Form form;
    Vec2 from, to;
    const char* animation;  // null: refused
    bool listenerOff = false;
    bool hidden = false;
  };
  const Vec2 left{450, 500}, farLeft{350, 500};
  const Case cases[] = {
      {"left", Form::Default, left, farLeft, "Turn"},
      {"right", Form::Default, farLeft, left, "Turn2"},
      {"left with the listener off", Form::Default, left, farLeft, "Turn", true},
      {"feeding, above the table", Form::Food, {450, 250}, {350, 250}, "Turn"},
      {"feeding, below the table", Form::Food, {450, 150}, {350, 150}, nullptr},
      {"dress-up", Form::DressUp, left, farLeft, nullptr},
      {"toy room", Form::ToyRoom, left, farLeft, nullptr},
      {"bath play", Form::BathPlay, left, farLeft, nullptr},
      {"diaper", Form::Diaper, left, farLeft, nullptr},
      {"bedtime", Form::Bedtime, farLeft, left, nullptr},
      {"activity select", Form::ActivitySelect, left, farLeft, nullptr},
      {"hidden", Form::Default, left, farLeft, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BabyAnimation* baby = build(c.form);
    if (c.listenerOff) baby->Touch_Disable();
    if (c.hidden) baby->skeleton->setVisible(false);
    swipe(c.from, c.to);
    if (!c.animation) {
      EXPECT_TRUE(tracks().empty());
      EXPECT_FALSE(disableTapAnimation);
      disableTapAnimation = false;
      continue;
    }
    EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", std::string("add ") + c.animation}));
    EXPECT_TRUE(disableTapAnimation);
    EXPECT_FALSE(baby->touchListener->isEnabled());
    // The leg slots are hidden while the baby turns and must come back afterwards.
    EXPECT_EQ(alpha(baby, "L_Leg"), 0);
    EXPECT_EQ(alpha(baby, "R_Leg"), 0);
    harness.step();
    // Both directions share this sound, and its name does not come from viewName as those of the
    // other reactions do.
    EXPECT_TRUE(played("DefaulVideo_Turn.mp3"));

    engine::queueRandomValues({1, 0});
    harness.advance(length(baby, c.animation) + 0.5 + 0.05);
    EXPECT_EQ(alpha(baby, "L_Leg"), 1);
    // Bringing back the legs must not bring back the slots that the form keeps hidden, so a piece
    // of clothing is checked along with them.
    EXPECT_EQ(alpha(baby, "Body_Cloth1"), 0);  // the scene's slots hidden again
    EXPECT_TRUE(baby->touchListener->isEnabled());
    EXPECT_TRUE(has(hostMethods(), "startListening"));

    // The touch that follows only clears the swipe's mark.
    forget();
    harness.tap(centre(baby->headZone));
    EXPECT_TRUE(tracks().empty());
    EXPECT_FALSE(disableTapAnimation);
    engine::clearQueuedRandomValues();
  }
}

// The turn is followed in the same queue by a tired animation, chosen by the one draw. Here the
// leg slot stays at alpha 1 from the start, unlike in a turn without a tired animation.
TEST_F(BabyTouchTest, ATiredBabyTurnsThenPlaysATiredAnimationWithBothSounds) {
  BabyAnimation* baby = build(Form::Default);
  baby->awakeSeconds = 181;
  engine::queueRandomValue(1);  // "Sad"
  swipe({450, 500}, {350, 500});
  EXPECT_EQ(lastQueue(), (std::vector<std::string>{"Turn", "Sad"}));
  EXPECT_EQ(baby->awakeSeconds, 25);
  EXPECT_EQ(alpha(baby, "L_Leg"), 1);
  harness.step();
  EXPECT_EQ(effects(), std::vector<std::string>{"DefaulVideo_Turn.mp3"});
  // The second sound belongs to the second animation, so it must be missing until the turn has run
  // its full length.
  harness.advance(length(baby, "Turn") + 0.05);
  EXPECT_EQ(effects(), (std::vector<std::string>{"DefaulVideo_Turn.mp3", "Dressup_Sad.mp3"}));
}

// Body boxes in design units (the bath play scene has its own).
struct BodyBox {
  float minX, maxX, minY, maxY;
};

// Adds a stroke that fits whichever form is built, worked out from the skeleton's real box instead
// of fixed points.
class BabyStrokeTest : public BabyTouchTest {
 protected:
  struct Stroke {
    Vec2 from, to, outside;
  };
  /// A stroke that begins on the body and moves 205 units down inside the
  /// skeleton's box, and a point beside the skeleton.
  static Stroke strokeOver(BabyAnimation* baby, float travel = 205) {
    // The body box in design units is compared directly with the skeleton's box, so this helper
    // relies on a window where the two units are the same.
    const BodyBox body = isBathView ? BodyBox{398, 676, 350, 853} : BodyBox{331, 506, 200, 790};
    const engine::Rect box = baby->skeleton->getBoundingBox();
    // Takes the middle of the part that both boxes share. If the skeleton covers the full body box
    // of 331 to 506 and reaches above 790, the stroke runs at x 418.5 from y 785 down to 580.
    const float x = (std::max(box.getMinX(), body.minX) + std::min(box.getMaxX(), body.maxX)) / 2;
    const float top = std::floor(std::min(box.getMaxY(), body.maxY)) - 5;
    // Catches a skeleton too short for the stroke, whose end would otherwise leave the box and
    // look like a stroke that was broken off.
    EXPECT_GT(top - travel, box.getMinY());
    return {{x, top}, {x, top - travel}, {box.getMaxX() + 30, top - travel}};
  }
};

// Follows a stroke from the lead-in through the loop to the closing animation. Bedtime closes like
// the others but does not start listening again.
TEST_F(BabyStrokeTest, AStrokeStartsLoopsAndClosesInEachForm) {
  struct Case {
    Form form;
    const char* leadIn;
    const char* loop;
    const char* sound;
    const char* closing;
    bool listensAgain;
  };
  const Case cases[] = {
      {Form::Default, "Pat1", "Pat2", "Dressup_Pat2.mp3", "Pat3", true},
      {Form::DressUp, "Pat1", "Pat2", "Dressup_Pat2.mp3", "Pat3", true},
      {Form::ToyRoom, "Pat1_2", "Pat2_2", "Toy_Pat2_2.mp3", "Pat3_2", true},
      {Form::BathPlay, "Pat1", "Pat2", "Bath_Pat2.mp3", "Pat3", true},
      {Form::Diaper, "Pat1", "Pat2", "Dressup_Pat2.mp3", "Pat3", true},
      {Form::Bedtime, "Pat1", "Pat2", "Dressup_Pat2.mp3", "Pat3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(babytest::formName(c.form));
    BabyAnimation* baby = build(c.form);
    // Diaper and Bedtime refuse strokes until their own flag is set. Both flags are written for
    // each case, so a value from the case before cannot leak in.
    isdiper_main_done = c.form == Form::Diaper ? 1 : 0;
    isbed_main_done = c.form == Form::Bedtime ? 1 : 0;
    const Stroke stroke = strokeOver(baby);
    harness.touchDown(stroke.from);
    harness.touchMove(stroke.to);
    EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", std::string("add ") + c.leadIn,
                                                  std::string("add ") + c.loop + " loop"}));
    EXPECT_TRUE(baby->isPetting);
    // The start of the stroke uses up the mark left by the touch down, so the same touch cannot
    // start a second one.
    EXPECT_FALSE(baby->touchStartedOnBody);
    EXPECT_TRUE(disableTapAnimation);
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});

    // The sound starts with the loop and lasts one cycle of it; the loop goes on.
    harness.advance(length(baby, c.leadIn) + 0.05);
    EXPECT_EQ(effects(), std::vector<std::string>{c.sound});
    EXPECT_TRUE(audio->calls().back().loop);
    EXPECT_EQ(audio->playingEffects().size(), 1u);
    // A small move within the body must neither end the stroke nor queue anything new.
    harness.touchMove(stroke.to + Vec2{0, 3});
    harness.advance(length(baby, c.loop) * 2);
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_EQ(baby->skeleton->getCurrent(0)->getAnimation().getName(), c.loop);

    forget();
    harness.touchUp(stroke.to);
    EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", std::string("add ") + c.closing}));
    EXPECT_FALSE(baby->isPetting);
    // Unlike a triple tap or a swipe, a finished stroke clears the mark, so the next tap is not
    // swallowed.
    EXPECT_FALSE(disableTapAnimation);
    engine::queueRandomValues({1, 0});
    harness.advance(length(baby, c.closing) + 1.0 + 0.05);
    EXPECT_EQ(has(hostMethods(), "startListening"), c.listensAgain);
    engine::clearQueuedRandomValues();
  }
}

// Leaving the body during the default lead-in skips the closing and goes straight to idle. Lifting
// the finger at that same moment still plays Pat3, and so does leaving once the track is empty.
TEST_F(BabyStrokeTest, LeavingTheBodyOrLiftingTheFingerEndsTheStroke) {
  struct Case {
    const char* what;
    Form form;
    // The values depend on the length of the lead-in: 0.1 s has to fall inside it, and 1.0 s after
    // its end.
    double after;  // seconds into the stroke
    bool clearTracks;
    const char* closing;  // null: straight back to idle
    bool lifted = false;  // the touch ends on the body instead of leaving it
  };
  const Case cases[] = {
      {"during the lead-in", Form::Default, 0.1, false, nullptr},
      {"during the loop", Form::Default, 1.0, false, "Pat3"},
      {"toy room, during the lead-in", Form::ToyRoom, 0.1, false, "Pat3_2"},
      {"after another reaction emptied the track", Form::Default, 0.1, true, "Pat3"},
      {"lifted during the lead-in", Form::Default, 0.1, false, "Pat3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BabyAnimation* baby = build(c.form);
    const Stroke stroke = strokeOver(baby);
    harness.touchDown(stroke.from);
    harness.touchMove(stroke.to);
    harness.advance(c.after);
    // Done before forget(), so that this clear is not mistaken for the one the baby makes itself.
    if (c.clearTracks) baby->skeleton->clearTracks();
    forget();
    engine::queueRandomValues({1, 0});
    if (c.lifted) {
      harness.touchUp(stroke.to);
    } else {
      harness.touchMove(stroke.outside);
    }
    EXPECT_FALSE(baby->isPetting);
    if (c.closing) {
      EXPECT_EQ(tracks(), (std::vector<std::string>{"clear", std::string("add ") + c.closing}));
      harness.advance(length(baby, c.closing) + 0.05);
    } else {
      EXPECT_EQ(tracks(), std::vector<std::string>{"clear"});
      // With no closing animation there is nothing to wait for, and idle must be back after a
      // single step.
      harness.step();
    }
    EXPECT_EQ(baby->skeleton->getCurrent(0)->getAnimation().getName(), "Idle");
    harness.advance(1.0);
    EXPECT_TRUE(has(hostMethods(), "startListening"));

    if (!c.lifted) {
      // Back on the body within the same touch: nothing starts.
      forget();
      harness.touchMove(stroke.from);
      harness.touchMove(stroke.to);
      EXPECT_TRUE(tracks().empty());
      harness.touchUp(stroke.to);
    }
    disableTapAnimation = false;
    engine::clearQueuedRandomValues();
  }
}

// Sends a stroke with one condition missing in each case. A travel of exactly 200 is refused while
// the tests above start with 205, so the way has to be longer than 200.
TEST_F(BabyStrokeTest, NoStrokeWithoutABeginOnTheBodyAndEnoughTravel) {
  struct Case {
    const char* what;
    Form form;
    std::function<void()> setUp;
    float travel;
    bool offBody;
  };
  const Case cases[] = {
      {"200 units", Form::Default, [] {}, 200, false},
      {"begun beside the body box", Form::Default, [] {}, 205, true},
      {"marked by a scene at its begin", Form::Default, [] { disableTapAnimation = true; }, 205, false},
      {"a food being dragged", Form::Food, [] { isFoodMoving = true; }, 205, false},
      {"diaper scene not done", Form::Diaper, [] {}, 205, false},
      {"bedtime scene not done", Form::Bedtime, [] {}, 205, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BabyAnimation* baby = build(c.form);
    Stroke stroke = strokeOver(baby, c.travel);
    if (c.offBody) {
      // Begins 3 units inside the skeleton's left edge, which must still be left of the body box
      // at 331. The length stays at 205, so the place of the touch is the sole reason for the
      // refusal.
      stroke.from.x = baby->skeleton->getBoundingBox().getMinX() + 3;
      stroke.to.x = stroke.from.x;
      ASSERT_LT(stroke.from.x, 331);
    }
    // Runs after the build and before the touch, so the flags hold the wanted values at the moment
    // the finger goes down.
    c.setUp();
    harness.touchDown(stroke.from);
    harness.touchMove(stroke.to);
    EXPECT_TRUE(tracks().empty());
    EXPECT_FALSE(baby->isPetting);
    // The finger's place is still recorded when no stroke starts.
    EXPECT_EQ(baby->touchPoint, stroke.to);
    harness.touchUp(stroke.to);
    disableTapAnimation = false;
    isFoodMoving = false;
  }
}

}  // namespace
