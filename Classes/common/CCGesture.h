#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

/// What a gesture recognizer reports to its callbacks: where the gesture
/// began and whether the recognizer stops the touch from reaching later
/// listeners. Made autoreleased by the recognizer for one callback; a
/// callback that keeps it must retain it.
class CCGesture : public engine::Ref {
 public:
  /// A new autoreleased record (location (0, 0), flag false).
  static CCGesture* create();

  /// Always true.
  virtual bool init();

  /// Where the gesture began, in design units (origin bottom left).
  engine::Vec2 location;
  /// Copied from the recognizer when the gesture is made.
  bool cancelsTouchesInView = false;

 protected:
  CCGesture() = default;
  ~CCGesture() override;
};
