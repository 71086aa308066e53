/*
 * Builds the rhyme list from menu items and opens the player for a tapped rhyme whose video is
 * present. The buttons are made by addButton and report to Button_TouchMethod, which tells them
 * apart by tag alone. The stored download flag joins the steps: a tap on a missing rhyme only asks
 * the host for the video, update hides the badge once the flag is true, and a later tap sets
 * RhymesCount and replaces the scene.
 */
#include "rhymes/Rymes_level_Screen.h"

#include <cstdio>

#include "app/GameGlobals.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "rhymes/RhymesView.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "Rymes_level_Screen";
constexpr const char* kRhymesViewKey = "isRhymesView";
constexpr const char* kEnabledKeyBackKey = "EnabledKeyBack";
constexpr float kKeyBackDelay = 1.0f;

constexpr const char* kBackgroundImage = "Complete_PopupBg.png";
constexpr Vec2 kBackgroundAt{384, 512};
constexpr float kBackgroundScaleY = 1.3f;
constexpr const char* kPanelImage = "Rymes_View_DL_Panel.png";
constexpr const char* kCloseImage = "Shop_Bunch_Shop_close.png";
constexpr Vec2 kCloseAt{700, 920};
constexpr const char* kThumbnailFormat = "Rymes_View_DL_%d.png";
constexpr float kThumbnailScaleY = 0.9f;
constexpr const char* kFrameImage = "Rymes_View_DL_Frame.png";
constexpr const char* kBadgeImage = "Rymes_View_DL_Button.png";

}  // namespace

bool Rymes_level_Screen::init() {
  KeyValueStore& store = KeyValueStore::instance();
  // The player sets this key to true on entry; the list turns it off again.
  store.setBoolForKey(kRhymesViewKey, false);
  store.flush();
  demoClass::QVOPromotion_HideMoreButton();

  backgroundItem_ = addButton(kBackgroundImage, kBackgroundTag, designPoint(kBackgroundAt), &backgroundMenu_);
  backgroundItem_->setScale(POSX(), kBackgroundScaleY * POSY());

  // Centred on the background picture's own middle (its unscaled size).
  const Size backdrop = backgroundItem_->getContentSize();
  createSprite(this, kPanelImage, Vec2{backdrop.width / 2, backdrop.height / 2}, 0);

  closeItem_ = addButton(kCloseImage, kCloseTag, designPoint(kCloseAt), &closeMenu_);

  // The thumbnail, frame and badge of a rhyme share one tag, so whichever of them takes the tap
  // leads to the same rhyme. Rhyme 3, for example, has tag 103 and slot 2 in each array.
  for (const Rhyme& rhyme : kRhymes) {
    const size_t i = static_cast<size_t>(rhyme.number - 1);
    const int tag = kRhymeTagBase + rhyme.number;
    // The name for rhyme 1, Rymes_View_DL_1.png, takes 19 characters and the terminator, so 32
    // bytes hold it; snprintf would cut a longer one.
    char thumbnail[32];
    std::snprintf(thumbnail, sizeof thumbnail, kThumbnailFormat, rhyme.number);
    thumbnailItems_[i] = addButton(thumbnail, tag, designPoint(rhyme.thumbnail), &thumbnailMenus_[i]);
    thumbnailItems_[i]->setScale(POSX(), kThumbnailScaleY * POSY());
    frameItems_[i] = addButton(kFrameImage, tag, designPoint(rhyme.thumbnail), &frameMenus_[i]);
    frameItems_[i]->setScale(POSX(), POSY());
    badgeItems_[i] = addButton(kBadgeImage, tag, designPoint(rhyme.badge), &badgeMenus_[i]);
    badgeItems_[i]->setScale(POSX(), POSY());
  }

  scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelay, kEnabledKeyBackKey);

  EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchesBegan(touch, event); };
  listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
  listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchesEnded(touch, event); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  scheduleUpdate();

  // The layer has the window's size, so it grows from the screen's middle.
  setScale(0);
  runAction(EaseBackInOut::create(ScaleTo::create(kScaleTime, 1)));
  return true;
}

// Gives each item a menu of its own, so that positioning the menu places that one button. The same
// image serves the normal and the pressed state. The menu is handed back through the pointer,
// which must not be null.
MenuItemImage* Rymes_level_Screen::addButton(const char* image, int tag, const Vec2& at, Menu** menu) {
  auto pressed = [this](Ref* sender) { Button_TouchMethod(sender); };
  MenuItemImage* item = MenuItemImage::create(image, image, pressed);
  // A picture the package lacks (logged by the engine) still gives a
  // button, without a size, which no touch finds.
  if (!item) item = MenuItemImage::createWithSprites(Sprite::create(), nullptr, pressed);
  item->setTag(tag);
  *menu = Menu::create(item);
  (*menu)->setPosition(at);
  addChild(*menu, 0);
  return item;
}

// Number n is in slot n - 1; a number outside 1 to 5 gives null instead of an index past the
// array.
MenuItemImage* Rymes_level_Screen::pick(const Items& items, int number) {
  return rhymeNumbered(number) ? items[static_cast<size_t>(number - 1)] : nullptr;
}

void Rymes_level_Screen::Button_TouchMethod(Ref* sender) {
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  if (tag == kCloseTag) {
    // RemoveSelf comes last in the sequence, so the layer stays in the scene until it has shrunk
    // to nothing.
    runAction(
        Sequence::create(EaseBackInOut::create(ScaleTo::create(kScaleTime, 0)), RemoveSelf::create(true)));
    TapSound();
    return;
  }
  // Tag 104 gives rhyme 4. A tag outside 101 to 105 gives null and is ignored without a tap sound.
  const Rhyme* rhyme = rhymeNumbered(tag - kRhymeTagBase);
  if (!rhyme) return;
  TapSound();
  if (!isRhymeDownloaded(*rhyme)) {
    demoClass::DownloadVideo(rhyme->video);
    return;
  }
  // Set before createScene, because building the player reads RhymesCount to choose its video.
  RhymesCount = rhyme->number;
  Director::getInstance()->replaceScene(RhymesView::createScene());
}

// Polls the flags each frame, so a badge goes soon after its download is recorded, with no
// callback needed. Badges are only ever hidden here, not shown again.
void Rymes_level_Screen::update(float) {
  for (const Rhyme& rhyme : kRhymes) {
    if (isRhymeDownloaded(rhyme)) badgeItems_[static_cast<size_t>(rhyme.number - 1)]->setVisible(false);
  }
}

// Each call adds another keyboard listener, so it is scheduled to run just once per layer.
void Rymes_level_Screen::EnabledKeyBack() {
  EventListenerKeyboard* listener = EventListenerKeyboard::create();
  listener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Rymes_level_Screen::onKeyReleased(KeyCode, Event*) {}

// Returning true claims the touch; without it the moved and ended handlers would not be called for
// it.
bool Rymes_level_Screen::onTouchesBegan(Touch* touch, Event*) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
  return true;
}

void Rymes_level_Screen::onTouchesMoved(Touch* touch, Event*) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
}

void Rymes_level_Screen::onTouchesEnded(Touch* touch, Event*) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
  // Dividing by the design factors turns the point back into design points, the unit of the
  // position constants: x 450 with POSX 1.5 is logged as 300.
  logDebug(kLogTag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(touchPoint_.x / POSX()),
           static_cast<double>(touchPoint_.y / POSY()));
}
