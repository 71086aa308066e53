/*
 * Builds the kitchen and its food panel, plays the baby's hungry intro and answers taps on the
 * props. `init` creates the kitchen pieces first, then the foods, then the baby, whose intro ends
 * in idling and listening. When a touch ends, a held food is sent back and the drag state cleared;
 * a touch that ended close to its start is then passed to `kitchenTaps`. A prop with running
 * actions is busy and ignores taps. Props that make the baby look do so through `glance`, which
 * cuts whatever the baby was doing before it plays its clip.
 */
#include "activities/FoodView.h"

#include <cmath>
#include <cstdio>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/demoClass.h"
#include "common/CCSoundAction.h"
#include "common/ClipChain.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// --- Construction ----------------------------------------------------------

constexpr const char* kPreloads[] = {
    "Dressup_Eat4_Burp.mp3",
    "Dressup_Eat3_Hmm.mp3",
    "Dressup_Eat3_Not_Happy.mp3",
    "Dressup_Eat3_Wow.mp3",
    "DV_GOOD CHOCIE .mp3",
    "DV_THAT'S RIGHT .mp3",
    "DV_THAT'S RIGHT HE LOVES IT .mp3",
    "DV_YUMMY .mp3",
};

// How the tall-screen layout moves a row: the top row up by 2 x `I5_Width`,
// the panel row down by as much (unscaled).
enum class Lift { None, Up, Down };

// The kitchen, the panel and the hand, in the order they are made. An
// anchor of (-1, -1) keeps the sprite's centre.
struct Piece {
  // Where `buildKitchen` stores the new sprite, so each row both describes a piece and fills its
  // member.
  Sprite* FoodView::*field;
  const char* image;
  Vec2 at;
  Vec2 anchor;
  int z;
  Lift lift;
};
constexpr Vec2 kCentre{-1, -1};
// The bottom middle: a piece anchored here keeps its base in place while it is scaled, as the cup
// does when it squashes.
constexpr Vec2 kBottom{0.5f, 0};
// The top middle: rotation turns about this point, so the picture frames and the kettle swing as
// if hung from above.
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kHandAnchor{0.65f, 0};
constexpr Piece kPieces[] = {
    {&FoodView::background, "FoodView_Bg.png", {384, 512}, kCentre, 0, Lift::None},
    {&FoodView::homeButton, "Main_Screen_menu.png", {75, 960}, kCentre, 25, Lift::Up},
    {&FoodView::chimney, "FoodView_Chimni.png", {85, 971}, kCentre, 0, Lift::None},
    {&FoodView::ovenBody, "FoodView_Ovan_Owen.png", {128, 283}, kBottom, 0, Lift::None},
    {&FoodView::ovenDoor, "FoodView_Ovan_1.png", {123, 326}, kCentre, 0, Lift::None},
    {&FoodView::blueLight, "FoodView_Ovan_Blue.png", {37, 437}, kCentre, 0, Lift::None},
    {&FoodView::greenLight, "FoodView_Ovan_Green.png", {90, 437}, kCentre, 0, Lift::None},
    {&FoodView::redLight, "FoodView_Ovan_Red.png", {142, 437}, kCentre, 0, Lift::None},
    {&FoodView::cup, "FoodView_Cup.png", {193, 491}, kBottom, 0, Lift::None},
    {&FoodView::fridge, "FoodView_Fridge.png", {728, 273}, kBottom, 0, Lift::None},
    {&FoodView::smallDoor, "FoodView_SmallDoorClose.png", {725, 586}, kCentre, 0, Lift::None},
    {&FoodView::bigDoor, "FoodView_BigDoorClosed.png", {725, 586}, kCentre, 0, Lift::None},
    {&FoodView::kettle, "FoodView_Ketle.png", {92, 590}, kTop, 0, Lift::None},
    {&FoodView::pictureFrame1, "FoodView_Picture_Frame_1.png", {431, 998}, kTop, 0, Lift::None},
    {&FoodView::pictureFrame2, "FoodView_Picture_Frame_2.png", {619, 976}, kTop, 0, Lift::None},
    {&FoodView::panel, "FoodView_Panel.png", {399, 107}, kCentre, 0, Lift::Down},
    {&FoodView::hintHand, "IndicationHand.png", {36456500, 107}, kHandAnchor, 5, Lift::None},
    {&FoodView::nextButton, "FoodView_Panel_Next.png", {711, 98}, kCentre, 0, Lift::Down},
    {&FoodView::previousButton, "FoodView_Panel_Previous.png", {58, 98}, kCentre, 0, Lift::Down},
};
// Replaces the design factors on the tall screen with one uniform scale.
constexpr float kTallHomeScale = 1.2f;
constexpr float kHandStartDelay = 1.5f;

constexpr const char* kThumbImage = "Panel_Empty_Thumb.png";
// Far outside the window, so the drag foods exist from the start but are out of sight while they
// are parked here.
constexpr Vec2 kDragFoodStart{586554, 55555};
constexpr int kDragFoodZ = 3;
// Relative to the thumb, which is the food's parent.
constexpr float kPanelFoodScale = 0.75f;
// Thumbs n and n + 4 share a place.
constexpr float kThumbX[] = {168, 314, 460, 606};
// Lowered by two `I5_Width` in `buildFoods`, the same shift as the panel row, so the thumbs stay
// on the panel.
constexpr float kThumbY = 89;
constexpr float kFirstPopDelay = 0.2f;
constexpr float kFirstPopTime = 0.2f;

// In front of the kitchen at z 0, but behind the drag foods at 3, the hand at 5 and the home
// button at 25.
constexpr int kBabyZ = 2;
// Distance in design points that the baby starts to the right of its place.
constexpr float kBabySlide = 500;
constexpr float kBabySlideDelay = 0.2f;
constexpr float kBabySlideTime = 0.5f;
constexpr float kListenAfterIntro = 3.5f;
// The hungry intro: clips queued on track 0, each sound lasting its clip.
const std::vector<ChainClip> kHungryIntro = {
    {"Hungry", "Dressup_Hungry.mp3"},
    {"Idle", ""},
    {"Idle_EB", ""},
    {"Hungry2", "Dressup_Hungry2.mp3"},
};

constexpr float kStartVocalDelay = 0.5f;
constexpr const char* kStartVocalSound = "DV_HE IS VERY HUNGRY LET'S GIVE HIM SOME YUMMY FOOD.mp3";
constexpr const char* kPickSound = "TapButton.mp3";
constexpr const char* kLogTag = "FoodView";

// --- Kitchen taps ------------------------------------------------------------

// A touch moving farther than this (layer points) is no kitchen tap.
constexpr float kTapMovement = 10;
// Strict design rectangles.
struct Strip {
  // The bounds themselves lie outside the area, and all four are scaled by the design factors when
  // tested.
  float minX, maxX, minY, maxY;
};
// One area around all three lights, so a tap on any of them, or between them, runs the whole row.
// It meets the oven door's area at y = 422, and as the bounds are strict a point exactly on that
// line belongs to neither.
constexpr Strip kLightStrip{35, 161, 422, 456};
constexpr Strip kOvenDoorArea{0, 250, 306, 422};

constexpr float kSquashStep = 0.15f;
constexpr float kSquash = 0.95f;

struct LightTiming {
  Sprite* FoodView::*light;
  // Seconds from the tap until this light comes on.
  float on;
};
constexpr LightTiming kLights[] = {
    {&FoodView::blueLight, 0.15f},
    {&FoodView::greenLight, 0.3f},
    {&FoodView::redLight, 0.45f},
};
// Counted from the tap, so the lights come on one after another but go out together.
constexpr float kLightsOff = 1.0f;

constexpr const char* kOvenDoorFormat = "FoodView_Ovan_%d.png";
constexpr float kOvenDoorFrameTime = 0.1f;
// The door's opacity doubles as its state. 255 and 254 look alike on screen, so other code must
// not fade the door or set its opacity for looks.
constexpr uint8_t kDoorClosed = 255;
constexpr uint8_t kDoorOpen = 254;

constexpr Vec2 kKettleUp{92, 650};
// The same point as the kettle's row in `kPieces`. If one moves, the other must follow, or the
// kettle would settle away from where it started.
constexpr Vec2 kKettleRest{92, 590};
constexpr float kKettleMoveTime = 0.25f;
// The final 0 brings the kettle upright before it comes down.
constexpr float kKettleTilts[] = {-8, 8, -8, 8, 0};
constexpr float kKettleTiltTime = 0.15f;
constexpr float kKettleHop = 15;
constexpr float kKettleHopTime = 0.15f;

constexpr float kCupHop = 45;
constexpr float kCupHopTime = 0.2f;

constexpr float kFrameTilts[] = {-5, 5, -5, 5};
constexpr float kFrameTiltTime = 0.1f;
constexpr float kFrameSettleTime = 0.15f;

struct Glance {
  const char* animation;
  const char* sound;
};
constexpr Glance kGlanceLeft{"Left", "Dressup_Left.mp3"};
constexpr Glance kGlanceUp{"Up", "Dressup_Up.mp3"};

// With design factors of 1, the point (100, 437) is inside the light strip, while (100, 422) is
// outside both it and the oven door's area.
bool inStrip(const Vec2& point, const Strip& strip) {
  const float px = POSX();
  const float py = POSY();
  return point.x > px * strip.minX && point.x < px * strip.maxX && point.y > py * strip.minY &&
         point.y < py * strip.maxY;
}

// A node that is still moving counts as missed, so in `kitchenTaps` the point goes on to the next
// candidate.
bool idleAndHit(const Node* node, const Vec2& point) {
  return node->getNumberOfRunningActions() == 0 && node->getBoundingBox().containsPoint(point);
}

// Five scale steps about the design factors: narrower, lower, narrower,
// lower, back.
Action* squashAndStretch() {
  // Five steps of 0.15 s take 0.75 s. The last returns to the design factors, so this suits nodes
  // that rest at that scale.
  const float x = POSX();
  const float y = POSY();
  return Sequence::create({
      ScaleTo::create(kSquashStep, kSquash * x, y),
      ScaleTo::create(kSquashStep, x, kSquash * y),
      ScaleTo::create(kSquashStep, kSquash * x, y),
      ScaleTo::create(kSquashStep, x, kSquash * y),
      ScaleTo::create(kSquashStep, x, y),
  });
}

// The door's frames in `order`, each the whole image cut to the door's size.
Action* ovenDoorFrames(const Sprite* door, std::initializer_list<int> order) {
  // The size is taken from the door as it is now, so the frame images have to share that size to
  // be shown whole.
  const Rect rect{Vec2::ZERO, door->getContentSize()};
  std::vector<SpriteFrame*> frames;
  for (int n : order) frames.push_back(SpriteFrame::create(FoodView::imageName(kOvenDoorFormat, n), rect));
  return Animate::create(FrameAnimation::createWithSpriteFrames(frames, kOvenDoorFrameTime));
}

}  // namespace

// --- Construction ------------------------------------------------------------

bool FoodView::init() {
  isFoodView = true;
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();
  // Loads these effects before play begins, so their first use need not wait for the file.
  for (const char* sound : kPreloads) AudioEngine::instance().preloadEffect(sound);

  buildKitchen();
  buildFoods();
  startBaby();

  scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelay, kStartVocalKey);
  scheduleEnabledKeyBack();
  bindTouches();
  // Needs the background sprite, so it has to follow `buildKitchen`.
  squeezeForTallScreen(background);
  return true;
}

// Turns each row of `kPieces` into a sprite. The lift is added after scaling, in unscaled points,
// and the background ignores its table position in favour of the window's centre.
void FoodView::buildKitchen() {
  const Size window = Director::getInstance()->getWinSize();
  const float lift = 2.0f * static_cast<float>(I5_Width);
  for (const Piece& piece : kPieces) {
    Vec2 at = designPoint(piece.at);
    if (piece.field == &FoodView::background) at = Vec2{window.width / 2, window.height / 2};
    if (piece.lift == Lift::Up) at.y += lift;
    if (piece.lift == Lift::Down) at.y -= lift;
    Sprite* sprite = createSprite(this, piece.image, at, piece.z);
    if (piece.anchor != kCentre) sprite->setAnchorPoint(piece.anchor);
    this->*piece.field = sprite;
  }
  // The home button's scale is changed here, after creation, because it is the one piece with its
  // own size on the tall screen.
  if (isIphone5) homeButton->setScale(kTallHomeScale);
  setHomeButton(homeButton);
  // Sets the state that the first tap on the door reads, so that tap opens it.
  ovenDoor->setOpacity(kDoorClosed);
  for (const LightTiming& light : kLights) (this->*light.light)->setVisible(false);
  // The panel starts with thumbs 1 to 4, so there is nothing to go back to yet.
  previousButton->setVisible(false);
  hintHand->runAction(Sequence::create({
      DelayTime::create(kHandStartDelay),
      CallFunc::create([this] { StartIndication(); }),
  }));
}

// The food arrays are used from index 1, so a food's number is also its index and the number in
// its image names.
void FoodView::buildFoods() {
  for (int n = 1; n <= kFoodCount; ++n) {
    dragFoods[n] = createSprite(this, imageName(kDragFoodFormat, n), kDragFoodStart, kDragFoodZ);
  }
  for (int n = 1; n <= kFoodCount; ++n) {
    thumbs[n] = createSprite(this, kThumbImage, Vec2::ZERO, 0);
    const Size thumb = thumbs[n]->getContentSize();
    // Being a child of the thumb, the food moves, scales and hides with it, and needs no handling
    // of its own when the thumb pops in.
    panelFoods[n] =
        createSprite(thumbs[n], imageName(kPanelFoodFormat, n), Vec2{thumb.width / 2, thumb.height / 2}, 0);
    panelFoods[n]->setScale(kPanelFoodScale);
  }
  const float y = POSY() * kThumbY - 2.0f * static_cast<float>(I5_Width);
  for (int n = 1; n <= kFoodCount; ++n) {
    // Thumb 5 gives (5 - 1) % 4 = 0 and so shares x = 168 with thumb 1. Sharing works because just
    // the first four are visible at the start.
    thumbs[n]->setPosition(POSX() * kThumbX[(n - 1) % 4], y);
    thumbs[n]->setVisible(n <= 4);
  }
  // The visible thumbs grow from nothing together and are at full size 0.4 s after they are built.
  // The easing overshoots the final scale a little before settling.
  for (int n = 1; n <= 4; ++n) {
    thumbs[n]->stopAllActions();
    thumbs[n]->setScale(0);
    thumbs[n]->runAction(Sequence::create({
        DelayTime::create(kFirstPopDelay),
        EaseBackOut::create(ScaleTo::create(kFirstPopTime, POSXY())),
    }));
  }
}

// Brings the baby in from the right while the hungry intro already plays. The slide runs on the
// baby and the intro on its skeleton, so cutting the skeleton's actions does not stop the baby on
// its way.
void FoodView::startBaby() {
  baby = BabyAnimation::create();
  baby->setPosition(Vec2::ZERO);
  addChild(baby, kBabyZ);
  // Read before the shift to the right, as this is where the slide has to end.
  const Vec2 home = baby->getPosition();
  baby->setPositionX(home.x + POSX() * kBabySlide);
  baby->runAction(Sequence::create({
      DelayTime::create(kBabySlideDelay),
      EaseBackOut::create(MoveTo::create(kBabySlideTime, Vec2{home.x, baby->getPositionY()})),
  }));

  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->clearTracks();
  // The returned length is the wait before idling; listening follows 3.5 s after that. A prop tap
  // that calls `glance` during the intro drops both steps, and `glance` adds its own.
  const float intro = playClipChain(skeleton, kHungryIntro);
  skeleton->runAction(Sequence::create({
      DelayTime::create(intro),
      CallFunc::create([this] { IdleAnimationFood(); }),
      DelayTime::create(kListenAfterIntro),
      CallFunc::create([this] { startAnimationFood(); }),
  }));
}

// --- Small members -------------------------------------------------------------

std::string FoodView::imageName(const char* format, int n) {
  // Holds 63 characters and the terminator; a longer name would be cut, not overrun the buffer.
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

std::string FoodView::imageName(const char* format, int n, int m) {
  char name[64];
  std::snprintf(name, sizeof name, format, n, m);
  return name;
}

void FoodView::update(float) {}

void FoodView::Start_Vocal() {
  playOnce(kStartVocalSound);
}

void FoodView::Tap_Sound() {
  playOnce(kPickSound);
}

void FoodView::IdleAnimationFood() {
  baby->IdleAnimation();
}

void FoodView::startAnimationFood() {
  baby->start_Animation();
}

void FoodView::Entry_Sound() {}

void FoodView::Touch_Enable() {
  setAllInputEnabled(true);
}

void FoodView::Touch_Disable() {
  setAllInputEnabled(false);
}

// Drops the skeleton's pending steps and queued clips. Listening is not stopped here, so `glance`
// does that first. The last call is the baby's own `Touch_Enable`, not this scene's, which
// switches all input.
void FoodView::cutBaby() {
  baby->skeleton->stopAllActions();
  baby->skeleton->clearTracks();
  baby->Touch_Enable();
}

// --- Touch end ---------------------------------------------------------------

void FoodView::onTouchesEnded(Touch* touch, Event*) {
  // While a food is held only the finger that picked it lets it go.
  if (isOtherTouch(touch)) return;
  touchPoint = layerPoint(touch);
  // Done for every accepted release, before the home button is tested.
  homeButton->setVisible(true);
  if (isHomeButtonFree(touchPoint)) {
    leaveForActivitySelect(true);
    return;
  }
  logReleasePoint(kLogTag, touchPoint);
  // Must come before the two resets below, while `selectedFood` still holds the number of the food
  // being returned.
  if (selectedFood != 0 && isFoodMoving) returnFood();
  isFoodMoving = false;
  selectedFood = 0;
  // The straight distance between start and end, not the path travelled. A shift of (6, 8) gives
  // 10 and still counts as a tap; (8, 8) gives about 11.3 and does not.
  const float moved = std::hypot(touchPoint.x - touchStartPoint.x, touchPoint.y - touchStartPoint.y);
  if (moved <= kTapMovement) kitchenTaps(touchPoint);
}

// --- Kitchen taps ----------------------------------------------------------

void FoodView::kitchenTaps(const Vec2& point) {
  // Two separate chains follow: chimney, lights and oven door here, then kettle, cup and picture
  // frames. Each answers with the first match, so a point where props of both chains overlap can
  // set off one from each.
  if (idleAndHit(chimney, point)) {
    TapSound();
    chimney->runAction(squashAndStretch());
  } else if (inStrip(point, kLightStrip) && redLight->getNumberOfRunningActions() == 0) {
    // The red light was tested for all three, which works because each light's sequence lasts the
    // same 1.0 s.
    TapSound();
    glance(kGlanceLeft.animation, kGlanceLeft.sound);
    for (const LightTiming& timing : kLights) {
      (this->*timing.light)
          ->runAction(Sequence::create({
              // Red waits 0.45 s, shows, waits 0.55 s and hides; blue waits 0.15 s and then 0.85
              // s.
              DelayTime::create(timing.on),
              Show::create(),
              DelayTime::create(kLightsOff - timing.on),
              Hide::create(),
          }));
    }
  } else if (inStrip(point, kOvenDoorArea) && ovenDoor->getNumberOfRunningActions() == 0) {
    TapSound();
    // The new state is stored as soon as the frames start. The four frames take 0.4 s, and the
    // running action blocks taps until they are done, so the state cannot flip halfway. Closing
    // plays the frames backwards and leaves the baby alone.
    if (ovenDoor->getOpacity() == kDoorClosed) {
      ovenDoor->runAction(ovenDoorFrames(ovenDoor, {1, 2, 3, 4}));
      ovenDoor->setOpacity(kDoorOpen);
      glance(kGlanceLeft.animation, kGlanceLeft.sound);
    } else {
      ovenDoor->runAction(ovenDoorFrames(ovenDoor, {4, 3, 2, 1}));
      ovenDoor->setOpacity(kDoorClosed);
    }
  }

  if (idleAndHit(kettle, point)) {
    TapSound();
    // Up, five tilts, down and a small hop: 0.25 + 0.75 + 0.25 + 0.15 = 1.4 s in which the kettle
    // takes no tap.
    std::vector<Action*> steps{MoveTo::create(kKettleMoveTime, designPoint(kKettleUp))};
    for (float degrees : kKettleTilts) steps.push_back(RotateTo::create(kKettleTiltTime, degrees));
    steps.push_back(MoveTo::create(kKettleMoveTime, designPoint(kKettleRest)));
    steps.push_back(JumpBy::create(kKettleHopTime, Vec2::ZERO, POSY() * kKettleHop, 1));
    kettle->runAction(Sequence::create(steps));
  } else if (idleAndHit(cup, point)) {
    TapSound();
    // The cup squashes beside its hop.
    cup->runAction(Spawn::create({
        JumpBy::create(kCupHopTime, Vec2::ZERO, POSY() * kCupHop, 1),
        squashAndStretch(),
    }));
  } else if (Sprite* frame = idleAndHit(pictureFrame1, point)   ? pictureFrame1
                             : idleAndHit(pictureFrame2, point) ? pictureFrame2
                                                                : nullptr) {
    // Four swings of 0.1 s and a settling step of 0.15 s keep the frame busy for 0.55 s. The last
    // step ends at 0 degrees, so repeated taps do not leave it crooked.
    TapSound();
    std::vector<Action*> steps;
    for (float degrees : kFrameTilts) steps.push_back(RotateTo::create(kFrameTiltTime, degrees));
    steps.push_back(RotateTo::create(kFrameSettleTime, 0));
    frame->runAction(Sequence::create(steps));
    // About every second tap on a frame makes the baby look up.
    if (engine::arc4random() % 2 == 0) glance(kGlanceUp.animation, kGlanceUp.sound);
  }
}

// Listening is stopped and the old steps are cut before the clip is set, since clearing the tracks
// afterwards would remove the new clip too. Idling and listening both resume as the clip ends,
// with no pause between them.
void FoodView::glance(const std::string& animation, const std::string& sound) {
  baby->stop_Animation();
  cutBaby();
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->setAnimation(0, animation, false);
  const float length = GetAnimationDuration(skeleton, animation);
  skeleton->runAction(Sequence::create({
      DelayTime::create(length),
      CallFunc::create([this] { IdleAnimationFood(); }),
      CallFunc::create([this] { startAnimationFood(); }),
  }));
  // Runs beside the sequence on the same skeleton and is given the clip's length, so a later
  // `cutBaby` drops the sound action along with the other steps.
  skeleton->runAction(CCSoundAction::create(sound, length, 0));
}
