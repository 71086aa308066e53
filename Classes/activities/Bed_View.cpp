#include "activities/Bed_View.h"

#include "app/GameGlobals.h"

Bed_View* Bed_View::create() {
  auto* layer = new Bed_View();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* Bed_View::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (Bed_View* layer = create()) scene->addChild(layer);
  return scene;
}

bool Bed_View::init() {
  isBedView = true;
  return initWithName(kName);
}
