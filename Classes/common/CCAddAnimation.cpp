/*
 * Makes an action that queues a named skeleton animation on track 0 when it is run.
 */
#include "common/CCAddAnimation.h"

#include "engine/base/Log.h"

CCAddAnimation* CCAddAnimation::create(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
  auto* action = new CCAddAnimation();
  if (!action->initWithAniamtion(skeleton, name, loop)) {
    // Gives up the reference that new created, since the failed action was never autoreleased.
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCAddAnimation::initWithAniamtion(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
  if (!skeleton) {
    engine::logAssert("CCAddAnimation", "no skeleton for animation \"%s\"; no action made", name.c_str());
    return false;
  }
  skeleton_ = skeleton;
  name_ = name;
  loop_ = loop;
  return true;
}

// The time is ignored because the step has no length.
void CCAddAnimation::update(float) {
  skeleton_->addAnimation(0, name_, loop_, 0.0f);
}
