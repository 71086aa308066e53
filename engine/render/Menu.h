#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/render/MenuItemImage.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer of MenuItemImage buttons that turns touches into item callbacks.
///
/// The menu has the window's content size and sits at (0, 0), so its space
/// is the scene's unless it is moved; items are positioned in it. While
/// running it listens to touches with its scene-graph priority:
/// - A touch that begins on a visible, enabled item of an enabled menu that
///   is visible with all its ancestors is taken and swallowed (listeners
///   behind get nothing of it); any other touch is left alone. The front
///   item (last in draw order) wins where items overlap. One touch at a time.
/// - While the finger moves, the item under it is shown pressed (none when
///   it is off every item).
/// - On release, the item under the finger (visible and enabled, in a menu
///   that still is) fires. Released off every item, or cancelled, the touch
///   fires nothing.
/// The callback may remove the item, the menu or the menu's parent: the
/// menu reads none of its state after a callback returns.
class Menu : public Layer {
 public:
  /// An empty menu.
  static Menu* create();
  /// A menu holding `items` in order (null items are skipped).
  static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
  /// A menu holding the given items in order (null items are skipped).
  template <typename... Items>
  static Menu* create(MenuItemImage* first, Items*... rest) {
    return createWithArray(std::vector<MenuItemImage*>{first, rest...});
  }

  /// Switches the whole menu's touch handling; a touch in progress fires
  /// nothing once the menu is disabled.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  /// The item a touch at `worldPoint` would take (visible, enabled, hit
  /// area containing the point), front first; null when none.
  MenuItemImage* itemAt(const Vec2& worldPoint) const;

  void onEnter() override;
  void onExit() override;

 protected:
  Menu();

 private:
  bool visibleWithAncestors() const;
  bool touchBegan(Touch* touch);
  void touchMoved(Touch* touch);
  void touchEnded(Touch* touch);
  void touchCancelled();
  void dropPress();

  RefPtr<EventListenerTouchOneByOne> listener_;
  RefPtr<MenuItemImage> pressed_;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
