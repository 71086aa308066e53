#pragma once

#include <array>

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "rhymes/RhymeTable.h"

/// The rhyme list: the popup in which the child picks one of the five
/// rhymes. The activity-select screen adds it over itself (z 200, tag 5222)
/// and holds all input off for its first 1.0 s; its back key removes it.
///
/// Building it records that the rhyme player is not showing ("isRhymesView"
/// false, flushed) and hides the host's promotion button. A full-window
/// background button (tag 1000) takes every touch that lands on it, so
/// nothing below reacts; over it lie the panel, the close button (tag 1001)
/// and, per rhyme, a thumbnail, a frame and a download badge, all three
/// buttons tagged 100 + the rhyme's number. A rhyme whose video is present
/// (its download key true) opens the rhyme player at once; a missing one
/// asks the host to download it, and the list stays. Every frame the badges
/// of the present rhymes are hidden. The list pops in over 0.5 s.
///
/// The layer owns its menus (one item each); the parent owns the layer.
/// Game thread only.
class Rymes_level_Screen final : public engine::Layer {
 public:
  static constexpr int kBackgroundTag = 1000;
  static constexpr int kCloseTag = 1001;
  /// Seconds the pop-in and the close button's shrink last.
  static constexpr float kScaleTime = 0.5f;

  /// A new autoreleased list; null when `init` fails.
  static Rymes_level_Screen* create() { return createInitialized<Rymes_level_Screen>(); }

  /// Builds the list (see the class comment). True.
  bool init();

  /// The callback of every button, by the sender's tag: close (1001) shrinks
  /// the list and removes it (the promotion button stays hidden); a rhyme
  /// (101 to 105) plays the tap sound, then opens the player for a present
  /// video or asks for a missing one; anything else does nothing.
  void Button_TouchMethod(engine::Ref* sender);

  /// Every frame: hides the badge of each rhyme whose video is present.
  void update(float dt) override;
  /// 1.0 s after `init`: installs a key listener that does nothing (the
  /// screen below handles the back key).
  void EnabledKeyBack();
  void onKeyReleased(engine::KeyCode key, engine::Event* event);

  /// Store the touch point in the layer's space; began takes every touch,
  /// ended logs it in design units.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  engine::MenuItemImage* getBackgroundButton() const { return backgroundItem_; }
  engine::MenuItemImage* getCloseButton() const { return closeItem_; }
  /// Rhyme `number`'s buttons (null outside 1 to 5).
  engine::MenuItemImage* getThumbnail(int number) const { return pick(thumbnailItems_, number); }
  engine::MenuItemImage* getFrame(int number) const { return pick(frameItems_, number); }
  engine::MenuItemImage* getBadge(int number) const { return pick(badgeItems_, number); }

 private:
  friend class SceneFactory;
  using Items = std::array<engine::MenuItemImage*, kRhymeCount>;
  using Menus = std::array<engine::Menu*, kRhymeCount>;

  Rymes_level_Screen() = default;
  ~Rymes_level_Screen() override = default;

  /// An item of `image` in a menu of its own at `at` (window points), added
  /// at z 0; the item calls `Button_TouchMethod`.
  engine::MenuItemImage* addButton(const char* image, int tag, const engine::Vec2& at, engine::Menu** menu);
  static engine::MenuItemImage* pick(const Items& items, int number);

  engine::Vec2 touchPoint_;
  engine::MenuItemImage* backgroundItem_ = nullptr;
  engine::Menu* backgroundMenu_ = nullptr;
  engine::MenuItemImage* closeItem_ = nullptr;
  engine::Menu* closeMenu_ = nullptr;
  Items frameItems_{};
  Menus frameMenus_{};
  Items badgeItems_{};
  Menus badgeMenus_{};
  Items thumbnailItems_{};
  Menus thumbnailMenus_{};
};
