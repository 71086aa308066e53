#pragma once

#include "common/CCGesture.h"

/// A recognized swipe: the gesture record plus its direction.
class CCSwipe final : public CCGesture {
 public:
  /// Direction bits, also used as the swipe recognizer's mask.
  static constexpr int kRight = 1;
  static constexpr int kLeft = 2;
  static constexpr int kUp = 4;
  static constexpr int kDown = 8;

  /// A new autoreleased record (direction 0).
  static CCSwipe* create();

  /// One of kRight, kLeft, kUp, kDown.
  int direction = 0;

 private:
  CCSwipe() = default;
  ~CCSwipe() override;
};
