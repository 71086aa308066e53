/*
 * Applies a tag stored at creation to the target node when the action starts, once the base class
 * has done its own start work.
 */
#include "common/CCTagChange.h"

#include "engine/scene/Node.h"

CCTagChange* CCTagChange::create(const unsigned int& value) {
  auto* action = new CCTagChange();
  if (!action->init(value)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCTagChange::init(const unsigned int& value) {
  value_ = value;
  return true;
}

void CCTagChange::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  target->setTag(static_cast<int>(value_));
}
