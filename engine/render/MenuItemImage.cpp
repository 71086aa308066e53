/*
 * Shows a button with one or two child sprites by switching which is visible, while activate
 * separately runs the callback; showing the item pressed does not fire it.
 */
#include "engine/render/MenuItemImage.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
  Sprite* normal = Sprite::create(normalImage);
  if (!normal) {
    logDebug("MenuItemImage", "no item: image \"%s\" cannot be loaded", normalImage.c_str());
    return nullptr;
  }
  Sprite* pressed = nullptr;
  if (!selectedImage.empty()) {
    pressed = Sprite::create(selectedImage);
    // A missing pressed image is tolerated: the item is still made and keeps showing its normal
    // picture when pressed.
    if (!pressed) logDebug("MenuItemImage", "pressed image \"%s\" cannot be loaded", selectedImage.c_str());
  }
  return autoreleased(new MenuItemImage(normal, pressed, std::move(callback)));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* pressed, Callback callback) {
  return autoreleased(new MenuItemImage(normal, pressed, std::move(callback)));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage) {
  return create(normalImage, selectedImage, nullptr);
}

MenuItemImage::MenuItemImage(Sprite* normal, Sprite* pressed, Callback callback)
    : normal_(normal), pressed_(pressed), callback_(std::move(callback)) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // Only the normal picture sets the size, so normal must not be null, and a larger pressed
  // picture does not enlarge the item.
  setContentSize(normal->getContentSize());
  for (Sprite* picture : {normal_.get(), pressed_.get()}) {
    if (!picture) continue;
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition(Vec2::ZERO);
    addChild(picture);
  }
  // Hides the pressed picture, which would otherwise be visible together with the normal one from
  // the start.
  unselected();
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) unselected();
}

void MenuItemImage::selected() {
  selected_ = true;
  if (pressed_) {
    pressed_->setVisible(true);
    normal_->setVisible(false);
  }
}

void MenuItemImage::unselected() {
  selected_ = false;
  normal_->setVisible(true);
  if (pressed_) pressed_->setVisible(false);
}

void MenuItemImage::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item or replace its own callback.
  RefPtr<MenuItemImage> keep(this);
  // Calling a copy matters: replacing callback_ while it runs would destroy the function object
  // being executed.
  Callback callback = callback_;
  callback(this);
}

}  // namespace engine
