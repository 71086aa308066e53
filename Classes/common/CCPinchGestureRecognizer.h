#pragma once

#include <vector>

#include "common/CCGestureRecognizer.h"
#include "common/CCPinch.h"

/// Recognizes two touches inside the frame moving apart or together. Once
/// two touches are down, the first move of both (each by at least 2 units on
/// x or y) fixes the initial distance; every later such move whose two
/// deltas point in opposite directions on x or on y fires the recognized
/// callback with a `CCPinch`, opening when the touches are at least as far
/// apart as at first, else closing.
class CCPinchGestureRecognizer final : public CCGestureRecognizer {
 public:
  /// The per-touch movement that counts (design units, on x or on y).
  static constexpr float kMinDelta = 2;

  /// A new autoreleased recognizer; null when `init` fails.
  static CCPinchGestureRecognizer* create();

  /// No touches, not recognizing, initial distance 0; true.
  bool init() override;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  CCPinchGestureRecognizer() = default;
  ~CCPinchGestureRecognizer() override;

  int touchCount_ = 0;
  float initialDistance_ = 0;
  std::vector<engine::RefPtr<engine::Touch>> touches_;
};
