#include "activities/ToyView.h"

#include "app/GameGlobals.h"

ToyView* ToyView::create() {
  auto* layer = new ToyView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* ToyView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (ToyView* layer = create()) scene->addChild(layer);
  return scene;
}

bool ToyView::init() {
  isToyView = true;
  return initWithName(kName);
}
