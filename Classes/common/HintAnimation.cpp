/*
 * Shows a player where to drag or tap by animating three sprites: a hand, an arrow and a ring.
 * `init` must run first, as it creates them, and the other methods use the pointers unchecked.
 * Idle sprites wait far off screen at opacity 0; a hint moves its sprite into place and fades it
 * in. The drag hints and the hand blink stop the sprite's earlier actions before starting their
 * own, so two hints do not fight over its position.
 */
#include "common/HintAnimation.h"

#include <array>

#include "app/GameGlobals.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

namespace {

const Vec2 kParked{1000000, 1000000};
const Vec2 kHidden{10000, 100000};
// Lifts the ring above siblings with a lower z when a round hint starts; `init` adds it at 0.
constexpr int kRingZOrder = 100000;
// The hand's fingertip sits this far left of its anchor (design units).
constexpr float kFingerOffset = 50;

}  // namespace

HintAnimation::~HintAnimation() = default;

bool HintAnimation::init() {
  struct SpriteSlot {
    // A pointer to member lets one loop create each sprite and store it in its own field.
    Sprite* HintAnimation::*member;
    const char* file;
  };
  const std::array<SpriteSlot, 3> slots{{
      {&HintAnimation::handSprite, "Indication_Hand.png"},
      {&HintAnimation::arrowSprite, "Arrow_Indication.png"},
      {&HintAnimation::ringSprite, "Indication.png"},
  }};
  for (const SpriteSlot& slot : slots) {
    // Gives an empty sprite for an image that fails to load, so the fields are set even then.
    Sprite* sprite = spriteOrEmpty(slot.file);
    sprite->setScale(POSXY());
    sprite->setPosition(kParked);
    addChild(sprite, 0);
    sprite->setOpacity(0);
    this->*slot.member = sprite;
  }
  return true;
}

void HintAnimation::runOneWay(Sprite* sprite, float delay, float fromX, float fromY, float toX, float toY,
                              int repeat, float moveTime) {
  // With an x factor of 0.5 the shift is 25, so a drag from x 200 puts the anchor at 225 and the
  // fingertip on 200.
  float shift = kFingerOffset * POSX();
  Vec2 from{fromX + shift, fromY};
  Vec2 to{toX + shift, toY};
  sprite->stopAllActions();
  sprite->setRotation(static_cast<float>(handAngle));
  sprite->setPosition(from);
  // The sprite is hidden while it jumps back to the start, so only the forward move is seen. A
  // cycle takes `moveTime` plus 0.2 s.
  Action* cycle = Sequence::create({MoveTo::create(moveTime, to), Hide::create(), Place::create(from),
                                    DelayTime::create(0.2f), Show::create()});
  // The zero-length fade makes the sprite opaque once the delay is over. With delay 1, move time
  // 0.8 and 3 repeats it all ends after 1 + 3 * 1.0 = 4 s. `repeat` must not be negative, as the
  // cast would make it a huge count.
  sprite->runAction(Sequence::create(
      {DelayTime::create(delay), FadeIn::create(0), Repeat::create(cycle, static_cast<unsigned>(repeat))}));
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, float moveTime) {
  runOneWay(handSprite, delay, fromX, fromY, toX, toY, repeat, moveTime);
}

void HintAnimation::OneWayArrowHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                             int repeat, float moveTime) {
  runOneWay(arrowSprite, delay, fromX, fromY, toX, toY, repeat, moveTime);
}

void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeat, int moveTime) {
  float shift = kFingerOffset * POSX();
  Vec2 from{fromX + shift, fromY};
  Vec2 to{toX + shift, toY};
  auto seconds = static_cast<float>(moveTime);
  handSprite->stopAllActions();
  handSprite->setRotation(static_cast<float>(handAngle));
  handSprite->setPosition(from);
  // The way back is a visible move of the same length, so no hiding is needed and a cycle takes
  // twice `moveTime`.
  Action* cycle = Sequence::create({MoveTo::create(seconds, to), MoveTo::create(seconds, from)});
  handSprite->runAction(Sequence::create(
      {DelayTime::create(delay), FadeIn::create(0), Repeat::create(cycle, static_cast<unsigned>(repeat))}));
}

void HintAnimation::BlinkHint(const Vec2& point) {
  handSprite->stopAllActions();
  handSprite->setRotation(static_cast<float>(handAngle));
  // A one-way hint stopped in its 0.2 s gap leaves the hand hidden, and fading alone would not
  // bring it back.
  handSprite->runAction(Show::create());
  handSprite->setPosition(point);
  // One blink takes 0.5 + 0.5 + 0.3 + 0.2 = 1.5 s and repeats until the hand's actions are
  // stopped.
  handSprite->runAction(RepeatForever::create(Sequence::create(
      {FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f)})));
}

void HintAnimation::BlinkHint(const Vec2& point, float delay) {
  BlinkHint(point);
  // The blink is already running during the delay; scale 0 keeps it unseen until the zero-length
  // scale step restores the size. It must come after the call above, which stops the hand's
  // earlier actions.
  handSprite->setScale(0);
  handSprite->runAction(Sequence::create({DelayTime::create(delay), ScaleTo::create(0, POSX(), POSY())}));
}

void HintAnimation::HideHint() {
  for (Sprite* sprite : {handSprite, ringSprite}) {
    sprite->stopAllActions();
    sprite->setPosition(kHidden);
    sprite->setOpacity(0);
  }
}

void HintAnimation::runRound(const Vec2& point, float delay, float scale, float pulseScale) {
  float mean = POSXY();
  reorderChild(ringSprite, kRingZOrder);
  ringSprite->setPosition(point);
  // Two actions run side by side: this one reveals the ring after the delay, while the pulse below
  // starts at once, unseen as long as the opacity is still 0.
  ringSprite->runAction(
      Sequence::create({DelayTime::create(delay),
                        Spawn::create({FadeIn::create(0.01f), ScaleTo::create(0.01f, scale * mean)})}));
  // With a mean factor of 0.5, scale 0.8 and pulse scale 0.3, the ring swings between 0.4 and
  // 0.15, one round taking 1.02 s.
  ringSprite->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(0.5f, pulseScale * mean), DelayTime::create(0.01f),
                        ScaleTo::create(0.5f, scale * mean), DelayTime::create(0.01f)})));
}

void HintAnimation::RoundHint(const Vec2& point, float delay) {
  runRound(point, delay, 0.8f, 0.3f);
}

void HintAnimation::RoundHint_small(const Vec2& point, float delay) {
  runRound(point, delay, 0.4f, 0.1f);
}

void HintAnimation::HideRoundHint() {
  // Stopping comes first, because a fade or pulse still running would go on changing the ring
  // after it is hidden.
  ringSprite->stopAllActions();
  ringSprite->setPosition(kHidden);
  ringSprite->setOpacity(0);
}
