/*
 * Turns one touch into at most one swipe report. The begin handler stores the start point and
 * time, and the end handler measures the release against them; movement in between is ignored, so
 * only the two end points count. `recognizing_` marks a touch in progress, and the end handler
 * clears it on each path.
 */
#include "common/CCSwipeGestureRecognizer.h"

#include <cmath>

CCSwipeGestureRecognizer* CCSwipeGestureRecognizer::create() {
  auto* recognizer = new CCSwipeGestureRecognizer();
  if (!recognizer->init()) {
    recognizer->release();
    return nullptr;
  }
  recognizer->autorelease();
  return recognizer;
}

CCSwipeGestureRecognizer::~CCSwipeGestureRecognizer() = default;

bool CCSwipeGestureRecognizer::init() {
  if (!CCGestureRecognizer::init()) return false;
  direction_ = 0;
  return true;
}

bool CCSwipeGestureRecognizer::checkSwipeDirection(const engine::Vec2& begin, const engine::Vec2& end,
                                                   int& direction) const {
  // Only the first test that holds decides: a direction outside the mask
  // is not overridden by a later one.
  int found = 0;
  if (end.x - begin.x >= kMinAxisTravel) {
    found = CCSwipe::kRight;
  } else if (begin.x - end.x >= kMinAxisTravel) {
    found = CCSwipe::kLeft;
  } else if (end.y - begin.y >= kMinAxisTravel) {
    found = CCSwipe::kUp;
  } else if (begin.y - end.y >= kMinAxisTravel) {
    found = CCSwipe::kDown;
  }
  // With begin (100, 50) and end (30, 60) the x travel is -70, so kLeft (2) is found. Mask 3
  // accepts it; mask 1 gives false and leaves `direction` untouched.
  if (found == 0 || (getDirection() & found) == 0) return false;
  direction = found;
  return true;
}

bool CCSwipeGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (recognizing_) {
    // The stored start point and time stay as they are, because the first touch's end is still
    // measured against them.
    recognizing_ = false;
    return false;
  }
  initialPosition_ = touch->getLocation();
  startTime_ = getCurrentTime();
  recognizing_ = true;
  return true;
}

void CCSwipeGestureRecognizer::onTouchMoved(engine::Touch*, engine::Event*) {}

void CCSwipeGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  engine::Vec2 end = touch->getLocation();
  if (std::fabs(initialPosition_.y - end.y) > kMaxVerticalTravel) {
    recognizing_ = false;
    return;
  }
  float distance = distanceBetweenPoints(end, initialPosition_);
  double elapsed = getTimeDifference(getCurrentTime(), startTime_);
  int direction = 0;
  if (distance >= kMinDistance && elapsed <= kMaxDuration &&
      checkSwipeDirection(initialPosition_, end, direction)) {
    CCSwipe* swipe = CCSwipe::create();
    swipe->direction = direction;
    swipe->location = initialPosition_;
    swipe->cancelsTouchesInView = getCancelsTouchesInView();
    gestureRecognized(swipe);
    // The flag is read back from the record after the callback, so a change made to the record
    // during that call counts.
    if (swipe->cancelsTouchesInView) stopTouchesPropagation(event);
  }
  recognizing_ = false;
}
