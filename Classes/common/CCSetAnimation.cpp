/*
 * Wraps a skeleton animation change as an action, so it can take its turn in a sequence. Creation
 * fails without a skeleton, which is why the update step can use the stored pointer unchecked.
 */
#include "common/CCSetAnimation.h"

#include "engine/base/Log.h"

CCSetAnimation* CCSetAnimation::create(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
  auto* action = new CCSetAnimation();
  if (!action->initWithAniamtion(skeleton, name, loop)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCSetAnimation::initWithAniamtion(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
  if (!skeleton) {
    engine::logAssert("CCSetAnimation", "no skeleton for animation \"%s\"; no action made", name.c_str());
    return false;
  }
  skeleton_ = skeleton;
  name_ = name;
  loop_ = loop;
  return true;
}

void CCSetAnimation::update(float) {
  skeleton_->setAnimation(1, name_, loop_);
}
