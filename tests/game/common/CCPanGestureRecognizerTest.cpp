/*
 * Checks that a drag is reported as one began, a moved for each move and one ended, with the right
 * location and delta. Three callbacks built by logPan write to the log shared with the skeleton
 * and the scene, so the single comparison also fixes the order in which they hear the touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CCPan.h"
#include "common/CCPanGestureRecognizer.h"
#include "game/common/GestureFixture.h"

namespace {

class Pan : public gametest::GestureFixture {
 protected:
  Pan() {
    pan = CCPanGestureRecognizer::create();
    pan->setTargetForBegan(logPan("began"));
    pan->setTarget(logPan("moved"));
    pan->setTargetForEnded(logPan("ended"));
    attach(pan);
  }
  CCGestureRecognizer::Callback logPan(const std::string& name) {
    return [this, name](CCGesture* gesture) {
      auto* p = dynamic_cast<CCPan*>(gesture);
      ASSERT_NE(p, nullptr);
      log.push_back(at(name, p->location) + at(" by", p->delta));
    };
  }
  CCPanGestureRecognizer* pan = nullptr;
};

TEST_F(Pan, ReportsBeganEachMoveAndEndedInsideTheFrame) {
  harness.touchDown({300, 500});
  harness.touchMove({310, 505});
  // The delta counts from the previous point, not from the start: 330 - 310 = 20, where the whole
  // drag is 30.
  harness.touchMove({330, 505});
  harness.touchUp({330, 505});
  // This touch lies outside the skeleton's frame, so only the baby and scene lines follow.
  harness.touchDown({100, 100});
  harness.touchUp({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"began(300,500) by(0,0)", "baby:began", "scene:began",
                                           "moved(310,505) by(10,5)", "moved(330,505) by(20,0)",
                                           "ended(330,505) by(0,0)", "baby:ended", "scene:ended",
                                           "baby:began", "scene:began", "baby:ended", "scene:ended"}));
}

}  // namespace
