#pragma once

#include <string>

#include "activities/ActivityScene.h"
#include "engine/render/Label.h"
#include "engine/render/MenuItemImage.h"

/// The screen an activity shows until the activity itself is built: the
/// activity's name in the middle of a plain background, a home button in
/// the top left corner and the back key, both leading back to the
/// activity-select screen by the home-and-back rule of `ActivityScene`. Each
/// stand-in class derives from it and sets its own scene flags before
/// calling `initWithName`, as the activity will. Its back key listens from
/// the start.
///
/// The layer owns its children; the event dispatcher holds its key
/// listener. Game thread only.
class ActivityPlaceholder : public ActivityScene {
 public:
  /// Tags of the name label and of the home button's menu within the layer.
  static constexpr int kNameTag = 1;
  static constexpr int kHomeMenuTag = 2;

  /// Builds the screen showing `name`. True (a font or picture that cannot
  /// be loaded is logged by the engine and left out).
  bool initWithName(const std::string& name);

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
