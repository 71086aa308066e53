// The playground's rides: the buttons, the openings, the idles and timeouts,
// the slide run, putting a ride away and the baby's return.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "engine/storage/FileUtils.h"
#include "game/activities/PlayGroundFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using playgroundtest::countPraises;
using playgroundtest::PlayGroundFixture;
using playgroundtest::praises;
using playgroundtest::Ride;

// One step of the simulated clock, in seconds. Deadlines get one or two of these as slack, since
// an action that falls due between two steps shows its result at the following step.
constexpr double kFrame = 1.0 / 60;

// Drives the real view through simulated touches and stepped time, then reads the outcome from
// three places: the view's own flags and nodes, the trace of sounds and host calls, and the log.
// The tests share one clock: now() and press() give times that until() takes back, while times
// from timesOf() need `entry` subtracted first. A check just before and one just after a due time
// pin the moment down to about a tenth of a second.
class PlayGroundViewRidesTest : public PlayGroundFixture {
 protected:
  /// The 17 opening idles with `a` the plain and `b` the "_EB" clip.
  static std::vector<std::string> openingIdles(const std::string& a, const std::string& b) {
    // The order is fixed, not drawn: both horse cases queue different draws, 4 and 5, and expect
    // this same list. It holds nine plain and eight "_EB" clips and is compared whole, so a
    // changed order fails as well as a changed count.
    return {a, b, a, b, a, a, a, b, a, b, a, b, b, a, b, a, b};
  }
  // For the swing and the slide this is the node whose scale opens and closes the ride. The horse
  // scales its skeleton and the see-saw moves its skeleton, so for those two the layer tells
  // visibility but not whether the ride is open.
  engine::Layer* layerOf(Ride ride) const {
    switch (ride) {
      case Ride::Horse:
        return view->horseLayer;
      case Ride::Seesaw:
        return view->seesawLayer;
      case Ride::Swing:
        return view->swingLayer;
      case Ride::Slide:
        return view->slideLayer;
    }
    // Reached just for a value outside the enumerators. With no default label in the switch, a
    // compiler can warn when a new ride is added without a layer here.
    return nullptr;
  }
};

// Opens the see-saw first so that its button is wobbling, then taps the horse's button and follows
// the tap through: sound and reset at once, a dip in scale to 0.9 at 0.1 s and back to 1 at 0.2 s,
// then a wobble of 3 degrees to either side, with input off for 2 s.
TEST_F(PlayGroundViewRidesTest, AButtonResetsTheOthersWobblesAndLocksInputForTwoSeconds) {
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  v->pressRideButton(Ride::Seesaw);
  wait(0.25);
  EXPECT_NE(v->seesawButton->getRotation(), 0);
  // With the 0.25 s before it this outlasts the 2 s input lock of the first press, so the tap on
  // the horse's button is heard.
  wait(2.0);

  harness.trace().clear();
  harness.tap(at(v->horseButton));
  EXPECT_EQ(traced("effect").front(), "stopAll");
  EXPECT_EQ(played(), (std::vector<std::string>{"Other button.mp3"}));
  EXPECT_FALSE(inputOn());
  // Read with no step since the tap: the reset is done in the touch handling itself, not by an
  // action that would need a frame.
  EXPECT_EQ(v->seesawButton->getRotation(), 0) << "the other button's wobble ends";
  EXPECT_FALSE(v->baby->isVisible());
  wait(0.1);
  EXPECT_NEAR(v->horseButton->getScaleX(), 0.9f, 0.01);
  EXPECT_TRUE(v->isHorseOpen);
  EXPECT_FALSE(v->isSeesawOpen);
  wait(0.1);
  EXPECT_NEAR(v->horseButton->getScaleX(), 1.0f, 0.01);
  // Both start at the rest angle, so each extreme has to be reached by a real swing. The 30 frames
  // span half a second, enough to see both sides, and the tolerance of 0.1 allows for a peak that
  // falls between two frames.
  float least = 0, most = 0;
  for (int i = 0; i < 30; ++i) {
    harness.step();
    least = std::min(least, v->horseButton->getRotation());
    most = std::max(most, v->horseButton->getRotation());
  }
  EXPECT_NEAR(least, -3, 0.1);
  EXPECT_NEAR(most, 3, 0.1);
  // Since the tap 0.1 + 0.1 + 0.5 + 1.1 = 1.8 s have passed, so input is still off; 0.3 s more
  // makes 2.1 s, just past the lock.
  wait(1.1);
  EXPECT_FALSE(inputOn());
  wait(0.3);
  EXPECT_TRUE(inputOn()) << "input is back 2 s after the tap";

  // The open ride's own button only logs the release point.
  harness.trace().clear();
  harness.log().clear();
  harness.tap(at(v->horseButton));
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(v->isHorseOpen);
  EXPECT_TRUE(harness.log().has("release point"));
}

// Follows one untouched opening of the horse, the see-saw and the swing from the button to the
// baby's return, twice per ride so that both voices are heard. Times count from the voice, which
// sounds as the ride opens, not from the button press before it.
TEST_F(PlayGroundViewRidesTest, AHeldRideOpensIdlesTimesOutAndGivesTheBabyBack) {
  struct Case {
    Ride ride;
    uint32_t draw;
    const char* voice;
    Vec2 hint;
    const char* idle;
    const char* idleEB;
  };
  // The voice names keep their odd spaces, such as the one before ".mp3" in some, because they are
  // looked up as the sound files are spelled. The swing's draws 5 and 3 are both odd yet give
  // different voices, so its choice is not one of parity.
  const Case cases[] = {
      {Ride::Horse, 4, "ODV_WOW HE LOVES THE ROCKING HORSE .mp3", {435, 415}, "Idle", "Idle_EB"},
      {Ride::Horse, 5, "ODV_WOW .mp3", {435, 415}, "Idle", "Idle_EB"},
      {Ride::Seesaw, 7, "ODV_LET'S GO UP AND DOWN THE SEA SAW .mp3", {384, 415}, "Idle", "Idle_EB"},
      {Ride::Seesaw, 8, "ODV_SEE SAW.mp3", {384, 415}, "Idle", "Idle_EB"},
      {Ride::Swing, 5, "ODV_HO HO WOW .mp3", {435, 415}, "Swing_Idle", "Swing_Idle_EB"},
      {Ride::Swing, 3, "ODV_GO UP AND DOWN THE SWING .mp3", {435, 415}, "Swing_Idle", "Swing_Idle_EB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voice);
    // A fresh scene per case, so that no timeout or input lock of the previous ride runs on. The
    // view and its skeletons are new as well, and pointers from the last round must not be kept.
    engine::Director::getInstance()->reset();
    PlayGroundView* v = enterPlaying();
    ASSERT_NE(v, nullptr);
    SkeletonAnimation* ride = skeleton(c.ride);
    press(c.ride, c.draw);
    ASSERT_EQ(timesOf("effect", c.voice).size(), 1u);
    // The trace and until() count from different starts; taking `entry` off turns the traced time
    // into one until() accepts.
    const double opened = timesOf("effect", c.voice)[0] - entry;

    EXPECT_TRUE(isOpen(c.ride));
    EXPECT_TRUE(layerOf(c.ride)->isVisible());
    EXPECT_EQ(track(ride), openingIdles(c.idle, c.idleEB));
    EXPECT_FALSE(v->baby->isVisible());
    EXPECT_FALSE(v->baby->skeleton->isVisible());
    EXPECT_EQ(v->baby->getPosition(), PlayGroundView::kBabyParking);
    EXPECT_EQ(v->holdHint->getPosition(), c.hint);
    // Being open looks different per ride: the horse has grown to full size, the see-saw has moved
    // into place, and the swing's whole layer has grown.
    switch (c.ride) {
      case Ride::Horse:
        EXPECT_FLOAT_EQ(ride->getScaleX(), 1);
        break;
      case Ride::Seesaw:
        EXPECT_EQ(ride->getPosition(), (Vec2{228, 236}));
        break;
      default:
        EXPECT_FLOAT_EQ(layerOf(c.ride)->getScaleX(), 1);
        break;
    }

    // The hint shows 0.1 s after the opening and blinks for 4 s.
    until(opened + 0.05);
    EXPECT_EQ(v->holdHint->getOpacity(), 0);
    until(opened + 0.15);
    EXPECT_EQ(v->holdHint->getOpacity(), 255);
    until(opened + 4.05);
    EXPECT_EQ(v->holdHint->getOpacity(), 255);
    until(opened + 4.15);
    EXPECT_EQ(v->holdHint->getOpacity(), 0);
    // The hint is put out by its opacity alone; the node stays visible, so isVisible() can't tell
    // whether the player sees it.
    EXPECT_TRUE(v->holdHint->isVisible());

    // The timeout: the ride leaves after 15 s, the baby comes back after
    // 0.5 s more (the swing: it closes at once and the baby comes 1 s later).
    until(opened + 14.95);
    EXPECT_TRUE(isOpen(c.ride));
    until(opened + 15.25);
    // Halfway through the 0.5 s leave. The horse is at half its scale, and the see-saw has done
    // 1000 of its 2000 units: 228 - 1000 = -772 now, -1772 at the end.
    switch (c.ride) {
      case Ride::Horse:
        EXPECT_NEAR(ride->getScaleX(), 0.5f, 0.05f);
        break;
      case Ride::Seesaw:
        EXPECT_NEAR(ride->getPositionX(), 228 - 1000, 40);
        break;
      default:
        EXPECT_FALSE(v->isSwingOpen);
        EXPECT_FLOAT_EQ(layerOf(c.ride)->getScaleX(), 0);
        break;
    }
    until(opened + 15.95);
    EXPECT_EQ(countPraises(played()), 0u);
    if (c.ride == Ride::Seesaw) {
      EXPECT_FLOAT_EQ(ride->getPositionX(), -1772);
    }
    if (c.ride == Ride::Horse) {
      EXPECT_FLOAT_EQ(ride->getScaleX(), 0);
    }
    // Queued right before the return so that no earlier draw can take it. The praise is picked by
    // the remainder of five: 8 leaves 3, hence praises()[3].
    engine::queueRandomValue(8);
    until(opened + 16.05);
    EXPECT_EQ(timesPlayed(praises()[3]), 1u);
    EXPECT_TRUE(babyShown());
    EXPECT_FALSE(v->isHorseOpen || v->isSeesawOpen || v->isSwingOpen || v->isSlideOpen);
    EXPECT_TRUE(layerOf(c.ride)->isVisible()) << "a closed ride's layer stays visible";
  }
}

// Calls the return directly, first to map the draws to the praises, then in a fresh scene to time
// its steps: the praise and the hidden ride at once, full size within two frames, input after 2 s
// and listening after about 3.9 s.
TEST_F(PlayGroundViewRidesTest, TheReturnPraisesShowsTheBabyAtFullSizeAndListensLater) {
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  for (uint32_t r = 0; r < 5; ++r) {
    // Draws 5 to 9 have the remainders 0 to 4, so the five rounds reach each praise once. Starting
    // at 5 rather than 0 shows that the draw is reduced and not used as an index.
    engine::queueRandomValue(r + 5);
    v->Show_Character();
    EXPECT_EQ(played().back(), praises()[r]);
  }

  // The five returns above each started an input lock and a delayed start of listening; in the
  // same scene those would disturb the times measured below.
  engine::Director::getInstance()->reset();
  v = enterPlaying();
  ASSERT_NE(v, nullptr);
  press(Ride::Swing);
  // Lets the button's own 2 s lock run out, so that input found off after the call is the doing of
  // the return.
  wait(2.1);
  ASSERT_TRUE(inputOn());
  harness.trace().clear();
  const double back = now();
  v->Show_Character();
  EXPECT_FALSE(inputOn());
  EXPECT_FALSE(v->isSwingOpen);
  EXPECT_TRUE(babyShown());
  EXPECT_FLOAT_EQ(v->baby->skeleton->getScaleX(), 0);
  harness.step(2);
  EXPECT_FLOAT_EQ(v->baby->skeleton->getScaleX(), 1);
  EXPECT_FLOAT_EQ(v->baby->skeleton->getScaleY(), 1);
  // The baby's listener is on again long before input as a whole is, which stays off until 2 s
  // after the return.
  EXPECT_TRUE(v->baby->touchListener->isEnabled());
  until(back + 1.95);
  EXPECT_FALSE(inputOn());
  until(back + 2.05);
  EXPECT_TRUE(inputOn());
  until(back + 3.8);
  EXPECT_EQ(hostCount("startListening"), 0u);
  until(back + 3.9);
  EXPECT_EQ(hostCount("startListening"), 1u);
}

// Another ride opened while one is open puts the first away on the next
// frames, and its timeout never returns the baby.
TEST_F(PlayGroundViewRidesTest, ARideOpenedOverAnotherCancelsItsReturn) {
  struct Case {
    const char* name;
    Ride first, second;
  };
  const Case cases[] = {{"horse shrinks", Ride::Horse, Ride::Seesaw},
                        {"see-saw jumps away", Ride::Seesaw, Ride::Horse},
                        {"swing shrinks", Ride::Swing, Ride::Horse},
                        {"slide shrinks", Ride::Slide, Ride::Horse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Director::getInstance()->reset();
    PlayGroundView* v = enterPlaying();
    ASSERT_NE(v, nullptr);
    const double first = press(c.first);
    // Past the 2 s input lock of the first button, or the tap on the second would be lost.
    until(first + 3.0);
    // Taken while the see-saw is still in place, because the jump is checked as an offset of 1000
    // to the left of where it stood.
    const Vec2 seesawAt = v->seesawSkeleton->getPosition();
    harness.tap(at(button(c.second)));
    wait(3 * kFrame);
    switch (c.first) {
      case Ride::Horse:
        EXPECT_FLOAT_EQ(v->horseSkeleton->getScaleX(), 0);
        break;
      case Ride::Seesaw:
        EXPECT_EQ(v->seesawSkeleton->getPosition(), (seesawAt - Vec2{1000, 0}));
        break;
      case Ride::Swing:
      case Ride::Slide:
        EXPECT_FLOAT_EQ(layerOf(c.first)->getScaleX(), 0);
        break;
    }
    EXPECT_FALSE(isOpen(c.first));
    wait(0.1);
    ASSERT_TRUE(isOpen(c.second));
    const double second = now();

    // The first ride's return would have come at about 16 s. The second opened a little after 3 s
    // and is due at about 19 s, so silence at 17 s can only mean a cancelled return.
    until(first + 17);
    EXPECT_EQ(countPraises(played()), 0u);
    EXPECT_FALSE(v->baby->isVisible());
    EXPECT_TRUE(isOpen(c.second));
    until(second + 16.1);
    EXPECT_EQ(countPraises(played()), 1u);
    EXPECT_TRUE(babyShown());
  }
}

// The swing's timeout closes it a second before its return of the baby; a
// ride opened in that second keeps its baby hidden and its flag.
TEST_F(PlayGroundViewRidesTest, ARideOpenedWhileTheSwingClosesGetsNoStaleReturn) {
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  const double swing = press(Ride::Swing);
  // Between the swing's close at 15 s and its return of the baby at 16 s.
  until(swing + 15.4);
  ASSERT_FALSE(v->isSwingOpen);
  const double horse = press(Ride::Horse);
  until(swing + 16.5);
  EXPECT_EQ(countPraises(played()), 0u);
  EXPECT_FALSE(v->baby->isVisible());
  EXPECT_TRUE(v->isHorseOpen);
  // The single praise belongs to the horse, 16 s after its own opening.
  until(horse + 16.1);
  EXPECT_EQ(countPraises(played()), 1u);
}

// A ride opened during the baby's own reaction stops the reaction before it
// switches the baby's listener back on; the return switches it on.
TEST_F(PlayGroundViewRidesTest, TheBabyListensAgainAfterARideCutItsReactionShort) {
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  // The point is worked out while the baby is on screen; opening a ride parks it elsewhere.
  const Vec2 head = onScreen(v->baby, v->baby->headZone->getPosition());
  for (int i = 0; i < 3; ++i) harness.tap(head);
  ASSERT_FALSE(v->baby->touchListener->isEnabled()) << "a triple tap reaction runs";
  const double opened = press(Ride::Horse);
  until(opened + 16.1);
  ASSERT_TRUE(babyShown());
  EXPECT_TRUE(v->baby->touchListener->isEnabled());
}

TEST_F(PlayGroundViewRidesTest, TheSlideRunsToItsFootWaitsPromptsAndCloses) {
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  // Read from the skeleton, so the times below follow the asset. The lower bound makes sure there
  // is a clip long enough for the checks around its end to mean something.
  const float d = GetAnimationDuration(v->slideSkeleton, "Playground_Sliding");
  ASSERT_GT(d, 0.5f);
  press(Ride::Slide, 4);
  ASSERT_EQ(timesOf("effect", "Baby_Playground_Sliding.mp3").size(), 1u);
  const double opened = timesOf("effect", "Baby_Playground_Sliding.mp3")[0] - entry;
  EXPECT_EQ(timesPlayed("ODV_HO HO WOW .mp3"), 1u);
  EXPECT_TRUE(v->isSlideOpen);
  EXPECT_FALSE(v->isSlideReady);
  EXPECT_FLOAT_EQ(v->slideLayer->getScaleX(), 1);
  EXPECT_EQ(track(v->slideSkeleton), std::vector<std::string>{"Playground_Sliding"});
  EXPECT_EQ(v->slideSkeleton->getPosition(), (Vec2{381, 466}));
  EXPECT_FALSE(v->slideShadow->isVisible());

  until(opened + d - 0.05);
  EXPECT_EQ(v->slideSkeleton->getPosition(), (Vec2{381, 466}));
  until(opened + d + 0.2);
  // Halfway along the 0.4 s move: 381 + 180 / 2 = 471. The height is still 466 here and changes to
  // 156 when the move ends.
  EXPECT_NEAR(v->slideSkeleton->getPositionX(), 471, 6);
  EXPECT_FLOAT_EQ(v->slideSkeleton->getPositionY(), 466);
  EXPECT_FALSE(v->slideShadow->isVisible());
  // An odd draw gives "Idle_EB" and an even one "Idle". The three are queued just before the foot
  // is reached, where the 500 idles are drawn in one go.
  engine::queueRandomValues({1, 2, 3});
  until(opened + d + 0.4 + kFrame);
  EXPECT_EQ(v->slideSkeleton->getPosition(), (Vec2{561, 156}));
  EXPECT_TRUE(v->slideShadow->isVisible());
  EXPECT_TRUE(v->isSlideReady);
  const std::vector<std::string> idles = track(v->slideSkeleton);
  ASSERT_EQ(idles.size(), 500u);
  EXPECT_EQ(std::vector<std::string>(idles.begin(), idles.begin() + 3),
            (std::vector<std::string>{"Idle_EB", "Idle", "Idle_EB"}));
  for (const std::string& name : idles) EXPECT_TRUE(name == "Idle" || name == "Idle_EB") << name;
  EXPECT_EQ(timesPlayed("ODV_HELP HIM GO DOWN THAT SLIDES .mp3"), 1u);

  // The prompt lasts 2.14 s, then 5 s more, then the slide closes.
  until(opened + d + 0.4 + 2.14 + 0.05);
  EXPECT_TRUE(harness.trace().has("effect", "stop id="));
  // 0.4 + 2.14 + 5 makes 7.54 s after the clip, which this constant matches to within 0.0001.
  until(opened + d + 7.5401 - 0.05);
  EXPECT_TRUE(v->isSlideOpen);
  EXPECT_EQ(countPraises(played()), 0u);
  until(opened + d + 7.5401 + 2 * kFrame);
  EXPECT_FALSE(v->isSlideOpen);
  EXPECT_FLOAT_EQ(v->slideLayer->getScaleX(), 0);
  EXPECT_TRUE(v->slideLayer->isVisible());
  // The slide gives the baby back as it closes, without the half second or second the other rides
  // take.
  EXPECT_EQ(countPraises(played()), 1u);
  EXPECT_TRUE(babyShown());
  EXPECT_TRUE(v->isSlideReady) << "nothing clears it";
}

// Replaces the skeleton file with a copy that lacks the clip. Its length then reads as 0, and the
// usual time line runs with d = 0: halfway at 0.2 s and at the foot at 0.4 s. The sliding sound
// still plays.
TEST_F(PlayGroundViewRidesTest, WithoutItsSlidingClipTheSlideBabyMovesAtOnce) {
  // The package's slide skeleton without "Playground_Sliding", found first.
  testsupport::TempDir dir;
  std::ifstream in(std::string(BABYCARE_DEFAULT_ASSETS) + "/Playground_Swing_Slide.json");
  nlohmann::json skeletonFile = nlohmann::json::parse(in);
  // erase() returns how many keys it removed, so a renamed clip in the asset fails here instead of
  // leaving the test to run on an unchanged skeleton.
  ASSERT_EQ(skeletonFile["animations"].erase("Playground_Sliding"), 1u);
  // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before the view loads it.
  std::ofstream(dir.file("Playground_Swing_Slide.json")) << skeletonFile.dump();
  // The order matters: the altered copy is found first, and the other assets still come from the
  // package. It has to be set before the view is entered and loads its skeletons.
  engine::FileUtils::instance().setSearchPaths({dir.path(), BABYCARE_DEFAULT_ASSETS});

  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(GetAnimationDuration(v->slideSkeleton, "Playground_Sliding"), 0);
  press(Ride::Slide);
  ASSERT_EQ(timesOf("effect", "Baby_Playground_Sliding.mp3").size(), 1u);
  const double opened = timesOf("effect", "Baby_Playground_Sliding.mp3")[0] - entry;
  EXPECT_TRUE(track(v->slideSkeleton).empty());
  until(opened + 0.2);
  EXPECT_NEAR(v->slideSkeleton->getPositionX(), 471, 6);
  EXPECT_FALSE(v->slideShadow->isVisible());
  until(opened + 0.4 + 2 * kFrame);
  EXPECT_EQ(v->slideSkeleton->getPosition(), (Vec2{561, 156}));
  EXPECT_TRUE(v->slideShadow->isVisible());
}

}  // namespace
