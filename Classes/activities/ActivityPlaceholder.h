#pragma once

#include <string>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/MenuItemImage.h"
#include "engine/scene/Layer.h"

/// The screen an activity shows until the activity itself is built: the
/// activity's name in the middle of a plain background, a home button in
/// the top left corner and the back key, both leading back to the
/// activity-select screen. Each activity class derives from it and sets its
/// own scene flags before calling `initWithName`, as the activity will.
///
/// Home and back: ignored while the home button still runs its 2.0 s delay
/// from an earlier press; otherwise the button starts that delay, every
/// sound effect stops, the home button (not the back key) plays the tap
/// sound, and a new activity-select screen replaces the running scene.
///
/// The layer owns its children; the event dispatcher holds its key
/// listener. Game thread only.
class ActivityPlaceholder : public engine::Layer {
 public:
  /// Tags of the name label and of the home button's menu within the layer.
  static constexpr int kNameTag = 1;
  static constexpr int kHomeMenuTag = 2;
  /// Seconds the home button stays busy after a press.
  static constexpr float kHomeBusy = 2.0f;

  /// Builds the screen showing `name`. True (a font or picture that cannot
  /// be loaded is logged by the engine and left out).
  bool initWithName(const std::string& name);

  /// The home button's press and the back key: see the class comment.
  /// `withTapSound` is true for the button.
  void leaveForActivitySelect(bool withTapSound);
  /// The back key (6) leaves; other keys do nothing.
  void onKeyReleased(engine::KeyCode key, engine::Event* event);

  /// The name label (null when no font could be opened) and the home button.
  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::MenuItemImage* getHomeButton() const { return homeButton_; }

 protected:
  ActivityPlaceholder() = default;
  ~ActivityPlaceholder() override = default;

 private:
  engine::Label* nameLabel_ = nullptr;
  engine::MenuItemImage* homeButton_ = nullptr;
};
