// The speed ladder of the rocking horse, the see-saw and the swing: the
// climb while held, the release check, the descent and the timeout after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "game/activities/PlayGroundFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

using engine::Vec2;
using playgroundtest::countPraises;
using playgroundtest::PlayGroundFixture;
using playgroundtest::Ride;

/// The names of one held ride, as its skeleton and sounds spell them.
struct Names {
  Ride ride;
  const char* prefix;
  std::string slow, mid, fast, slowToMid, fastToMid;
  std::vector<std::string> variants;
  int descentMids;
  const char* idle;
  const char* idleEB;
  const char* checkKey;
};

const Names kHorse{Ride::Horse,
                   "Playground_Horse",
                   "Playground_Horse_Happy_Slow",
                   "Playground_Horse_Happy_Mid",
                   "Playground_Horse_Happy_Fast",
                   "Slow_to_Mid",
                   "Fast_to_mid",
                   {"Playground_Horse_Happy_EB_Fast", "Playground_Horse_Happy_Fast2",
                    "Playground_Horse_Happy_Fast3", "Playground_Horse_Happy_Fast4"},
                   1,
                   "Idle",
                   "Idle_EB",
                   "CheckHorseAnimationComplete"};
const Names kSeesaw{
    Ride::Seesaw,
    "Playground_Seasaw",
    "Playground_Seasaw_Happy_Slow",
    "Playground_Seasaw_Happy_Mid",
    "Playground_Seasaw_Happy_Fast",
    "Slow_to_Mid",
    "Fast_to_Mid",
    {"Playground_Seasaw_Happy_EB_Fast", "Playground_Seasaw_Happy_Fast2", "Playground_Seasaw_Happy_Fast3"},
    2,
    "Idle",
    "Idle_EB",
    "CheckSeasawAnimationComplete"};
const Names kSwing{
    Ride::Swing,
    "Playground_Swing",
    "Playground_Swing_Happy_Slow",
    "Playground_Swing_Happy_Mid",
    "Playground_Swing_Happy_Fast",
    "Slow_to_mid",
    "Fast_to_Mid",
    {"Playground_Swing_Happy_EB_Fast", "Playground_Swing_Happy_Fast2", "Playground_Swing_Happy_Fast3"},
    2,
    "Swing_Idle",
    "Swing_Idle_EB",
    "CheckSwingAnimationComplete"};

/// "Baby_<prefix>_<clip without its prefix>.mp3".
std::string soundOf(const Names& n, const std::string& clip) {
  const std::string prefix = std::string(n.prefix) + "_";
  return "Baby_" + prefix + (clip.rfind(prefix, 0) == 0 ? clip.substr(prefix.size()) : clip) + ".mp3";
}

class PlayGroundViewLadderTest : public PlayGroundFixture {
 protected:
  /// Enters, opens `ride` and waits out the button's input lock.
  SkeletonAnimation* openRide(Ride ride) {
    if (!enterPlaying()) return nullptr;
    press(ride);
    wait(2.0);
    harness.trace().clear();
    return skeleton(ride);
  }
  Vec2 onRide(Ride ride) const { return centreOf(skeleton(ride)); }
  /// Steps until track 0 of `node` plays `clip` (at most `seconds`).
  bool runUntilPlaying(const SkeletonAnimation* node, const std::string& clip, double seconds = 30) {
    const double until = now() + seconds;
    while (now() < until) {
      const engine::TrackEntry* e = node->getCurrent(0);
      if (e && e->getAnimation().getName() == clip) return true;
      harness.step();
    }
    return false;
  }
  /// Steps until the held mark is gone (the release check fired).
  bool runUntilReady(const SkeletonAnimation* node, double seconds = 10) {
    const double until = now() + seconds;
    while (now() < until && node->getOpacity() != PlayGroundView::kReadyOpacity) harness.step();
    return node->getOpacity() == PlayGroundView::kReadyOpacity;
  }
};

TEST_F(PlayGroundViewLadderTest, AHoldQueuesTheWholeClimbWithItsSoundsBesideIt) {
  struct Case {
    const Names* names;
    std::vector<uint32_t> draws;
    std::vector<int> variants;
  };
  const Case cases[] = {
      {&kHorse, {5, 2, 7, 8}, {1, 2, 3, 0}},
      {&kSeesaw, {5, 3, 7, 4}, {2, 0, 1, 1}},
      {&kSwing, {2, 6, 4, 9}, {2, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const Names& n = *c.names;
    SCOPED_TRACE(n.prefix);
    engine::Director::getInstance()->reset();
    SkeletonAnimation* ride = openRide(n.ride);
    ASSERT_NE(ride, nullptr);
    for (uint32_t d : c.draws) engine::queueRandomValue(d);
    harness.touchDown(onRide(n.ride));
    EXPECT_EQ(ride->getOpacity(), PlayGroundView::kHeldOpacity);
    EXPECT_EQ(traced("effect").front(), "stopAll");

    const std::vector<std::string> queued = track(ride);
    ASSERT_EQ(queued.size(), 509u);
    const std::vector<std::string> climb = {"Idle_to_Slow", n.slow, n.slowToMid,  n.mid,
                                            n.mid,          n.mid,  "Mid_to_Fast"};
    EXPECT_EQ(std::vector<std::string>(queued.begin(), queued.begin() + 7), climb);
    for (size_t pair = 0; pair < 251; ++pair) {
      EXPECT_EQ(queued[7 + 2 * pair], n.fast) << pair;
      const std::string& variant = queued[8 + 2 * pair];
      EXPECT_NE(std::find(n.variants.begin(), n.variants.end(), variant), n.variants.end()) << variant;
      if (pair < c.variants.size()) {
        EXPECT_EQ(variant, n.variants[static_cast<size_t>(c.variants[pair])]);
      }
    }

    // Each sound step lasts as long as its clip: sound i starts at the sum
    // of the clips before it. The clips take one frame more at each change
    // (an ended clip stays current for one frame), so clip i starts i
    // frames after its sound.
    std::vector<std::pair<double, std::string>> clipStarts, soundStarts;
    const engine::TrackEntry* current = nullptr;
    while (clipStarts.size() < 12) {
      harness.trace().clear();
      harness.step();
      const engine::TrackEntry* e = ride->getCurrent(0);
      ASSERT_NE(e, nullptr);
      if (e != current) clipStarts.emplace_back(now(), e->getAnimation().getName());
      current = e;
      for (const std::string& sound : played()) soundStarts.emplace_back(now(), sound);
    }
    ASSERT_GE(soundStarts.size(), 12u);
    EXPECT_NEAR(clipStarts[0].first, soundStarts[0].first, 1e-6)
        << "the first clip and its sound start together";
    // Both count from the frame before their first step; a step falls in
    // the first frame at or after its due time.
    double due = soundStarts[0].first - kFrame;
    auto inFrameOf = [](double at, double due) { return at > due - 1e-4 && at < due + kFrame + 1e-4; };
    for (size_t i = 0; i < 12; ++i) {
      SCOPED_TRACE(queued[i]);
      EXPECT_EQ(clipStarts[i].second, queued[i]);
      EXPECT_EQ(soundStarts[i].second, soundOf(n, queued[i]));
      EXPECT_PRED2(inFrameOf, soundStarts[i].first, due);
      EXPECT_PRED2(inFrameOf, clipStarts[i].first, due + static_cast<double>(i) * kFrame);
      due += GetAnimationDuration(ride, queued[i]);
    }

    // A second touch down on the held ride leaves it alone.
    harness.trace().clear();
    harness.touchUp(Vec2{700, 900});
    harness.touchDown(onRide(n.ride));
    EXPECT_TRUE(traced("skeleton").empty());
  }
}

// The descent follows the clip that was playing when the release check fired.
TEST_F(PlayGroundViewLadderTest, TheDescentFollowsTheClipThatEnded) {
  struct Case {
    const Names* names;
    std::string ended;
    uint32_t firstVariant;
    std::vector<std::string> descent;
  };
  std::vector<Case> cases;
  for (const Names* n : {&kHorse, &kSeesaw, &kSwing}) {
    std::vector<std::string> fromFast = {n->fast, n->fast, n->fastToMid};
    fromFast.insert(fromFast.end(), static_cast<size_t>(n->descentMids), n->mid);
    fromFast.insert(fromFast.end(), {"Mid_to_Slow", n->slow, "Slow_to_Idle"});
    cases.push_back({n, "Idle_to_Slow", 0, {n->slow, "Slow_to_Idle"}});
    cases.push_back({n, n->slow, 0, {n->slow, "Slow_to_Idle"}});
    cases.push_back({n, n->slowToMid, 0, {"Mid_to_Slow", n->slow, "Slow_to_Idle"}});
    cases.push_back({n, n->mid, 0, {n->mid, "Mid_to_Slow", n->slow, "Slow_to_Idle"}});
    cases.push_back({n, "Mid_to_Fast", 0, {n->mid, n->mid, "Mid_to_Slow", n->slow, "Slow_to_Idle"}});
    cases.push_back({n, n->fast, 0, fromFast});
    for (uint32_t v = 0; v < n->variants.size(); ++v) cases.push_back({n, n->variants[v], v, fromFast});
    cases.push_back({n, n->idle, 0, {}});
  }
  for (const Case& c : cases) {
    const Names& n = *c.names;
    SCOPED_TRACE(c.ended);
    SCOPED_TRACE(n.prefix);
    engine::Director::getInstance()->reset();
    SkeletonAnimation* ride = openRide(n.ride);
    ASSERT_NE(ride, nullptr);
    engine::queueRandomValue(c.firstVariant);
    harness.touchDown(onRide(n.ride));
    if (c.ended == n.idle) {
      // Any clip outside the ladder: one the test sets in its place.
      ride->setAnimation(0, n.idle, false);
    } else {
      ASSERT_TRUE(runUntilPlaying(ride, c.ended));
    }
    engine::clearQueuedRandomValues();
    harness.touchUp(onRide(n.ride));
    EXPECT_TRUE(view->isScheduled(n.checkKey));
    engine::queueRandomValues({0, 1, 2, 3, 5, 7, 8, 10, 11, 12});
    harness.log().clear();
    harness.trace().clear();
    ASSERT_TRUE(runUntilReady(ride));
    EXPECT_FALSE(view->isScheduled(n.checkKey));
    EXPECT_TRUE(harness.log().has("update " + c.ended + " "));
    EXPECT_TRUE(harness.log().has("Running Animation = " + c.ended));

    std::vector<std::string> expected = c.descent;
    const std::string a = n.idle, b = n.idleEB;
    expected.insert(expected.end(), {a, b, a, b, b, b, a, a, b, a});
    std::vector<std::string> queued = track(ride);
    EXPECT_EQ(queued, expected);
    size_t looped = 0;
    for (const engine::TrackEntry* e = ride->getCurrent(0); e; e = e->getNext()) looped += e->getLoop();
    EXPECT_EQ(looped, 10u) << "only the idles loop";

    // The descent's sounds play beside it, one step per clip, none for the idles.
    harness.trace().clear();
    ASSERT_TRUE(runUntilPlaying(ride, expected[c.descent.size()]));
    harness.step(10);
    std::vector<std::string> sounds;
    for (const std::string& clip : c.descent) sounds.push_back(soundOf(n, clip));
    EXPECT_EQ(played(), sounds);
  }
}

TEST_F(PlayGroundViewLadderTest, EachRideLeavesFifteenSecondsAfterItsDescentBegan) {
  // The leave (0.5 s, the swing's at once), then 0.5 s (the swing's 1 s):
  // the baby is back 16 s after the descent began.
  for (const Names* names : {&kHorse, &kSeesaw, &kSwing}) {
    const Names& n = *names;
    SCOPED_TRACE(n.prefix);
    engine::Director::getInstance()->reset();
    SkeletonAnimation* ride = openRide(n.ride);
    ASSERT_NE(ride, nullptr);
    harness.tap(onRide(n.ride));
    ASSERT_TRUE(runUntilReady(ride));
    const double descent = now();
    const Vec2 from = ride->getPosition();
    until(descent + 14.9);
    EXPECT_TRUE(isOpen(n.ride));
    until(descent + 15.25);
    if (n.ride == Ride::Horse) {
      EXPECT_NEAR(ride->getScaleX(), 0.5f, 0.05f);
      // A hold while it leaves starts nothing: it would stop the leave and
      // the return, and the ride would stay at half its size.
      harness.touchDown(onRide(n.ride));
      EXPECT_EQ(ride->getOpacity(), 255);
      harness.touchUp(onRide(n.ride));
    } else if (n.ride == Ride::Seesaw) {
      EXPECT_NEAR(ride->getPositionX(), from.x - 500, 40);
    } else {
      EXPECT_FALSE(view->isSwingOpen);
    }
    until(descent + 15.95);
    EXPECT_EQ(countPraises(played()), 0u);
    until(descent + 16.05);
    EXPECT_EQ(countPraises(played()), 1u);
    EXPECT_TRUE(babyShown());
    if (n.ride == Ride::Seesaw) {
      EXPECT_EQ(ride->getPosition(), (from - Vec2{1000, 0}));
    }
  }
}

TEST_F(PlayGroundViewLadderTest, ReleasesAreBookedOnceAndANewHoldStartsAgain) {
  SkeletonAnimation* horse = openRide(Ride::Horse);
  ASSERT_NE(horse, nullptr);
  // Two touch ups before "Idle_to_Slow" ends: one descent.
  harness.tap(onRide(Ride::Horse));
  harness.step(5);
  harness.tap(onRide(Ride::Horse));
  ASSERT_TRUE(runUntilReady(horse));
  EXPECT_EQ(track(horse).size(), 2u + 10u);
  EXPECT_EQ(track(horse).front(), kHorse.slow);

  // A new hold during the descent: the climb again, and no timeout.
  wait(0.5);
  harness.touchDown(onRide(Ride::Horse));
  EXPECT_EQ(track(horse).size(), 509u);
  EXPECT_EQ(track(horse).front(), "Idle_to_Slow");
  wait(20);
  EXPECT_TRUE(view->isHorseOpen);
  EXPECT_EQ(countPraises(played()), 0u);

  // A ride button with the release pending: no descent, the horse closes.
  harness.touchUp(onRide(Ride::Horse));
  ASSERT_TRUE(view->isScheduled(kHorse.checkKey));
  harness.log().clear();
  harness.tap(at(view->seesawButton));
  EXPECT_FALSE(view->isScheduled(kHorse.checkKey));
  wait(3);
  EXPECT_FALSE(harness.log().has("Running Animation"));
  EXPECT_TRUE(view->isSeesawOpen);
  EXPECT_FALSE(view->isHorseOpen);
  EXPECT_FLOAT_EQ(horse->getScaleX(), 0);
}

// A finger lifted off the held ride still books its release; the touch then
// goes on to the sun and the buttons.
TEST_F(PlayGroundViewLadderTest, AReleaseAnywhereEndsTheClimb) {
  SkeletonAnimation* horse = openRide(Ride::Horse);
  ASSERT_NE(horse, nullptr);
  harness.touchDown(onRide(Ride::Horse));
  engine::queueRandomValues({1});
  harness.touchUp(centreOf(view->sunSkeleton));
  EXPECT_TRUE(view->isScheduled(kHorse.checkKey));
  EXPECT_EQ(track(view->sunSkeleton).front(), "Tap1") << "the touch went on to the sun";
  ASSERT_TRUE(runUntilReady(horse));
  EXPECT_EQ(track(horse).front(), kHorse.slow);
  wait(16.1);
  EXPECT_EQ(countPraises(played()), 1u) << "the timeout returned the baby";
}

// With the whole climb played out the track is empty; the check then fires
// at once, as after any clip outside the ladder.
TEST_F(PlayGroundViewLadderTest, AClimbThatPlayedOutStillEndsAtTheRelease) {
  SkeletonAnimation* seesaw = openRide(Ride::Seesaw);
  ASSERT_NE(seesaw, nullptr);
  harness.touchDown(onRide(Ride::Seesaw));
  while (seesaw->getCurrent(0)) harness.step(30);
  harness.log().clear();
  harness.touchUp(onRide(Ride::Seesaw));
  harness.step(2);
  EXPECT_EQ(seesaw->getOpacity(), PlayGroundView::kReadyOpacity);
  EXPECT_TRUE(harness.log().has("Running Animation = "));
  EXPECT_EQ(track(seesaw).size(), 10u);
  wait(16.1);
  EXPECT_EQ(countPraises(played()), 1u);
}

// A ride closed by a button while held opens ready to be held again.
TEST_F(PlayGroundViewLadderTest, AReopenedRideCanBeHeld) {
  SkeletonAnimation* horse = openRide(Ride::Horse);
  ASSERT_NE(horse, nullptr);
  // Held by one finger while another taps the see-saw's button.
  harness.touchDown(onRide(Ride::Horse), 0);
  harness.tap(at(view->seesawButton), 1);
  ASSERT_EQ(horse->getOpacity(), PlayGroundView::kHeldOpacity);
  wait(2.1);
  press(Ride::Horse);
  wait(2.0);
  EXPECT_EQ(horse->getOpacity(), PlayGroundView::kReadyOpacity);
  harness.touchDown(onRide(Ride::Horse));
  EXPECT_EQ(track(horse).size(), 509u);
}

// The swing closes a second before its return; a ride opened then after a
// descent gets no stale return either.
TEST_F(PlayGroundViewLadderTest, TheSwingsTimeoutAfterADescentReturnsNoBabyOverTheNextRide) {
  SkeletonAnimation* swing = openRide(Ride::Swing);
  ASSERT_NE(swing, nullptr);
  harness.tap(onRide(Ride::Swing));
  ASSERT_TRUE(runUntilReady(swing));
  const double descent = now();
  until(descent + 15.3);
  ASSERT_FALSE(view->isSwingOpen);
  const double horse = press(Ride::Horse);
  until(descent + 16.5);
  EXPECT_EQ(countPraises(played()), 0u);
  EXPECT_TRUE(view->isHorseOpen);
  until(horse + 16.1);
  EXPECT_EQ(countPraises(played()), 1u);
}

}  // namespace
