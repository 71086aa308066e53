#include "rhymes/Rymes_level_Screen.h"

#include "app/GameGlobals.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace {

constexpr const char* kRhymesViewKey = "isRhymesView";
constexpr const char* kBackgroundImage = "Rhymes_List_bg.png";
constexpr const char* kPanelImage = "Rhymes_List_panel.png";
constexpr const char* kCloseImage = "Rhymes_List_close.png";
constexpr Vec2 kPanelCentre{384, 540};
constexpr Vec2 kClosePosition{640, 800};
// The screen below squeezes itself to 0.8 in y in the tall layout; 1.3 times
// the height still reaches the window's edges from inside it.
constexpr float kTallBackgroundScaleY = 1.3f;

}  // namespace

bool Rymes_level_Screen::init() {
  KeyValueStore& store = KeyValueStore::instance();
  store.setBoolForKey(kRhymesViewKey, false);
  store.flush();
  demoClass::QVOPromotion_HideMoreButton();

  const Size window = Director::getInstance()->getWinSize();
  auto pressed = [this](Ref* sender) { Button_TouchMethod(sender); };

  backgroundButton_ = MenuItemImage::create(kBackgroundImage, kBackgroundImage, pressed);
  if (backgroundButton_) {
    backgroundButton_->setTag(kBackgroundTag);
    backgroundButton_->setPosition(Vec2{window.width / 2, window.height / 2});
    backgroundButton_->setScale(POSX(), (isIphone5 ? kTallBackgroundScaleY : 1.0f) * POSY());
    addChild(Menu::create(backgroundButton_), 0);
  }

  createSprite(this, kPanelImage, Vec2{POSX() * kPanelCentre.x, POSY() * kPanelCentre.y}, 1);

  closeButton_ = MenuItemImage::create(kCloseImage, kCloseImage, pressed);
  if (closeButton_) {
    closeButton_->setTag(kCloseTag);
    closeButton_->setPosition(Vec2{POSX() * kClosePosition.x, POSY() * kClosePosition.y});
    closeButton_->setScale(POSXY());
    addChild(Menu::create(closeButton_), 2);
  }
  return true;
}

void Rymes_level_Screen::Button_TouchMethod(Ref* sender) {
  auto* button = dynamic_cast<Node*>(sender);
  if (!button || button->getTag() != kCloseTag) return;
  TapSound();
  runAction(
      Sequence::create(EaseBackInOut::create(ScaleTo::create(kCloseTime, 0)), RemoveSelf::create(true)));
}
