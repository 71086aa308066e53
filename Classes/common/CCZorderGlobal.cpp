/*
 * Stores a value at creation and on start only writes it to the debug log, leaving the target's
 * drawing order alone.
 */
#include "common/CCZorderGlobal.h"

#include "engine/base/Log.h"

CCZorderGlobal* CCZorderGlobal::create(const unsigned int& value) {
  auto* action = new CCZorderGlobal();
  if (!action->init(value)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCZorderGlobal::init(const unsigned int& value) {
  value_ = value;
  return true;
}

void CCZorderGlobal::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  // The value passes through float, so large ones are rounded: 16777217 is logged as 16777216.
  engine::logDebug("CCZorderGlobal", "global z order %f ignored: nodes draw by local z order only",
                   static_cast<double>(static_cast<float>(value_)));
}
