/*
 * Registers two engine callbacks: one sets the anchor of a scene as it is built, the other, at a
 * scene change, restores the running scene and gives the incoming one the stored scale.
 */
#include "engine_ext/SceneVerticalScale.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

void SceneVerticalScale::install() {
  engine::Scene::setConstructionHook(anchorAtTopCentre);
  engine::Director::getInstance()->setSceneChangeHook(onSceneChange);
}

void SceneVerticalScale::uninstall() {
  engine::Scene::setConstructionHook(nullptr);
  engine::Director::getInstance()->setSceneChangeHook(nullptr);
}

void SceneVerticalScale::anchorAtTopCentre(engine::Scene* scene) {
  scene->setAnchorPoint(engine::Vec2{0.5f, 1.0f});
}

void SceneVerticalScale::onSceneChange(engine::Scene* running, engine::Scene* incoming) {
  if (running) {
    // Ends a squeeze the host asked for that is still animating.
    running->stopAllActions();
    // Comes after the stop, since a scale action still running would overwrite the 1.0 on its next
    // step.
    running->setScaleY(1.0f);
  }
  if (!incoming) return;
  incoming->setScaleY(engine::KeyValueStore::instance().getFloatForKey("Scale_Ratio", 0.0f));
}
