#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"

/// A zero-length step that sets a skeleton animation on track 1 when a
/// sequence reaches it: it replaces what track 1 plays at once and is
/// layered over track 0, which goes on playing underneath.
///
/// The skeleton driven is the one given to `create`, not the node the action
/// runs on; the action keeps it alive for as long as the action itself
/// lives. The call goes through the skeleton node's `setAnimation`, so a
/// node that repeats its animation calls on a drop-shadow copy does so here
/// too. A name the skeleton lacks is logged by the skeleton and changes
/// nothing; the step completes all the same. Game thread only.
class CCSetAnimation final : public engine::ActionInterval {
 public:
  /// A new autoreleased action setting `name` (looping when `loop`) on
  /// `skeleton`'s track 1; null (logged) for a null skeleton.
  static CCSetAnimation* create(engine::SkeletonNode* skeleton, const std::string& name, bool loop);

  /// Stores (and retains) the skeleton, the name and the loop flag; false
  /// for a null skeleton. The duration stays 0.
  bool initWithAniamtion(engine::SkeletonNode* skeleton, const std::string& name, bool loop);

  /// Sets the animation (runs once, with t = 1).
  void update(float t) override;

 private:
  CCSetAnimation() : ActionInterval(0) {}
  ~CCSetAnimation() override = default;

  engine::RefPtr<engine::SkeletonNode> skeleton_;
  std::string name_;
  bool loop_ = false;
};
