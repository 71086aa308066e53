#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

/// A button of a Menu: a normal picture, and a pressed picture shown while a
/// finger holds it. The menu decides when it is pressed and when it fires;
/// the item only shows its state and runs its callback.
///
/// The content size is the normal picture's size; the anchor defaults to the
/// centre. Its hit area is its bounding box in the menu's space (edges
/// included). A disabled item takes no touches.
class MenuItemImage : public Node {
 public:
  /// Called with the item when it fires.
  using Callback = std::function<void(Ref* sender)>;

  /// An item showing image files `normalImage` and, while pressed,
  /// `selectedImage` (an empty name shows the normal picture pressed too).
  /// Null (logged) when the normal picture cannot be loaded; a selected
  /// picture that cannot be loaded is logged and replaced by the normal one.
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               Callback callback);
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
  /// An item showing sprite `normal` (not null) and, while pressed,
  /// `pressed` (null: the normal one); the item takes both as children.
  static MenuItemImage* createWithSprites(Sprite* normal, Sprite* pressed, Callback callback);

  /// Replaces the callback (may be called from inside the callback).
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  /// Enabling and disabling; disabling a pressed item shows it unpressed.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  /// Shows the pressed picture (the menu calls this when a touch holds it).
  void selected();
  /// Shows the normal picture.
  void unselected();
  bool isSelected() const { return selected_; }
  /// Runs the callback with this item when enabled. The item and the
  /// callback stay alive while it runs, even if it removes the item.
  void activate();

  /// The hit area: the bounding box in the parent's space.
  Rect rect() const { return getBoundingBox(); }
  /// The pictures (children of the item).
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return pressed_.get(); }

 protected:
  MenuItemImage(Sprite* normal, Sprite* pressed, Callback callback);

 private:
  RefPtr<Sprite> normal_;
  RefPtr<Sprite> pressed_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
