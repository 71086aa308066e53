/*
 * Applies a local z order stored at creation to the target node when the action starts, once the
 * base class has done its own start work.
 */
#include "common/CCZorderLocal.h"

#include "engine/scene/Node.h"

CCZorderLocal* CCZorderLocal::create(const unsigned int& value) {
  auto* action = new CCZorderLocal();
  if (!action->init(value)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCZorderLocal::init(const unsigned int& value) {
  value_ = value;
  return true;
}

void CCZorderLocal::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  target->setLocalZOrder(static_cast<int>(value_));
}
