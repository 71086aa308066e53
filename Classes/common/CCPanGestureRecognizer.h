#pragma once

#include "common/CCGestureRecognizer.h"
#include "common/CCPan.h"

/// Follows one touch that begins inside the frame: the began callback gets
/// a `CCPan` at its begin point (delta (0, 0)), the recognized callback one
/// per move (location and movement since the last event), and the ended
/// callback one at its end.
class CCPanGestureRecognizer final : public CCGestureRecognizer {
 public:
  /// A new autoreleased recognizer; null when `init` fails.
  static CCPanGestureRecognizer* create();

  /// Not recognizing; true.
  bool init() override;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  CCPanGestureRecognizer() = default;
  ~CCPanGestureRecognizer() override;
};
