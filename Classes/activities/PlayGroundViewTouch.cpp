// The playground's touch handlers: the slide grab, drag and drop, the sun,
// the ride buttons and home (the held rides' branches are in the ladder).
#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "PlayGroundView";

constexpr PlayGroundView::Ride kButtonOrder[] = {PlayGroundView::Ride::Horse, PlayGroundView::Ride::Seesaw,
                                                 PlayGroundView::Ride::Swing, PlayGroundView::Ride::Slide};

// Design rectangles of the layer's space, bounds excluded.
struct Area {
  float minX, maxX, minY, maxY;
  bool contains(const Vec2& point) const {
    return point.x > minX * POSX() && point.x < maxX * POSX() && point.y > minY * POSY() &&
           point.y < maxY * POSY();
  }
};
// A touch down here grabs the baby waiting at the foot of the slide.
constexpr Area kSlideFoot{508, 631, 150, 482};
// A touch up here sends the grabbed baby down the slide again.
constexpr Area kSlideTop{300, 450, 400, 537};

constexpr int kHangingCount = 500;
constexpr const char* kHanging = "Hanging";
constexpr const char* kHangingEB = "Hanging_EB";
// The grabbed baby hangs this far below the finger.
constexpr float kHangBelow = 100;
constexpr float kEaseBackTime = 0.5f;
constexpr float kReadyFade = 0.001f;

// The sun stays busy for its reaction.
constexpr float kSunBusy = 3.0f;
constexpr float kSunFadeIn = 0.1f;
constexpr const char* kSunOdd = "Tap1";
constexpr const char* kSunEven = "Tap2";
constexpr const char* kSunIdle = "Idle";

}  // namespace

bool PlayGroundView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  grabSlide();
  for (const HeldRide& ride : kHeldRides) holdRide(ride);
  return true;
}

void PlayGroundView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  dragSlide();
}

void PlayGroundView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  // The hidden baby took no part in this touch, so it cannot clear the mark
  // a grab set for it; left set, it would swallow the baby's next tap.
  if (!baby->skeleton->isVisible()) disableTapAnimation = false;
  homeButton->setVisible(true);
  if (isHomeButtonFree(touchPoint)) {
    leaveForActivitySelect(true);
    return;
  }
  for (const HeldRide& ride : kHeldRides) {
    if (releaseRide(ride)) return;
  }
  if (dropSlide() || tapSun()) return;
  for (Ride ride : kButtonOrder) {
    if (isRideOpen(ride) || !rideButton(ride)->getBoundingBox().containsPoint(touchPoint)) continue;
    pressRideButton(ride);
    break;
  }
  // In the layer's own space, where the hit tests are made.
  logDebug(kLogTag, "release point %.2f, %.2f", static_cast<double>(touchPoint.x),
           static_cast<double>(touchPoint.y));
}

void PlayGroundView::grabSlide() {
  if (!isSlideOpen || !isSlideReady || slideSkeleton->getOpacity() != kReadyOpacity ||
      !kSlideFoot.contains(touchPoint)) {
    return;
  }
  disableTapAnimation = true;
  TapSound();
  homeButton->setVisible(false);
  slideSkeleton->clearTracks();
  slideSkeleton->stopAllActions();
  slideSkeleton->setOpacity(kHeldOpacity);
  slideStartPosition = slideSkeleton->getPosition();
  slideShadow->setVisible(false);
  for (int i = 0; i < kHangingCount; ++i) {
    slideSkeleton->addAnimation(0, engine::arc4random() % 2 == 0 ? kHanging : kHangingEB, false, 0);
  }
}

void PlayGroundView::dragSlide() {
  if (!isSlideOpen || !isSlideReady || slideSkeleton->getNumberOfRunningActions() > 0 ||
      slideSkeleton->getOpacity() != kHeldOpacity) {
    return;
  }
  slideSkeleton->setPosition(touchPoint - Vec2{0, kHangBelow * POSY()});
}

bool PlayGroundView::dropSlide() {
  if (!isSlideOpen || !isSlideReady || slideSkeleton->getOpacity() != kHeldOpacity) return false;
  if (kSlideTop.contains(touchPoint)) {
    runSlide(true);
    isSlideReady = false;
    return true;
  }
  // Elsewhere the baby eases back to where it was grabbed and waits there
  // with no countdown; the touch goes on to the sun and the buttons.
  slideSkeleton->clearTracks();
  slideSkeleton->runAction(Sequence::create(
      EaseBackOut::create(MoveTo::create(kEaseBackTime, slideStartPosition)),
      CallFunc::create([this] { Slide_IdleAnimation(); }), FadeTo::create(kReadyFade, kReadyOpacity)));
  slideShadow->runAction(Sequence::create(DelayTime::create(kEaseBackTime), Show::create()));
  return false;
}

bool PlayGroundView::tapSun() {
  if (!sunSkeleton->getBoundingBox().containsPoint(touchPoint) ||
      sunSkeleton->getOpacity() != kReadyOpacity) {
    return false;
  }
  sunSkeleton->stopAllActions();
  sunSkeleton->setOpacity(kHeldOpacity);
  sunSkeleton->runAction(Sequence::create(DelayTime::create(kSunBusy), FadeIn::create(kSunFadeIn)));
  sunSkeleton->setAnimation(0, engine::arc4random() % 2 == 1 ? kSunOdd : kSunEven, false);
  sunSkeleton->addAnimation(0, kSunIdle, true, 0);
  return true;
}
