/*
 * Builds the baby as a layer: a skeleton chosen by the scene flags, four hidden zones over its
 * body, and recognizers for taps and swipes. The constructor does the whole set-up through
 * createActor, so the flags must be set before the layer is created. Afterwards playReaction
 * queues animations with their sounds and leads back to idling, while stopEverything cuts all of
 * that short. Both work through actions run on the skeleton, which call back into this layer.
 */
#include "baby/BabyAnimation.h"

#include <array>

#include "app/GameGlobals.h"
#include "common/CCSkeletonSprite.h"
#include "common/CCSoundAction.h"
#include "common/CCSwipe.h"
#include "common/CCSwipeGestureRecognizer.h"
#include "common/CCTapGestureRecognizer.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kZoneImage = "LEVELSCREEN_BATH.png";
constexpr const char* kShadowImage = "CharacterShadow.png";
constexpr const char* kFaceDustImage = "FaceDust.png";
constexpr int kZoneZ = 10;
constexpr int kSkeletonZ = 3;
constexpr int kShadowZ = -1;
constexpr float kShadowY = 75;
constexpr float kDressupLift = 70;

// A zone's centre and scale in design units.
struct ZonePlace {
  float x, y, scaleX, scaleY;
};
// Head, tummy, left leg, right leg.
using ZoneSet = std::array<ZonePlace, 4>;

constexpr ZoneSet kDefaultZones{{
    {396, 611, 1.2f, 1.2f},
    {405, 414, 1.1f, 1.1f},
    {362, 265, 0.25f, 0.9f},
    {437, 265, 0.25f, 0.9f},
}};
constexpr ZoneSet kToyRoomZones{{
    {381, 725, 1.3f, 1.3f},
    {385, 513, 1.1f, 1.1f},
    {295, 392, 0.38f, 0.8f},
    {462, 399, 0.38f, 0.8f},
}};
constexpr ZoneSet kDiaperZones{{
    {391, 725, 1.3f, 1.3f},
    {400, 513, 1.1f, 1.1f},
    {328, 353, 0.48f, 0.9f},
    {480, 347, 0.48f, 0.9f},
}};
constexpr ZoneSet kBedtimeZones{{
    {445, 687, 1.3f, 1.3f},
    {445, 488, 1.1f, 1.1f},
    {369, 318, 0.48f, 0.9f},
    {527, 316, 0.48f, 0.9f},
}};
// The right leg is far off screen: in the tub no touch can reach it.
constexpr ZoneSet kBathZones{{
    {534.751953f, 685.714722f, 1.2f, 1.2f},
    {478.894623f, 522.998413f, 1.5f, 0.8f},
    {289.155396f, 522.998413f, 0.7f, 0.8f},
    {1000000, 543.947571f, 0.7f, 0.2f},
}};

// A skeleton form: its files, data scale, node scale and feet in design units.
struct SkeletonForm {
  // dataScale is applied when the skeleton is loaded, nodeScale afterwards together with the
  // design factors. The default form therefore shows at 0.75 of its data size under factors of 1.
  const char* json;
  const char* atlas;
  float dataScale;
  float nodeScale;
  float x, y;
};

constexpr SkeletonForm kToyRoomForm{"Toy_Baby.json", "Toy_Baby.atlas", 1, 0.87f, 378, 346};
constexpr SkeletonForm kDiaperForm{"Diaper_Baby.json", "Diaper_Baby.atlas", 1, 1, 404, 252};
constexpr SkeletonForm kBathForm{"Bath_Character.json", "Bath_Character.atlas", 1, 1, 386, 177};
constexpr SkeletonForm kDefaultForm{"DressUp_Baby.json", "DressUp_Baby.atlas", 0.75f, 1, 403, 208};
// Bedtime borrows the diaper form and replaces only its position: (404, 252) becomes (444, 238).
constexpr float kBedtimeX = 444, kBedtimeY = 238;
constexpr float kDropShadowX = 5, kDropShadowY = -5;

constexpr const char* kFaceDustBone = "bone5";
constexpr float kFaceDustX = -10, kFaceDustY = 6, kFaceDustScale = 0.12f, kFaceDustRotation = 0;

// The undressed default form: every clothing slot, then these slots by name.
constexpr const char* kClothSlots[] = {"Tail_Cloth5", "Body2", "Hair_Cloth_1_2_3_4"};
constexpr const char* kDiaperSlots[] = {"R_Leg_Up_New",
                                        "L_Leg_Up_New",
                                        "Potty On Diaper",
                                        "Nipple-in-Mouth",
                                        "PottyonBumb_Diaper",
                                        "back part_Diaper",
                                        "unfold top copy 2_Diaper",
                                        "unfold top copy_Diaper",
                                        "Spoiled Open Diaper_Diaper",
                                        "Halph Body2_Diaper",
                                        "Spoiled_Diaper_Diaper"};
// Hidden in addition to kDiaperSlots at bedtime; the diaper scene leaves these two showing.
constexpr const char* kBedtimeSlots[] = {"fold top Left_Diaper", "fold top Right_Diaper"};

// In order; the repeats weight a plain idle's random choice.
constexpr const char* kIdleAnimations[] = {"Idle", "Idle_EB", "Idle", "Idle_EB", "Idle",  "Idle_EB",
                                           "Idle", "Down",    "Idle", "Idle_EB", "Idle",  "Idle_EB",
                                           "Left", "Idle_EB", "Idle", "Idle_EB", "Right", "Idle_EB",
                                           "Down", "Left",    "Right"};

}  // namespace

BabyAnimation* BabyAnimation::create() {
  return engine::autoreleased(new BabyAnimation());
}

engine::Scene* BabyAnimation::createScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

BabyAnimation::BabyAnimation() {
  // No touch can have been marked for a layer that did not exist; a mark left
  // over (the activity-select screen marks every touch, and only a baby's own
  // touch end clears it) would swallow the child's first tap on this baby.
  disableTapAnimation = false;
  touchListener = engine::EventListenerTouchOneByOne::create();
  // Other listeners still receive a touch that the baby has taken.
  touchListener->setSwallowTouches(false);
  // Cancelled touches are deliberately not heard.
  touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
    // The result decides whether the moves and the end of this touch are delivered here.
    return onTouchesBegan(touch, event);
  };
  touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
    onTouchesMoved(touch, event);
  };
  touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
    onTouchesEnded(touch, event);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      touchListener.get(), this);
  createActor();
}

BabyAnimation::~BabyAnimation() {
  // The skeleton's sequences and its recognizers call back into this layer;
  // a skeleton kept alive elsewhere must reach neither after the layer is gone.
  if (!skeleton) return;
  skeleton->stopAllActions();
  // Collected first, because removing a child while looping over getChildren() would change the
  // list being walked.
  std::vector<engine::Node*> recognizers;
  for (engine::Node* child : skeleton->getChildren()) {
    if (dynamic_cast<CCGestureRecognizer*>(child)) recognizers.push_back(child);
  }
  for (engine::Node* recognizer : recognizers) recognizer->removeFromParent();
}

void BabyAnimation::createActor() {
  // Read once for the whole layout, so the baby does not follow a later change of window size.
  const float px = POSX();
  const float py = POSY();
  awakeSeconds = 1;
  // First part of the reaction sound names. The toy flag goes before the bath flag, and every
  // other scene, diaper and bedtime included, uses "Dressup".
  viewName = isToyView ? "Toy" : isBathView ? "Bath" : "Dressup";

  // Same order as the rows of a ZoneSet, since placeZones pairs the two by index.
  engine::Sprite** zones[] = {&headZone, &tummyZone, &leftLegZone, &rightLegZone};
  auto placeZones = [&](const ZoneSet& places) {
    for (size_t i = 0; i < places.size(); ++i) {
      engine::Sprite* zone = *zones[i];
      zone->setPosition(px * places[i].x, py * places[i].y);
      zone->setScale(px * places[i].scaleX, py * places[i].scaleY);
    }
  };
  // The sprites must exist before the first placeZones call, which goes through these pointers.
  for (engine::Sprite** zone : zones) {
    *zone = spriteOrEmpty(kZoneImage);
    (*zone)->setVisible(false);
    addChild(*zone, kZoneZ);
  }
  // The base layout, kept by scenes without a set of their own, such as dress-up. Each later call
  // overwrites position and scale, so the last matching set wins: with the diaper and bedtime
  // flags both on, the bedtime zones stay.
  placeZones(kDefaultZones);
  if (isToyView) placeZones(kToyRoomZones);
  if (isDiperView) placeZones(kDiaperZones);
  if (isBedView) placeZones(kBedtimeZones);

  // The first matching form wins, in this order.
  const bool toyForm = isToyView;
  const bool diaperForm = !toyForm && (isDiperView || isBedView);
  const bool bathForm = !toyForm && !diaperForm && isBathView;
  const SkeletonForm& form = toyForm      ? kToyRoomForm
                             : diaperForm ? kDiaperForm
                             : bathForm   ? kBathForm
                                          : kDefaultForm;
  skeleton = SkeletonAnimation::createWithFile(form.json, form.atlas, form.dataScale);
  skeleton->setScale(px * form.nodeScale, py * form.nodeScale);
  skeleton->setAnimation(0, "Idle", true);
  // Bottom centre, so that the form's x and y place the feet.
  skeleton->setAnchorPoint(engine::Vec2{0.5f, 0});
  skeleton->setPosition(px * form.x, py * form.y);
  if (diaperForm) skeleton->setOpacity(kBusyOpacity);
  addChild(skeleton, kSkeletonZ);
  if (diaperForm && isBedView) skeleton->setPosition(px * kBedtimeX, py * kBedtimeY);

  if (toyForm) {
    // Added after "Idle" was set, so the copy keeps its setup pose until the
    // next animation call.
    SkeletonAnimation* copy = SkeletonAnimation::createWithFile(form.json, form.atlas, form.dataScale);
    // The copy gets no scale of its own: as a child it takes on the skeleton's.
    copy->setAnchorPoint(engine::Vec2{0.5f, 0});
    copy->setPosition(px * kDropShadowX, py * kDropShadowY);
    copy->setDropShadow(true);
    skeleton->addChild(copy, kShadowZ, SkeletonAnimation::kDropShadowTag);
  } else if (bathForm) {
    faceDust = CCSkeletonSprite::create(kFaceDustImage, skeleton);
    // Without the sprite only the attachment is skipped; the bath zones are placed either way.
    if (faceDust) {
      faceDust->AttachBone(kFaceDustBone, kFaceDustX, kFaceDustY, kFaceDustScale, kFaceDustScale,
                           kFaceDustRotation);
    }
    // Placed here and not with the other sets, so that they apply only when the bath skeleton was
    // really chosen. A toy, diaper or bedtime flag set at the same time keeps its own zones.
    placeZones(kBathZones);
  }

  // The toy room has the drop shadow copy instead. Diaper and bedtime do get this sprite, but
  // hideSceneSlots hides it.
  if (!isToyView && !isBathView) {
    shadowSprite = spriteOrEmpty(kShadowImage);
    // Coordinates inside the skeleton, whose scale already carries the design factors, so none are
    // applied here.
    shadowSprite->setPosition(skeleton->getContentSize().width / 2, kShadowY);
    shadowSprite->setOpacity(0);
    skeleton->addChild(shadowSprite, kShadowZ);
  }

  // Runs after all placement because it adds to what is there: under factors of 1 the feet go from
  // 208 to 278 and the head zone from 611 to 681. The shadow is a child of the skeleton and rises
  // with it.
  if (isDressupView) {
    for (engine::Sprite** zone : zones) (*zone)->setPositionY((*zone)->getPositionY() + py * kDressupLift);
    skeleton->setPositionY(skeleton->getPositionY() + py * kDressupLift);
  }

  // Must follow the creation of the shadow, which it may hide.
  hideSceneSlots();

  // Of the 21 entries 7 are "Idle" and 8 "Idle_EB", while "Down", "Left" and "Right" have 2 each.
  idleAnimations.assign(std::begin(kIdleAnimations), std::end(kIdleAnimations));

  // The skeleton owns the recognizers as children, while their callbacks point at this layer. That
  // is why the destructor looks them up there and removes them.
  CCTapGestureRecognizer* tap = CCTapGestureRecognizer::create();
  tap->setTarget(this, &BabyAnimation::onTap);
  tap->setNumberOfTapsRequired(3);
  skeleton->addChild(tap);
  tap->setParent(skeleton);
  struct Swipe {
    void (BabyAnimation::*callback)(CCGesture*);
    int direction;
  };
  for (const Swipe& swipe : {Swipe{&BabyAnimation::onSwipeLeft, CCSwipe::kLeft},
                             Swipe{&BabyAnimation::onSwipeRight, CCSwipe::kRight}}) {
    CCSwipeGestureRecognizer* recognizer = CCSwipeGestureRecognizer::create();
    recognizer->setTarget(this, swipe.callback);
    recognizer->setDirection(swipe.direction);
    skeleton->addChild(recognizer);
    recognizer->setParent(skeleton);
  }

  scheduleUpdate();
  schedule([this](float) { timer(); }, "timer", 1.0f);
}

void BabyAnimation::Touch_Enable() {
  touchListener->setEnabled(true);
}

// Lasts until Touch_Enable is called, for instance by a reaction whose end has touchOn set.
void BabyAnimation::Touch_Disable() {
  touchListener->setEnabled(false);
}

// Toy room and bath hide nothing here. The skeleton, and the shadow where there is one, must exist
// before the call.
void BabyAnimation::hideSceneSlots() {
  if (!isToyView && !isBathView && !isDiperView && !isBedView) {
    for (const char* part : kClothingSlotParts) HideSlotSubStr(skeleton, part);
    for (const char* slot : kClothSlots) HideSlot(skeleton, slot);
  }
  if (isDiperView) {
    for (const char* slot : kDiaperSlots) HideSlot(skeleton, slot);
    if (shadowSprite) shadowSprite->setVisible(false);
  }
  if (isBedView) {
    for (const char* slot : kDiaperSlots) HideSlot(skeleton, slot);
    for (const char* slot : kBedtimeSlots) HideSlot(skeleton, slot);
    if (shadowSprite) shadowSprite->setVisible(false);
  }
}

// Runs two sequences side by side, one for the sounds and one that waits for the clips' total
// length and then closes the reaction. Clips of 2 s and 1 s give a closing wait of 3 s, after
// which the slots are reset if asked and idling resumes. With no clips there is no wait and idling
// starts at once.
void BabyAnimation::playReaction(const std::vector<ReactionClip>& clips, const ReactionEnd& end,
                                 bool setFirst) {
  std::vector<engine::Action*> sounds;
  bool audible = false;
  float total = 0;
  for (size_t i = 0; i < clips.size(); ++i) {
    const ReactionClip& clip = clips[i];
    // Replaces what track 0 is playing. Otherwise the first clip queues behind it, like the later
    // clips do.
    if (i == 0 && setFirst) {
      skeleton->setAnimation(0, clip.animation, false);
    } else {
      skeleton->addAnimation(0, clip.animation, false, 0);
    }
    const float length = GetAnimationDuration(skeleton, clip.animation);
    total += length;
    audible = audible || !clip.sound.empty();
    // A silent clip becomes a delay of its own length, so that the sounds of later clips still
    // start with their animations.
    sounds.push_back(clip.sound.empty() ? static_cast<engine::Action*>(engine::DelayTime::create(length))
                                        : CCSoundAction::create(clip.sound, length, 0));
  }

  std::vector<engine::Action*> closing;
  if (!clips.empty()) closing.push_back(engine::DelayTime::create(total));
  if (end.resetSlots) closing.push_back(engine::CallFunc::create([this] { HideSlotInner(); }));
  closing.push_back(engine::CallFunc::create([this] { IdleAnimation(); }));
  // The pause falls between the return to idling and the listening and touch steps, so touch comes
  // back last.
  if (end.pause > 0) closing.push_back(engine::DelayTime::create(end.pause));
  if (end.listen) closing.push_back(engine::CallFunc::create([this] { start_Animation(); }));
  if (end.touchOn) closing.push_back(engine::CallFunc::create([this] { Touch_Enable(); }));
  // Run on the skeleton, so that stopAllActions in stopEverything or in the destructor cancels it.
  skeleton->runAction(engine::Sequence::create(closing));
  // Skipped when no clip has a sound, as the sequence would then hold nothing but delays.
  if (audible) skeleton->runAction(engine::Sequence::create(sounds));
}

void BabyAnimation::stopEverything() {
  // Reaches every effect the audio engine is playing, not just the baby's.
  engine::AudioEngine::instance().stopAllEffects();
  stop_Animation();
  // Also drops the closing steps of a running reaction: its return to idling, its listening and
  // its Touch_Enable no longer happen, so the caller has to arrange them.
  skeleton->stopAllActions();
  // Leaves no animation playing or queued; the next setAnimation or addAnimation call starts from
  // an empty track.
  skeleton->clearTracks();
}

// "Idle_EB" gives "Toy_Idle_EB.mp3" in the toy room and "Dressup_Idle_EB.mp3" in the diaper scene.
std::string BabyAnimation::reactionSound(const std::string& animation) const {
  return viewName + "_" + animation + ".mp3";
}
