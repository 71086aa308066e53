/*
 * Bends the progress of an interval action. ActionEase runs on its own clock, inherited from
 * ActionInterval with the inner action's duration, and passes each progress value through
 * easeValue to the inner action's update. The inner action is started and stopped but never
 * stepped, so its own elapsed time and done flag do not advance.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola. As 7.5625 is 2.75 squared, each arc meets the next at exactly 1: the
// first reaches 1 at t = 1/2.75, and the second dips to 0.75 at 1.5/2.75 and is back at 1 at
// 2/2.75.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float easeValue(EaseKind kind, float t, float p) {
  // The ends are fixed here because some formulas miss them: ExponentialOut would give 1 - 1/1024
  // at t = 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (kind) {
    case EaseKind::In:
      return std::pow(t, p > 0 ? p : 2);
    case EaseKind::Out:
      return std::pow(t, 1 / (p > 0 ? p : 2));
    case EaseKind::InOut: {
      float rate = p > 0 ? p : 2;
      t *= 2;
      // Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      return t < 1 ? 0.5f * std::pow(t, rate) : 1.0f - 0.5f * std::pow(2 - t, rate);
    }
    case EaseKind::SineIn:
      return 1 - std::cos(t * kPi / 2);
    case EaseKind::SineOut:
      return std::sin(t * kPi / 2);
    case EaseKind::SineInOut:
      return -0.5f * (std::cos(kPi * t) - 1);
    case EaseKind::QuadIn:
      return t * t;
    case EaseKind::QuadOut:
      return -t * (t - 2);
    case EaseKind::QuadInOut:
      t *= 2;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    case EaseKind::BackIn: {
      const float o = 1.70158f;
      // Negative until t reaches o / (o + 1), about 0.63, so the inner action first moves
      // backwards and must accept progress outside 0 to 1.
      return t * t * ((o + 1) * t - o);
    }
    case EaseKind::BackOut: {
      const float o = 1.70158f;
      t -= 1;
      return t * t * ((o + 1) * t + o) + 1;
    }
    case EaseKind::BackInOut: {
      const float o = 1.70158f * 1.525f;
      t *= 2;
      if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
      t -= 2;
      return (t * t * ((o + 1) * t + o)) / 2 + 1;
    }
    case EaseKind::BounceIn:
      // The In form is the Out curve turned around in both time and value.
      return 1 - bounceOut(1 - t);
    case EaseKind::BounceOut:
      return bounceOut(t);
    case EaseKind::BounceInOut:
      return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f : bounceOut(2 * t - 1) * 0.5f + 0.5f;
    case EaseKind::ElasticIn: {
      float period = p > 0 ? p : 0.3f;
      float s = period / 4;
      t -= 1;
      return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    }
    case EaseKind::ElasticOut: {
      float period = p > 0 ? p : 0.3f;
      // A quarter period of shift puts the sine at -1 for t = 0, so the curve starts at 0.
      float s = period / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
    }
    case EaseKind::ElasticInOut: {
      float period = p > 0 ? p : 0.45f;
      float s = period / 4;
      // Progress now runs from -1 to 1, and both branches give 0.5 at the middle.
      t = t * 2 - 1;
      if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
    }
    case EaseKind::ExponentialIn:
      return std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case EaseKind::ExponentialOut:
      return 1 - std::pow(2.0f, -10 * t);
    case EaseKind::ExponentialInOut:
      t *= 2;
      if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
  }
  // Reached only by a value outside the enumerators, which leaves the progress linear.
  return t;
}

ActionEase* ActionEase::create(EaseKind kind, Action* inner, float parameter) {
  if (!inner) {
    logAssert("ActionEase", "easing of a null action");
    return nullptr;
  }
  auto* e = new ActionEase(kind, inner, parameter);
  e->autorelease();
  return e;
}

// Reads the inner action's duration at once, so it needs the null check made in create.
ActionEase::ActionEase(EaseKind kind, Action* inner, float parameter)
    : ActionInterval(inner->getDuration()), kind_(kind), inner_(inner), parameter_(parameter) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
  inner_->update(easeValue(kind_, t, parameter_));
}

void ActionEase::stop() {
  // The inner action goes first, because the base stop sets the stopped_ flag that this test
  // reads.
  if (!stopped_ && !inner_->isStopped()) inner_->stop();
  ActionInterval::stop();
}

}  // namespace engine
