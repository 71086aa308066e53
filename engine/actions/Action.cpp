/*
 * Keeps the state behind an action's life: a start clears it, interval and instant steps set done
 * and overshoot, and the base stop only raises a flag.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  done_ = false;
  stopped_ = false;
  overshoot_ = 0;
}

void Action::stop() {
  stopped_ = true;
}

void Action::update(float) {}

void Action::setDuration(double seconds) {
  // Negated so that NaN, which fails every comparison, is taken as 0 as well.
  if (!(seconds >= 0)) {
    logAssert("Action", "negative or invalid duration %f taken as 0", seconds);
    seconds = 0;
  }
  duration_ = seconds;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::step(double dt) {
  if (done_) return true;
  elapsed_ += dt;
  if (elapsed_ + kActionTimeEpsilon >= duration_) {
    done_ = true;
    // With a duration of 1 s and 1.25 s elapsed, 0.25 s is left over for the next action.
    overshoot_ = std::max(0.0, elapsed_ - duration_);
    update(1.0f);
    return true;
  }
  update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
  return false;
}

bool ActionInstant::step(double dt) {
  if (done_) return true;
  done_ = true;
  overshoot_ = dt;
  update(1.0f);
  return true;
}

}  // namespace engine
