#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Calls a function once when reached.
class CallFunc final : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> f) : function_(std::move(f)) {}
  std::function<void()> function_;
};

/// Calls a function with the target node once when reached.
class CallFuncN final : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  void update(float t) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> f) : function_(std::move(f)) {}
  std::function<void(Node*)> function_;
};

/// Makes the target visible.
class Show final : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

/// Makes the target invisible.
class Hide final : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

/// Flips the target's visibility.
class ToggleVisibility final : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
};

/// Puts the target at a position.
class Place final : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;

 private:
  explicit Place(const Vec2& p) : position_(p) {}
  Vec2 position_;
};

/// Removes the target from its parent (with clean-up by default, which also
/// stops the sequence this action is in).
class RemoveSelf final : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;

 private:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  bool cleanup_;
};

}  // namespace engine
