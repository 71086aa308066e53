#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonNode.h"

/// A zero-length step that queues a skeleton animation on track 0, behind
/// what the track is playing (delay 0: it starts when the entry before it
/// ends), when a sequence reaches it.
///
/// The skeleton driven is the one given to `create`, not the node the action
/// runs on; the action keeps it alive for as long as the action itself
/// lives. The call goes through the skeleton node's `addAnimation`, so a
/// node that repeats its animation calls on a drop-shadow copy does so here
/// too. A name the skeleton lacks is logged by the skeleton and changes
/// nothing; the step completes all the same. Game thread only.
class CCAddAnimation final : public engine::ActionInterval {
 public:
  /// A new autoreleased action queueing `name` (looping when `loop`) on
  /// `skeleton`'s track 0; null (logged) for a null skeleton.
  static CCAddAnimation* create(engine::SkeletonNode* skeleton, const std::string& name, bool loop);

  /// Stores (and retains) the skeleton, the name and the loop flag; false
  /// for a null skeleton. The duration stays 0.
  bool initWithAniamtion(engine::SkeletonNode* skeleton, const std::string& name, bool loop);

  /// Queues the animation (runs once, with t = 1).
  void update(float t) override;

 private:
  CCAddAnimation() : ActionInterval(0) {}
  ~CCAddAnimation() override = default;

  engine::RefPtr<engine::SkeletonNode> skeleton_;
  std::string name_;
  bool loop_ = false;
};
