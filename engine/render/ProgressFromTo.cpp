/*
 * Animates a ProgressTimer by setting an interpolated percentage at each step of an interval
 * action.
 */
#include "engine/render/ProgressFromTo.h"

#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return autoreleased(new ProgressFromTo(duration, from, to));
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!dynamic_cast<ProgressTimer*>(target)) {
    logAssert("ProgressFromTo", "the target is not a ProgressTimer; nothing will change");
  }
}

void ProgressFromTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
    // From 20 to 80, t = 0.5 gives 50; at t = 1 the end value is used directly, avoiding rounding
    // error.
    timer->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
  }
}

}  // namespace engine
