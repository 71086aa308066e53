/*
 * Changes the target node or calls a stored function in one update that ignores its progress
 * argument, so the node actions need target_ set before update runs.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
  return autoreleased(new CallFunc(std::move(function)));
}
void CallFunc::update(float) {
  // An empty function is skipped, since calling an empty std::function throws
  // std::bad_function_call.
  if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  return autoreleased(new CallFuncN(std::move(function)));
}
void CallFuncN::update(float) {
  if (function_) function_(target_);
}

Show* Show::create() {
  return autoreleased(new Show());
}
void Show::update(float) {
  target_->setVisible(true);
}

Hide* Hide::create() {
  return autoreleased(new Hide());
}
void Hide::update(float) {
  target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
  return autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float) {
  // Reads the visibility at the moment it runs, so two toggles in a row cancel out.
  target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
  return autoreleased(new Place(position));
}
void Place::update(float) {
  target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return autoreleased(new RemoveSelf(cleanup));
}
void RemoveSelf::update(float) {
  target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
