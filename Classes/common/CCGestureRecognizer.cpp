/*
 * Common base for gesture recognizers: a layer that listens for touches and hands each phase to
 * virtual handlers. Attaching it to a node records that node's bounds, which
 * isPositionBetweenBounds then tests points against. The handlers here do nothing, so a subclass
 * supplies the recognition.
 */
#include "common/CCGestureRecognizer.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"

CCGestureRecognizer::CCGestureRecognizer() {
  dispatcher_ = engine::Director::getInstance()->getEventDispatcher();
  listener_ = engine::EventListenerTouchOneByOne::create();
  // Without swallowing, a claimed touch still reaches later listeners unless
  // stopTouchesPropagation is called on its event.
  listener_->setSwallowTouches(false);
  // The phases go through the virtual handlers so that each recognizer
  // decides for itself; cancelled touches are deliberately not heard.
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
    onTouchMoved(touch, event);
  };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
  };
  dispatcher_->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

CCGestureRecognizer::~CCGestureRecognizer() = default;

bool CCGestureRecognizer::init() {
  return true;
}

void CCGestureRecognizer::setParent(engine::Node* parent) {
  engine::Layer::setParent(parent);
  // Skips the copying on detachment, or when the base class did not accept the new parent.
  if (!parent || getParent() != parent) return;
  setContentSize(parent->getContentSize());
  setPosition(parent->getPosition());
  // A snapshot taken on attachment: if the parent moves or resizes later, the frame does not
  // follow.
  frame_ = parent->getBoundingBox();
}

bool CCGestureRecognizer::isPositionBetweenBounds(const engine::Vec2& point) const {
  return frame_.containsPoint(point);
}

float CCGestureRecognizer::distanceBetweenPoints(const engine::Vec2& a, const engine::Vec2& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

double CCGestureRecognizer::getCurrentTime() {
  return engine::Clock::now();
}

double CCGestureRecognizer::getTimeDifference(double later, double earlier) {
  return later - earlier;
}

void CCGestureRecognizer::stopTouchesPropagation(engine::Event* event) {
  if (event) event->stopPropagation();
}

// Returning false declines the touch, so a subclass must override this to follow one.
bool CCGestureRecognizer::onTouchBegan(engine::Touch*, engine::Event*) {
  return false;
}
void CCGestureRecognizer::onTouchMoved(engine::Touch*, engine::Event*) {}
void CCGestureRecognizer::onTouchEnded(engine::Touch*, engine::Event*) {}

// The plain function takes precedence when both are set, and with neither set nothing happens.
void CCGestureRecognizer::CallbackSlot::fire(CCGesture* gesture) const {
  if (function_) {
    function_(gesture);
  } else if (member_) {
    member_(gesture);
  }
}
