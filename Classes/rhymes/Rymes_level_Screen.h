#pragma once

#include "common/SceneFactory.h"
#include "engine/base/Ref.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/scene/Layer.h"

/// The rhyme list, a popup the activity-select screen adds over itself (z
/// 200, tag 5222). This is the placeholder until the rhyme list lands: a
/// panel with a close button over a full-window background button.
///
/// Its `init` records that the rhyme player is not showing (the bool key
/// "isRhymesView" false, flushed) and hides the host's promotion button. The
/// background button (tag 1000) covers the whole window and takes every
/// touch the close button does not, so nothing below the list reacts. The
/// close button (tag 1001) plays the tap sound and shrinks the list to
/// nothing in 0.5 s, then removes it from its parent. The back key is the
/// screen below's: it removes the list at once.
///
/// The layer owns its menus; the parent owns the layer. Game thread only.
class Rymes_level_Screen final : public engine::Layer {
 public:
  static constexpr int kBackgroundTag = 1000;
  static constexpr int kCloseTag = 1001;
  /// Seconds the close button's shrink lasts.
  static constexpr float kCloseTime = 0.5f;

  /// A new autoreleased list; null when `init` fails.
  static Rymes_level_Screen* create() { return createInitialized<Rymes_level_Screen>(); }

  /// Builds the list (see the class comment). True.
  bool init();

  /// The callback of the list's buttons, by the sender's tag: the close
  /// button closes the list; the background and any other tag do nothing.
  void Button_TouchMethod(engine::Ref* sender);

  engine::MenuItemImage* getBackgroundButton() const { return backgroundButton_; }
  engine::MenuItemImage* getCloseButton() const { return closeButton_; }

 private:
  friend class SceneFactory;
  Rymes_level_Screen() = default;
  ~Rymes_level_Screen() override = default;

  engine::MenuItemImage* backgroundButton_ = nullptr;
  engine::MenuItemImage* closeButton_ = nullptr;
};
