#include "engine/scene/Scene.h"

#include <typeinfo>

#include "engine/scene/Director.h"

namespace engine {

namespace {
std::function<void(Scene*)>& constructionHook() {
  static std::function<void(Scene*)> hook;
  return hook;
}
}  // namespace

Scene* Scene::create() {
  auto* s = new Scene();
  s->autorelease();
  return s;
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2{0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
  if (constructionHook()) constructionHook()(this);
}

void Scene::setConstructionHook(std::function<void(Scene*)> hook) {
  constructionHook() = std::move(hook);
}

std::string Scene::getDescription() const {
  // A plain scene is named after the layer it holds (the game's screens are
  // plain scenes around one layer class).
  if (typeid(*this) != typeid(Scene)) return Node::getDescription();
  const auto& children = getChildren();
  return children.empty() ? Node::getDescription() : children.front()->getDescription();
}

}  // namespace engine
