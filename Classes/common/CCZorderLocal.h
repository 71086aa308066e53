#pragma once

#include "engine/actions/Action.h"

/// A zero-length step that sets its target's local z order to the value
/// (as a signed int) when a sequence reaches it (at its start): the target
/// moves behind its new z peers. Game thread only.
class CCZorderLocal final : public engine::ActionInterval {
 public:
  /// A new autoreleased action for `value`; null when `init` fails.
  static CCZorderLocal* create(const unsigned int& value);

  /// Stores the value. True.
  bool init(const unsigned int& value);

  /// The stored value (the getter has this name in all the step classes).
  unsigned int getFileName() const { return value_; }

  /// Sets the target's local z order.
  void startWithTarget(engine::Node* target) override;

 private:
  CCZorderLocal() : ActionInterval(0) {}
  ~CCZorderLocal() override = default;

  unsigned int value_ = 0;
};
