#pragma once

#include "engine/actions/Action.h"

/// A zero-length step that asks for a global z order of the value (as a
/// float) for its target when a sequence reaches it (at its start). The
/// engine draws by local z order only and keeps no global one, so the
/// request is logged and changes nothing. Game thread only.
class CCZorderGlobal final : public engine::ActionInterval {
 public:
  /// A new autoreleased action for `value`; null when `init` fails.
  static CCZorderGlobal* create(const unsigned int& value);

  /// Stores the value. True.
  bool init(const unsigned int& value);

  /// The stored value (the getter has this name in all the step classes).
  unsigned int getFileName() const { return value_; }

  /// Logs the request.
  void startWithTarget(engine::Node* target) override;

 private:
  CCZorderGlobal() : ActionInterval(0) {}
  ~CCZorderGlobal() override = default;

  unsigned int value_ = 0;
};
