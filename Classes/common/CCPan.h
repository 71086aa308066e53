#pragma once

#include "common/CCGesture.h"

/// A pan step: the gesture record plus the touch's movement since the last
/// touch event.
class CCPan final : public CCGesture {
 public:
  /// A new autoreleased record (delta (0, 0)).
  static CCPan* create();

  /// Movement since the previous touch event, design units.
  engine::Vec2 delta;

 private:
  CCPan() = default;
  ~CCPan() override;
};
