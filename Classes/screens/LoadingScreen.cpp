#include "screens/LoadingScreen.h"

#include <array>

#include "activities/BathPlayarea.h"
#include "activities/BathView.h"
#include "activities/Bed_View.h"
#include "activities/Diper_View.h"
#include "activities/DressupView.h"
#include "activities/FoodView.h"
#include "activities/PlayGroundView.h"
#include "activities/PlayareaView.h"
#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "rhymes/RhymesView.h"
#include "screens/Level_New.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "LoadingScreen";
constexpr const char* kDispatchKey = "Start_Vocal";
constexpr const char* kKeyBackKey = "EnabledKeyBack";
constexpr float kTallScaleY = 0.8f;

struct Picture {
  const char* file;
  Vec2 designPoint;
};

constexpr Picture kHead{"Loading_Head.png", {396, 494}};
constexpr Picture kText{"Loading_Text.png", {384, 366}};

/// Where an activity number leads.
struct Destination {
  int level;
  /// Written before the scene is built; null for none.
  const char* logLine;
  Scene* (*createScene)();
};

constexpr std::array<Destination, 10> kDestinations{{
    {500, nullptr, &Level_New::createScene},
    {1, "BATH VIEW", &BathView::createScene},
    {2, "BEDTIME VIEW", &Bed_View::createScene},
    {3, "CARE VIEW", &PlayareaView::createScene},
    {4, "DIAPER VIEW", &Diper_View::createScene},
    {5, "DRESSUP VIEW", &DressupView::createScene},
    {6, "FOOD VIEW", &FoodView::createScene},
    {7, "OUTDOOR VIEW", &PlayGroundView::createScene},
    {8, "RHYMES VIEW", &RhymesView::createScene},
    {9, "TOY VIEW", &ToyView::createScene},
}};

// Every number the table lacks (the bath entry's 50 among them) is the bath.
constexpr Destination kOtherwise{0, nullptr, &BathPlayarea::createScene};

const Destination& destinationOf(int level) {
  for (const Destination& destination : kDestinations) {
    if (destination.level == level) return destination;
  }
  return kOtherwise;
}

}  // namespace

LoadingScreen* LoadingScreen::create() {
  auto* layer = new LoadingScreen();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return autoreleased(layer);
}

Scene* LoadingScreen::createScene() {
  Scene* scene = Scene::create();
  if (LoadingScreen* layer = create()) scene->addChild(layer);
  return scene;
}

bool LoadingScreen::init() {
  isMainScreen = false;
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenLoading);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  const Size window = Director::getInstance()->getWinSize();
  background_ = createSprite(this, "Loading_Bg.png", Vec2{window.width / 2, window.height / 2}, 0);
  Sprite* head =
      createSprite(this, kHead.file, Vec2{POSX() * kHead.designPoint.x, POSY() * kHead.designPoint.y}, 0);
  Sprite* text =
      createSprite(this, kText.file, Vec2{POSX() * kText.designPoint.x, POSY() * kText.designPoint.y}, 0);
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
  DisabledKeyBack();
  scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelay, kKeyBackKey);
  return true;
}

void LoadingScreen::Start_Vocal() {
  const Destination& destination = destinationOf(WhichLevelToPlay);
  if (destination.logLine) logDebug(kLogTag, "%s", destination.logLine);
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

bool LoadingScreen::onTouchesBegan(Touch* touch, Event*) {
  storeTouchPoint(touch);
  return true;
}

void LoadingScreen::onTouchesMoved(Touch* touch, Event*) {
  storeTouchPoint(touch);
}

void LoadingScreen::onTouchesEnded(Touch* touch, Event*) {
  storeTouchPoint(touch);
  logDebug(kLogTag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(touchPoint_.x / POSX()),
           static_cast<double>(touchPoint_.y / POSY()));
}

void LoadingScreen::onKeyReleased(KeyCode, Event*) {}
