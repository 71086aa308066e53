// The rides: opening, idling, timing out, the slide run and the baby's
// return.
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

using V = PlayGroundView;

// The hint: after a short wait it shows and blinks, then goes transparent.
constexpr float kHintWait = 0.1f;
constexpr float kHintBlinkTime = 4.0f;
constexpr int kHintBlinks = 3;

// Quick scales and moves that put a ride in or out of sight.
constexpr float kHorseEntrance = 0.0001f;
// Short, but still the length of an action: the node keeps its old scale or position until the
// action first steps, so code right after runAction must not count on the final value.
constexpr float kSnap = 0.001f;
constexpr float kSeesawAway = 1000;
constexpr float kLeaveTime = 0.5f;

// The 17 opening idle clips: true for the plain name, false for "_EB".
constexpr bool kOpeningIdles[] = {true,  false, true,  false, true, true,  true, false, true,
                                  false, true,  false, false, true, false, true, false};

// The slide.
constexpr const char* kSlideVoices[] = {"ODV_HE LOVES TO GOING DOWN THE SLIDES .mp3", "ODV_HO HO WOW .mp3",
                                        "ODV_WOW .mp3"};
constexpr const char* kSlidingClip = "Playground_Sliding";
constexpr const char* kSlidingSound = "Baby_Playground_Sliding.mp3";
constexpr Vec2 kSlideTop{381, 466};
// In design units the run goes from (381, 466) to (561, 466) and then down to (561, 156). That end
// has to stay inside the touch handlers' kSlideFoot area, x 508 to 631 and y 150 to 482, or a
// touch on the waiting baby would not count as a grab.
constexpr float kSlideRight = 180, kSlideDrop = 310;
constexpr float kSlideRightTime = 0.4f, kSlideDropTime = 0.0001f;
constexpr const char* kSlidePrompt = "ODV_HELP HIM GO DOWN THAT SLIDES .mp3";
constexpr float kSlidePromptTime = 2.14f;
constexpr float kSlideWaitTime = 5;
constexpr int kSlideIdleCount = 500;
constexpr const char* kSlideIdle = "Idle";
constexpr const char* kSlideIdleEB = "Idle_EB";

constexpr const char* kPraises[] = {"ODV_GREAT .mp3", "ODV_HAVIGN AGREAT TIME .mp3",
                                    "ODV_HAVING A LOVELY TIME .mp3", "ODV_HAVING FUN .mp3",
                                    "ODV_THAT WAS FUN.mp3"};

// The ride buttons, in the order a touch end tests them.
struct RideButton {
  V::Ride ride;
  Sprite* V::*button;
  bool V::*open;
  void (V::*opening)();
};
// buttonOf takes a ride's numeric value as the row index, so each row must stand at its
// enumerator's place. Moving one would make Ride::Slide, for instance, press and open a different
// ride.
constexpr RideButton kRideButtons[] = {
    {V::Ride::Horse, &V::horseButton, &V::isHorseOpen, &V::Open_HorseRiding},
    {V::Ride::Seesaw, &V::seesawButton, &V::isSeesawOpen, &V::Open_SeaSaw},
    {V::Ride::Swing, &V::swingButton, &V::isSwingOpen, &V::Open_Swing},
    {V::Ride::Slide, &V::slideButton, &V::isSlideOpen, &V::Open_Slider},
};
constexpr float kPressScale = 0.9f, kPressTime = 0.1f;
constexpr float kWobbleAngle = 3, kWobbleTime = 0.2f;

const RideButton& buttonOf(V::Ride ride) {
  return kRideButtons[static_cast<int>(ride)];
}

}  // namespace

// The opening methods pick their rows by position: 0 horse, 1 seesaw, 2 swing. A row's voiceDraw
// must not exceed the voices it names; the horse draws from 3 because its fourth entry is null,
// and its repeated name comes up two times in three.
const std::array<PlayGroundView::HeldRide, 3> PlayGroundView::kHeldRides{{
    {.open = &V::isHorseOpen,
     .layer = &V::horseLayer,
     .skeleton = &V::horseSkeleton,
     .hint = {435, 415},
     .voiceDraw = 3,
     .voices = {"ODV_WOW .mp3", "ODV_WOW HE LOVES THE ROCKING HORSE .mp3", "ODV_WOW .mp3", nullptr},
     .entrance = Entrance::ScaleSkeleton,
     .idle = "Idle",
     .idleEB = "Idle_EB",
     .leave = Leave::Shrink,
     .returnWait = 0.5f,
     .check = &V::CheckHorseAnimationComplete,
     .checkKey = "CheckHorseAnimationComplete",
     .prefix = "Playground_Horse",
     .slow = "Playground_Horse_Happy_Slow",
     .mid = "Playground_Horse_Happy_Mid",
     .fast = "Playground_Horse_Happy_Fast",
     .slowToMid = "Slow_to_Mid",
     .fastToMid = "Fast_to_mid",
     .variants = {"Playground_Horse_Happy_EB_Fast", "Playground_Horse_Happy_Fast2",
                  "Playground_Horse_Happy_Fast3", "Playground_Horse_Happy_Fast4"},
     .variantDraw = VariantDraw::LowTwoBits,
     .descentMids = 1},
    {.open = &V::isSeesawOpen,
     .layer = &V::seesawLayer,
     .skeleton = &V::seesawSkeleton,
     .hint = {384, 415},
     .voiceDraw = 4,
     .voices = {"ODV_SEE SAW.mp3", "ODV_HO HO WOW .mp3", "ODV_WOW .mp3",
                "ODV_LET'S GO UP AND DOWN THE SEA SAW .mp3"},
     .entrance = Entrance::SlideIn,
     .idle = "Idle",
     .idleEB = "Idle_EB",
     .leave = Leave::SlideOut,
     .returnWait = 0.5f,
     .check = &V::CheckSeasawAnimationComplete,
     .checkKey = "CheckSeasawAnimationComplete",
     .prefix = "Playground_Seasaw",
     .slow = "Playground_Seasaw_Happy_Slow",
     .mid = "Playground_Seasaw_Happy_Mid",
     .fast = "Playground_Seasaw_Happy_Fast",
     .slowToMid = "Slow_to_Mid",
     .fastToMid = "Fast_to_Mid",
     .variants = {"Playground_Seasaw_Happy_EB_Fast", "Playground_Seasaw_Happy_Fast2",
                  "Playground_Seasaw_Happy_Fast3", nullptr},
     .variantDraw = VariantDraw::ModuloThree,
     .descentMids = 2},
    {.open = &V::isSwingOpen,
     .layer = &V::swingLayer,
     .skeleton = &V::swingSkeleton,
     .hint = {435, 415},
     .voiceDraw = 4,
     .voices = {"ODV_HE REALLY LOVES TO SWING .mp3", "ODV_HO HO WOW .mp3", "ODV_WOW .mp3",
                "ODV_GO UP AND DOWN THE SWING .mp3"},
     .entrance = Entrance::ScaleLayer,
     .idle = "Swing_Idle",
     .idleEB = "Swing_Idle_EB",
     .leave = Leave::SwingHide,
     .returnWait = 1.0f,
     .check = &V::CheckSwingAnimationComplete,
     .checkKey = "CheckSwingAnimationComplete",
     .prefix = "Playground_Swing",
     .slow = "Playground_Swing_Happy_Slow",
     .mid = "Playground_Swing_Happy_Mid",
     .fast = "Playground_Swing_Happy_Fast",
     .slowToMid = "Slow_to_mid",
     .fastToMid = "Fast_to_Mid",
     .variants = {"Playground_Swing_Happy_EB_Fast", "Playground_Swing_Happy_Fast2",
                  "Playground_Swing_Happy_Fast3", nullptr},
     .variantDraw = VariantDraw::ModuloThree,
     .descentMids = 2},
}};

// Returns the hint and the four buttons to rest, whatever stage their actions had reached. It also
// silences the effects, so callers start a new sound or button action after this call; an earlier
// one would be cut off at once.
void PlayGroundView::Stop_Button_Actions() {
  holdHint->stopAllActions();
  holdHint->setOpacity(0);
  holdHint->setPosition(kHintParking);
  for (Sprite* button : {slideButton, swingButton, seesawButton, horseButton}) {
    button->stopAllActions();
    // The wobble can be stopped at any angle up to 3 degrees either way, so the button is set
    // upright by hand.
    button->setRotation(0);
  }
  AudioEngine::instance().stopAllEffects();
  lockTouches(this, kButtonInputOff, PendingUnlock::KeepFirst);
  for (const HeldRide& ride : kHeldRides) unschedule(ride.checkKey);
}

// Clears the stage for the next ride. The open flags tell it which rides need hiding, so they are
// reset last. Stopping a ride's skeleton also cancels the countdown running on it, whose last step
// would bring the baby back in the middle of the next ride.
void PlayGroundView::HideAll() {
  baby->setVisible(false);
  baby->skeleton->setVisible(false);
  baby->stop_Animation();
  baby->setPosition(kBabyParking);
  baby->skeleton->stopAllActions();
  baby->skeleton->clearTracks();

  if (isHorseOpen) {
    // The stop has to come before the new action, since it would cancel the shrink as well.
    horseSkeleton->stopAllActions();
    horseSkeleton->runAction(EaseBackIn::create(ScaleTo::create(kSnap, 0)));
  }
  if (isSeesawOpen) {
    seesawSkeleton->stopAllActions();
    const Vec2 away = seesawSkeleton->getPosition() - Vec2{kSeesawAway * POSX(), 0};
    seesawSkeleton->runAction(MoveTo::create(kSnap, away));
  }
  // Whatever the flag says: the swing's timeout clears it a second before
  // its return of the baby, which must not reach the next ride.
  swingSkeleton->stopAllActions();
  if (isSwingOpen) swingLayer->runAction(CallFunc::create([this] { SwingHide(); }));
  if (isSlideOpen) {
    // The skeleton carries the slide run with its closing steps, and the layer carries the
    // entrance scale, so both are stopped before the layer is hidden.
    slideSkeleton->stopAllActions();
    slideLayer->stopAllActions();
    slideLayer->runAction(CallFunc::create([this] { SlideHide(); }));
  }
  isHorseOpen = isSeesawOpen = isSwingOpen = isSlideOpen = false;
}

void PlayGroundView::Open_HorseRiding() {
  openHeldRide(kHeldRides[0]);
}

void PlayGroundView::Open_SeaSaw() {
  openHeldRide(kHeldRides[1]);
}

void PlayGroundView::Open_Swing() {
  openHeldRide(kHeldRides[2]);
}

// Opens any of the three held rides from its table row: hint, voice, flag, entrance, idle queue,
// then the countdown. The countdown must start last, because each entrance stops all of the
// skeleton's actions and would take it away too.
void PlayGroundView::openHeldRide(const HeldRide& ride) {
  holdHint->setPosition(designPoint(ride.hint));
  holdHint->runAction(Sequence::create(DelayTime::create(kHintWait), FadeTo::create(0, 255),
                                       Blink::create(kHintBlinkTime, kHintBlinks), FadeTo::create(0, 0)));
  // The remainder is 0 to voiceDraw - 1, so the horse gets 0, 1 or 2 and does not reach its null
  // entry.
  playOnce(ride.voices[engine::arc4random() % ride.voiceDraw]);
  this->*ride.open = true;
  Layer* layer = this->*ride.layer;
  SkeletonAnimation* skeleton = this->*ride.skeleton;
  layer->setVisible(true);
  // A held mark left by a close during a hold would make it ignore holds.
  skeleton->setOpacity(kReadyOpacity);

  const float px = POSX(), py = POSY();
  switch (ride.entrance) {
    case Entrance::ScaleSkeleton:
      skeleton->clearTracks();
      skeleton->stopAllActions();
      skeleton->setScale(0);
      skeleton->runAction(EaseBackOut::create(ScaleTo::create(kHorseEntrance, px, py)));
      break;
    case Entrance::SlideIn: {
      skeleton->clearTracks();
      skeleton->stopAllActions();
      const Vec2 place = designPoint(228, 236);
      // Starts 1000 design units left of its place, at x 228 - 1000 = -772, and the relative move
      // below adds the same distance back. Both use the same factor, so it lands exactly on 228.
      skeleton->setPosition(place - Vec2{kSeesawAway * px, 0});
      skeleton->runAction(MoveBy::create(kSnap, Vec2{kSeesawAway * px, 0}));
      break;
    }
    case Entrance::ScaleLayer:
      // The swing scales its whole layer, so stopping the skeleton's actions below leaves this
      // entrance running.
      layer->setScale(0);
      layer->runAction(EaseBackOut::create(ScaleTo::create(kSnap, px, py)));
      skeleton->clearTracks();
      skeleton->stopAllActions();
      break;
  }

  // Each clip is appended without looping, 9 plain and 8 "_EB" in a fixed order, so the idling
  // lasts for one pass through the table.
  for (bool plain : kOpeningIdles) skeleton->addAnimation(0, plain ? ride.idle : ride.idleEB, false, 0);
  runRideTimeout(ride, skeleton);
}

// Queues the ride's whole ending on its skeleton: the wait, the leaving mark, the way out, a
// pause, then the baby's return. Since it all hangs on the skeleton, stopping that node's actions
// calls off the ending, the return included.
void PlayGroundView::runRideTimeout(const HeldRide& ride, SkeletonAnimation* skeleton) {
  Action* leave = nullptr;
  switch (ride.leave) {
    case Leave::Shrink:
      leave = ScaleTo::create(kLeaveTime, 0);
      break;
    case Leave::SlideOut: {
      // From where it stands now: at an opening that is still 1000 units
      // left of its place, since the entrance has not moved it yet.
      const Vec2 from = skeleton->getPosition();
      // The target is absolute and fixed now, not when the wait ends. At an opening it is 228 -
      // 1000 - 1000 = -1772 design units in x.
      leave = MoveTo::create(kLeaveTime, Vec2{from.x - kSeesawAway * POSX(), from.y});
      break;
    }
    case Leave::SwingHide:
      // This step takes no time, unlike the 0.5 s of the other two. The swing's longer returnWait
      // evens that out: 0 + 1.0 s here and 0.5 + 0.5 s there, so the baby returns 1 s after
      // leaving begins in all three cases.
      leave = CallFunc::create([this] { SwingHide(); });
      break;
  }
  // A new countdown starts unmarked; the mark goes up only when its wait has run out.
  rideLeaving_ = false;
  skeleton->runAction(Sequence::create(
      DelayTime::create(kRideTimeout), CallFunc::create([this] { rideLeaving_ = true; }), leave,
      DelayTime::create(ride.returnWait), CallFunc::create([this] { Show_Character(); })));
}

// The slide has no hint and no hold countdown: it scales its layer in and hands over to runSlide,
// which carries the ride through to the baby's return.
void PlayGroundView::Open_Slider() {
  playOnce(kSlideVoices[engine::arc4random() % 3]);
  isSlideOpen = true;
  slideLayer->setVisible(true);
  slideLayer->setScale(0);
  slideLayer->runAction(EaseBackOut::create(ScaleTo::create(kSnap, POSX(), POSY())));
  // A grab mark left by a close during the ease back would make any touch
  // up a drop and every grab impossible.
  slideSkeleton->setOpacity(kReadyOpacity);
  // The opacity was made ready just above, so this run has no mark to clear at the foot.
  runSlide(false);
}

// One full trip from the top of the slide, used by the opening and again when a grabbed baby is
// dropped at the top. With freeAtFoot the skeleton keeps its held opacity during the trip and is
// ready only on arrival.
void PlayGroundView::runSlide(bool freeAtFoot) {
  const Vec2 top = designPoint(kSlideTop);
  slideSkeleton->clearTracks();
  // Ends what is left of an earlier trip before the skeleton is put back at the top; an old move
  // would otherwise pull it away again.
  slideSkeleton->stopAllActions();
  slideSkeleton->setPosition(top);
  slideSkeleton->addAnimation(0, kSlidingClip, false, 0);
  playOnce(kSlidingSound);

  // The baby stays at the top for the length of the clip, and only then do the moves begin.
  const float d = GetAnimationDuration(slideSkeleton, kSlidingClip);
  const Vec2 right = top + Vec2{kSlideRight * POSX(), 0};
  const Vec2 foot = right - Vec2{0, kSlideDrop * POSY()};
  std::vector<Action*> steps = {DelayTime::create(d), MoveTo::create(kSlideRightTime, right),
                                MoveTo::create(kSlideDropTime, foot)};
  // Placed before the idle step, which allows grabs: a skeleton still at held opacity would refuse
  // a grab and treat any release as a drop.
  if (freeAtFoot) steps.push_back(FadeTo::create(0, kReadyOpacity));
  // A grab at the foot stops the skeleton's actions, and with them the rest of this list, so the
  // ride does not close while the child holds the baby.
  steps.insert(steps.end(),
               {CallFunc::create([this] { Slide_IdleAnimation(); }),
                CCSoundAction::create(kSlidePrompt, kSlidePromptTime, 0), DelayTime::create(kSlideWaitTime),
                CallFunc::create([this] { SlideHide(); }), CallFunc::create([this] { Show_Character(); })});
  slideSkeleton->runAction(Sequence::create(steps));
  // Show acts on the node that runs it, so the shadow needs its own sequence. Its delay repeats
  // the trip's times, d + 0.4 + 0.0001 s, and must change with them.
  slideShadow->runAction(
      Sequence::create(DelayTime::create(d + kSlideRightTime + kSlideDropTime), Show::create()));
}

// Marks the baby as waiting at the foot, which grabSlide, dragSlide and dropSlide all require, and
// queues 500 randomly chosen idle clips. None of them loops, so the queue is finite.
void PlayGroundView::Slide_IdleAnimation() {
  isSlideReady = true;
  slideSkeleton->clearTracks();
  for (int i = 0; i < kSlideIdleCount; ++i) {
    slideSkeleton->addAnimation(0, engine::arc4random() % 2 == 0 ? kSlideIdle : kSlideIdleEB, false, 0);
  }
}

// Clears the flag at once and shrinks only the layer. The skeleton is left alone because the
// countdown that calls this runs on it and still has to bring the baby back.
void PlayGroundView::SwingHide() {
  isSwingOpen = false;
  swingLayer->runAction(EaseBackIn::create(ScaleTo::create(kSnap, 0)));
}

// Works on the layer only, so the skeleton's sequence that calls it goes on to its next step, the
// baby's return.
void PlayGroundView::SlideHide() {
  isSlideOpen = false;
  slideLayer->runAction(EaseBackIn::create(ScaleTo::create(kSnap, 0)));
}

// Ends a ride and puts the baby back on the ground. Stop_Button_Actions has to run first, since it
// stops all effects and would cut off the praise chosen below.
void PlayGroundView::Show_Character() {
  Stop_Button_Actions();
  runAction(Sequence::create(DelayTime::create(kReturnListenDelay),
                             CallFunc::create([this] { startAnimationGround(); })));
  playOnce(kPraises[engine::arc4random() % 5]);
  baby->skeleton->setVisible(true);
  baby->setVisible(true);
  baby->setPosition(Vec2::ZERO);
  baby->IdleAnimation();
  // A ride opened during one of the baby's own reactions stopped the
  // reaction before it could switch the baby's listener back on.
  baby->Touch_Enable();
  baby->skeleton->setScale(0);
  baby->skeleton->runAction(EaseBackOut::create(ScaleTo::create(kSnap, POSX(), POSY())));
  // The timeout of the horse or the seesaw moves the ride away but leaves its flag up. Clearing it
  // here lets pressRideButton accept that ride again.
  isHorseOpen = isSeesawOpen = isSwingOpen = isSlideOpen = false;
}

bool PlayGroundView::isRideOpen(Ride ride) const {
  return this->*buttonOf(ride).open;
}

Sprite* PlayGroundView::rideButton(Ride ride) const {
  return this->*buttonOf(ride).button;
}

void PlayGroundView::openRide(Ride ride) {
  (this->*buttonOf(ride).opening)();
}

// Switches to another ride: reset the buttons, animate the pressed one, hide what is on stage,
// then open the ride after a delay. HideAll must come before the opening, as it clears every open
// flag.
void PlayGroundView::pressRideButton(Ride ride) {
  if (isRideOpen(ride)) return;
  // The shadow belongs at the foot, so it stays hidden until runSlide shows it on the baby's
  // arrival.
  if (ride == Ride::Slide) slideShadow->setVisible(false);
  Stop_Button_Actions();
  AudioEngine::instance().stopAllEffects();
  TapSound();

  Sprite* button = rideButton(ride);
  const float px = POSX(), py = POSY();
  button->runAction(Sequence::create(ScaleTo::create(kPressTime, kPressScale * px, kPressScale * py),
                                     ScaleTo::create(kPressTime, px, py)));
  // Runs beside the 0.2 s press and repeats every 0.4 s until Stop_Button_Actions ends it, so the
  // chosen button goes on rocking.
  button->runAction(RepeatForever::create(Sequence::create(RotateTo::create(kWobbleTime, -kWobbleAngle),
                                                           RotateTo::create(kWobbleTime, kWobbleAngle))));
  Touch_Disable();
  HideAll();
  // Runs on this view, not on a ride's node, so the stops in HideAll do not reach it. The ride is
  // captured by value because the callback outlives this call.
  runAction(
      Sequence::create(DelayTime::create(kOpeningDelay), CallFunc::create([this, ride] { openRide(ride); })));
  // A second, parallel action, so the input delay counts from the press and not from the opening.
  runAction(
      Sequence::create(DelayTime::create(kButtonInputOff), CallFunc::create([this] { Touch_Enable(); })));
}
