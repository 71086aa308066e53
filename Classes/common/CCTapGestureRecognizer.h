#pragma once

#include "common/CCGestureRecognizer.h"

/// Recognizes a number of taps in a row anywhere on the screen (no bounds
/// test). A tap lasts at most 150 s and moves at most 20 units between its
/// begin and end; the next tap must begin within 20 units of the previous
/// tap's end and within 220 s of it, else the count starts afresh. When the
/// count reaches the number required, the recognized callback gets a
/// `CCGesture` at the last tap's begin point and the count starts again.
///
/// A second touch that begins while one is down and no tap is counted yet
/// resets the recognizer and is refused; the first touch's end is still
/// handled.
class CCTapGestureRecognizer final : public CCGestureRecognizer {
 public:
  /// The time and distance limits (seconds, design units).
  static constexpr double kMaxTapDuration = 150;
  static constexpr double kMaxTapGap = 220;
  static constexpr float kMaxTapMovement = 20;
  static constexpr float kMaxTapDistance = 20;

  /// A new autoreleased recognizer needing one tap; null when `init` fails.
  static CCTapGestureRecognizer* create();

  /// One tap required, no tap counted; true.
  bool init() override;

  /// The number of taps that make the gesture (1 after `init`).
  virtual unsigned getNumberOfTapsRequired() const { return numberOfTapsRequired_; }
  virtual void setNumberOfTapsRequired(unsigned taps) { numberOfTapsRequired_ = taps; }

  /// Forgets the counted taps and the touch in progress.
  void stopGestureRecognition();

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  CCTapGestureRecognizer() = default;
  ~CCTapGestureRecognizer() override;

  unsigned numberOfTapsRequired_ = 1;
  int taps_ = 0;
  engine::Vec2 initialPosition_;
  engine::Vec2 finalPosition_;
  double startTime_ = 0;
  double endTime_ = 0;
};
