#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// The easing curves: each maps progress t in [0, 1] to eased progress, with
/// f(0) = 0 and f(1) = 1 exactly.
enum class EaseKind {
  In,  ///< t^rate
  Out,
  InOut,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  BackIn,  ///< overshoot 1.70158
  BackOut,
  BackInOut,  ///< overshoot 1.70158 x 1.525
  BounceIn,
  BounceOut,
  BounceInOut,
  ElasticIn,  ///< period 0.3
  ElasticOut,
  ElasticInOut,  ///< period 0.45
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
};

/// Evaluates an easing curve (`parameter` is the rate of In/Out/InOut and
/// the period of the elastic curves; 0 picks the default).
float easeValue(EaseKind kind, float t, float parameter = 0);

/// Runs an interval action with eased progress. The inner action must be a
/// simple interval action (move, scale, rotate, fade, tint, jump...): easing
/// drives its `update(t)`, which composites do not have.
class ActionEase : public ActionInterval {
 public:
  static ActionEase* create(EaseKind kind, Action* inner, float parameter = 0);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 protected:
  ActionEase(EaseKind kind, Action* inner, float parameter);

 private:
  EaseKind kind_;
  RefPtr<Action> inner_;
  float parameter_;
};

/// Factories in the engine's usual style.
#define ENGINE_EASE(Name, Kind)                                                          \
  struct Name {                                                                          \
    static ActionEase* create(Action* inner) { return ActionEase::create(Kind, inner); } \
  };
ENGINE_EASE(EaseSineIn, EaseKind::SineIn)
ENGINE_EASE(EaseSineOut, EaseKind::SineOut)
ENGINE_EASE(EaseSineInOut, EaseKind::SineInOut)
ENGINE_EASE(EaseQuadraticActionIn, EaseKind::QuadIn)
ENGINE_EASE(EaseQuadraticActionOut, EaseKind::QuadOut)
ENGINE_EASE(EaseQuadraticActionInOut, EaseKind::QuadInOut)
ENGINE_EASE(EaseBackIn, EaseKind::BackIn)
ENGINE_EASE(EaseBackOut, EaseKind::BackOut)
ENGINE_EASE(EaseBackInOut, EaseKind::BackInOut)
ENGINE_EASE(EaseBounceIn, EaseKind::BounceIn)
ENGINE_EASE(EaseBounceOut, EaseKind::BounceOut)
ENGINE_EASE(EaseBounceInOut, EaseKind::BounceInOut)
ENGINE_EASE(EaseExponentialIn, EaseKind::ExponentialIn)
ENGINE_EASE(EaseExponentialOut, EaseKind::ExponentialOut)
ENGINE_EASE(EaseExponentialInOut, EaseKind::ExponentialInOut)
#undef ENGINE_EASE

/// Elastic easings with an optional period (seconds of progress; default 0.3,
/// or 0.45 for in-out).
struct EaseElasticIn {
  static ActionEase* create(Action* inner, float period = 0.3f) {
    return ActionEase::create(EaseKind::ElasticIn, inner, period);
  }
};
struct EaseElasticOut {
  static ActionEase* create(Action* inner, float period = 0.3f) {
    return ActionEase::create(EaseKind::ElasticOut, inner, period);
  }
};
struct EaseElasticInOut {
  static ActionEase* create(Action* inner, float period = 0.45f) {
    return ActionEase::create(EaseKind::ElasticInOut, inner, period);
  }
};
/// Power easings t^rate.
struct EaseIn {
  static ActionEase* create(Action* inner, float rate) {
    return ActionEase::create(EaseKind::In, inner, rate);
  }
};
struct EaseOut {
  static ActionEase* create(Action* inner, float rate) {
    return ActionEase::create(EaseKind::Out, inner, rate);
  }
};
struct EaseInOut {
  static ActionEase* create(Action* inner, float rate) {
    return ActionEase::create(EaseKind::InOut, inner, rate);
  }
};

}  // namespace engine
