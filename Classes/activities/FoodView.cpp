#include "activities/FoodView.h"

#include "app/GameGlobals.h"

FoodView* FoodView::create() {
  auto* layer = new FoodView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* FoodView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (FoodView* layer = create()) scene->addChild(layer);
  return scene;
}

bool FoodView::init() {
  isFoodView = true;
  return initWithName(kName);
}
