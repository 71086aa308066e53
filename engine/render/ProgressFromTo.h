#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Moves a ProgressTimer's percentage from one value to another over a
/// duration, ending exactly at the target. On a node that is not a
/// ProgressTimer it logs once and changes nothing.
class ProgressFromTo final : public ActionInterval {
 public:
  /// `from` and `to` in percent (0..100); `duration` in seconds.
  static ProgressFromTo* create(float duration, float from, float to);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
  float from_;
  float to_;
};

}  // namespace engine
