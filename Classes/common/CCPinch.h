#pragma once

#include "common/CCGesture.h"

/// A pinch step: the gesture record plus whether the fingers close or open.
class CCPinch final : public CCGesture {
 public:
  static constexpr int kClosing = 1;
  static constexpr int kOpening = 2;

  /// A new autoreleased record (type 0).
  static CCPinch* create();

  /// kClosing or kOpening.
  int type = 0;

 private:
  CCPinch() = default;
  ~CCPinch() override;
};
