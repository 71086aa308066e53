#include "activities/ActivityPlaceholder.h"

#include "app/GameGlobals.h"
#include "common/CommonHelpers.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Menu.h"
#include "engine/scene/Director.h"
#include "screens/Level_New.h"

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
    homeButton_->setPosition(Vec2{POSX() * kHomePosition.x, POSY() * kHomePosition.y});
    homeButton_->setScale(POSXY());
    addChild(Menu::create(homeButton_), 2, kHomeMenuTag);
  }

  EventListenerKeyboard* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void ActivityPlaceholder::leaveForActivitySelect(bool withTapSound) {
  // The button's own delay is the lock against a second press.
  if (homeButton_ && homeButton_->getNumberOfRunningActions() > 0) return;
  if (homeButton_) homeButton_->runAction(DelayTime::create(kHomeBusy));
  AudioEngine::instance().stopAllEffects();
  if (withTapSound) TapSound();
  Director::getInstance()->replaceScene(Level_New::createScene());
}

void ActivityPlaceholder::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::KEY_BACK) leaveForActivitySelect(false);
}
