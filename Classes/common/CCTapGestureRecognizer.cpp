/*
 * Counts taps across several touches and reports a gesture when the count matches the required
 * number. Each begin checks the gap to the previous tap, and each end checks the tap itself before
 * counting it. `taps_`, `finalPosition_` and `endTime_` carry the state from one tap to the next.
 */
#include "common/CCTapGestureRecognizer.h"

CCTapGestureRecognizer* CCTapGestureRecognizer::create() {
  auto* recognizer = new CCTapGestureRecognizer();
  if (!recognizer->init()) {
    recognizer->release();
    return nullptr;
  }
  recognizer->autorelease();
  return recognizer;
}

CCTapGestureRecognizer::~CCTapGestureRecognizer() = default;

bool CCTapGestureRecognizer::init() {
  if (!CCGestureRecognizer::init()) return false;
  setNumberOfTapsRequired(1);
  taps_ = 0;
  return true;
}

void CCTapGestureRecognizer::stopGestureRecognition() {
  taps_ = 0;
  recognizing_ = false;
}

bool CCTapGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // After a counted tap `recognizing_` stays true while more taps are awaited, so the zero count
  // is what tells a second finger from the next tap.
  if (recognizing_ && taps_ == 0) {
    stopGestureRecognition();
    return false;
  }
  initialPosition_ = touch->getLocation();
  startTime_ = getCurrentTime();
  if (taps_ > 0 && static_cast<unsigned>(taps_) < getNumberOfTapsRequired()) {
    float distance = distanceBetweenPoints(finalPosition_, initialPosition_);
    double gap = getTimeDifference(startTime_, endTime_);
    if (gap > kMaxTapGap || distance > kMaxTapDistance) stopGestureRecognition();
  }
  // Must follow the gap check, whose reset clears the flag; this touch then counts as the first
  // tap of a new series.
  recognizing_ = true;
  return true;
}

void CCTapGestureRecognizer::onTouchMoved(engine::Touch*, engine::Event*) {}

void CCTapGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  endTime_ = getCurrentTime();
  double duration = getTimeDifference(endTime_, startTime_);
  finalPosition_ = touch->getLocation();
  float distance = distanceBetweenPoints(initialPosition_, finalPosition_);
  if (duration > kMaxTapDuration || distance > kMaxTapMovement) {
    stopGestureRecognition();
    return;
  }
  ++taps_;
  // With two taps required, the first end leaves the count at 1 and returns here; the second makes
  // it 2 and reports.
  if (static_cast<unsigned>(taps_) != getNumberOfTapsRequired()) return;
  CCGesture* gesture = CCGesture::create();
  gesture->location = initialPosition_;
  gesture->cancelsTouchesInView = getCancelsTouchesInView();
  gestureRecognized(gesture);
  if (gesture->cancelsTouchesInView) stopTouchesPropagation(event);
  stopGestureRecognition();
}
