#include "activities/DressupView.h"

#include "app/GameGlobals.h"

DressupView* DressupView::create() {
  auto* layer = new DressupView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* DressupView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (DressupView* layer = create()) scene->addChild(layer);
  return scene;
}

bool DressupView::init() {
  isDressupView = true;
  return initWithName(kName);
}
