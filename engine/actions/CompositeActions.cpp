/*
 * Combines actions into one by driving the children's start, step and stop directly, so the
 * children have no entries of their own in the manager. Time flows down through step, and what a
 * finished child leaves over comes back through getOvershoot to feed the next child or pass. A
 * callback inside a child may stop the composite that is running it, so the step loops test
 * stopped_ after calling into a child. Each composite also stops a child that finishes, before it
 * moves on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The repeat count that lasts for the node's life.
constexpr unsigned kEndless = 0xffffffffu;
}  // namespace

// --- Sequence --------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> steps) {
  return create(std::vector<Action*>(steps));
}

Sequence* Sequence::create(const std::vector<Action*>& steps) {
  auto* s = new Sequence(steps);
  s->autorelease();
  return s;
}

Sequence::Sequence(const std::vector<Action*>& steps) {
  double total = 0;
  for (Action* a : steps) {
    // Nulls are dropped here, so the stored list can be used without checks and stepCount counts
    // real steps only.
    if (!a) continue;
    steps_.emplace_back(a);
    total += a->getDuration();
  }
  setDuration(total);
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  if (stopped_) return;
  Action::stop();
  // A step that was not yet reached has never been started and gets no stop.
  if (currentStarted_ && current_ < steps_.size()) {
    Action* running = steps_[current_].get();
    if (!running->isStopped()) running->stop();
  }
}

bool Sequence::step(double dt) {
  if (done_) return true;
  double remaining = dt;
  // With steps of 0.25 s and 0.5 s and frames of 0.2 s, the second frame ends the first step at
  // 0.4 s, and the second step starts at once with the 0.15 s left over. An empty sequence is done
  // in its first step with all of dt as overshoot.
  while (current_ < steps_.size()) {
    Action* child = steps_[current_].get();
    // Started only when reached, so a step captures its start values after the earlier steps have
    // changed the node.
    if (!currentStarted_) {
      child->startWithTarget(target_);
      currentStarted_ = true;
    }
    bool childDone = child->step(remaining);
    // The sequence's own stop has already stopped the child, so nothing more may be done to it
    // here.
    if (stopped_) return true;  // stopped from inside the step
    if (!childDone) return false;
    remaining = child->getOvershoot();
    child->stop();
    if (stopped_) return true;
    ++current_;
    currentStarted_ = false;
  }
  done_ = true;
  overshoot_ = remaining;
  return true;
}

// --- Spawn -----------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
  return create(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
  auto* s = new Spawn(actions);
  s->autorelease();
  return s;
}

Spawn::Spawn(const std::vector<Action*>& actions) {
  double longest = 0;
  for (Action* a : actions) {
    if (!a) continue;
    actions_.emplace_back(a);
    longest = std::max(longest, a->getDuration());
  }
  setDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  // Cleared on every start, or a Spawn run again by a Repeat would skip all its children.
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  if (stopped_) return;
  Action::stop();
  for (size_t i = 0; i < actions_.size(); ++i) {
    // Relies on the size startWithTarget gave finished_, so a start must come first.
    if (!finished_[i] && !actions_[i]->isStopped()) actions_[i]->stop();
  }
}

bool Spawn::step(double dt) {
  if (done_) return true;
  elapsed_ += dt;
  bool all = true;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    if (actions_[i]->step(dt)) {
      // Marked before the child's stop, so that a Spawn::stop called from inside it passes this
      // child over.
      finished_[i] = true;
      actions_[i]->stop();
    } else {
      all = false;
    }
    if (stopped_) return true;
  }
  if (!all) return false;
  done_ = true;
  // Measured against the longest child: with children of 0.2 s and 0.5 s and frames of 0.3 s, the
  // second frame ends at 0.6 s and leaves 0.1 s.
  overshoot_ = std::max(0.0, elapsed_ - duration_);
  return true;
}

// --- Repeat ----------------------------------------------------------------

Repeat* Repeat::create(Action* inner, unsigned times) {
  if (!inner) {
    logAssert("Repeat", "Repeat of a null action");
    return nullptr;
  }
  auto* r = new Repeat(inner, times);
  r->autorelease();
  return r;
}

Repeat::Repeat(Action* inner, unsigned times) : inner_(inner), times_(times) {
  setDuration(times == kEndless ? std::numeric_limits<double>::infinity() : inner->getDuration() * times);
}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (stopped_) return;
  Action::stop();
  // After the last pass, or with a count of 0, there is no running inner action to stop.
  if (completed_ < times_ && !inner_->isStopped()) inner_->stop();
}

bool Repeat::step(double dt) {
  if (done_) return true;
  if (times_ == 0) {
    done_ = true;
    overshoot_ = dt;
    return true;
  }
  double remaining = dt;
  bool zeroLength = inner_->getDuration() <= 0;
  // With an inner action of 0.1 s, three repeats and dt of 0.25 s, two passes end in this step and
  // the third starts with 0.05 s.
  for (;;) {
    bool innerDone = inner_->step(remaining);
    if (stopped_) return true;
    if (!innerDone) return false;
    remaining = inner_->getOvershoot();
    inner_->stop();
    if (stopped_) return true;
    ++completed_;
    if (completed_ >= times_) {
      done_ = true;
      overshoot_ = remaining;
      return true;
    }
    inner_->startWithTarget(target_);
    // The inner action takes no time, so without this return the loop would run through the whole
    // endless count in a single step. It comes after the restart, so the next frame finds the
    // inner action ready.
    if (zeroLength && times_ == kEndless) return false;
  }
}

// --- RepeatForever ---------------------------------------------------------

RepeatForever* RepeatForever::create(Action* inner) {
  if (!inner) {
    logAssert("RepeatForever", "RepeatForever of a null action");
    return nullptr;
  }
  auto* r = new RepeatForever(inner);
  r->autorelease();
  return r;
}

RepeatForever::RepeatForever(Action* inner) : inner_(inner) {
  setDuration(std::numeric_limits<double>::infinity());
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (stopped_) return;
  Action::stop();
  if (!inner_->isStopped()) inner_->stop();
}

// done_ is never set here; true comes back only after a stop.
bool RepeatForever::step(double dt) {
  double remaining = dt;
  bool zeroLength = inner_->getDuration() <= 0;
  for (;;) {
    bool innerDone = inner_->step(remaining);
    if (stopped_) return true;
    if (!innerDone) return false;
    remaining = inner_->getOvershoot();
    inner_->stop();
    if (stopped_) return true;
    inner_->startWithTarget(target_);
    // Without this, an inner action that uses up no time would keep the loop going forever.
    if (zeroLength) return false;
  }
}

}  // namespace engine
