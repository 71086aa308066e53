/*
 * Compares the distance between two held touches with a first measured distance to tell opening
 * from closing. Touches gather in a list until there are two, moves then measure and report, and
 * the end of either touch clears the measurement.
 */
#include "common/CCPinchGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {
// Each axis is tested alone: (1.5, 1.9) does not count, though its length is above 2.
bool hasMoved(const engine::Vec2& delta) {
  return std::fabs(delta.x) >= CCPinchGestureRecognizer::kMinDelta ||
         std::fabs(delta.y) >= CCPinchGestureRecognizer::kMinDelta;
}
// A zero on either side is not opposite to anything.
bool opposite(float a, float b) {
  return (a > 0 && b < 0) || (a < 0 && b > 0);
}
}  // namespace

CCPinchGestureRecognizer* CCPinchGestureRecognizer::create() {
  auto* recognizer = new CCPinchGestureRecognizer();
  if (!recognizer->init()) {
    recognizer->release();
    return nullptr;
  }
  recognizer->autorelease();
  return recognizer;
}

CCPinchGestureRecognizer::~CCPinchGestureRecognizer() = default;

bool CCPinchGestureRecognizer::init() {
  if (!CCGestureRecognizer::init()) return false;
  recognizing_ = false;
  touchCount_ = 0;
  initialDistance_ = 0;
  touches_.clear();
  return true;
}

bool CCPinchGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // While a pair is active, further touches are refused, so the list holds at most two.
  if (recognizing_ || !isPositionBetweenBounds(touch->getLocation())) return false;
  ++touchCount_;
  touches_.emplace_back(touch);
  if (touchCount_ == 2) recognizing_ = true;
  return true;
}

void CCPinchGestureRecognizer::onTouchMoved(engine::Touch*, engine::Event*) {
  if (!recognizing_ || touches_.size() < 2) return;
  engine::Vec2 d1 = touches_[0]->getDelta();
  engine::Vec2 d2 = touches_[1]->getDelta();
  if (!hasMoved(d1) || !hasMoved(d2)) return;
  float distance = distanceBetweenPoints(touches_[0]->getLocation(), touches_[1]->getLocation());
  // Zero means not yet measured, so the first qualifying move only stores the distance and reports
  // nothing.
  if (initialDistance_ == 0) {
    initialDistance_ = distance;
    return;
  }
  if (!opposite(d1.x, d2.x) && !opposite(d1.y, d2.y)) return;
  CCPinch* pinch = CCPinch::create();
  // With a first distance of 100, a distance of 120 or 100 gives opening and 80 gives closing.
  pinch->type = initialDistance_ <= distance ? CCPinch::kOpening : CCPinch::kClosing;
  gestureRecognized(pinch);
}

void CCPinchGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  recognizing_ = false;
  initialDistance_ = 0;
  --touchCount_;
  // An ended touch leaves the list, so the next pair is measured with its
  // own touches rather than with ones that are gone.
  std::erase_if(touches_, [touch](const engine::RefPtr<engine::Touch>& t) { return t.get() == touch; });
}
