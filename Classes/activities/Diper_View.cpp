#include "activities/Diper_View.h"

#include "app/GameGlobals.h"

Diper_View* Diper_View::create() {
  auto* layer = new Diper_View();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* Diper_View::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (Diper_View* layer = create()) scene->addChild(layer);
  return scene;
}

bool Diper_View::init() {
  isDiperView = true;
  return initWithName(kName);
}
