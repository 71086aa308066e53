#pragma once

#include "common/CCGestureRecognizer.h"
#include "common/CCSwipe.h"

/// Recognizes a horizontal swipe anywhere on the screen (no bounds test): a
/// touch that ends at least 60 units from where it began, within 300 s, and
/// at most 20 units higher or lower. The direction is the first of right,
/// left, up, down whose travel is at least 60; the swipe counts only when
/// that direction is in the mask (with the vertical limit, up and down never
/// count). The recognized callback gets a `CCSwipe` at the begin point.
///
/// A second touch that begins while one is down resets the recognizer and
/// is refused; the first touch's end is still handled.
class CCSwipeGestureRecognizer final : public CCGestureRecognizer {
 public:
  /// The limits (design units, seconds).
  static constexpr float kMaxVerticalTravel = 20;
  static constexpr float kMinDistance = 60;
  static constexpr double kMaxDuration = 300;
  static constexpr float kMinAxisTravel = 60;

  /// A new autoreleased recognizer with an empty mask; null when `init` fails.
  static CCSwipeGestureRecognizer* create();

  /// Empty mask (nothing is ever recognized until one is set); true.
  bool init() override;

  /// The accepted directions: CCSwipe::kRight | kLeft | kUp | kDown.
  virtual int getDirection() const { return direction_; }
  virtual void setDirection(int mask) { direction_ = mask; }

  /// True, with the direction in `direction`, when the movement from `begin`
  /// to `end` is a swipe in an accepted direction.
  bool checkSwipeDirection(const engine::Vec2& begin, const engine::Vec2& end, int& direction) const;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  CCSwipeGestureRecognizer() = default;
  ~CCSwipeGestureRecognizer() override;

  int direction_ = 0;
  engine::Vec2 initialPosition_;
  double startTime_ = 0;
};
