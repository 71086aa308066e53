/*
 * Lays out the popup's buttons for the current window, then turns a tap into either the removal of
 * the popup or a language change followed by a new main screen. init measures the window once and
 * keeps the two design factors, which the touch log later divides by. The buttons share one
 * callback that tells them apart by tag, and a language button's tag is also its index into the
 * tables below. When closing, the host call, the shared flag and the sound are dealt with before
 * the popup is removed.
 */
#include "screens/LanguageSelection.h"

#include <cstdio>
#include <string>

#include "app/GameGlobals.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "screens/Main_Screen_New.h"

using engine::Vec2;

namespace {

constexpr const char* kLogTag = "LanguageSelection";
constexpr const char* kNavigateKey = "navigate";
constexpr float kNavigateDelay = 0.1f;

constexpr const char* kBackgroundImage = "Complete_PopupBg.png";
constexpr const char* kPanelImage = "PopUp_Box.png";
constexpr const char* kCloseImage = "PopUp_Close.png";
constexpr const char* kLanguageImageFormat = "Language_%d.png";

constexpr int kTallLift = 44;
// Lowers the panel, the close button and the language buttons on a tall portrait screen. For the
// two kinds of button it is taken off after scaling, so it does not grow with the window.
constexpr int kTallOffset = 22;
constexpr float kLanguageButtonScale = 0.6f;

// Button number -> the language number it stores.
constexpr int kButtonLanguages[LanguageSelection::kLanguageButtonCount] = {54, 19, 10, 15, 41, 29,
                                                                           26, 34, 2,  21, 13};

// Design points of the language buttons' menus, by button number.
constexpr Vec2 kPortraitGrid[LanguageSelection::kLanguageButtonCount] = {
    {180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240},
};
// Four buttons to a row, against three in portrait, but still indexed by button number: button 3
// ends the first row here and starts the second one there.
constexpr Vec2 kLandscapeGrid[LanguageSelection::kLanguageButtonCount] = {
    {269, 594}, {440, 594}, {605, 594}, {765, 594}, {269, 393}, {440, 393},
    {605, 393}, {765, 393}, {269, 201}, {440, 201}, {605, 201},
};
constexpr Vec2 kPortraitClose{675, 850};
constexpr Vec2 kLandscapeClose{880, 691};

}  // namespace

// The global may already name a newer popup, so it is cleared only when it still points to this
// one.
LanguageSelection::~LanguageSelection() {
  if (MultiLanguage_lang == this) MultiLanguage_lang = nullptr;
}

// The range test comes before the lookup because the argument is a raw tag: the background's 1000
// gives -1, which Button_TouchMethod takes as no language, while 2 gives 10.
int LanguageSelection::languageForButton(int button) {
  if (button < 0 || button >= kLanguageButtonCount) return -1;
  return kButtonLanguages[button];
}

bool LanguageSelection::init() {
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  isMultiLanguagePopupOpen = true;
  demoClass::QVOPromotion_HideMoreButton();

  winSize_ = engine::Director::getInstance()->getWinSize();
  engine::logDebug(kLogTag, "winSize.height====%f", static_cast<double>(winSize_.height));
  if (isIphone5) {
    I5_Height = kTallLift;
    tallOffset_ = kTallOffset;
  } else {
    I5_Height = 0;
  }
  // A square window counts as portrait. A 1536 x 2048 window gives 1536 / 768 = 2 and 2048 / 1024
  // = 2; turned on its side it is measured against 1024 x 768 and gives 2 and 2 again.
  const bool portrait = winSize_.width <= winSize_.height;
  xFactor_ = winSize_.width / (portrait ? 768.0f : 1024.0f);
  yFactor_ = winSize_.height / (portrait ? 1024.0f : 768.0f);
  // One scale for both axes keeps a picture in proportion when the factors differ: 1.0 and 1.2
  // give 1.1.
  const float mean = (xFactor_ + yFactor_) / 2;
  const float tall = static_cast<float>(tallOffset_);

  auto callback = [this](engine::Ref* sender) { Button_TouchMethod(sender); };
  // Each button is the only item of its own menu; a picture the package
  // lacks (logged by the engine) leaves its button out.
  auto addButton = [&](const std::string& image, int tag, Vec2 menuAt, int z, engine::Menu** menu) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(image, image, callback);
    // Returning here leaves the caller's menu pointer null too, so item and menu are either both
    // set or both null.
    if (!item) return item;
    item->setTag(tag);
    *menu = engine::Menu::create(item);
    (*menu)->setPosition(menuAt);
    addChild(*menu, z);
    return item;
  };

  backgroundButton_ = addButton(kBackgroundImage, kBackgroundTag,
                                Vec2{winSize_.width / 2, winSize_.height / 2}, 0, &backgroundMenu_);
  if (backgroundButton_) {
    // The panel becomes a child of the background button, so it is placed in the button's unscaled
    // space and takes on the button's scale as well. With a 768 x 1024 picture on a tall portrait
    // screen it goes to (384, 512 - 22 = 490).
    const engine::Size box = backgroundButton_->getContentSize();
    engine::Sprite* panel = engine::Sprite::create(kPanelImage);
    if (portrait) {
      backgroundButton_->setScale(xFactor_, (isIphone5 ? 1.35f : 1.0f) * yFactor_);
      if (panel && isIphone5) {
        panel->setPosition(Vec2{box.width / 2, box.height / 2 - tall});
        panel->setScale(xFactor_, 0.8f * yFactor_);
      } else if (panel) {
        panel->setPosition(Vec2{box.width / 2, box.height / 2 + static_cast<float>(I5_Height)});
      }
    } else {
      backgroundButton_->setScale((isIphone5 ? 1.3f : 1.2f) * xFactor_, yFactor_);
      if (panel) {
        panel->setPosition(Vec2{box.width / 2, box.height / 2});
        // The same panel picture serves both orientations, turned a quarter for landscape.
        panel->setRotation(90);
      }
    }
    if (panel) backgroundButton_->addChild(panel);
  }

  if (portrait) {
    closeButton_ =
        addButton(kCloseImage, kCloseTag,
                  Vec2{kPortraitClose.x * xFactor_, kPortraitClose.y * yFactor_ - tall}, 0, &closeMenu_);
    if (closeButton_) closeButton_->setScale(mean);
  } else {
    closeButton_ =
        addButton(kCloseImage, kCloseTag, Vec2{kLandscapeClose.x * xFactor_, kLandscapeClose.y * yFactor_},
                  10, &closeMenu_);
    if (closeButton_ && isIphone5) {
      closeButton_->setScale(xFactor_, 1.2f * yFactor_);
    } else if (closeButton_) {
      closeButton_->setScale(mean);
    }
  }

  // The loop index is at once the picture number, the tag and the place in the tables:
  // Language_4.png stores language 41. Reordering one of these means reordering the others.
  for (int i = 0; i < kLanguageButtonCount; ++i) {
    char image[32];
    std::snprintf(image, sizeof image, kLanguageImageFormat, i);
    const Vec2 grid = portrait ? kPortraitGrid[i] : kLandscapeGrid[i];
    // Button 4 in portrait with both factors at 2 goes from (380, 570) to (760, 1140), or to (760,
    // 1118) on a tall screen.
    const Vec2 menuAt = portrait ? Vec2{grid.x * xFactor_, grid.y * yFactor_ - tall}
                                 : Vec2{grid.x * xFactor_, grid.y * yFactor_};
    const auto index = static_cast<size_t>(i);
    engine::MenuItemImage* button = addButton(image, i, menuAt, 0, &languageMenus_[index]);
    languageButtons_[index] = button;
    // The array slot stays null, and the other buttons keep their own places in the grid.
    if (!button) continue;
    if (!portrait && isIphone5) {
      // 0.72 is the 0.6 button scale times the 1.2 that the close button also gets in height on a
      // tall landscape screen.
      button->setScale(kLanguageButtonScale * xFactor_, 0.72f * yFactor_);
    } else {
      button->setScale(mean * kLanguageButtonScale);
    }
  }

  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* e) { onKeyReleased(code, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
  engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
  touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
  touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

void LanguageSelection::Button_TouchMethod(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  if (tag == kCloseTag) {
    closePopup();
  } else if (languageForButton(tag) >= 0) {
    chooseLanguage(tag);
  }
}

void LanguageSelection::closePopup() {
  demoClass::QVOPromotion_ShowMoreButton();
  isMultiLanguagePopupOpen = false;
  TapSound();
  removeFromParentAndCleanup(true);
  // From here on only globals: the popup may be released as soon as the
  // menu's callback returns.
  if (isMainScreen) demoClass::QVOPromotion_ShowHomeScreenPopup(true);
}

// Button_TouchMethod has already checked the tag, so the lookup cannot give -1 here. LanguageID is
// set before the scene switch, so the new main screen is built after the change.
void LanguageSelection::chooseLanguage(int button) {
  isMultiLanguagePopupOpen = false;
  TapSound();
  LanguageID = languageForButton(button);
  // The id goes to disk before the flag that makes launch trust it, so a
  // crash in between leaves the previous choice (or none) in force.
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.setIntegerForKey("MyMultiLanguageID", LanguageID);
  store.flush();
  store.setBoolForKey("IsLocalAppLanguage", true);
  store.flush();
  demoClass::My_LanguageCodeIs(LanguageID);
  // The timer is this popup's own, so the popup has to stay in place until it fires.
  scheduleOnce([this](float dt) { navigate(dt); }, kNavigateDelay, kNavigateKey);
}

void LanguageSelection::navigate(float) {
  engine::Director::getInstance()->replaceScene(Main_Screen_New::createScene());
}

void LanguageSelection::onKeyReleased(engine::KeyCode, engine::Event*) {}

Vec2 LanguageSelection::layerPoint(engine::Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

bool LanguageSelection::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  touchPoint_ = layerPoint(touch);
  return true;
}

void LanguageSelection::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  touchPoint_ = layerPoint(touch);
  // Dividing by the factors undoes the layout's scaling, so a logged point can be compared with
  // the grids above: 760 / 2 = 380. The tall offset is not added back.
  engine::logDebug(kLogTag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(touchPoint_.x / xFactor_),
                   static_cast<double>(touchPoint_.y / yFactor_));
}

void LanguageSelection::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  touchPoint_ = layerPoint(touch);
}
