#include "activities/PlayGroundView.h"

PlayGroundView* PlayGroundView::create() {
  auto* layer = new PlayGroundView();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  return engine::autoreleased(layer);
}

engine::Scene* PlayGroundView::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (PlayGroundView* layer = create()) scene->addChild(layer);
  return scene;
}

bool PlayGroundView::init() {
  return initWithName(kName);
}
