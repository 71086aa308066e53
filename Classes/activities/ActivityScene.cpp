/*
 * Carries the shared way out of an activity, the wiring of its touch and key listeners and a few
 * coordinate helpers. A home press and a back-key release both end in `leaveForActivitySelect`,
 * whose lock is the running actions of the node given to `setHomeButton`. The listeners forward
 * through lambdas to virtual handlers, so a subclass changes the behaviour by overriding them, not
 * by binding again.
 */
#include "activities/ActivityScene.h"

#include "app/GameGlobals.h"
#include "common/CommonHelpers.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "screens/Level_New.h"

using namespace engine;

bool ActivityScene::leaveForActivitySelect(bool withTapSound) {
  // The button's own delay is the lock against a second press.
  if (homeButton_ && homeButton_->getNumberOfRunningActions() > 0) return false;
  if (homeButton_) homeButton_->runAction(DelayTime::create(kHomeBusy));
  // The effects stop first, so that the tap sound started next is not silenced with them.
  AudioEngine::instance().stopAllEffects();
  if (withTapSound) TapSound();
  Director::getInstance()->replaceScene(Level_New::createScene());
  return true;
}

// The bounding box is in the space of the button's parent, so the test fits a button that is a
// direct child of the layer.
bool ActivityScene::isHomeButtonFree(const Vec2& point) const {
  return homeButton_ && homeButton_->getBoundingBox().containsPoint(point) &&
         homeButton_->getNumberOfRunningActions() == 0;
}

void ActivityScene::EnabledKeyBack() {
  if (keyListener_) {
    keyListener_->setEnabled(true);
  } else {
    // Reached only when no listener exists: `addKeyListener` makes a new one at each call, and two
    // would handle one key release twice.
    addKeyListener(true);
  }
}

void ActivityScene::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::KEY_BACK) leaveForActivitySelect(false);
}

bool ActivityScene::onTouchesBegan(Touch*, Event*) {
  // True claims the touch; without it the one-by-one listener would get no move or end for that
  // touch.
  return true;
}

void ActivityScene::onTouchesMoved(Touch*, Event*) {}

void ActivityScene::onTouchesEnded(Touch*, Event*) {}

void ActivityScene::onTouchesCancelled(Touch*, Event*) {}

void ActivityScene::bindTouches(bool withCancel) {
  touchListener_ = EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(false);
  touchListener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchesBegan(touch, event); };
  touchListener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
  touchListener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchesEnded(touch, event); };
  if (withCancel) {
    touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) {
      onTouchesCancelled(touch, event);
    };
  }
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(),
                                                                                        this);
}

void ActivityScene::addKeyListener(bool enabled) {
  keyListener_ = EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  keyListener_->setEnabled(enabled);
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_.get(),
                                                                                        this);
}

void ActivityScene::scheduleEnabledKeyBack(bool installNow) {
  if (installNow) addKeyListener(false);
  scheduleOnce([this](float) { EnabledKeyBack(); }, kBackKeyDelay, kEnabledKeyBackKey);
}

Vec2 ActivityScene::layerPoint(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

void ActivityScene::logReleasePoint(const char* tag, const Vec2& point) {
  // Dividing undoes the design factor: with POSX() at 2, a layer x of 370 is logged as 185.00.
  logDebug(tag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(point.x / POSX()),
           static_cast<double>(point.y / POSY()));
}

// With the default values a background that is a child of the layer keeps its full height, since
// 0.8 * 1.25 = 1, while its siblings are squeezed.
void ActivityScene::squeezeForTallScreen(Node* background, float layerScaleY, float backgroundScaleY) {
  if (!isIphone5) return;
  setScaleY(layerScaleY);
  if (background) background->setScaleY(backgroundScaleY);
}
