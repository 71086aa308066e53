/*
 * Shows a still picture while one timer counts down to the scene change. `init` puts up the
 * sprites, schedules `Start_Vocal` and registers a touch and a key listener for the layer.
 * `Start_Vocal` looks up `WhichLevelToPlay` only when the timer fires, so the value must still be
 * the wanted one at that moment. Touch callbacks only record and log a point; they don't influence
 * the hand-over.
 */
#include "screens/LoadingScreen.h"

#include "app/GameGlobals.h"
#include "app/LevelTable.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "LoadingScreen";
constexpr const char* kDispatchKey = "Start_Vocal";
constexpr const char* kKeyBackKey = "EnabledKeyBack";
constexpr float kTallScaleY = 0.8f;

struct Picture {
  const char* file;
  Vec2 at;
};

constexpr Picture kHead{"Loading_Head.png", {396, 494}};
constexpr Picture kText{"Loading_Text.png", {384, 366}};

}  // namespace

bool LoadingScreen::init() {
  isMainScreen = false;
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenLoading);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  const Size window = Director::getInstance()->getWinSize();
  background_ = createSprite(this, "Loading_Bg.png", Vec2{window.width / 2, window.height / 2}, 0);
  Sprite* head = createSprite(this, kHead.file, designPoint(kHead.at), 0);
  Sprite* text = createSprite(this, kText.file, designPoint(kText.at), 0);
  if (isIphone5) {
    head->setScaleY(kTallScaleY);
    text->setScaleY(kTallScaleY);
  }

  scheduleOnce([this](float) { Start_Vocal(); }, kDispatchDelay, kDispatchKey);

  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  touchListener_ = EventListenerTouchOneByOne::create();
  touchListener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchesBegan(touch, event); };
  touchListener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchesEnded(touch, event); };
  touchListener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);

  demoClass::StopAnimation();

  keyListener_ = EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  dispatcher->addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
  // Has to follow the creation of `keyListener_`, which `DisabledKeyBack` dereferences without a
  // test.
  DisabledKeyBack();
  scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelay, kKeyBackKey);
  return true;
}

void LoadingScreen::Start_Vocal() {
  const LevelEntry& destination = levelEntry(WhichLevelToPlay);
  // A destination without a log line carries a null `loadingLog`, which must not reach the `%s`.
  if (destination.loadingLog) logDebug(kLogTag, "%s", destination.loadingLog);
  Director::getInstance()->replaceScene(destination.createScene());
}

void LoadingScreen::EnabledKeyBack() {
  keyListener_->setEnabled(true);
}

void LoadingScreen::DisabledKeyBack() {
  keyListener_->setEnabled(false);
}

void LoadingScreen::storeTouchPoint(Touch* touch) {
  touchPoint_ = convertToNodeSpace(touch->getLocation());
}

// A one-by-one listener gets the moved and ended calls only for a touch its began callback
// claimed, so returning true is what keeps the point up to date.
bool LoadingScreen::onTouchesBegan(Touch* touch, Event*) {
  storeTouchPoint(touch);
  return true;
}

void LoadingScreen::onTouchesMoved(Touch* touch, Event*) {
  storeTouchPoint(touch);
}

void LoadingScreen::onTouchesEnded(Touch* touch, Event*) {
  storeTouchPoint(touch);
  // Dividing by the design factors turns the point back into design units: a touch at x = 396 *
  // POSX() is logged as 396.00.
  logDebug(kLogTag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(touchPoint_.x / POSX()),
           static_cast<double>(touchPoint_.y / POSY()));
}

void LoadingScreen::onKeyReleased(KeyCode, Event*) {}
