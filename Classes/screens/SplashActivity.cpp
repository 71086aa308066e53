#include "screens/SplashActivity.h"

#include "bridge/demoClass.h"
#include "engine/scene/Director.h"
#include "screens/Main_Screen_New.h"

namespace {
constexpr const char* kNavigateKey = "Navigate";
}  // namespace

engine::Scene* SplashActivity::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (SplashActivity* layer = create()) scene->addChild(layer, 0);
  return scene;
}

SplashActivity* SplashActivity::create() {
  auto* layer = new SplashActivity();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

bool SplashActivity::init() {
  winSize_ = engine::Director::getInstance()->getWinSize();
  demoClass::QVOPromotion_HideMoreButton();

  splash_ = engine::Sprite::create("Splash.png");
  // The picture is part of the package; without it (logged by the engine)
  // the screen still hands over to the main screen.
  if (!splash_) splash_ = engine::Sprite::create();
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
