/*
 * Builds a scene whose one layer shows a centred word: createScene asks create for the layer, and
 * create hands it over only once init has succeeded.
 */
#include "app/FirstScene.h"

#include "engine/render/Label.h"
#include "engine/scene/Director.h"

FirstScene* FirstScene::create() {
  auto* layer = new FirstScene();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* FirstScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  // A null layer leaves the scene empty, so the caller still gets a scene to run.
  if (FirstScene* layer = create()) scene->addChild(layer);
  return scene;
}

bool FirstScene::init() {
  engine::Size size = engine::Director::getInstance()->getWinSize();
  // A machine without the font still gets the scene, only without words.
  if (engine::Label* caption = engine::Label::createWithSystemFont("babycare", "Arial", 48)) {
    caption->setPosition(engine::Vec2{size.width / 2, size.height / 2});
    addChild(caption, 0, kCaptionTag);
  }
  return true;
}
