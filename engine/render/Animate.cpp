/*
 * Turns an action's progress into sprite frame changes. Starting the action stores the frame list,
 * and each update maps the progress to a position in all loops laid end to end, then sets a frame
 * only when it differs from the one shown last.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(FrameAnimation* animation) {
  if (!animation) {
    logAssert("Animate", "create(null) refused");
    return nullptr;
  }
  return autoreleased(new Animate(animation));
}

Animate::Animate(FrameAnimation* animation)
    : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  frames_ = animation_->getFrames();
  started_ = false;
  if (!dynamic_cast<Sprite*>(target)) {
    logAssert("Animate", "the target is not a Sprite; nothing will change");
  } else if (frames_.empty()) {
    logDebug("Animate", "the animation has no frames; nothing will change");
  }
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite || frames_.empty()) return;
  size_t count = frames_.size();
  size_t total = count * animation_->getLoops();
  // A small allowance, so a frame whose start falls exactly on a step is
  // not shown one step late through rounding.
  double position = static_cast<double>(t) * static_cast<double>(total) + 1e-4;
  // With 4 frames and 2 loops, t = 0.5 gives position 4.0001, so index 4 and frame 0 of the second
  // loop; t = 1 gives 8.0001, capped at index 7, which is frame 3.
  size_t index = std::min(total - 1, static_cast<size_t>(std::max(0.0, std::floor(position))));
  size_t frame = index % count;
  // started_ lets the first update through even when shown_ already equals the frame, as after a
  // restart.
  if (started_ && frame == shown_) return;
  started_ = true;
  shown_ = frame;
  sprite->setSpriteFrame(frames_[frame].get());
}

}  // namespace engine
