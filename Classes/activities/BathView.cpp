#include "activities/BathView.h"

BathView* BathView::create() {
  auto* layer = new BathView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* BathView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (BathView* layer = create()) scene->addChild(layer);
  return scene;
}

bool BathView::init() {
  return initWithName(kName);
}
