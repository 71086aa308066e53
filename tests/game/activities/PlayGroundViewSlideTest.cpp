// The slide's grab, drag and drop, and the sun.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "game/activities/PlayGroundFixture.h"

namespace {

using engine::Vec2;
using playgroundtest::countPraises;
using playgroundtest::PlayGroundFixture;
using playgroundtest::Ride;

// Where the baby waits after a run. This and the points below are in the layer's space and reach
// the harness through layerToScreen().
constexpr Vec2 kFoot{561, 156};
constexpr Vec2 kTop{381, 466};
// Inside the rectangle that starts a grab, x 508 to 631 and y 150 to 482.
constexpr Vec2 kInFoot{560, 300};
// Inside the rectangle where a drop starts a run, x 300 to 450 and y 400 to 537.
constexpr Vec2 kInTop{350, 450};
// Above the top rectangle, which ends at y 537, and left of the foot's, so a drop here counts for
// neither.
constexpr Vec2 kElsewhere{350, 550};

// The tests begin with the baby waiting at the foot and play one finger by hand through down(),
// move() and up(). A grab needs the baby at the foot and at rest; the drop then leads to a run
// from the top, an ease back, another ride or the way out. Opacity, position, queued clips and the
// number of running actions show which of these states the view is in.
class PlayGroundViewSlideTest : public PlayGroundFixture {
 protected:
  /// Enters and opens the slide; returns once its baby waits at the foot,
  /// the button's input lock over.
  PlayGroundView* openWaiting() {
    if (!enterPlaying()) return nullptr;
    press(Ride::Slide);
    // Has to cover the run to the foot as well as the 2 s input lock. A sliding clip too long for
    // it fails the two checks below.
    wait(2.1);
    EXPECT_TRUE(view->isSlideReady);
    EXPECT_EQ(view->slideSkeleton->getPosition(), kFoot);
    // The prompt of the first run has sounded by now; dropping it from the trace lets a test count
    // later prompts from zero.
    harness.trace().clear();
    return view;
  }
  // The view marks a held baby by its opacity, and the mark also stays on during the ease back, so
  // true doesn't always mean a finger is down.
  bool grabbed() const { return view->slideSkeleton->getOpacity() == PlayGroundView::kHeldOpacity; }
  /// Touch down and up at points of the layer's space.
  void down(Vec2 p) { harness.touchDown(layerToScreen(p)); }
  void move(Vec2 p) { harness.touchMove(layerToScreen(p)); }
  void up(Vec2 p) { harness.touchUp(layerToScreen(p)); }
};

// Touches each edge of both rectangles exactly. The foot is tested by whether a touch grabs, the
// top by whether a drop starts a run.
TEST_F(PlayGroundViewSlideTest, TheRectanglesLeaveTheirEdgesOut) {
  struct Case {
    const char* name;
    Vec2 at;
    bool inside;
  };
  const Case foot[] = {
      {"left edge", {508, 300}, false},   {"just right of it", {508.5f, 300}, true},
      {"right edge", {631, 300}, false},  {"just left of it", {630.5f, 300}, true},
      {"bottom edge", {560, 150}, false}, {"just above it", {560, 150.5f}, true},
      {"top edge", {560, 482}, false},    {"just below it", {560, 481.5f}, true},
  };
  // Without the tall-screen squeeze the layer's space is the design frame,
  // so a touch lands exactly on an edge.
  isIphone5 = false;
  ASSERT_NE(openWaiting(), nullptr);
  ASSERT_FLOAT_EQ(view->getScaleY(), 1);
  for (const Case& c : foot) {
    SCOPED_TRACE(std::string("foot: ") + c.name);
    down(c.at);
    EXPECT_EQ(grabbed(), c.inside);
    up(c.at);
    // Outlasts the ease back that follows a grab dropped here; until it ends the baby can't be
    // grabbed and the next case would fail.
    wait(0.6);
    EXPECT_FALSE(grabbed());
  }
  // The inside case stands last because it starts a run, during which the next round's grab would
  // be refused.
  const Case top[] = {
      {"left edge", {300, 450}, false},        {"right edge", {450, 450}, false},
      {"bottom edge", {350, 400}, false},      {"top edge", {350, 537}, false},
      {"just inside", {300.5f, 536.5f}, true},
  };
  for (const Case& c : top) {
    SCOPED_TRACE(std::string("top: ") + c.name);
    down(kInFoot);
    ASSERT_TRUE(grabbed());
    // There was no move, so the baby is still at kFoot: the finger's point decides the drop, not
    // the baby's position. That is also why a miss leaves it at kFoot.
    up(c.at);
    EXPECT_EQ(view->isSlideReady, !c.inside) << "a drop on the top starts a run";
    EXPECT_EQ(view->slideSkeleton->getPosition(), c.inside ? kTop : kFoot);
    wait(0.6);
  }
}

TEST_F(PlayGroundViewSlideTest, TheGrabbedBabyHangsBelowTheFingerAndRunsFromTheTop) {
  PlayGroundView* v = openWaiting();
  ASSERT_NE(v, nullptr);
  // Even draws give "Hanging" and odd ones "Hanging_EB", so 2, 3, 4 fix the first three of the 500
  // clips.
  engine::queueRandomValues({2, 3, 4});
  down(kInFoot);
  EXPECT_TRUE(disableTapAnimation);
  EXPECT_EQ(played(), std::vector<std::string>{"Other button.mp3"});
  EXPECT_FALSE(v->homeButton->isVisible());
  EXPECT_FALSE(v->slideShadow->isVisible());
  EXPECT_EQ(v->slideStartPosition, kFoot);
  EXPECT_EQ(v->slideSkeleton->getPosition(), kFoot) << "it moves from the first move on";
  EXPECT_EQ(v->slideSkeleton->getNumberOfRunningActions(), 0u) << "the prompt and the close are cancelled";
  const std::vector<std::string> hanging = track(v->slideSkeleton);
  ASSERT_EQ(hanging.size(), 500u);
  EXPECT_EQ(std::vector<std::string>(hanging.begin(), hanging.begin() + 3),
            (std::vector<std::string>{"Hanging", "Hanging_EB", "Hanging"}));
  for (const std::string& clip : hanging) EXPECT_TRUE(clip == "Hanging" || clip == "Hanging_EB") << clip;

  // The baby is set 100 below the finger, 700 giving 600 and then 560 giving 460. The position
  // follows from the finger alone, not from the distance moved since the last event.
  move(Vec2{400, 700});
  EXPECT_EQ(v->slideSkeleton->getPosition(), (Vec2{400, 600}));
  move(Vec2{360, 560});
  EXPECT_EQ(v->slideSkeleton->getPosition(), (Vec2{360, 460}));

  harness.trace().clear();
  up(kInTop);
  EXPECT_TRUE(v->homeButton->isVisible());
  EXPECT_FALSE(disableTapAnimation) << "the hidden baby never hears this touch";
  EXPECT_FALSE(v->isSlideReady);
  EXPECT_EQ(v->slideSkeleton->getPosition(), kTop);
  EXPECT_EQ(track(v->slideSkeleton), std::vector<std::string>{"Playground_Sliding"});
  EXPECT_EQ(played(), std::vector<std::string>{"Baby_Playground_Sliding.mp3"});
  // A run from a drop starts at once, so its time line counts from here: the foot at d + 0.4 s,
  // the close at d + 7.54 s.
  const double dropped = now();
  const float d = GetAnimationDuration(v->slideSkeleton, "Playground_Sliding");

  // Running: no grab until the baby is at the foot again.
  harness.trace().clear();
  down(kInFoot);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(track(v->slideSkeleton), std::vector<std::string>{"Playground_Sliding"});
  up(Vec2{700, 700});
  until(dropped + d + 0.4 + 2.0 / 60);
  EXPECT_EQ(v->slideSkeleton->getPosition(), kFoot);
  EXPECT_FALSE(grabbed());
  EXPECT_TRUE(v->isSlideReady);
  EXPECT_TRUE(v->slideShadow->isVisible());
  EXPECT_EQ(timesPlayed("ODV_HELP HIM GO DOWN THAT SLIDES .mp3"), 1u);
  until(dropped + d + 7.5401 + 2.0 / 60);
  EXPECT_FALSE(v->isSlideOpen);
  EXPECT_EQ(countPraises(played()), 1u);
  EXPECT_TRUE(babyShown());
}

// Covers the ease back: the clips are cleared at the drop, touches can't grab or drag meanwhile,
// and afterwards the baby idles at the foot with no timer to close the slide.
TEST_F(PlayGroundViewSlideTest, ADropElsewhereEasesBackAndWaitsWithoutACountdown) {
  PlayGroundView* v = openWaiting();
  ASSERT_NE(v, nullptr);
  down(kInFoot);
  move(Vec2{350, 650});
  up(kElsewhere);
  EXPECT_TRUE(grabbed()) << "marked until the ease back ends";
  EXPECT_TRUE(track(v->slideSkeleton).empty());
  wait(0.2);
  const Vec2 easing = v->slideSkeleton->getPosition();
  EXPECT_GT(easing.x, 350);
  down(kInFoot);
  // The one action is the ease back itself; a grab would have stopped it and left none.
  EXPECT_EQ(v->slideSkeleton->getNumberOfRunningActions(), 1u) << "no grab while it eases back";
  move(Vec2{200, 200});
  EXPECT_EQ(v->slideSkeleton->getPosition(), easing) << "nor a drag";
  // Any touch up while it eases back is a drop again: here it eases back anew.
  up(Vec2{700, 800});
  EXPECT_EQ(v->slideSkeleton->getNumberOfRunningActions(), 2u);
  wait(0.6);
  EXPECT_EQ(v->slideSkeleton->getPosition(), kFoot);
  EXPECT_FALSE(grabbed());
  EXPECT_TRUE(v->slideShadow->isVisible());
  EXPECT_EQ(track(v->slideSkeleton).size(), 500u);
  // Well past the 2.14 + 5 = 7.14 s after which a waiting slide would have closed.
  wait(10);
  EXPECT_TRUE(v->isSlideOpen) << "no prompt and no close after an ease back";
  EXPECT_EQ(countPraises(played()), 0u);
  EXPECT_EQ(timesPlayed("ODV_HELP HIM GO DOWN THAT SLIDES .mp3"), 0u);
}

// A touch up during the ease back is a drop again: on the top, a run.
TEST_F(PlayGroundViewSlideTest, ATouchUpDuringTheEaseBackDropsAgain) {
  PlayGroundView* v = openWaiting();
  ASSERT_NE(v, nullptr);
  down(kInFoot);
  up(kElsewhere);
  wait(0.2);
  // The touch down lies outside the foot's rectangle; the touch up alone makes this a drop on the
  // top.
  harness.tap(layerToScreen(kInTop));
  EXPECT_EQ(v->slideSkeleton->getPosition(), kTop);
  EXPECT_EQ(track(v->slideSkeleton), std::vector<std::string>{"Playground_Sliding"});
}

TEST_F(PlayGroundViewSlideTest, ADropOverAButtonOpensThatRideAndOverHomeLeaves) {
  PlayGroundView* v = openWaiting();
  ASSERT_NE(v, nullptr);
  down(kInFoot);
  harness.touchUp(at(v->horseButton));
  EXPECT_FALSE(v->isSlideOpen);
  wait(0.15);
  EXPECT_TRUE(v->isHorseOpen);
  EXPECT_FLOAT_EQ(v->slideLayer->getScaleX(), 0);

  // Opened again, the slide is free of the grab mark the close left: a
  // touch up is no drop, and the baby can be grabbed.
  wait(2.0);
  press(Ride::Slide);
  EXPECT_FALSE(grabbed());
  EXPECT_TRUE(v->isSlideReady) << "kept from the first run";
  wait(2.0);
  // Were the old mark still on, this touch up on the top would start a run and put the baby at
  // kTop.
  harness.tap(layerToScreen(kInTop));
  EXPECT_EQ(v->slideSkeleton->getPosition(), kFoot);
  down(kInFoot);
  EXPECT_TRUE(grabbed());
  // A grab hides the home button, yet a touch up over it still leaves the playground; the new
  // scene runs one step later.
  harness.touchUp(at(v->homeButton));
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");
}

// A grab sets disableTapAnimation. This checks from the player's side that nothing of it is left
// once the baby is back.
TEST_F(PlayGroundViewSlideTest, AfterAGrabTheReturnedBabyTakesItsFirstTap) {
  PlayGroundView* v = openWaiting();
  ASSERT_NE(v, nullptr);
  down(kInFoot);
  up(kInTop);
  // 7.6 s covers the wait at the foot up to the close, and the 2 s before it leave room for the
  // sliding clip.
  until(now() + 2.0 + 7.6);
  ASSERT_TRUE(babyShown());
  wait(2.1);
  harness.trace().clear();
  harness.tap(onScreen(v->baby, v->baby->headZone->getPosition()));
  EXPECT_EQ(track(v->baby->skeleton).front(), "Touch1");
}

// An odd draw picks "Tap1" and an even one "Tap2". The held opacity doubles as the busy mark and
// goes off after 3.1 s: the second tap at 2.9 s is ignored by the sun, the third at 3.2 s is
// taken.
TEST_F(PlayGroundViewSlideTest, TheSunReactsByParityAndIsBusyForThreeSeconds) {
  struct Case {
    uint32_t draw;
    const char* clip;
  };
  for (const Case& c : {Case{7, "Tap1"}, Case{8, "Tap2"}}) {
    SCOPED_TRACE(c.clip);
    engine::Director::getInstance()->reset();
    PlayGroundView* v = enterPlaying();
    ASSERT_NE(v, nullptr);
    harness.log().clear();
    engine::queueRandomValue(c.draw);
    harness.tap(centreOf(v->sunSkeleton));
    EXPECT_EQ(track(v->sunSkeleton), (std::vector<std::string>{c.clip, "Idle"}));
    EXPECT_FALSE(v->sunSkeleton->getCurrent(0)->getLoop());
    // The reaction plays once and the looping "Idle" queued behind it takes over, so the sun never
    // stands still.
    EXPECT_TRUE(v->sunSkeleton->getCurrent(0)->getNext()->getLoop());
    EXPECT_EQ(v->sunSkeleton->getOpacity(), PlayGroundView::kHeldOpacity);
    EXPECT_TRUE(played().empty()) << "the sun makes no sound";
    EXPECT_FALSE(harness.log().has("release point")) << "the sun ends the handling";

    // A second tap within 3.1 s falls through to the buttons and the log.
    wait(2.9);
    harness.tap(centreOf(v->sunSkeleton));
    EXPECT_TRUE(harness.log().has("release point"));
    EXPECT_EQ(track(v->sunSkeleton).front(), "Idle") << "no new reaction";
    wait(0.3);
    EXPECT_EQ(v->sunSkeleton->getOpacity(), PlayGroundView::kReadyOpacity);
    // One more flips the parity, 7 to 8 or 8 to 9, so the third tap must show the other clip.
    engine::queueRandomValue(c.draw + 1);
    harness.tap(centreOf(v->sunSkeleton));
    EXPECT_EQ(track(v->sunSkeleton).front(), std::string(c.clip) == "Tap1" ? "Tap2" : "Tap1");
  }
}

}  // namespace
