/*
 * Builds a room from constant tables and answers each release with the reactions of the sprites it
 * hits. The tables hold member pointers: buildRoom fills the members through them and
 * onTouchesEnded reads them back, so the room must be complete before a touch arrives. A sprite's
 * running actions serve as its busy mark, which spares a separate flag for each object. The toy is
 * the one sprite replaced during play, and its member must follow the replacement.
 */
#include "activities/PlayareaView.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "PlayareaView";
constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr const char* kStartAnimationKey = "Start_Animation";

constexpr float kVoiceDelay = 1.0f;
constexpr float kTouchOnDelay = 2.0f;
constexpr float kListenAgainDelay = 3.0f;
constexpr const char* kIntroVoice = "CV_CAN YOU HELP VAZ GET WHAT HE WANTS .mp3";

constexpr const char* kToyFormat = "Common_Toy_%d.png";
constexpr int kToyCount = 15;
constexpr const char* kLampOnImage = "CareView_Lamp.png";
constexpr const char* kLampOffImage = "CareView_Lamp_Off.png";
constexpr const char* kHomeImage = "Main_Screen_menu.png";

constexpr Vec2 kBabyPosition{0, 25};
// Above the z 0 of the furniture, so the baby draws in front of it although the baby is added
// earlier.
constexpr int kBabyZ = 2;
// Design point, then I5_Width multiples added in points.
constexpr Vec2 kHomeMenuAt{75, 960};
constexpr int kHomeMenuShifts = 2;
constexpr int kHomeMenuZ = 1000;
constexpr float kTallHomeScale = 1.2f;

constexpr Vec2 kToyAt{225, 410};
constexpr int kToyShifts = -2;
constexpr Vec2 kToyScale{0.7f, 0.7f};

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};

// The room's sprites, in the order they are added (all at z 0, so a later
// row draws over an earlier one); the baby comes after the background and
// the home button after the toy. The y of a row gets `shifts` times
// `I5_Width` points after the design factors.
struct RoomSprite {
  Sprite* PlayareaView::*member;
  const char* image;
  Vec2 at;
  int shifts;
  Vec2 anchor;
};
constexpr RoomSprite kToy{&PlayareaView::toySprite, "Common_Toy_1.png", kToyAt, kToyShifts, kCentre};
constexpr std::array<RoomSprite, 8> kFurniture{{
    {&PlayareaView::maracasSprite, "Maracas.png", {97, 280}, 0, kCentre},
    {&PlayareaView::drawerSprite, "CareView_Drawer.png", {18, 442}, 0, kCentre},
    {&PlayareaView::lampSprite, kLampOnImage, {181, 1035}, 3, kTop},
    {&PlayareaView::leftPillowSprite, "CareView_Left-pillow.png", {80, 49}, -1, kCentre},
    {&PlayareaView::pictureFrameSprite, "CareView_Picture_Frame1.png", {549, 936}, 0, kTop},
    {&PlayareaView::rightPillowSprite, "CareView_RIght-pillow.png", {712, 83}, -1, kCentre},
    {&PlayareaView::tvSprite, "CareView_Tv.png", {682, 476}, 0, kBottom},
    // After the TV, so it draws over the TV where they overlap.
    {&PlayareaView::tvTableSprite, "CareView_Tv-Table.png", {719, 421}, 0, kCentre},
}};

// Scale steps of 0.15 s, as multiples of the design factors.
constexpr float kScaleStep = 0.15f;
using ScaleSteps = std::array<Vec2, 5>;
// Five steps of 0.15 s take 0.75 s. The last one must equal the sprite's resting scale, 0.7 for
// the toy and 1 for the others, because nothing corrects the scale afterwards.
constexpr ScaleSteps kToyPopIn{{{0.95f, 1}, {1, 0.95f}, {0.95f, 1}, {1, 0.95f}, {0.7f, 0.7f}}};
constexpr ScaleSteps kJelly{{{0.95f, 1}, {1, 0.95f}, {0.95f, 1}, {1, 0.95f}, {1, 1}}};
constexpr ScaleSteps kToySwap{{{0.95f, 0.7f}, {0.7f, 0.65f}, {0.65f, 0.7f}, {0.7f, 0.65f}, {0.7f, 0.7f}}};
constexpr float kPopInDelay = 1.0f;

// Rotate-to steps: angle (degrees), seconds.
struct Turn {
  float angle;
  float seconds;
};
// The angles are absolute, so the closing 0 brings the sprite upright wherever it was. The whole
// wiggle takes 4 x 0.1 + 0.15 = 0.55 s.
constexpr std::array<Turn, 5> kWiggle{{{-5, 0.1f}, {5, 0.1f}, {-5, 0.1f}, {5, 0.1f}, {0, 0.15f}}};

enum class Reaction { ToySwap, Jelly, Wiggle, WiggleAndLamp };
struct Tappable {
  Sprite* PlayareaView::*member;
  Reaction reaction;
};
// Tested in this order at every touch end, each on its own.
constexpr std::array<Tappable, 7> kTappables{{
    {&PlayareaView::toySprite, Reaction::ToySwap},
    {&PlayareaView::maracasSprite, Reaction::Jelly},
    {&PlayareaView::tvSprite, Reaction::Jelly},
    {&PlayareaView::leftPillowSprite, Reaction::Jelly},
    {&PlayareaView::rightPillowSprite, Reaction::Jelly},
    {&PlayareaView::pictureFrameSprite, Reaction::Wiggle},
    {&PlayareaView::lampSprite, Reaction::WiggleAndLamp},
}};

Vec2 roomPoint(const Vec2& design, int shifts) {
  return designPoint(design) + Vec2{0, static_cast<float>(shifts * I5_Width)};
}

// Scale to 0, then `delay` and the five steps.
void popIn(Sprite* sprite, float delay, const ScaleSteps& steps) {
  // At scale 0 the sprite is out of sight for the whole delay: 1 s at entry, nothing after a tap.
  sprite->setScale(0);
  sprite->stopAllActions();
  std::vector<Action*> sequence{DelayTime::create(delay)};
  for (const Vec2& step : steps)
    sequence.push_back(ScaleTo::create(kScaleStep, step.x * POSX(), step.y * POSY()));
  sprite->runAction(Sequence::create(sequence));
}

// Does not stop earlier actions; it relies on the caller's check that the sprite is idle.
void wiggle(Sprite* sprite) {
  std::vector<Action*> sequence;
  for (const Turn& turn : kWiggle) sequence.push_back(RotateTo::create(turn.seconds, turn.angle));
  sprite->runAction(Sequence::create(sequence));
}

}  // namespace

bool PlayareaView::init() {
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  // Has to come before the timers and the squeeze, which use the baby and the background made
  // here.
  buildRoom();

  scheduleOnce([this](float) { Start_Vocal(); }, kVoiceDelay, kStartVocalKey);
  // The entry pop-ins end at 1.0 + 0.75 = 1.75 s, shortly before input comes on.
  lockTouches(this, kTouchOnDelay);
  scheduleEnabledKeyBack();
  bindTouches();
  squeezeForTallScreen(backgroundSprite);
  return true;
}

void PlayareaView::buildRoom() {
  const Size window = Director::getInstance()->getWinSize();
  backgroundSprite = createSprite(this, "PlayareaView_Bg.png", Vec2{window.width / 2, window.height / 2}, 0);

  baby = BabyAnimation::create();
  baby->setPosition(kBabyPosition);
  addChild(baby, kBabyZ);
  baby->IdleAnimation();

  toySprite = createSprite(this, kToy.image, roomPoint(kToy.at, kToy.shifts), 0);
  toySprite->setScale(kToyScale.x * POSX(), kToyScale.y * POSY());
  popIn(toySprite, kPopInDelay, kToyPopIn);

  homeItem = MenuItemImage::create(kHomeImage, kHomeImage, [this](Ref*) { levelMethod(); });
  // Without its picture the item is null; an empty menu then keeps homeMenu valid for the calls
  // below.
  homeMenu = homeItem ? Menu::create(homeItem) : Menu::create();
  homeMenu->setPosition(roomPoint(kHomeMenuAt, kHomeMenuShifts));
  addChild(homeMenu, kHomeMenuZ);
  if (homeItem && isIphone5) homeItem->setScale(kTallHomeScale);
  setHomeButton(homeItem);

  for (const RoomSprite& row : kFurniture) {
    Sprite* sprite = createSprite(this, row.image, roomPoint(row.at, row.shifts), 0);
    // The anchor picks the part of the picture that sits on the point and stays still while it
    // moves: the lamp and the picture frame swing from their top edge, and the TV squashes against
    // its bottom edge.
    sprite->setAnchorPoint(row.anchor);
    this->*row.member = sprite;
  }
  // Waits until the loop has filled maracasSprite.
  popIn(maracasSprite, kPopInDelay, kJelly);
}

void PlayareaView::levelMethod() {
  leaveForActivitySelect(true);
}

void PlayareaView::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::KEY_BACK) leaveForActivitySelect(false);
}

void PlayareaView::Touch_Enable() {
  setAllInputEnabled(true);
}

void PlayareaView::Touch_Disable() {
  setAllInputEnabled(false);
}

void PlayareaView::Start_Vocal() {
  baby->stop_Animation();
  playOnce(kIntroVoice);
  scheduleOnce([this](float) { Start_Animation(); }, kListenAgainDelay, kStartAnimationKey);
}

void PlayareaView::Start_Animation() {
  baby->start_Animation();
}

bool PlayareaView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  return true;
}

void PlayareaView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
}

void PlayareaView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  for (const Tappable& tappable : kTappables) {
    Sprite* sprite = this->*tappable.member;
    // A tap during a reaction is ignored, so a jelly cannot restart within its 0.75 s and the lamp
    // cannot flip twice within one 0.55 s wiggle.
    if (!sprite->getBoundingBox().containsPoint(touchPoint) || sprite->getNumberOfRunningActions() > 0)
      continue;
    TapSound();
    switch (tappable.reaction) {
      case Reaction::ToySwap:
        // Afterwards the local sprite may still point to the removed toy, so it must not be used
        // again in this round.
        swapToy();
        break;
      case Reaction::Jelly:
        popIn(sprite, 0, kJelly);
        break;
      case Reaction::Wiggle:
        wiggle(sprite);
        break;
      case Reaction::WiggleAndLamp:
        wiggle(sprite);
        switchLamp();
        break;
    }
  }
  logDebug(kLogTag, "%.0f,%.0f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void PlayareaView::swapToy() {
  char image[32];
  // The remainder is taken while the number is unsigned, so it is 0 to 14 and the file number 1 to
  // 15; 14 gives "Common_Toy_15.png", 17 characters in a buffer of 32. The same toy can come up
  // twice in a row.
  std::snprintf(image, sizeof image, kToyFormat, static_cast<int>(engine::arc4random() % kToyCount) + 1);
  // The new toy is made before the old one goes: a picture the package
  // lacks keeps the current toy rather than leaving an empty sprite that no
  // tap can hit again.
  Sprite* toy = Sprite::create(image);
  if (!toy) {
    logAssert(kLogTag, "the corner toy \"%s\" cannot be loaded; the current toy stays", image);
    return;
  }
  // Once the old toy leaves its parent, the member must not be used until it is pointed at the new
  // one below.
  toySprite->removeFromParentAndCleanup(true);
  toy->setPosition(roomPoint(kToyAt, kToyShifts));
  toy->setScale(kToyScale.x * POSX(), kToyScale.y * POSY());
  // Added last at z 0, so after a swap the toy draws over furniture it overlaps, while the first
  // toy lay beneath it.
  addChild(toy, 0);
  toySprite = toy;
  popIn(toySprite, 0, kToySwap);
}

void PlayareaView::switchLamp() {
  lampOff = !lampOff;
  // Only the picture changes: the node keeps its place and anchor, and the wiggle just started on
  // it goes on.
  lampSprite->setTexture(lampOff ? kLampOffImage : kLampOnImage);
}
