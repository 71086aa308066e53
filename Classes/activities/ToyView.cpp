/*
 * Builds the toy room and runs its entry. `init` puts up the room, the buttons and the closed
 * toys, then sets the timers, the touch binding and the frame update going. The tables of decor,
 * buttons and drum parts drive the build steps, and each of their rows names the `ToyView` member
 * it fills. Input stays off until a timer turns it back on, while `Start_Vocal` plays the intro
 * and leads the baby through its claps into idling and listening. Positions are mostly design
 * units scaled by `POSX` and `POSY`, with a few offsets in plain points.
 */
#include "activities/ToyView.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <string>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCAddAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr float kStartVocalDelay = 1.0f;
constexpr float kTouchOnDelay = 2.0f;
// Asked for by Start_Vocal while the first request is still pending: the
// pending one keeps its due time, so touch comes on at 2.0 s all the same.
constexpr float kSecondTouchOnDelay = 4.2f;
constexpr float kListenAfterClaps = 2.0f;

constexpr const char* kIntroVoice = "TV_THERE ARE LOTS OF TOYS AROUD FOR VAZ GIVE HIM 1 BY 1.mp3";
constexpr const char* kClapSound = "Toy_Toys_Clap2.mp3";
constexpr const char* kTapButtonSound = "TapButton.mp3";

constexpr const char* kHomeImage = "Main_Screen_menu.png";
constexpr Vec2 kHomeMenuPosition{75, 960};
constexpr float kTallHomeScale = 1.2f;
constexpr int kHomeMenuZ = 1000;

// Drawing order from back to front. The ball and its shadow sit at 4, between the decor and the
// toys, and the home menu at 1000 stays above them all.
constexpr int kRoomZ = 0;
constexpr int kBabyZ = 2;
constexpr int kDecorZ = 3;
constexpr int kToyZ = 5;
constexpr int kKeyToyZ = 6;

// The decor skeletons, in the order they are built (the background, the
// home menu and the sprites come between them; see buildRoom).
struct DecorSkeleton {
  // A pointer to member, so that one build routine can store each new node in its own named field
  // through `this->*member`.
  SkeletonAnimation* ToyView::*member;
  const char* json;
  const char* atlas;
  Vec2 position;
};
constexpr DecorSkeleton kHanging{&ToyView::hangingSkeleton, "hanging.json", "hanging.atlas", {121, 745}};
constexpr DecorSkeleton kDog{&ToyView::dogSkeleton, "Dog.json", "Dog.atlas", {695, 448}};
constexpr DecorSkeleton kCaterpillar{
    &ToyView::caterpillarSkeleton, "Caterpillar.json", "Caterpillar.atlas", {584, 464}};

constexpr const char* kBackgroundImage = "TOYVIEW_Ipad.png";
constexpr const char* kStandImage = "TOYVIEW_Stand.png";
constexpr Vec2 kStandPosition{578, 663};
constexpr const char* kCrownImage = "TOYVIEW_Crown.png";
constexpr Vec2 kCrownPosition{635, 880};
constexpr const char* kSparkleImage = "TOYVIEW_Reflection-Flare-on-Seat Diamonds.png";
// One place for each entry of `sparkleSprites`. `buildRoom` loops over that array's size and
// indexes this one, so the two must grow together.
constexpr Vec2 kSparklePositions[] = {{721, 787}, {664, 751}, {588, 773}, {513, 785}};
constexpr float kSparkleTurnTime = 2.5f;

// The toy buttons, in order; `centre` puts the button's near edge on the
// window's middle (-1: its right edge, +1: its left edge), else x is a
// design x. y is a design y less 2 x I5_Width points.
struct ToyButton {
  engine::Sprite* ToyView::*member;
  int tag;
  const char* image;
  float x;
  int centre;
  float y;
};
constexpr ToyButton kButtons[] = {
    {&ToyView::ballButton, ToyView::kBallButtonTag, "TOYVIEW_Button_Ball.png", 67, 0, 147},
    {&ToyView::drumButton, ToyView::kDrumButtonTag, "TOYVIEW_Button_Horse.png", 190, 0, 114},
    {&ToyView::trainButton, ToyView::kTrainButtonTag, "TOYVIEW_Button_Train.png", 0, -1, 90},
    {&ToyView::stackerButton, ToyView::kStackerButtonTag, "TOYVIEW_Button_Stacker.png", 0, 1, 90},
    {&ToyView::keyButton, ToyView::kKeyButtonTag, "TOYVIEW_Button_Key.png", 584, 0, 114},
    {&ToyView::pianoButton, ToyView::kPianoButtonTag, "TOYVIEW_Button_Piano.png", 702, 0, 147},
};

constexpr const char* kTrackImage = "TOYVIEW_Train_Track.png";
constexpr Vec2 kTrackPosition{0, 227};
constexpr float kTrainLayerX = -520;
constexpr Vec2 kTrainPosition{387, 175};
constexpr int kTrainZ = 3;

constexpr const char* kKeyJson = "key.json";
constexpr const char* kKeyAtlas = "key.atlas";
constexpr Vec2 kKeyShadowOffset{5, 5};

// y positions are design y less 50 points.
struct DrumPart {
  engine::Sprite* ToyView::*member;
  const char* image;
  Vec2 position;
  // The flashes start hidden and the drums shown; the whole set still stays out of sight while
  // `drumLayer` is hidden.
  bool visible;
};
constexpr float kDrumDrop = 50;
constexpr DrumPart kDrumParts[] = {
    {&ToyView::bigDrum, "Drum_Big.png", {245, 265}, true},
    {&ToyView::bigDrumFlash, "Drum_Particles.png", {248, 332}, false},
    {&ToyView::smallDrum, "Drum_Small.png", {524, 261}, true},
    {&ToyView::smallDrumFlash, "Drum_Particles.png", {528, 330}, false},
};

// The position is in the parent's own space, so a skeleton put in a moved or mirrored layer, as
// the train is, moves and mirrors with it. The parent holds the node; the returned pointer does
// not.
SkeletonAnimation* createSkeleton(Node* parent, const char* json, const char* atlas, const Vec2& position,
                                  int z) {
  SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile(json, atlas, 1.0f);
  skeleton->setScale(POSX(), POSY());
  skeleton->setPosition(designPoint(position));
  parent->addChild(skeleton, z);
  return skeleton;
}

}  // namespace

// `format` must hold exactly one int conversion: "TOYVIEW_Key_%d.png" with 3 gives
// "TOYVIEW_Key_3.png". A result longer than 95 characters is cut off, which would name a different
// file.
std::string ToyView::numberedName(const char* format, int n) {
  char name[96];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// Parts added to the layer are shown and hidden together, so opening such a toy need not touch the
// visibility of each sprite.
Layer* ToyView::createToyLayer() {
  Layer* layer = Layer::create();
  layer->setVisible(false);
  addChild(layer, kToyZ);
  return layer;
}

ToyView::ToyView() = default;

ToyView::~ToyView() {
  // The bodies keep raw pointers to sprites the tree is about to release;
  // the world goes first and nothing reads them after.
  physicsWorld.reset();
}

bool ToyView::init() {
  isToyView = true;
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenToyView);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  buildRoom();
  buildButtons();
  buildBall();
  buildTrain();
  buildStacker();
  buildPiano();
  buildKeyToy();
  buildDrum();

  scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelay, kStartVocalKey);
  // Both unlock requests (this one and Start_Vocal's) share one timer key
  // and the first due time holds.
  lockTouches(this, kTouchOnDelay, PendingUnlock::KeepFirst);
  scheduleEnabledKeyBack();
  bindTouches();
  Touch_Disable();
  // `update` steps `physicsWorld` without a null test, so `buildBall` has to come before this
  // call.
  scheduleUpdate();
  squeezeForTallScreen(backgroundSprite);
  return true;
}

void ToyView::buildRoom() {
  const Size window = Director::getInstance()->getWinSize();
  backgroundSprite = createSprite(this, kBackgroundImage, Vec2{window.width / 2, window.height / 2}, kRoomZ);

  auto decor = [this](const DecorSkeleton& spec) {
    SkeletonAnimation* skeleton = createSkeleton(this, spec.json, spec.atlas, spec.position, kDecorZ);
    skeleton->setAnimation(0, "Idle", true);
    this->*spec.member = skeleton;
  };
  decor(kHanging);

  homeItem = MenuItemImage::create(kHomeImage, kHomeImage, [this](Ref*) { levelMethod(); });
  // When the home picture is missing, an empty menu still takes the item's place, so the position
  // and `addChild` calls below need no test; only the item's scale does.
  homeMenu = homeItem ? Menu::create(homeItem) : Menu::create();
  homeMenu->setPosition(designPoint(kHomeMenuPosition) + Vec2{0, 2.0f * I5_Width});
  if (homeItem) homeItem->setScale(isIphone5 ? kTallHomeScale : POSXY());
  addChild(homeMenu, kHomeMenuZ);
  setHomeButton(homeItem);

  decor(kDog);
  decor(kCaterpillar);
  standSprite = createSprite(this, kStandImage, designPoint(kStandPosition), kRoomZ);
  crownSprite = createSprite(this, kCrownImage, designPoint(kCrownPosition), kRoomZ);
  for (size_t i = 0; i < sparkleSprites.size(); ++i) {
    // The crown's place is only a start value; the next line moves the sparkle to its own spot.
    Sprite* sparkle = createSprite(this, kSparkleImage, designPoint(kCrownPosition), kRoomZ);
    sparkle->setPosition(designPoint(kSparklePositions[i]));
    // A full turn every 2.5 s, or 144 degrees a second. It runs from the start, although the zero
    // opacity below keeps the sparkle unseen.
    sparkle->runAction(RepeatForever::create(RotateBy::create(kSparkleTurnTime, 360)));
    sparkle->setOpacity(0);
    sparkleSprites[i] = sparkle;
  }

  baby = BabyAnimation::create();
  baby->setPosition(0, -static_cast<float>(I5_Width));
  addChild(baby, kBabyZ);
  PrintAllAnimation(baby->skeleton);
}

void ToyView::buildButtons() {
  const float middle = Director::getInstance()->getWinSize().width / 2;
  for (const ToyButton& spec : kButtons) {
    Sprite* button = createSprite(this, spec.image, Vec2{}, kToyZ);
    button->setTag(spec.tag);
    const float halfWidth = button->getContentSize().width / 2;
    // With a window 768 wide and a button 120 wide, the middle is 384: the train button (-1) gets
    // x 324 and ends at 384, the stacker button (+1) gets 444 and starts there. The pair meets in
    // the middle at any window width.
    const float x = spec.centre == 0 ? POSX() * spec.x : middle + spec.centre * halfWidth;
    // The buttons go down by the same `2 * I5_Width` that lifts the home menu, so the two move
    // apart as that value grows. The offset is in points and does not scale with `POSY`.
    button->setPosition(x, POSY() * spec.y - 2.0f * I5_Width);
    this->*spec.member = button;
  }
}

void ToyView::buildTrain() {
  trackSprite = createSprite(this, kTrackImage, designPoint(kTrackPosition), kToyZ);
  // The anchor on the left edge pins that edge at x 0, so a change of `scaleX` unrolls the track
  // to the right or folds it back. A centred anchor would make it grow both ways. It starts at
  // scale 0, folded away.
  trackSprite->setAnchorPoint(Vec2{0, 0.5f});
  trackSprite->setScaleX(0);

  trainLayer = Layer::create();
  addChild(trainLayer, kToyZ);
  // The mirror also turns the x axis inside the layer: a larger `kTrainPosition.x` moves the train
  // left on the screen.
  trainLayer->setScaleX(-1);
  trainLayer->setPositionX(POSX() * kTrainLayerX);
  trainLayer->setVisible(false);
  trainSkeleton = createSkeleton(trainLayer, "Train for Animation.json", "Train for Animation.atlas",
                                 kTrainPosition, kTrainZ);
  trainSkeleton->setAnimation(0, "Train", true);
}

void ToyView::buildKeyToy() {
  keySkeleton = createSkeleton(this, kKeyJson, kKeyAtlas, kKeyRestPoint, kKeyToyZ);
  keySkeleton->setAnimation(0, "Key", true);
  keySkeleton->setVisible(false);
  // Added after "Key" was set: the copy rests in its setup pose until the
  // next animation call on the key, which it then repeats.
  SkeletonAnimation* shadow = SkeletonAnimation::createWithFile(kKeyJson, kKeyAtlas, 1.0f);
  shadow->setAnchorPoint(Vec2{0.5f, 0});
  shadow->setPosition(designPoint(kKeyShadowOffset));
  shadow->setDropShadow(true);
  // As a child of the key, the shadow follows its moves, its scale and its visibility without
  // further code; z -1 draws it behind the key.
  keySkeleton->addChild(shadow, -1, SkeletonAnimation::kDropShadowTag);
}

void ToyView::buildDrum() {
  drumLayer = createToyLayer();
  for (const DrumPart& part : kDrumParts) {
    Sprite* sprite = createSprite(drumLayer, part.image,
                                  Vec2{POSX() * part.position.x, POSY() * part.position.y - kDrumDrop}, 0);
    sprite->setVisible(part.visible);
    this->*part.member = sprite;
  }
}

void ToyView::levelMethod() {
  leaveForActivitySelect(true);
}

void ToyView::Touch_Enable() {
  setAllInputEnabled(true);
}

void ToyView::Touch_Disable() {
  setAllInputEnabled(false);
}

void ToyView::Tap_Sound() {
  playOnce(kTapButtonSound);
}

void ToyView::Entry_Sound() {
  playOnce("");
}

void ToyView::onKeyReleased(KeyCode key, Event* event) {
  ActivityScene::onKeyReleased(key, event);
}

void ToyView::Start_Vocal() {
  scheduleOnce([this](float) { Touch_Enable(); }, kSecondTouchOnDelay, kTouchEnableKey);
  // The intro's id is not kept: a toy opened meanwhile does not cut it
  // through its own voice line (a toy button stops every effect, though).
  playOnce(kIntroVoice);

  SkeletonAnimation* skeleton = baby->skeleton;
  // The old actions must go before the new sequences start: called later, this would stop those as
  // well.
  skeleton->stopAllActions();
  skeleton->clearTracks();
  baby->stop_Animation();
  // The lengths are read from the skeleton, so the pauses and the clap sound below keep in step if
  // a clip is made longer or shorter.
  const float clap1 = GetAnimationDuration(skeleton, "Toys_Clap1");
  const float clap2 = GetAnimationDuration(skeleton, "Toys_Clap2");
  const float clap3 = GetAnimationDuration(skeleton, "Toys_Clap3");
  // Each delay holds the next step back until the clip before it has run out. With clips of 1.0,
  // 1.5 and 1.0 s, idling starts 3.5 s after this call and listening at 5.5 s.
  skeleton->runAction(Sequence::create(
      {CCAddAnimation::create(skeleton, "Toys_Clap1", false), DelayTime::create(clap1),
       CCAddAnimation::create(skeleton, "Toys_Clap2", false), DelayTime::create(clap2),
       CCAddAnimation::create(skeleton, "Toys_Clap3", false), DelayTime::create(clap3),
       CallFunc::create([this] { ToyViewIdleAnimation(); }), DelayTime::create(kListenAfterClaps),
       CallFunc::create([this] { ToyViewStartAnimation(); })}));
  // Runs beside the first sequence and waits out the first clip, so the clap sound begins with
  // `Toys_Clap2`. Both sequences run on the skeleton, so stopping its actions drops the pending
  // sound along with the later clips and the start of listening.
  skeleton->runAction(Sequence::create(
      {DelayTime::create(clap1), CCSoundAction::create(kClapSound, clap2, 0), DelayTime::create(clap3)}));
}
