// The feeding of FoodView: the pick at touch begin, the drag and the
// eating at touch move, the return at touch end, the panel's paging and the
// pointing hand.

#include <vector>

#include "activities/FoodView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCAddAnimation.h"
#include "common/CCSkeletonSprite.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Animate.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// --- Pick ------------------------------------------------------------------

constexpr float kPickLock = 1.0f;
// The held food rides this far above the finger (design y units).
constexpr float kFoodLift = 60;
// Above a food back on its thumb (`kReturnedZ`, 1) and just below the burst (`kBurstZ`, 5).
constexpr int kHeldZ = 4;
constexpr const char* kMouthOpen = "Eat1";
constexpr const char* kMouthWaiting = "Eat1_Idle";
// The waiting entries don't loop, so this count limits how long the mouth waits. A meal or a
// return clears whatever is left of the queue through `cutBaby`.
constexpr int kMouthWaitingCount = 51;
// By food number; foods 3 to 6 have none.
constexpr const char* kNameVoices[] = {
    nullptr, "DV_GET HIM A BURGER .mp3", "DV_HE LOVES DONUT .mp3",      nullptr, nullptr, nullptr,
    nullptr, "FV_A CHOCOLATE CAKE .mp3", "DV_VEGETABLES SANDWICH .mp3",
};

// --- Eating ------------------------------------------------------------------

// Design units: x and width times the x factor, y and height times the y factor.
constexpr Rect kMouth{374, 535, 15, 15};
// Unscaled layer points, far off screen.
constexpr Vec2 kFoodParking{5644, 4554};
constexpr const char* kLipsBone = "Lips";
constexpr float kLipsOffsetX = 0, kLipsOffsetY = -10;
constexpr float kSwallowTime = 0.5f;
constexpr float kBiteFrameTime = 0.1f;
constexpr const char* kBurstFile = "foodEatting.plist";
constexpr Vec2 kBurstAt{404, 548};
constexpr int kBurstZ = 5;
constexpr float kReactionDelay = 0.3f;

// One outcome of a meal. `listenAfter` is the wait in seconds between the return to idle and
// `startAnimationFood`.
struct Reaction {
  const char* animation;
  const char* sound;
  float listenAfter;
};
// Drawn by arc4random() & 3.
constexpr Reaction kReactions[] = {
    {"Eat3_Hmm", "Dressup_Eat3_Hmm.mp3", 1.0f},
    {"Eat3_Not_Happy", "Dressup_Eat3_Not_Happy.mp3", 1.0f},
    {"Eat4_Burp", "Dressup_Eat4_Burp.mp3", 1.0f},
    {"Eat3_Wow", "Dressup_Eat3_Wow.mp3", 2.0f},
};
// Index of "Eat3_Wow" in `kReactions`. This and the index in `kBurp` must follow any reordering of
// that table.
constexpr int kWow = 3;
// Every fifth food is a burp, without a draw.
constexpr int kBurpEvery = 5;
constexpr const Reaction& kBurp = kReactions[2];
// Drawn by arc4random() % 7 after "Eat3_Wow"; 4 to 6 have none.
constexpr const char* kPraises[] = {
    "DV_GOOD CHOCIE .mp3",
    "DV_THAT'S RIGHT .mp3",
    "DV_THAT'S RIGHT HE LOVES IT .mp3",
    "DV_YUMMY .mp3",
};
// Larger than the table on purpose: draws 0 to 3 pick a praise and 4 to 6 stay silent, so about
// four in seven get one.
constexpr uint32_t kPraiseDraw = 7;
constexpr float kPraiseLength = 2.0f;

// --- Return --------------------------------------------------------------------

constexpr float kListenAfterReturn = 2.0f;
constexpr int kReturnedZ = 1;
constexpr const char* kEyes[][2] = {{"L_EyeBall.png", "L_EyeBall"}, {"R_EyeBall.png", "R_EyeBall"}};

// --- Paging ----------------------------------------------------------------------

constexpr float kPopStep = 0.1f;
constexpr float kPopTime = 0.3f;

// --- Hand ------------------------------------------------------------------------

constexpr Vec2 kHandFrom{221, 166};
constexpr float kHandFromRotation = -110;
constexpr Vec2 kHandTo{445, 450};
constexpr float kHandPause = 0.1f;
constexpr float kHandSwing = 1.0f;
constexpr float kHandEaseRate = 2;
// Goes through `designPoint`, unlike `kFoodParking`, which is used as it stands.
constexpr Vec2 kHandParking{225551, 165556};

}  // namespace

// --- Touch begin -----------------------------------------------------------

bool FoodView::isOtherTouch(const Touch* touch) const {
  // All three conditions are needed. If the holding touch is no longer in progress, this gives
  // false, so a new finger can pick again instead of being locked out by a stale id.
  return selectedFood != 0 && touch->getId() != holdingTouch_ &&
         Director::getInstance()->getEventDispatcher()->isTouchInProgress(holdingTouch_);
}

bool FoodView::onTouchesBegan(Touch* touch, Event*) {
  if (isOtherTouch(touch)) return true;
  // Must be set before the pick loop, because `canPick` reads `touchPoint` and not an argument.
  touchPoint = layerPoint(touch);
  touchStartPoint = touchPoint;
  // The zones are boxes of the baby layer, read with this layer's point.
  for (const Sprite* zone : {baby->headZone, baby->tummyZone, baby->leftLegZone, baby->rightLegZone}) {
    if (zone->getBoundingBox().containsPoint(touchPoint)) {
      StopIndication();
      break;
    }
  }
  // The first match wins, so one touch picks at most one food even where thumb boxes overlap.
  for (int n = 1; n <= kFoodCount; ++n) {
    if (canPick(n)) {
      pickFood(n, touch->getId());
      break;
    }
  }
  // Runs after the pick loop, so the thumbs a page turn brings up can't be picked by the touch
  // that turned the page.
  turnPage(touchPoint);
  return true;
}

bool FoodView::canPick(int n) const {
  const Sprite* thumb = thumbs[n];
  // A thumb still popping in has a running action and can't be picked. The same goes for all
  // thumbs while any action runs on `background`, such as the delay started by the last pick.
  return thumb->isVisible() && thumb->getBoundingBox().containsPoint(touchPoint) &&
         thumb->getNumberOfRunningActions() == 0 && background->getNumberOfRunningActions() == 0;
}

void FoodView::pickFood(int n, int touchId) {
  background->runAction(DelayTime::create(kPickLock));
  homeButton->setVisible(false);
  isFoodMoving = true;
  disableTapAnimation = true;
  // Matched by `Eye_Rotation_End` in `eatFood` and in `returnFood`.
  baby->Eye_Rotation_Began();
  baby->stop_Animation();
  StopIndication();
  // A food still out from a finger the system took away (its cancel reaches
  // no handler) goes back to its thumb first.
  if (selectedFood != 0 && selectedFood != n) parkFood(selectedFood);
  selectedFood = n;
  // From here on `isOtherTouch` turns away other fingers for as long as this touch is down.
  holdingTouch_ = touchId;
  // A pending return's call would have the host listen while this food is held.
  unschedule(kStartAnimationFoodKey);
  panelFoods[n]->setVisible(false);
  // Starts over the thumb, not the finger: with a y factor of 2 it appears 120 points above the
  // thumb's position. The first move then brings it to the finger.
  dragFoods[n]->setPosition(thumbs[n]->getPosition() + Vec2{0, POSY() * kFoodLift});
  dragFoods[n]->setVisible(true);
  dragFoods[n]->setLocalZOrder(kHeldZ);

  // Has to come before the queueing below, since it clears the tracks. It also stops the skeleton
  // actions of an earlier meal, among them the pending `startAnimationFood` call.
  cutBaby();
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->addAnimation(0, kMouthOpen, false, 0);
  for (int i = 0; i < kMouthWaitingCount; ++i) skeleton->addAnimation(0, kMouthWaiting, false, 0);

  // Comes before the tap sound and the name voice, which it would otherwise silence.
  AudioEngine::instance().stopAllEffects();
  Tap_Sound();
  if (kNameVoices[n]) playOnce(kNameVoices[n]);
}

// Returns after the first button hit. `showPanelPage(2)` makes the previous button visible at
// once, so without the early return a point inside both boxes would turn the page straight back.
bool FoodView::turnPage(const Vec2& point) {
  if (nextButton->isVisible() && nextButton->getBoundingBox().containsPoint(point)) {
    TapSound();
    showPanelPage(2);
    return true;
  }
  if (previousButton->isVisible() && previousButton->getBoundingBox().containsPoint(point)) {
    TapSound();
    showPanelPage(1);
    return true;
  }
  return false;
}

void FoodView::showPanelPage(int page) {
  const bool second = page == 2;
  // On page 2, food 5 gives true == true and shows, while food 4 gives false == true and hides.
  // Any `page` other than 2 counts as page 1.
  for (int n = 1; n <= kFoodCount; ++n) thumbs[n]->setVisible((n > 4) == second);
  nextButton->setVisible(!second);
  previousButton->setVisible(second);
  const int first = second ? 5 : 1;
  for (int n = first; n < first + 4; ++n) {
    // Drops a pop-in left from an earlier turn, so that two scale actions never run on one thumb.
    thumbs[n]->stopAllActions();
    thumbs[n]->setScale(0);
    // The delays run from 0.1 s for the first thumb to 0.4 s for the fourth, so the page has fully
    // popped in after 0.7 s.
    thumbs[n]->runAction(Sequence::create({
        DelayTime::create(static_cast<float>(n - first + 1) * kPopStep),
        EaseBackOut::create(ScaleTo::create(kPopTime, POSXY())),
    }));
  }
}

// --- Touch move: the drag and the eating ----------------------------------

void FoodView::onTouchesMoved(Touch* touch, Event*) {
  if (isOtherTouch(touch)) return;
  touchPoint = layerPoint(touch);
  // After a meal `selectedFood` is 0 while the finger may still be down, so further moves stop
  // here.
  if (selectedFood == 0 || !isFoodMoving) return;
  StopIndication();
  dragFoods[selectedFood]->setPosition(touchPoint + Vec2{0, POSY() * kFoodLift});
  if (meetsMouth()) eatFood();
}

// Tests the food's whole bounding box, not the finger or the food's centre, so an edge touching
// the small mouth box is enough. With both factors at 2 the mouth spans x 748 to 778 and y 1070 to
// 1100.
bool FoodView::meetsMouth() const {
  const Rect mouth{POSX() * kMouth.origin.x, POSY() * kMouth.origin.y, POSX() * kMouth.size.width,
                   POSY() * kMouth.size.height};
  return dragFoods[selectedFood]->getBoundingBox().intersectsRect(mouth);
}

void FoodView::eatFood() {
  // Copied because `selectedFood` is cleared at the end, while the number is needed for the images
  // throughout.
  const int n = selectedFood;
  ++eatenCount;
  baby->Eye_Rotation_End();
  panelFoods[n]->setVisible(true);
  dragFoods[n]->setVisible(false);
  dragFoods[n]->setPosition(kFoodParking);

  SkeletonAnimation* skeleton = baby->skeleton;
  // Keeps at most one lips copy on the skeleton. `lipsFood` still holds the old one until the
  // assignment below releases it.
  if (Node* previous = skeleton->getChildByTag(kLipsFoodTag)) previous->removeFromParent();
  lipsFood = CCSkeletonSprite::create(imageName(kDragFoodFormat, n), skeleton);
  // Without the copy only the bites are skipped; the burst and the reaction still run.
  if (lipsFood) {
    lipsFood->AttachBone(kLipsBone, kLipsOffsetX, kLipsOffsetY);
    // Only the position follows the bone. The scale is left to the `ScaleTo` below, which shrinks
    // the copy to nothing.
    lipsFood->CanUpdatePosition(true);
    lipsFood->CanUpdateRotation(false);
    lipsFood->CanUpdateScaling(false);
    lipsFood->setScale(1.0f);
    lipsFood->setTag(kLipsFoodTag);
    lipsFood->setVisible(true);
    // Every bite frame is cut with the size of the whole food's picture, so the bite images need
    // to match that size.
    const Rect bite{Vec2::ZERO, lipsFood->getContentSize()};
    std::vector<SpriteFrame*> frames;
    for (int b = 1; b <= 4; ++b) frames.push_back(SpriteFrame::create(imageName(kBiteFormat, n, b), bite));
    // The four frames take 0.4 s and the shrinking 0.5 s, so the last bite shows before the copy
    // is hidden.
    lipsFood->runAction(Spawn::create({
        Sequence::create({ScaleTo::create(kSwallowTime, 0), Hide::create()}),
        Animate::create(FrameAnimation::createWithSpriteFrames(frames, kBiteFrameTime)),
    }));
  }

  if (ParticleSystem* burst = ParticleSystem::create(kBurstFile)) {
    // If the panel picture can't be loaded, the burst keeps the texture it was created with.
    if (Texture* picture = TextureCache::getInstance().addImage(imageName(kPanelFoodFormat, n))) {
      burst->setTexture(picture);
    }
    burst->setScaleX(POSX());
    burst->setScaleY(POSY());
    burst->setPosition(designPoint(kBurstAt));
    // Each meal's burst goes once it has played out.
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, kBurstZ);
  }

  // Ends the waiting mouth. It must precede the `runAction` calls below, as it would stop those
  // too.
  cutBaby();
  // Stays -1 on every fifth meal, where nothing is drawn, so a praise can't follow the forced
  // burp. A burp can still come up by chance on other meals.
  int drawn = -1;
  const Reaction& reaction =
      eatenCount % kBurpEvery == 0 ? kBurp : kReactions[drawn = engine::arc4random() & 3];
  const float length = GetAnimationDuration(skeleton, reaction.animation);
  // For a reaction of 1.5 s with `listenAfter` 1.0, the animation is added at 0.3 s, the idle
  // follows at 1.8 s and the listening at 2.8 s. All of it runs on the skeleton, so the next
  // `cutBaby` cancels whatever is left.
  skeleton->runAction(Sequence::create({
      DelayTime::create(kReactionDelay),
      CCAddAnimation::create(skeleton, reaction.animation, false),
      DelayTime::create(length),
      CallFunc::create([this] { IdleAnimationFood(); }),
      DelayTime::create(reaction.listenAfter),
      CallFunc::create([this] { startAnimationFood(); }),
  }));
  // Runs beside the sequence above with the same delay, so sound and animation start together.
  skeleton->runAction(Sequence::create({
      DelayTime::create(kReactionDelay),
      CCSoundAction::create(reaction.sound, length, 0),
  }));
  if (drawn == kWow) {
    const uint32_t v = engine::arc4random() % kPraiseDraw;
    if (v < std::size(kPraises)) {
      // Starts 0.3 s before "Eat3_Wow" ends.
      skeleton->runAction(Sequence::create({
          DelayTime::create(GetAnimationDuration(skeleton, kReactions[kWow].animation)),
          CCSoundAction::create(kPraises[v], kPraiseLength, 0),
      }));
    }
  }
  // `isFoodMoving` stays true, which together with the 0 marks the food as eaten with the finger
  // still down.
  selectedFood = 0;
}

// --- Touch end: the return -------------------------------------------------

void FoodView::returnFood() {
  // Needs a held food: entry 0 of the food arrays is unused and null.
  const int n = selectedFood;
  isFoodMoving = false;
  baby->Eye_Rotation_End();
  // Scheduled under a key so that a pick within these two seconds can cancel it.
  scheduleOnce([this](float) { startAnimationFood(); }, kListenAfterReturn, kStartAnimationFoodKey);
  parkFood(n);
  cutBaby();
  for (const auto& [image, slot] : kEyes) baby->skeleton->EyeRotation_setTexture(image, slot, 0, 0);
  // Comes after `cutBaby`, which would otherwise clear the idle from the tracks.
  IdleAnimationFood();
}

// Moves the copy away without hiding it, and leaves `selectedFood` and `holdingTouch_` to the
// caller.
void FoodView::parkFood(int n) {
  dragFoods[n]->setPosition(kFoodParking);
  dragFoods[n]->setLocalZOrder(kReturnedZ);
  panelFoods[n]->setVisible(true);
}

// --- The hand --------------------------------------------------------------

void FoodView::StartIndication() {
  hintHand->setVisible(true);
  // Clears both sequences of the previous pass, so restarts don't pile up moves and turns on the
  // hand.
  hintHand->stopAllActions();
  hintHand->setPosition(designPoint(kHandFrom));
  hintHand->setRotation(kHandFromRotation);
  hintHand->runAction(Sequence::create({
      DelayTime::create(kHandPause),
      EaseInOut::create(MoveTo::create(kHandSwing, designPoint(kHandTo)), kHandEaseRate),
      DelayTime::create(kHandPause),
      CallFunc::create([this] { StartIndication(); }),
  }));
  // Turns the hand from -110 degrees to 0 with the same timing as the move, so both finish
  // together.
  hintHand->runAction(Sequence::create({
      DelayTime::create(kHandPause),
      EaseInOut::create(RotateTo::create(kHandSwing, 0), kHandEaseRate),
      DelayTime::create(kHandPause),
  }));
}

void FoodView::StopIndication() {
  hintHand->setVisible(false);
  // Also removes the pending callback that would start the next pass, which is what ends the loop.
  hintHand->stopAllActions();
  hintHand->setPosition(designPoint(kHandParking));
}
