/*
 * Checks which horizontal drags count as swipes, and that the touch still reaches the skeleton and
 * the scene either way. The fixture attaches a tap, a left and a right recognizer to the same
 * skeleton, all writing to one log, so each case also shows that the others stay silent. Most
 * checks play touches through the harness; the last calls checkSwipeDirection directly to test the
 * direction mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/CCSwipe.h"
#include "common/CCSwipeGestureRecognizer.h"
#include "common/CCTapGestureRecognizer.h"
#include "game/common/GestureFixture.h"

namespace {

using engine::Vec2;

struct SwipeCase {
  const char* name;
  Vec2 from;
  Vec2 to;
  double hold;
  const char* fires;  // the log line of the recognizer that fires, or null
};

// The rows bracket each limit: 70 across fires but 58 does not, 10 of vertical drift passes but 25
// does not, and 10 s passes but 301 s does not. The point in fires is where the finger went down,
// not where it was lifted.
const SwipeCase kSwipeCases[] = {
    {"right fires the right recognizer only", {100, 500}, {170, 510}, 1.0 / 60, "right(100,500)"},
    {"left fires the left recognizer only", {170, 500}, {100, 490}, 1.0 / 60, "left(170,500)"},
    {"a swipe of 10 s still counts", {100, 500}, {170, 500}, 10, "right(100,500)"},
    {"vertical travel of 25 is no swipe", {100, 500}, {170, 525}, 1.0 / 60, nullptr},
    {"58 is too short", {100, 500}, {158, 500}, 1.0 / 60, nullptr},
    {"up is never a swipe", {100, 500}, {100, 600}, 1.0 / 60, nullptr},
    {"over 300 s is too slow", {100, 500}, {170, 500}, 301, nullptr},
};

class SwipeGesture : public gametest::GestureFixture {
 protected:
  SwipeGesture() {
    // The baby's three recognizers, in the order it makes them.
    CCTapGestureRecognizer* tap = CCTapGestureRecognizer::create();
    tap->setTarget(logGesture("tap"));
    // With three taps required, the single touch of a swipe case leaves no tap line in the log.
    tap->setNumberOfTapsRequired(3);
    left = CCSwipeGestureRecognizer::create();
    left->setTarget(logSwipe("left"));
    left->setDirection(CCSwipe::kLeft);
    right = CCSwipeGestureRecognizer::create();
    right->setTarget(logSwipe("right"));
    right->setDirection(CCSwipe::kRight);
    for (CCGestureRecognizer* r :
         {static_cast<CCGestureRecognizer*>(tap), static_cast<CCGestureRecognizer*>(left),
          static_cast<CCGestureRecognizer*>(right)}) {
      attach(r);
    }
  }

  // Logs "name(x,y)" and checks that the record is a swipe in the
  // recognizer's only direction.
  CCGestureRecognizer::Callback logSwipe(const std::string& name) {
    return [this, name](CCGesture* gesture) {
      auto* swipe = dynamic_cast<CCSwipe*>(gesture);
      // A failed ASSERT returns from the callback at once, so a null swipe is never dereferenced
      // below.
      ASSERT_NE(swipe, nullptr);
      EXPECT_EQ(swipe->direction, name == "left" ? CCSwipe::kLeft : CCSwipe::kRight);
      log.push_back(at(name, gesture->location));
    };
  }

  CCSwipeGestureRecognizer* left = nullptr;
  CCSwipeGestureRecognizer* right = nullptr;
};

TEST_F(SwipeGesture, RecognizesHorizontalSwipesAndStillReachesTheBabyAndTheScene) {
  for (const SwipeCase& c : kSwipeCases) {
    SCOPED_TRACE(c.name);
    log.clear();
    harness.step();
    harness.touchDown(c.from);
    harness.stepBy(c.hold);
    harness.touchUp(c.to);
    std::vector<std::string> expected;
    expectTouch(expected, c.fires ? std::vector<std::string>{c.fires} : std::vector<std::string>{});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(SwipeGesture, ASecondFingerIsRefusedAndTheFirstStillEnds) {
  harness.touchDown({100, 500}, 0);
  harness.touchDown({400, 300}, 1);
  // The second finger travels 80 to the right, more than the 70 that fires in the table, so its
  // count of 0 comes from being refused and not from a short move. The first finger then ends 70
  // across and 5 up and must still fire once.
  harness.touchMove({480, 300}, 1);
  harness.touchUp({480, 300}, 1);
  harness.touchUp({170, 505}, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "right(100,500)"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "right(400,300)"), 0);
}

TEST_F(SwipeGesture, TheFirstAxisThatHoldsDecides) {
  int direction = 0;
  right->setDirection(CCSwipe::kUp);
  // Right holds before up is tried, and right is not in the mask.
  EXPECT_FALSE(right->checkSwipeDirection({100, 500}, {170, 570}, direction));
  // With no horizontal travel the right test fails, so up is reached, and it is in the mask.
  EXPECT_TRUE(right->checkSwipeDirection({100, 500}, {100, 570}, direction));
  EXPECT_EQ(direction, CCSwipe::kUp);
  // An empty mask accepts no direction, even for a clear move of 70 to the right.
  right->setDirection(0);
  EXPECT_FALSE(right->checkSwipeDirection({100, 500}, {170, 500}, direction));
}

}  // namespace
