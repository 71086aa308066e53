#pragma once

#include "engine/actions/Action.h"

/// A zero-length step that sets its target's tag to the value (as a signed
/// int) when a sequence reaches it (at its start). Game thread only.
class CCTagChange final : public engine::ActionInterval {
 public:
  /// A new autoreleased action for `value`; null when `init` fails.
  static CCTagChange* create(const unsigned int& value);

  /// Stores the value. True.
  bool init(const unsigned int& value);

  /// The stored value (the getter has this name in all the step classes).
  unsigned int getFileName() const { return value_; }

  /// Sets the target's tag.
  void startWithTarget(engine::Node* target) override;

 private:
  CCTagChange() : ActionInterval(0) {}
  ~CCTagChange() override = default;

  unsigned int value_ = 0;
};
