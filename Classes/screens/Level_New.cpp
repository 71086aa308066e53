/*
 * Builds the screen on which the player picks an activity, and routes touches and the back key to
 * the tiles, the side buttons, the baby or an open popup. init places everything at once, but the
 * tiles and the baby stay at scale 0 for the first second, and one-shot timers then bring in the
 * host's promotion button, the back key and the full-screen ad. A chosen tile stores its number in
 * WhichLevelToPlay and, a second later, navigate swaps in the loading screen. The background
 * sprite doubles as a busy marker: while a delay action runs on it, baby taps and leaving by the
 * back key are ignored.
 */
#include "screens/Level_New.h"

#include <cstdio>
#include <vector>

#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "baby/BabyAnimation.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCAddAnimation.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine_ext/wrapText.h"
#include "rhymes/Rymes_level_Screen.h"
#include "screens/LanguageSelection.h"
#include "screens/LoadingScreen.h"
#include "screens/Main_Screen_New.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "Level_New";

constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr const char* kShowMoreKey = "Show_More";
constexpr const char* kEnabledKeyBackKey = "EnabledKeyBack";
constexpr const char* kShowFullAdKey = "show_fullad";
constexpr const char* kEffectsKey = "Effts_main";
constexpr const char* kNavigateKey = "navigate";

constexpr float kEntryDelay = 1.0f;
constexpr float kWobbleFirst = 3.0f;
constexpr float kWobbleInterval = 2.0f;
constexpr float kWobbleStep = 0.12f;
constexpr float kWobbleAngle = 2.0f;
constexpr float kLanguageLock = 0.6f;
// Matches kNavigateDelay, so the touch lock started by a tile tap lasts until the scene switch is
// due.
constexpr float kTileLock = 1.0f;
constexpr float kNavigateDelay = 1.0f;
// How long the background counts as busy once the back key has started to leave.
constexpr float kBackBusy = 4.0f;

constexpr const char* kBackgroundImage = "Level_New_bg.png";
constexpr const char* kTileImageFormat = "Level_New__playarea_%d.png";
constexpr const char* kHomeImage = "Main_Screen_home.png";
constexpr const char* kLanguageImage = "Main_Screen_multi.png";
constexpr const char* kMusic = "LevelScreenMusic.mp3";
constexpr float kMusicVolume = 0.3f;
constexpr const char* kBurstSound = "particle 1.mp3";
constexpr const char* kBurstParticles = "ToolCompleteParticle.plist";
constexpr const char* kBabyTapAnimation = "Touch1";
constexpr const char* kBabyTapSound = "Dressup_Touch1.mp3";
constexpr float kBabyTapRest = 0.5f;

// On a tall screen this becomes I5_Height, which buildButtons adds to the height of the side
// buttons.
constexpr int kTallTopLift = 130;
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kTallBackgroundScaleY = 1.3f;

// Captions: the packaged font for English, a system font otherwise.
constexpr const char* kEnglishFont = "cars.ttf";
constexpr float kEnglishFontSize = 25;
constexpr const char* kOtherFont = "Arial";
constexpr float kOtherFontSize = 30;
constexpr Color3B kCaptionColor{37, 65, 110};

// The baby's tap box, in the layer's own space.
constexpr Rect kBabyBox{0, 0, 260, 379};
// The tap box above stays at the layer's origin whatever this position is, so moving the baby does
// not move the area that reacts.
constexpr Vec2 kBabyPosition{-250, -350};

// A tile's number is its index in kTiles plus 1. That number picks the picture and is what
// WhichLevelToPlay receives, so the order of the entries matters.
struct TileSpec {
  const char* captionKey;
  // In the tile's own space, not scaled.
  Vec2 labelPosition;
  // A design point.
  Vec2 position;
};

constexpr std::array<TileSpec, Level_New::kTileCount> kTiles{{
    {"Bath", {100, 125}, {300, 910}},
    {"Bedtime", {113, 126}, {550, 887}},
    {"Care view", {106, 122}, {499, 217}},
    {"Diaper", {109, 129}, {642, 683}},
    {"Dressup", {113, 133}, {382, 426}},
    {"Food", {102, 128}, {125, 505}},
    {"Playground", {106, 118}, {633, 473}},
    {"Rhymes", {108, 121}, {136, 745}},
    {"Toy view", {107, 123}, {373, 674}},
}};

// The pop-in after the entry delay: scale targets as multiples of (POSX, POSY).
constexpr std::array<Vec2, 5> kPopIn{{{0.95f, 1}, {1, 0.95f}, {0.95f, 1}, {1, 0.95f}, {1, 1}}};
// Five steps of 0.15 s take 0.75 s, so with the entry delay of 1.0 s a tile is at rest 1.75 s
// after the screen is built.
constexpr float kPopInStep = 0.15f;

// The button slides from one point to the other. Both start points have x at -250, left of the
// layer's origin.
struct ButtonSpec {
  const char* image;
  Vec2 from;
  Vec2 to;
};

// Design points; the tall-screen lift is added to y in points.
constexpr ButtonSpec kHomeButton{kHomeImage, {-250, 972}, {61, 962}};
constexpr ButtonSpec kLanguageButton{kLanguageImage, {-250, 872}, {61, 862}};
constexpr float kSlideIn = 1.0f;

// The default outfit: every clothing slot is hidden first, then the steps
// below run in order.

struct SlotStep {
  bool show;
  const char* slot;
};

// Several slots are named more than once and the last step naming a slot decides: "Body" is hidden
// first and shown later, so it ends up shown, while "Hair_6" is hidden both times. Moving a step
// across another one for the same slot changes the outfit.
constexpr SlotStep kOutfitSteps[] = {
    {false, "Tail_Cloth5"},
    {false, "Body_Cloth_Back_9"},
    {false, "Body2"},
    {false, "Hair"},
    {false, "Hair_Cloth_1_2_3_4"},
    {false, "BackHairR"},
    {false, "BackHairL"},
    {false, "Body"},
    {false, "Body2"},
    {false, "Body_Default"},
    {false, "DefaultDress_R1"},
    {false, "DefaultDress_L1"},
    {false, "R_Leg"},
    {false, "L_Leg"},
    {false, "Left Ear"},
    {false, "Right Ear"},
    {false, "Hair_1"},
    {false, "Hair_2"},
    {false, "Hair_3"},
    {false, "Hair_4"},
    {false, "Hair_5"},
    {false, "Hair_6"},

    {true, "L_Leg_Cloth1"},
    {true, "R_Leg_Cloth1"},
    {true, "L_Hand_Cloth1"},
    {true, "R_Hand_Cloth1"},
    {true, "Body2_Cloth1"},
    {true, "Body_Cloth1"},
    {true, "cap_1_Front"},
    {true, "01Goggle"},

    {false, "Hair"},
    {true, "Hair_Cloth_1_2_3_4"},
    {true, "BackHairR"},
    {true, "BackHairL"},
    {true, "Body"},
    {false, "Body2"},
    {false, "Body_Default"},
    {true, "DefaultDress_R1"},
    {true, "DefaultDress_L1"},
    {false, "R_Leg"},
    {false, "L_Leg"},
    {true, "Left Ear"},
    {true, "Right Ear"},
    {true, "Hair_1"},
    {true, "Hair_2"},
    {true, "Hair_3"},
    {true, "Hair_4"},
    {true, "Hair_5"},
    {false, "Hair_6"},
};

// The endless pulse of a side button: a rest, then a scale to `first` and
// to `second` times the design factors.
void pulseForever(Sprite* button, float rest, float firstTime, float first, float secondTime, float second) {
  // The rest comes first in the loop. The home button's round lasts 2.5 + 0.2 + 0.2 = 2.9 s and
  // leaves its first 2.5 s free of pulsing, longer than the slide-in of 1.0 s.
  button->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(rest), ScaleTo::create(firstTime, first * POSX(), first * POSY()),
                       ScaleTo::create(secondTime, second * POSX(), second * POSY()))));
}

}  // namespace

bool Level_New::init() {
  isMainScreen = false;
  // Has to be set before buildButtons runs, which reads it as the lift.
  I5_Height = isIphone5 ? kTallTopLift : 0;
  WhichLevelToPlay = 0;
  isLevelScreen = true;
  // A popup of an earlier screen went with that screen; only the tag tells
  // whether one is open over this one.
  MultiLanguage_lang = nullptr;

  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenLevel);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();
  startMusic();
  resetSharedFlags();

  const Size window = Director::getInstance()->getWinSize();
  background_ = createSprite(this, kBackgroundImage, Vec2{window.width / 2, window.height / 2}, 0);
  buildTiles();
  buildButtons();
  buildBaby();
  // Needs the skeleton of the baby that buildBaby has just created.
  dressBaby();

  scheduleOnce([this](float) { Start_Vocal(); }, kEntryDelay, kStartVocalKey);
  scheduleOnce([this](float) { Show_More(); }, kEntryDelay, kShowMoreKey);
  scheduleOnce([this](float) { EnabledKeyBack(); }, kEntryDelay, kEnabledKeyBackKey);

  // Touches are heard from the start, while the back key gets its listener from a timer 1.0 s
  // later.
  EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchesBegan(touch, event); };
  listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchesEnded(touch, event); };
  listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  scheduleUpdate();
  // The first wobble comes at 3.0 s, after the pop-in has ended at 1.75 s. Effts_main stops a
  // tile's running actions, so an earlier start could leave a tile stuck partway through its
  // growth.
  schedule([this](float) { Effts_main(); }, kEffectsKey, kWobbleInterval, REPEAT_FOREVER, kWobbleFirst);
  demoClass::StopAnimation();
  scheduleOnce([this](float) { show_fullad(); }, kEntryDelay, kShowFullAdKey);

  // The background is a child of the squeezed layer, so the two scales multiply: 0.8 x 1.3 = 1.04
  // before POSY is counted. Touch points are converted into the layer's space, so hit tests follow
  // the squeeze.
  if (isIphone5) {
    setScaleY(kTallLayerScaleY * POSY());
    background_->setScaleY(kTallBackgroundScaleY * POSY());
  }
  return true;
}

// The old track is stopped even when music is off, so nothing from the previous screen plays on.
void Level_New::startMusic() {
  AudioEngine& audio = AudioEngine::instance();
  audio.stopBackgroundMusic();
  if (music == 1) {
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
  }
}

// These flags are globals and outlive a scene, so a value set during an earlier activity would
// last until it is cleared here.
void Level_New::resetSharedFlags() {
  isBathView = false;
  isDressupView = false;
  isToyView = false;
  isFoodMoving = false;
  isDiperView = false;
  isBedView = false;
  isdiper_main_done = 0;
  isbed_main_done = 0;
  isFoodView = false;
}

void Level_New::buildTiles() {
  for (size_t i = 0; i < kTiles.size(); ++i) captions_[i] = QvoMultiLanguageString(kTiles[i].captionKey);
  const bool english = LanguageID == kEnglishLanguageID;

  for (size_t i = 0; i < kTiles.size(); ++i) {
    const TileSpec& spec = kTiles[i];
    char image[64];
    // Picture numbers start at 1 while the array starts at 0, so "Bath" at index 0 uses
    // Level_New__playarea_1.png.
    std::snprintf(image, sizeof image, kTileImageFormat, static_cast<int>(i) + 1);
    Sprite* tile = createSprite(this, image, Vec2::ZERO, 0);
    tiles_[i] = tile;

    Label* label = english ? Label::createWithTTF(captions_[i], kEnglishFont, kEnglishFontSize)
                           : Label::createWithSystemFont(captions_[i], kOtherFont, kOtherFontSize);
    // A font that cannot be opened (logged by the engine) leaves the tile
    // without its caption rather than the screen without the tile.
    if (label) {
      tile->addChild(label, 0);
      label->setPosition(spec.labelPosition);
      wrapText(label, Size{kCaptionWidth, kCaptionHeight});
      label->setColor(kCaptionColor);
    }
    captionLabels_[i] = label;

    // At scale 0 the tile cannot be seen during the entry delay.
    tile->setScale(0);
    tile->stopAllActions();
    // One wait followed by the pop-in steps, built as a single sequence so that they run in order.
    // With POSX at 2 the first step aims at 0.95 x 2 = 1.9 in width, and the last step ends
    // exactly at the design factors.
    std::vector<Action*> popIn{DelayTime::create(kEntryDelay)};
    for (const Vec2& target : kPopIn) {
      popIn.push_back(ScaleTo::create(kPopInStep, target.x * POSX(), target.y * POSY()));
    }
    tile->runAction(Sequence::create(popIn));
    tile->setPosition(designPoint(spec.position));
  }
}

void Level_New::buildButtons() {
  const float lift = static_cast<float>(I5_Height);
  // The lift is added after scaling: with POSY at 1 the home button ends at y 962, or at 962 + 130
  // = 1092 on a tall screen.
  auto slideIn = [&](const ButtonSpec& spec) {
    Sprite* button =
        createSprite(this, spec.image, Vec2{POSX() * spec.from.x, POSY() * spec.from.y + lift}, 0);
    button->stopAllActions();
    button->runAction(
        EaseBackInOut::create(MoveTo::create(kSlideIn, Vec2{POSX() * spec.to.x, POSY() * spec.to.y + lift})));
    return button;
  };
  homeButton_ = slideIn(kHomeButton);
  languageButton_ = slideIn(kLanguageButton);

  // Drawn once for each screen, so the language button keeps the same rhythm through its endless
  // loop but usually runs out of step with the home button.
  const float rest = randomBetween(2.0f, 4.0f);
  const float first = randomBetween(0.2f, 0.4f);
  const float second = randomBetween(0.2f, 0.4f);
  // The branches differ in where a round ends, which is also the size held during the next rest:
  // 1.1 on a tall screen and 1.0 otherwise. The pulse changes scale and the slide changes
  // position, so both can run on one button.
  if (isIphone5) {
    pulseForever(languageButton_, rest, first, 1.0f, second, 1.1f);
    pulseForever(homeButton_, 2.5f, 0.2f, 1.05f, 0.2f, 1.1f);
  } else {
    pulseForever(languageButton_, rest, first, 1.1f, second, 1.0f);
    pulseForever(homeButton_, 2.5f, 0.2f, 1.05f, 0.2f, 1.0f);
  }
}

void Level_New::buildBaby() {
  baby_ = BabyAnimation::create();
  baby_->setPosition(Vec2{kBabyPosition.x, kBabyPosition.y - static_cast<float>(I5_Width)});
  baby_->setScale(0);
  addChild(baby_, kBabyZOrder);
  baby_->stopAllActions();
  // The baby waits with the tiles, then grows from 0 to full size between 1.0 s and 1.5 s.
  baby_->runAction(Sequence::create(DelayTime::create(kEntryDelay), ScaleTo::create(0.5f, POSX(), POSY())));
  baby_->stop_Animation();
  // Taps on the baby are handled by this screen instead, through kBabyBox and tapBaby.
  baby_->Touch_Disable();
  baby_->IdleAnimation();
}

void Level_New::dressBaby() {
  SkeletonAnimation* skeleton = baby_->skeleton;
  // The broad pass by part of a name has to come first; run after the steps, it could hide clothes
  // they had just shown.
  for (const char* part : BabyAnimation::kClothingSlotParts) HideSlotSubStr(skeleton, part);
  for (const SlotStep& step : kOutfitSteps) {
    if (step.show) {
      ShowSlot(skeleton, step.slot);
    } else {
      HideSlot(skeleton, step.slot);
    }
  }
}

// Repeats the call from init on every frame for as long as the screen runs.
void Level_New::update(float) {
  demoClass::StopAnimation();
}

void Level_New::Start_Vocal() {}

void Level_New::Show_More() {
  demoClass::QVOPromotion_ShowMoreButton();
}

// Until this timer callback adds the listener, a back key press does nothing on this screen.
void Level_New::EnabledKeyBack() {
  EventListenerKeyboard* listener = EventListenerKeyboard::create();
  listener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Level_New::show_fullad() {
  demoClass::ShowFullScreenAd();
}

// The remainder gives an index from 0 to kTileCount - 1. The tile turns to -2, then 2, then back
// to 0 degrees in 3 x 0.12 = 0.36 s, well inside the 2.0 s interval, so it is level again before
// the next pick.
void Level_New::Effts_main() {
  Sprite* tile = tiles_[engine::arc4random() % kTileCount];
  tile->stopAllActions();
  tile->runAction(Sequence::create(RotateTo::create(kWobbleStep, -kWobbleAngle),
                                   RotateTo::create(kWobbleStep, kWobbleAngle),
                                   RotateTo::create(kWobbleStep, 0)));
  ScaleInOutEffectOnce(tile);
}

// WhichLevelToPlay is left as chooseTile set it, so the chosen number outlasts this screen.
void Level_New::navigate() {
  isLevelScreen = false;
  AudioEngine::instance().stopBackgroundMusic();
  demoClass::QVOPromotion_HideMoreButton();
  Director::getInstance()->replaceScene(LoadingScreen::createScene());
}

void Level_New::Touch_Disable() {
  setAllInputEnabled(false);
}

void Level_New::Touch_Enable() {
  setAllInputEnabled(true);
}

void Level_New::IdleAnimation() {
  baby_->IdleAnimation();
}

Vec2 Level_New::layerPoint(Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

// Targets are tried in a fixed order: home, language, tiles by rising number, then the baby. Where
// two tiles overlap, the lower number wins. The rhyme tile returns false, so that touch is not
// claimed and sends no moved or ended calls here; the other paths claim it.
bool Level_New::onTouchesBegan(Touch* touch, Event*) {
  touchPoint_ = layerPoint(touch);
  disableTapAnimation = true;

  if (homeButton_->getBoundingBox().containsPoint(touchPoint_)) {
    demoClass::QVOPromotion_HideMoreButton();
    TapSound();
    Director::getInstance()->replaceScene(Main_Screen_New::createScene());
  } else if (languageButton_->getBoundingBox().containsPoint(touchPoint_)) {
    openLanguagePopup();
  } else {
    for (int n = 1; n <= kTileCount; ++n) {
      Sprite* tile = tiles_[static_cast<size_t>(n - 1)];
      if (!tile->getBoundingBox().containsPoint(touchPoint_)) continue;
      if (n == kRhymesTile) {
        openRhymeList(tile);
        return false;
      }
      chooseTile(n);
      return true;
    }
  }

  // A tile hit has already returned, so a tile lying over the baby's box wins. The delay that
  // tapBaby runs on the background blocks further taps until the animation has played out.
  if (kBabyBox.containsPoint(touchPoint_) && background_->getNumberOfRunningActions() == 0) tapBaby();
  return true;
}

void Level_New::openLanguagePopup() {
  TapSound();
  lockTouches(this, kLanguageLock);
  ScaleInOutEffectOnce(languageButton_);
  demoClass::QVOPromotion_HideMoreButton();
  isMultiLanguagePopupOpen = true;
  if (LanguageSelection* popup = LanguageSelection::create()) {
    // The global lets other code reach the popup, while the back key finds it by the tag given
    // here.
    MultiLanguage_lang = popup;
    addChild(popup, kLanguagePopupZOrder, kLanguagePopupTag);
  }
}

// Running effects are cut off so that the burst sound plays alone. The burst is a child of the
// same layer as the tile, so the tile's position can be used unchanged. If the particle file gives
// no system, the sound still plays.
void Level_New::burstAt(Sprite* tile) {
  AudioEngine::instance().stopAllEffects();
  playOnce(kBurstSound);
  if (ParticleSystem* burst = ParticleSystem::create(kBurstParticles)) {
    burst->setPosition(tile->getPosition());
    burst->setScale(POSX(), POSY());
    addChild(burst, kParticleZOrder);
  }
}

// Opens over this screen instead of leaving it, so WhichLevelToPlay is not touched and no
// navigation is scheduled. The tag is what lets onKeyReleased find the list again.
void Level_New::openRhymeList(Sprite* tile) {
  lockTouches(this, kTileLock);
  burstAt(tile);
  if (Rymes_level_Screen* list = Rymes_level_Screen::create()) {
    addChild(list, kRhymeListZOrder);
    list->setTag(kRhymeListTag);
  }
  demoClass::QVOPromotion_HideMoreButton();
}

// Takes the tile's number, counted from 1. The number is stored before the timer starts, and the
// 1.0 s wait leaves time for the burst and the scale effect to be seen.
void Level_New::chooseTile(int n) {
  Sprite* tile = tiles_[static_cast<size_t>(n - 1)];
  demoClass::askpermission();
  lockTouches(this, kTileLock);
  burstAt(tile);
  WhichLevelToPlay = n;
  ScaleInOutEffectOnce(tile);
  scheduleOnce([this](float) { navigate(); }, kNavigateDelay, kNavigateKey);
}

void Level_New::tapBaby() {
  SkeletonAnimation* skeleton = baby_->skeleton;
  skeleton->stopAllActions();
  // Clears what the skeleton is playing, the idle animation included, before the tap animation is
  // added.
  skeleton->clearTracks();
  AudioEngine::instance().stopAllEffects();
  const float length = GetAnimationDuration(skeleton, kBabyTapAnimation);
  // Marks the screen busy for the animation plus 0.5 s: a 2.0 s animation blocks taps for 2.5 s,
  // so the baby is idle again for half a second before it can react.
  background_->runAction(DelayTime::create(length + kBabyTapRest));
  skeleton->runAction(Sequence::create(CCAddAnimation::create(skeleton, kBabyTapAnimation, false),
                                       DelayTime::create(length),
                                       CallFunc::create([this] { IdleAnimation(); })));
  playOnce(kBabyTapSound);
}

void Level_New::onTouchesMoved(Touch* touch, Event*) {
  touchPoint_ = layerPoint(touch);
}

void Level_New::onTouchesEnded(Touch* touch, Event*) {
  touchPoint_ = layerPoint(touch);
  // Dividing by the design factors gives a point that can be compared with the positions in
  // kTiles.
  logDebug(kLogTag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(touchPoint_.x / POSX()),
           static_cast<double>(touchPoint_.y / POSY()));
}

// One press deals with one thing, topmost concern first: an open rhyme list, then an open language
// popup, then the screen itself. Closing either popup brings back the promotion button that
// opening it had hidden.
void Level_New::onKeyReleased(KeyCode key, Event*) {
  if (key != KeyCode::KEY_BACK) return;
  if (getChildByTag(kRhymeListTag)) {
    removeChildByTag(kRhymeListTag, true);
    demoClass::QVOPromotion_ShowMoreButton();
    return;
  }
  // Looked up by its tag: the popup may have closed itself, or an earlier
  // screen's popup may be long gone, while the pointer still names it.
  if (Node* popup = getChildByTag(kLanguagePopupTag)) {
    popup->removeFromParent();
    demoClass::QVOPromotion_ShowMoreButton();
    MultiLanguage_lang = nullptr;
    return;
  }
  // A press is ignored while the baby plays its tap animation, and again after leaving has begun.
  if (background_->getNumberOfRunningActions() == 0) leaveForMainScreen();
}

void Level_New::leaveForMainScreen() {
  demoClass::QVOPromotion_HideMoreButton();
  // Started before the scene is replaced, so a second press during the switch finds the background
  // busy and does not create another main screen.
  background_->runAction(DelayTime::create(kBackBusy));
  Director::getInstance()->replaceScene(Main_Screen_New::createScene());
}

// Takes the tile's number from 1, not the array index; numbers out of range give null.
Sprite* Level_New::getTile(int n) const {
  return n >= 1 && n <= kTileCount ? tiles_[static_cast<size_t>(n - 1)] : nullptr;
}

Label* Level_New::getCaptionLabel(int n) const {
  return n >= 1 && n <= kTileCount ? captionLabels_[static_cast<size_t>(n - 1)] : nullptr;
}

// Returns a reference, so a number out of range needs a string that outlives the call; the static
// one provides it.
const std::string& Level_New::getCaption(int n) const {
  static const std::string kNone;
  return n >= 1 && n <= kTileCount ? captions_[static_cast<size_t>(n - 1)] : kNone;
}
