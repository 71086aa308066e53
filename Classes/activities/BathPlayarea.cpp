#include "activities/BathPlayarea.h"

#include "app/GameGlobals.h"

BathPlayarea* BathPlayarea::create() {
  auto* layer = new BathPlayarea();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* BathPlayarea::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (BathPlayarea* layer = create()) scene->addChild(layer);
  return scene;
}

bool BathPlayarea::init() {
  isToyView = false;
  isBathView = true;
  return initWithName(kName);
}
