#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/render/FrameAnimation.h"

namespace engine {

/// Plays a FrameAnimation on a Sprite: frame i of the list shows from
/// i x delay (counted within each loop) until the next one; the last frame
/// of the last loop stays when the action ends. Lasts frames x delay x
/// loops seconds, as the animation stands when the action is created; its
/// frame list is read when the action starts. On a node
/// that is not a Sprite, or with an empty animation, it logs and changes
/// nothing.
class Animate final : public ActionInterval {
 public:
  /// An action playing `animation` (retained); null for a null animation.
  static Animate* create(FrameAnimation* animation);
  /// The animation played.
  FrameAnimation* getAnimation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  explicit Animate(FrameAnimation* animation);

  RefPtr<FrameAnimation> animation_;
  std::vector<RefPtr<SpriteFrame>> frames_;
  size_t shown_ = 0;
  bool started_ = false;
};

}  // namespace engine
