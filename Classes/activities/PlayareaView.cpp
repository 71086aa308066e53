#include "activities/PlayareaView.h"

PlayareaView* PlayareaView::create() {
  auto* layer = new PlayareaView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* PlayareaView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (PlayareaView* layer = create()) scene->addChild(layer);
  return scene;
}

bool PlayareaView::init() {
  return initWithName(kName);
}
