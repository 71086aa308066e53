#include <array>
#include <cmath>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"

namespace {

// Zones in the order taps test them.
enum Zone { kHead, kTummy, kLeftLeg, kRightLeg, kZoneCount };

// A single tap: the animation (its sound is "<view>_<animation>.mp3"), the
// one played instead on an odd draw or in the bath play scene (null: no
// draw), and whether "Slap Tap.mp3" goes with it in the bath play scene
// (never in the toy room).
struct SingleTap {
  const char* animation;
  const char* otherwise;
  bool slapInBath;
};
constexpr std::array<SingleTap, kZoneCount> kSingleTaps{{
    {"Touch1", nullptr, false},
    {"Tickling_Tummy", "Laugh", true},
    {"Tickling_Leg_L", nullptr, true},
    {"Tickling_Leg_R", nullptr, true},
}};
constexpr const char* kSlapSound = "Slap Tap.mp3";
constexpr float kSingleTapPause = 0.5f;
// A touch moving this far (layer units) between begin and end is no tap.
constexpr float kTapMovement = 10;

// A triple tap: the animation in the toy room (null: the toy room is like
// any scene), the one chosen by an even draw (null: no draw) unless the
// row keeps it out of the bath play and diaper scenes, the one otherwise,
// and the pause before the host listens again.
struct TripleTap {
  const char* inToyRoom;
  const char* onEven;
  bool evenNotInBathOrDiaper;
  const char* otherwise;
  float pause;
};
constexpr std::array<TripleTap, kZoneCount> kTripleTaps{{
    {"Touch2", "Touch2", false, "Touch3", 1.0f},
    {nullptr, "Touch3", true, "No", 1.0f},
    {"Touch2", nullptr, false, "Touch3", 1.0f},
    {nullptr, nullptr, false, "Touch5", 0.5f},
}};

constexpr const char* kTurnSound = "DefaulVideo_Turn.mp3";
constexpr const char* kLegSlots[] = {"R_Leg", "L_Leg"};
constexpr float kTurnPause = 0.5f;
// The feeding scene's table edge: swipes below it are not turns.
constexpr float kFoodSwipeMinY = 200;

// Design units; a begin strictly inside counts as on the body.
struct BodyBox {
  float minX, maxX, minY, maxY;
};
constexpr BodyBox kBathBody{398, 676, 350, 853};
constexpr BodyBox kBody{331, 506, 200, 790};

struct Stroke {
  const char* leadIn;
  const char* loop;
  const char* closing;
};
constexpr Stroke kToyRoomStroke{"Pat1_2", "Pat2_2", "Pat3_2"};
constexpr Stroke kStroke{"Pat1", "Pat2", "Pat3"};
// Vertical travel (design units) that makes a stroke.
constexpr float kStrokeTravel = 200;
constexpr float kStrokeListenDelay = 1.0f;

// The diaper and bedtime scenes let strokes through once their main
// sequence is done.
bool strokesAllowed() {
  if (!isDiperView && !isBedView) return true;
  return isdiper_main_done == 1 || isbed_main_done == 1;
}

engine::Vec2 layerPoint(const engine::Node* layer, const engine::Touch* touch) {
  return layer->convertToNodeSpace(touch->getLocation());
}

}  // namespace

bool BabyAnimation::isOnBody(const engine::Vec2& point) const {
  const BodyBox& box = isBathView ? kBathBody : kBody;
  const float px = POSX();
  const float py = POSY();
  return skeleton->getBoundingBox().containsPoint(point) && point.x > px * box.minX &&
         point.x < px * box.maxX && point.y > py * box.minY && point.y < py * box.maxY;
}

bool BabyAnimation::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  touchPoint = layerPoint(this, touch);
  touchStartPoint = touchPoint;
  if (!skeleton->isVisible()) return false;
  if (isOnBody(touchPoint)) touchStartedOnBody = true;
  return true;
}

void BabyAnimation::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  touchPoint = layerPoint(this, touch);
  if (!skeleton->isVisible()) return;
  if (isPetting) endStrokeClosing();
  touchStartedOnBody = false;
  isPetting = false;
  const float moved = std::hypot(touchPoint.x - touchStartPoint.x, touchPoint.y - touchStartPoint.y);
  if (!disableTapAnimation && moved < kTapMovement) Tap_Animation(touchPoint);
  disableTapAnimation = false;
}

void BabyAnimation::Tap_Animation(const engine::Vec2& point) {
  if (!skeleton->isVisible() || skeleton->getOpacity() == kBusyOpacity) return;
  const engine::Sprite* zones[kZoneCount] = {headZone, tummyZone, leftLegZone, rightLegZone};
  int zone = 0;
  while (zone < kZoneCount && !zones[zone]->getBoundingBox().containsPoint(point)) ++zone;
  if (zone == kZoneCount || (zone == kRightLeg && isBathView)) return;

  const SingleTap& tap = kSingleTaps[zone];
  std::string name = tap.animation;
  if (tap.otherwise && !(engine::arc4random() % 2 == 0 && !isBathView)) name = tap.otherwise;
  stopEverything();
  playReaction({{name, reactionSound(name)}}, {.pause = kSingleTapPause, .touchOn = false});
  if (!isToyView && (tap.slapInBath || !isBathView)) playOnce(kSlapSound);
}

void BabyAnimation::onTap(CCGesture*) {
  if (!skeleton->isVisible() || skeleton->getOpacity() == kBusyOpacity) return;
  const engine::Sprite* zones[kZoneCount] = {headZone, tummyZone, leftLegZone, rightLegZone};
  for (int zone = 0; zone < kZoneCount; ++zone) {
    if (!zones[zone]->getBoundingBox().containsPoint(touchPoint)) continue;
    const TripleTap& tap = kTripleTaps[zone];
    std::string name = tap.otherwise;
    if (isToyView && tap.inToyRoom) {
      name = tap.inToyRoom;
    } else if (tap.onEven && engine::arc4random() % 2 == 0 &&
               !(tap.evenNotInBathOrDiaper && (isBathView || isDiperView))) {
      name = tap.onEven;
    }
    Touch_Disable();
    disableTapAnimation = true;
    stopEverything();
    std::vector<ReactionClip> clips{{name, reactionSound(name)}};
    const bool tired = isTired();
    if (tired) {
      const std::string tiredName = getRandomTiredAnimation(skeleton);
      clips.push_back({tiredName, reactionSound(tiredName)});
    }
    playReaction(clips, {.pause = tap.pause});
    // A tired baby answers the first zone only.
    if (tired) return;
  }
}

void BabyAnimation::onSwipeLeft(CCGesture*) {
  turn("Turn");
}

void BabyAnimation::onSwipeRight(CCGesture*) {
  turn("Turn2");
}

void BabyAnimation::turn(const char* animation) {
  if (!skeleton->isVisible()) return;
  if (isFoodView && touchPoint.y < POSY() * kFoodSwipeMinY) return;
  if (isDressupView || isToyView || isBathView || isDiperView || isBedView || isLevelScreen) return;
  disableTapAnimation = true;
  Touch_Disable();
  stopEverything();
  std::vector<ReactionClip> clips{{animation, kTurnSound}};
  if (isTired()) {
    const std::string tired = getRandomTiredAnimation(skeleton);
    clips.push_back({tired, reactionSound(tired)});
  } else {
    for (const char* slot : kLegSlots) HideSlot(skeleton, slot);
  }
  playReaction(clips, {.resetSlots = true, .pause = kTurnPause});
}

void BabyAnimation::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  touchPoint = layerPoint(this, touch);
  if (isFoodMoving || !skeleton->isVisible()) return;
  const bool onSkeleton = skeleton->getBoundingBox().containsPoint(touchPoint);
  if (!touchStartedOnBody && onSkeleton) return;
  if (!touchStartedOnBody && !isPetting) return;
  const float travel = std::fabs(touchStartPoint.y - touchPoint.y);
  if (onSkeleton && touchStartedOnBody && travel > POSY() * kStrokeTravel && !disableTapAnimation) {
    if (strokesAllowed()) startStroke();
  } else if (isPetting && !onSkeleton) {
    if (strokesAllowed()) endStrokeLeaving();
  }
}

void BabyAnimation::startStroke() {
  const Stroke& stroke = isToyView ? kToyRoomStroke : kStroke;
  touchStartedOnBody = false;
  isPetting = true;
  disableTapAnimation = true;
  stopEverything();
  skeleton->addAnimation(0, stroke.leadIn, false, 0);
  skeleton->addAnimation(0, stroke.loop, true, 0);
  skeleton->runAction(engine::Sequence::create({
      engine::DelayTime::create(GetAnimationDuration(skeleton, stroke.leadIn)),
      CCSoundAction::create(reactionSound(stroke.loop), GetAnimationDuration(skeleton, stroke.loop), 1),
  }));
}

void BabyAnimation::endStrokeLeaving() {
  // Track 0 may be empty when another reaction cleared it mid-stroke; that
  // counts as past the lead-in.
  const engine::TrackEntry* current = skeleton->getCurrent(0);
  if (!current || current->getAnimation().getName() != kStroke.leadIn) {
    endStrokeClosing();
    return;
  }
  stopStroke();
  playReaction({}, {.pause = kStrokeListenDelay});
}

void BabyAnimation::endStrokeClosing() {
  const char* closing = isToyView ? kToyRoomStroke.closing : kStroke.closing;
  stopStroke();
  playReaction({{closing, ""}}, {.pause = kStrokeListenDelay});
}

void BabyAnimation::stopStroke() {
  // A stroke's end keeps the host's listening as it is.
  engine::AudioEngine::instance().stopAllEffects();
  isPetting = false;
  skeleton->stopAllActions();
  skeleton->clearTracks();
}
