#include "rhymes/RhymesView.h"

RhymesView* RhymesView::create() {
  auto* layer = new RhymesView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* RhymesView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (RhymesView* layer = create()) scene->addChild(layer);
  return scene;
}

bool RhymesView::init() {
  return initWithName(kName);
}
