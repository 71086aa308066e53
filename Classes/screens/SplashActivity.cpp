#include "screens/SplashActivity.h"

#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "engine/scene/Director.h"
#include "screens/Main_Screen_New.h"

namespace {
constexpr const char* kNavigateKey = "Navigate";
}  // namespace

bool SplashActivity::init() {
  winSize_ = engine::Director::getInstance()->getWinSize();
  demoClass::QVOPromotion_HideMoreButton();

  // The picture is part of the package; without it (logged by the engine)
  // the screen still hands over to the main screen.
  splash_ = spriteOrEmpty("Splash.png");
  splash_->setPosition(engine::Vec2{winSize_.width / 2, winSize_.height / 2});
  splash_->setScale(winSize_.width / (winSize_.width < winSize_.height ? 768.0f : 1024.0f),
                    winSize_.height / (winSize_.width > winSize_.height ? 768.0f : 1024.0f));
  addChild(splash_, 0);

  scheduleOnce([this](float dt) { Navigate(dt); }, kShowSeconds, kNavigateKey);
  return true;
}

void SplashActivity::Navigate(float) {
  engine::Director::getInstance()->replaceScene(Main_Screen_New::createScene());
}
