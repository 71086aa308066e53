/*
 * Runs the whole effect as one action sequence on a single image sprite: shrink, swap the scenes,
 * grow, finish. The sprite is a child of the transition; entering adds it and leaving detaches it
 * by tag, so both ends must use kImageTag.
 */
#include "engine_ext/TransitionRoundFade.h"

#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr float kLargeScale = 17;
constexpr float kSmallScale = 1;
}  // namespace

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* scene) {
  auto* transition = new TransitionRoundFade();
  // On failure the reference taken by new is dropped here, since autorelease has not been reached.
  if (!transition->initWithDuration(duration, scene)) {
    transition->release();
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

TransitionRoundFade::~TransitionRoundFade() = default;

void TransitionRoundFade::onEnter() {
  TransitionScene::onEnter();
  Size window = Director::getInstance()->getWinSize();
  // Without the image the steps still run, so the scenes swap and the
  // transition finishes on time.
  Sprite* image = spriteOrEmpty("CCTransitionRoundFade.png");
  image->setPosition(window.width / 2, window.height / 2);
  image->setScale(kLargeScale);
  // The incoming scene stays hidden until hideOutShowIn runs halfway: with a duration of 1 second,
  // after 0.5 s.
  getInScene()->setVisible(false);
  addChild(image, kImageZOrder, kImageTag);
  float half = getDuration() / 2;
  image->runAction(
      Sequence::create({ScaleTo::create(half, kSmallScale), CallFunc::create([this] { hideOutShowIn(); }),
                        ScaleTo::create(half, kLargeScale), CallFunc::create([this] { finish(); })}));
}

void TransitionRoundFade::onExit() {
  TransitionScene::onExit();
  removeChildByTag(kImageTag, false);
}
