/*
 * Reports a single touch as a stream of pan records, a fresh one for each phase: began, moved,
 * ended. The base class delivers them to the callback slots, and only a touch that starts inside
 * the frame is taken.
 */
#include "common/CCPanGestureRecognizer.h"

CCPanGestureRecognizer* CCPanGestureRecognizer::create() {
  auto* recognizer = new CCPanGestureRecognizer();
  if (!recognizer->init()) {
    recognizer->release();
    return nullptr;
  }
  recognizer->autorelease();
  return recognizer;
}

CCPanGestureRecognizer::~CCPanGestureRecognizer() = default;

bool CCPanGestureRecognizer::init() {
  if (!CCGestureRecognizer::init()) return false;
  recognizing_ = false;
  return true;
}

bool CCPanGestureRecognizer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (recognizing_) {
    recognizing_ = false;
    return false;
  }
  if (!isPositionBetweenBounds(touch->getLocation())) return false;
  recognizing_ = true;
  CCPan* pan = CCPan::create();
  pan->location = touch->getLocation();
  gestureBegan(pan);
  return true;
}

// No bounds check here: a pan that began inside the frame goes on reporting after it leaves it.
void CCPanGestureRecognizer::onTouchMoved(engine::Touch* touch, engine::Event*) {
  CCPan* pan = CCPan::create();
  pan->location = touch->getLocation();
  pan->delta = touch->getDelta();
  gestureRecognized(pan);
}

void CCPanGestureRecognizer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  CCPan* pan = CCPan::create();
  pan->location = touch->getLocation();
  pan->delta = touch->getDelta();
  pan->cancelsTouchesInView = getCancelsTouchesInView();
  gestureEnded(pan);
  recognizing_ = false;
  // The flag is read back from the record after the ended callback has run, so a callback that
  // changes it decides whether later listeners get the touch.
  if (pan->cancelsTouchesInView) stopTouchesPropagation(event);
}
