/*
 * Makes an action whose only work happens at its start, when it hands the target a separate
 * delay-then-swap sequence. The stored duration serves twice, as this action's own length and as
 * that sequence's delay.
 */
#include "common/CCImageChange.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animate.h"
#include "engine/render/FrameAnimation.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kFrameDelay = 0.1f;
}  // namespace

CCImageChange* CCImageChange::create(const std::string& file, float delay) {
  auto* action = new CCImageChange();
  if (!action->init(file, delay)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

CCImageChange* CCImageChange::create(const std::string& file) {
  auto* action = new CCImageChange();
  if (!action->init(file)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCImageChange::init(const std::string& file, float delay) {
  setDuration(delay);
  fileName_ = file;
  return true;
}

// Leaves the duration at the constructor's 0, so the swap's delay is 0 as well.
bool CCImageChange::init(const std::string& file) {
  fileName_ = file;
  return true;
}

CCImageChange* CCImageChange::clone() {
  return create(fileName_, static_cast<float>(getDuration()));
}

// The base start runs first, then the swap is queued. With a delay of 2, the one-frame animation
// begins 2 seconds into the placed sequence.
void CCImageChange::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  engine::FrameAnimation* animation = engine::FrameAnimation::create(kFrameDelay);
  animation->addSpriteFrameWithFile(fileName_);
  target->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(getDuration())),
                                             engine::Animate::create(animation)));
}
