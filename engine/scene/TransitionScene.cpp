/*
 * Keeps two scenes alive through a change: onEnter holds input off and starts the incoming scene,
 * finish asks the Director to replace the transition, and onExit then ends whatever is not meant
 * to live on and gives input back. The flags finished_ and holding_ carry that progress between
 * the calls, so onExit can tell a completed change from one cut short.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
  auto* t = new TransitionScene();
  if (!t->initWithDuration(duration, incoming)) {
    delete t;
    return nullptr;
  }
  t->finishAfterDuration_ = true;
  t->autorelease();
  return t;
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
  if (!incoming) {
    logAssert("TransitionScene", "a transition needs an incoming scene");
    return false;
  }
  if (duration < 0) {
    logAssert("TransitionScene", "negative duration %f taken as 0", duration);
    duration = 0;
  }
  duration_ = duration;
  in_ = incoming;
  out_ = Director::getInstance()->getRunningScene();
  // Replacing the running scene by itself leaves no outgoing scene; otherwise onExit would exit
  // and clean up the very scene that is about to run.
  if (out_ == in_) out_.reset();
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::getInstance()->getEventDispatcher()->pushInputHold();
  holding_ = true;
  if (!in_->isRunning()) in_->onEnter();
  if (finishAfterDuration_) scheduleOnce([this](float) { finish(); }, duration_, "TransitionScene.finish");
}

void TransitionScene::onExit() {
  Scene::onExit();
  // Replaced before it finished: the incoming scene never became the running
  // one and ends with the transition.
  if (!finished_ && in_->isRunning()) {
    in_->onExit();
    in_->cleanup();
  }
  if (out_) {
    // The local keeps the scene alive through its exit and cleanup while out_ is already null.
    RefPtr<Scene> out = std::move(out_);
    out_.reset();
    if (out->isRunning()) out->onExit();
    out->cleanup();
  }
  if (holding_) {
    holding_ = false;
    Director::getInstance()->getEventDispatcher()->popInputHold();
  }
}

void TransitionScene::finish() {
  if (finished_) return;
  // Set before replaceScene, because onExit reads it to leave the incoming scene running.
  finished_ = true;
  in_->setVisible(true);
  Director::getInstance()->replaceScene(in_.get());
}

void TransitionScene::hideOutShowIn() {
  in_->setVisible(true);
  if (out_) out_->setVisible(false);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld, float parentOpacity) {
  if (out_) out_->visit(renderer, parentWorld, parentOpacity);
  in_->visit(renderer, parentWorld, parentOpacity);
  Scene::visit(renderer, parentWorld, parentOpacity);
}

std::string TransitionScene::getDescription() const {
  return Node::getDescription();
}

}  // namespace engine
