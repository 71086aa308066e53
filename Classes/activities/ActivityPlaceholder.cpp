#include "activities/ActivityPlaceholder.h"

#include "app/GameGlobals.h"
#include "common/CommonHelpers.h"
#include "engine/render/Menu.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kBackgroundImage = "Activity_Placeholder_bg.png";
constexpr const char* kHomeImage = "Activity_Placeholder_home.png";
constexpr const char* kNameFont = "Arial";
constexpr float kNameFontSize = 56;
constexpr Color3B kNameColor{37, 65, 110};
constexpr Vec2 kHomePosition{61, 962};

}  // namespace

bool ActivityPlaceholder::initWithName(const std::string& name) {
  const Size window = Director::getInstance()->getWinSize();
  createSprite(this, kBackgroundImage, Vec2{window.width / 2, window.height / 2}, 0);

  nameLabel_ = Label::createWithSystemFont(name, kNameFont, kNameFontSize);
  if (nameLabel_) {
    nameLabel_->setPosition(Vec2{window.width / 2, window.height / 2});
    nameLabel_->setColor(kNameColor);
    addChild(nameLabel_, 1, kNameTag);
  }

  homeButton_ = MenuItemImage::create(kHomeImage, kHomeImage, [this](Ref*) { leaveForActivitySelect(true); });
  if (homeButton_) {
    homeButton_->setPosition(designPoint(kHomePosition));
    homeButton_->setScale(POSXY());
    addChild(Menu::create(homeButton_), 2, kHomeMenuTag);
  }
  // Called even when the button is null: the base then has no lock to test, and the back key still
  // leaves.
  setHomeButton(homeButton_);

  addKeyListener(true);
  return true;
}
