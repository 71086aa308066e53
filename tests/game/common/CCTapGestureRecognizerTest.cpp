/*
 * Plays scripted touches through a recognizer that wants three taps and compares the whole log of
 * began, tap and ended lines with the expected one. A table gives the touches of each case and the
 * zero-based touches at whose end a fire is due. The fixture's callback writes the tap lines into
 * the same log as the two listeners, so the order between them is tested too. Two further tests
 * cover a recognizer that cancels touches and a second finger that goes down while the first is
 * held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/CCTapGestureRecognizer.h"
#include "game/common/GestureFixture.h"

namespace {

using engine::Vec2;

// One touch: where it goes down and up, how long it is held, and how long
// after the previous touch's end it goes down.
struct TapTouch {
  Vec2 down;
  Vec2 up;
  double hold = 1.0 / 60;
  double wait = 1.0 / 60;
};

// A fire expected at the end of touch `touch`, at the gesture location.
struct Fire {
  // Zero-based index into the case's touches: with three taps in a row the fire belongs to touch
  // 2.
  size_t touch;
  Vec2 location;
};

struct TapCase {
  const char* name;
  std::vector<TapTouch> touches;
  std::vector<Fire> fires;
};

const TapCase kTapCases[] = {
    {"three taps fire once on the third end at its begin point",
     {{{300, 500}, {300, 500}}, {{305, 505}, {306, 504}}, {{310, 498}, {314, 500}}},
     {{2, {310, 498}}}},
    {"a fourth tap starts a new count",
     {{{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}},
      {{301, 501}, {301, 501}}},
     {{2, {300, 500}}, {5, {301, 501}}}},
    {"a tap that moves 21 is not counted and clears the count",
     {{{300, 500}, {300, 500}},
      {{300, 500}, {321, 500}},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}}},
     {{4, {300, 500}}}},
    {"a tap beginning 25 from the last end restarts the count at 1",
     {{{300, 500}, {300, 500}}, {{325, 500}, {325, 500}}, {{325, 500}, {325, 500}}, {{325, 500}, {325, 500}}},
     {{3, {325, 500}}}},
    {"taps 5 s apart, one held 10 s, still make a triple tap",
     {{{300, 500}, {300, 500}}, {{300, 500}, {300, 500}, 10, 5}, {{300, 500}, {300, 500}, 1.0 / 60, 5}},
     {{2, {300, 500}}}},
    {"a gap over 220 s restarts the count",
     {{{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}, 1.0 / 60, 221},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}}},
     {{3, {300, 500}}}},
    {"a touch held over 150 s is not a tap",
     {{{300, 500}, {300, 500}, 151},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}},
      {{300, 500}, {300, 500}}},
     {{3, {300, 500}}}},
};

class TapGesture : public gametest::GestureFixture {
 protected:
  TapGesture() {
    tap = CCTapGestureRecognizer::create();
    tap->setTarget(this, &TapGesture::onTripleTap);
    tap->setNumberOfTapsRequired(3);
    attach(tap);
  }

  void onTripleTap(CCGesture* gesture) { log.push_back(at("tap", gesture->location)); }

  // Time passes before the down and again before the up. No move is sent between them, so the
  // recognizer learns of a shift such as 300 to 321 from the up alone.
  void play(const std::vector<TapTouch>& touches) {
    for (const TapTouch& t : touches) {
      harness.stepBy(t.wait);
      harness.touchDown(t.down);
      harness.stepBy(t.hold);
      harness.touchUp(t.up);
    }
  }

  CCTapGestureRecognizer* tap = nullptr;
};

TEST_F(TapGesture, CountsTapsAndStillReachesTheBabyAndTheScene) {
  for (const TapCase& c : kTapCases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // One recognizer serves all the cases, so it is stopped before each one, and the log is
    // emptied because the comparison covers all of it.
    tap->stopGestureRecognition();
    play(c.touches);
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.touches.size(); ++i) {
      std::vector<std::string> gestures;
      for (const Fire& f : c.fires) {
        if (f.touch == i) gestures.push_back(at("tap", f.location));
      }
      // A tap line stands between the began and ended lines of its touch, so the first case
      // expects 3 * 4 + 1 = 13 lines.
      expectTouch(expected, gestures);
    }
    EXPECT_EQ(log, expected);
  }
}

TEST_F(TapGesture, CancellingTouchesKeepsTheLastTapsEndFromTheListenersBehind) {
  tap->setCancelsTouchesInView(true);
  play({{{300, 500}, {300, 500}}, {{300, 500}, {300, 500}}, {{300, 500}, {300, 500}}});
  std::vector<std::string> expected;
  expectTouch(expected, {});
  expectTouch(expected, {});
  // The first two touches pass through whole. The third completes the gesture, so its began lines
  // are there but neither listener gets its end.
  expected.insert(expected.end(), {"baby:began", "scene:began", "tap(300,500)"});
  EXPECT_EQ(log, expected);
}

TEST_F(TapGesture, ASecondFingerBeforeAnyTapResetsAndIsRefused) {
  tap->setNumberOfTapsRequired(1);
  harness.touchDown({300, 500}, 0);
  harness.touchDown({500, 500}, 1);
  harness.touchUp({500, 500}, 1);
  harness.touchUp({300, 500}, 0);
  // The refused finger gives no tap; the first finger's end still counts.
  EXPECT_EQ(std::count(log.begin(), log.end(), "tap(300,500)"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "tap(500,500)"), 0);
}

}  // namespace
