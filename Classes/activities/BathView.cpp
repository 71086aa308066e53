/*
 * Puts up the bath's entry screen and waits for one of two touches: a press that begins on the
 * tub, which swaps in a loading scene, or a release on the home button, which leaves for the
 * activity choice. `init` does all the building and ends by storing the level number that decides
 * what is loaded next. The touch handlers share `touchPoint`, and the tub press shuts the touch
 * listener before it changes the scene.
 */
#include "activities/BathView.h"

#include "app/GameGlobals.h"
#include "app/LevelTable.h"
#include "baby/BabyAnimation.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCSkeletonSprite.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine_ext/TransitionRoundFade.h"
#include "screens/LoadingScreen.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "BathView";
constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr float kStartVocalDelay = 1.0f;

constexpr const char* kBackgroundImage = "BathView_Start_Bg.png";
constexpr const char* kHomeImage = "Main_Screen_menu.png";

// Design points and local z orders.
struct Piece {
  const char* image;
  Vec2 at;
  int z;
};
// The background also has z 0 but is added first, so the tub covers it; the highlight (1), the
// baby (2) and the home button (25) lie above.
constexpr Piece kTub{"BathViewtub.png", {382, 512}, 0};
constexpr Piece kHighlight{"Bath-View-Highlight-Image.png", {382, 511}, 1};
constexpr float kBlinkHalf = 0.5f;

// x is a design x; y is a design y plus two tall-screen lifts (in points).
constexpr Vec2 kHomePosition{75, 960};
constexpr int kHomeZ = 25;
constexpr float kTallHomeScale = 1.2f;

constexpr int kBabyZ = 2;

constexpr const char* kFaceDustImage = "FaceDust.png";
constexpr const char* kFaceDustBone = "bone5";
constexpr float kFaceDustX = -10, kFaceDustY = 40;

}  // namespace

bool BathView::init() {
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenBathView);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  const Size window = Director::getInstance()->getWinSize();
  background = createSprite(this, kBackgroundImage, Vec2{window.width / 2, window.height / 2}, 0);
  tub = createSprite(this, kTub.image, designPoint(kTub.at), kTub.z);
  tubHighlight = createSprite(this, kHighlight.image, designPoint(kHighlight.at), kHighlight.z);
  // It starts opaque, so the first half-second shows no change.
  tubHighlight->runAction(
      RepeatForever::create(Sequence::create(FadeIn::create(kBlinkHalf), FadeOut::create(kBlinkHalf))));

  // The lift is added after scaling, so POSY does not multiply it: with POSY 0.5 and an `I5_Width`
  // of 10, y is 480 + 20 = 500.
  homeButton = createSprite(
      this, kHomeImage, Vec2{POSX() * kHomePosition.x, POSY() * kHomePosition.y + 2.0f * I5_Width}, kHomeZ);
  if (isIphone5) {
    homeButton->setScaleY(kTallHomeScale);
    homeButton->setScaleX(kTallHomeScale);
  }
  setHomeButton(homeButton);

  baby = BabyAnimation::create();
  addChild(baby, kBabyZ);
  baby->setPositionY(-2.0f * I5_Width);
  // Tracks and actions are emptied before `IdleAnimation`, so the idle routine does not start on
  // top of something already running.
  baby->skeleton->clearTracks();
  baby->skeleton->stopAllActions();
  baby->IdleAnimation();

  faceSmudge = CCSkeletonSprite::create(kFaceDustImage, baby->skeleton);
  // A missing smudge is not fatal: the member stays null and the scene goes on without it.
  if (faceSmudge) {
    faceSmudge->AttachBone(kFaceDustBone, kFaceDustX, kFaceDustY, 0, 0, 0);
  } else {
    logAssert(kLogTag, "no face smudge: \"%s\" could not be made", kFaceDustImage);
  }

  scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelay, kStartVocalKey);
  bindTouches();
  baby->start_Animation();
  scheduleEnabledKeyBack(true);
  squeezeForTallScreen(background);

  WhichLevelToPlay = kBathPlayLevel;
  return true;
}

void BathView::Start_Vocal() {
  // The scene has no opening voice; an empty name is never handed to the
  // audio engine.
}

void BathView::Touch_Disable() {
  getTouchListener()->setEnabled(false);
}

void BathView::Touch_Enable() {
  getTouchListener()->setEnabled(true);
}

void BathView::DisabledKeyBack() {
  // The key listener may be absent, so it is tested first; the two touch switches above have no
  // such test and need their listener to exist.
  if (getKeyListener()) getKeyListener()->setEnabled(false);
}

bool BathView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  // With POSX and POSY at 1 this spans x 481 to 681 and y 398 to 748.
  const Rect tubRect{POSX() * kTubRect.origin.x, POSY() * kTubRect.origin.y, POSX() * kTubRect.size.width,
                     POSY() * kTubRect.size.height};
  if (tubRect.containsPoint(touchPoint)) {
    // Off before the fade begins, or a second press during it would replace the scene again.
    Touch_Disable();
    TapSound();
    Director::getInstance()->replaceScene(
        TransitionRoundFade::create(kTransitionSeconds, LoadingScreen::createScene()));
  }
  return true;
}

void BathView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
}

void BathView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  logReleasePoint(kLogTag, touchPoint);
  if (isHomeButtonFree(touchPoint)) leaveForActivitySelect(true);
}
