#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

/// Runs its steps one after another (any number of steps). Overshoot of a
/// step carries into the next; zero-duration steps reached in a frame all run
/// in that frame. Stopping the sequence stops the step it is running, and a
/// sequence stopped from inside one of its own steps takes no further step.
class Sequence final : public Action {
 public:
  /// A new autoreleased sequence of `steps` (null entries are skipped).
  static Sequence* create(std::initializer_list<Action*> steps);
  static Sequence* create(const std::vector<Action*>& steps);
  /// Variadic form; a trailing nullptr is accepted and ignored.
  template <typename... Steps>
  static Sequence* create(Action* first, Steps... rest) {
    return create(std::vector<Action*>{first, rest...});
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool step(double dt) override;
  std::size_t stepCount() const { return steps_.size(); }

 private:
  explicit Sequence(const std::vector<Action*>& steps);
  std::vector<RefPtr<Action>> steps_;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

/// Runs its children side by side; done when the longest is done.
class Spawn final : public Action {
 public:
  static Spawn* create(std::initializer_list<Action*> actions);
  static Spawn* create(const std::vector<Action*>& actions);
  template <typename... Actions>
  static Spawn* create(Action* first, Actions... rest) {
    return create(std::vector<Action*>{first, rest...});
  }

  void startWithTarget(Node* target) override;
  void stop() override;
  bool step(double dt) override;

 private:
  explicit Spawn(const std::vector<Action*>& actions);
  std::vector<RefPtr<Action>> actions_;
  std::vector<bool> finished_;
  double elapsed_ = 0;
};

/// Runs `inner` `times` times (an unsigned count; 4294967295 lasts for the
/// node's life). Overshoot carries across repeats. A zero-duration inner
/// action runs all its repeats in one step, except an endless count, which
/// runs it once per frame.
class Repeat final : public Action {
 public:
  static Repeat* create(Action* inner, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool step(double dt) override;
  unsigned completedRepeats() const { return completed_; }

 private:
  Repeat(Action* inner, unsigned times);
  RefPtr<Action> inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

/// Runs `inner` again and again until stopped (a zero-duration inner action
/// runs once per frame).
class RepeatForever final : public Action {
 public:
  static RepeatForever* create(Action* inner);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool step(double dt) override;

 private:
  explicit RepeatForever(Action* inner);
  RefPtr<Action> inner_;
};

}  // namespace engine
