#pragma once

#include "common/CCGestureRecognizer.h"

/// Recognizes a touch held inside the frame for the minimum press duration
/// (0.5 s after `init`) without moving more than 20 units from where it
/// began. The recognized callback gets a `CCGesture` at the touch's current
/// point when the time is up; the touch's end before that cancels it.
class CCLongPressGestureRecognizer final : public CCGestureRecognizer {
 public:
  /// How far the held touch may move (design units).
  static constexpr float kMaxMovement = 20;

  /// A new autoreleased recognizer; null when `init` fails.
  static CCLongPressGestureRecognizer* create();

  /// Not recognizing, no held touch, minimum press duration 0.5 s; true.
  bool init() override;

  /// Seconds a touch must be held.
  virtual float getMinimumPressDuration() const { return minimumPressDuration_; }
  virtual void setMinimumPressDuration(float seconds) { minimumPressDuration_ = seconds; }

  /// Forgets the held touch and cancels the pending timer (when recognizing).
  void stopGestureRecognition();

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  CCLongPressGestureRecognizer() = default;
  ~CCLongPressGestureRecognizer() override;
  void timerDidEnd();

  float minimumPressDuration_ = 0.5f;
  engine::RefPtr<engine::Touch> heldTouch_;
  engine::Vec2 initialPosition_;
  engine::Vec2 currentPosition_;
};
