/*
 * Switches input off through the caller's `off` and books `on` as a single timer on the owner
 * node.
 */
#include "common/InputLock.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

void setAllInputEnabled(bool enabled) {
  engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled);
}

void lockInput(engine::Node* owner, float seconds, const std::function<void()>& off, std::function<void()> on,
               PendingUnlock pending) {
  off();
  // Scheduling under a key still in use would keep the old due time.
  if (pending == PendingUnlock::Replace) owner->unschedule(kTouchEnableKey);
  owner->scheduleOnce([on = std::move(on)](float) { on(); }, seconds, kTouchEnableKey);
}
