/*
 * Turns a held touch into a long press by racing a one-shot timer against the touch's end. A touch
 * inside the frame starts the timer, moves only update the current point, and whichever comes
 * first, timer or touch end, goes through the same stop routine to reset the state.
 */
#include "common/CCLongPressGestureRecognizer.h"

namespace {
// Scheduling and cancelling must use this same key, or a released touch would leave its timer
// running.
constexpr const char* kTimerKey = "timerDidEnd";
}  // namespace

CCLongPressGestureRecognizer* CCLongPressGestureRecognizer::create() {
  auto* recognizer = new CCLongPressGestureRecognizer();
  if (!recognizer->init()) {
    recognizer->release();
    return nullptr;
  }
  recognizer->autorelease();
  return recognizer;
}

CCLongPressGestureRecognizer::~CCLongPressGestureRecognizer() = default;

bool CCLongPressGestureRecognizer::init() {
  if (!CCGestureRecognizer::init()) return false;
  recognizing_ = false;
  heldTouch_.reset();
  // Resets any earlier setting, so a custom duration has to be set after this call.
  setMinimumPressDuration(0.5f);
  return true;
}

void CCLongPressGestureRecognizer::stopGestureRecognition() {
  if (!recognizing_) return;
  heldTouch_.reset();
  unschedule(kTimerKey);
  recognizing_ = false;
}

bool CCLongPressGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // A second touch during a press cancels the press and is itself refused.
  if (recognizing_) {
    stopGestureRecognition();
    return false;
  }
  initialPosition_ = currentPosition_ = touch->getLocation();
  if (!isPositionBetweenBounds(initialPosition_)) return false;
  // Only the touch is kept: the event lives for one dispatch, and by the time
  // the timer fires no dispatch is left to stop.
  heldTouch_ = touch;
  scheduleOnce([this](float) { timerDidEnd(); }, getMinimumPressDuration(), kTimerKey);
  recognizing_ = true;
  return true;
}

void CCLongPressGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event*) {
  currentPosition_ = touch->getLocation();
}

void CCLongPressGestureRecognizer::onTouchEnded(engine::Touch*, engine::Event*) {
  stopGestureRecognition();
}

void CCLongPressGestureRecognizer::timerDidEnd() {
  // Only the latest point is compared, so a touch that strays and comes back still counts. From
  // (100, 100) to (112, 116) is exactly 20 and passes.
  if (distanceBetweenPoints(currentPosition_, initialPosition_) <= kMaxMovement) {
    CCGesture* gesture = CCGesture::create();
    gesture->location = currentPosition_;
    gesture->cancelsTouchesInView = getCancelsTouchesInView();
    gestureRecognized(gesture);
  }
  stopGestureRecognition();
}
