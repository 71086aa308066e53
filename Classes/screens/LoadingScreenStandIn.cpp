/*
 * Builds a scene around a layer with one centred caption; when `init` fails, `create` returns null
 * and the scene comes back empty.
 */
#include "screens/LoadingScreenStandIn.h"

#include "engine/render/Label.h"
#include "engine/scene/Director.h"

engine::Scene* LoadingScreenStandIn::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (LoadingScreenStandIn* layer = create()) scene->addChild(layer);
  return scene;
}

LoadingScreenStandIn* LoadingScreenStandIn::create() {
  auto* layer = new LoadingScreenStandIn();
  if (!layer->init()) {
    // The new layer still holds its first reference, so this releases it; on success
    // `autoreleased` takes that over.
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

bool LoadingScreenStandIn::init() {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  // A machine without the font still gets the scene, only without words.
  if (engine::Label* caption = engine::Label::createWithSystemFont("LoadingScreen", "Arial", 48)) {
    caption->setPosition(engine::Vec2{size.width / 2, size.height / 2});
    addChild(caption, 0, kCaptionTag);
  }
  return true;
}
