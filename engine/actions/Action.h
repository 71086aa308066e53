#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Base of every action: something that changes a node over time.
///
/// Life of an action: `startWithTarget` (when run, or when a composite
/// reaches it), then `step(dt)` once per frame until it reports done, then
/// `stop` (also called when it is stopped early). A stopped composite stops
/// the step it is running. An action runs on one node at a time; run a new
/// one for another node.
///
/// Time rules: interval actions keep their elapsed time and call
/// `update(t)` with t in [0, 1], ending with exactly `update(1)`; a
/// zero-duration action gets exactly one `update(1)` in the step that reaches
/// it; time beyond an action's end (its overshoot) is handed to the next step
/// of a sequence or repeat.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  /// Binds the action to `target` and resets its progress. Subclasses
  /// capture their start values here and call the base first.
  virtual void startWithTarget(Node* target);
  /// Ends the action (done or stopped early). Safe to call more than once.
  virtual void stop();
  /// Advances by `dt` seconds; returns true when the action is done.
  virtual bool step(double dt) = 0;
  /// Applies progress `t` in [0, 1] to the target.
  virtual void update(float t);

  /// Seconds this action lasts (0 for instant ones, infinity for endless ones).
  double getDuration() const { return duration_; }
  bool isDone() const { return done_; }
  /// True once `stop` has run since the last start.
  bool isStopped() const { return stopped_; }
  /// Seconds of the last step that lay beyond the action's end.
  double getOvershoot() const { return overshoot_; }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  /// Sets the duration; a negative one is logged and taken as 0.
  void setDuration(double seconds);

  Node* target_ = nullptr;
  double duration_ = 0;
  double overshoot_ = 0;
  bool done_ = false;
  bool stopped_ = false;

 private:
  int tag_ = INVALID_TAG;
};

/// An action spread over a duration; subclasses implement `update(t)`.
class ActionInterval : public Action {
 public:
  void startWithTarget(Node* target) override;
  bool step(double dt) override;
  /// Seconds elapsed since the start.
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(double duration) { setDuration(duration); }

  double elapsed_ = 0;
};

/// An action that happens at once: one `update(1)` in the step that reaches it.
class ActionInstant : public Action {
 public:
  bool step(double dt) override;

 protected:
  ActionInstant() = default;
};

/// Time margin within which an elapsed time counts as having reached an end,
/// so that 60 steps of 1/60 s finish a one-second action exactly on time.
inline constexpr double kActionTimeEpsilon = 1e-7;

}  // namespace engine
