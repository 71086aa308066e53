#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CCPinch.h"
#include "common/CCPinchGestureRecognizer.h"
#include "game/common/GestureFixture.h"

namespace {

using engine::Vec2;

class Pinch : public gametest::GestureFixture {
 protected:
  Pinch() {
    pinch = CCPinchGestureRecognizer::create();
    pinch->setTarget([this](CCGesture* gesture) {
      auto* p = dynamic_cast<CCPinch*>(gesture);
      ASSERT_NE(p, nullptr);
      fires.push_back(p->type);
    });
    attach(pinch);
  }

  // Puts two fingers down 100 apart on one row, then moves them apart by 5
  // each, three times: the first move finds the other finger still, the
  // second fixes the distance, the four after it open.
  void spread(int first, float y) {
    harness.touchDown({300, y}, first);
    harness.touchDown({400, y}, first + 1);
    for (float d = 5; d <= 15; d += 5) {
      harness.touchMove({300 - d, y}, first);
      harness.touchMove({400 + d, y}, first + 1);
    }
  }

  CCPinchGestureRecognizer* pinch = nullptr;
  std::vector<int> fires;
};

TEST_F(Pinch, OpensAndClosesWithOppositeMoves) {
  spread(0, 500);
  EXPECT_EQ(fires, (std::vector<int>(4, CCPinch::kOpening)));
  fires.clear();
  harness.touchMove({300, 500}, 0);  // both deltas now point right: no pinch
  harness.touchMove({390, 500}, 1);
  EXPECT_EQ(fires, (std::vector<int>{CCPinch::kClosing}));
}

TEST_F(Pinch, ANewPairIsMeasuredWithItsOwnTouches) {
  spread(0, 500);
  harness.touchUp({285, 500}, 0);
  harness.touchUp({415, 500}, 1);
  fires.clear();
  spread(2, 400);
  EXPECT_EQ(fires, (std::vector<int>(4, CCPinch::kOpening)));
}

}  // namespace
