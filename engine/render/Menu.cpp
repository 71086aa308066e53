/*
 * Follows one touch at a time from press to release and fires the item it ends on. tracking_ says
 * a touch is held, while pressed_ is the item shown pressed and may be null during a held touch,
 * when the finger is off the items. Release, cancellation, disabling the menu and leaving the
 * scene all go through dropPress, which resets both.
 */
#include "engine/render/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() {
  return autoreleased(new Menu());
}

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items) {
  Menu* menu = create();
  for (MenuItemImage* item : items) {
    if (item) menu->addChild(item);
  }
  return menu;
}

Menu::Menu() : listener_(EventListenerTouchOneByOne::create()) {
  setPosition(Vec2::ZERO);
  listener_->setSwallowTouches(true);
  // The handlers capture a plain pointer: a RefPtr would make the menu and its own listener keep
  // each other alive.
  listener_->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
  listener_->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
  listener_->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
  listener_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
}

void Menu::onEnter() {
  Layer::onEnter();
  // Clean-up unregisters the listener; a menu added again registers anew.
  if (!listener_->isRegistered()) {
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                          this);
  }
}

void Menu::onExit() {
  dropPress();
  Layer::onExit();
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) dropPress();
}

bool Menu::visibleWithAncestors() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItemImage* Menu::itemAt(const Vec2& worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
  if (tracking_ || !enabled_ || !visibleWithAncestors()) return false;
  MenuItemImage* item = itemAt(touch->getLocation());
  if (!item) return false;
  tracking_ = true;
  pressed_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch) {
  if (!tracking_) return;
  MenuItemImage* item = itemAt(touch->getLocation());
  // While the finger stays off the items both are null and nothing changes; tracking_ remains set,
  // so sliding back presses an item again.
  if (item == pressed_.get()) return;
  if (pressed_) pressed_->unselected();
  pressed_ = item;
  if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
  if (!tracking_) return;
  RefPtr<Menu> self(this);
  // Looked up afresh, so a touch begun on item A and released on B fires B. The RefPtr keeps the
  // item alive once dropPress has let go of pressed_.
  RefPtr<MenuItemImage> item = enabled_ && visibleWithAncestors() ? itemAt(touch->getLocation()) : nullptr;
  dropPress();
  // Last statement: the callback may free the menu (once `self` lets go).
  if (item) item->activate();
}

void Menu::touchCancelled() {
  dropPress();
}

void Menu::dropPress() {
  if (pressed_) pressed_->unselected();
  pressed_.reset();
  tracking_ = false;
}

}  // namespace engine
