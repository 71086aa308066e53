/*
 * Turns a progress value into node properties such as position, scale, rotation, opacity, colour
 * and visibility. Where a change depends on the node's state, startWithTarget samples that state
 * first, and update then computes an absolute value from the sample and the progress. Nothing
 * accumulates between updates, so skipped or uneven steps cause no drift, but a change made
 * elsewhere to the same property is overwritten by the next update. startWithTarget must therefore
 * run before update.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Progress exactly 1 lands on the end value; eased progress may pass 1 (or
// dip below 0) on the way and overshoot with it.
float lerp(float a, float b, float t) {
  // The formula alone can miss b through rounding: from 100000000 to 1 in floats, b - a rounds to
  // -100000000 and the sum is 0, not 1.
  return t == 1.0f ? b : a + (b - a) * t;
}

// Opacity and colour channels overshoot into the 0..255 range only.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  if (t == 1.0f) return b;
  // Clamping comes before the cast because converting an out-of-range float to uint8_t is
  // undefined. From 0 to 255, progress 1.2 gives 306 and is held at 255; progress 0.5 gives 127.5,
  // which the cast cuts to 127.
  return static_cast<uint8_t>(std::clamp(a + (static_cast<float>(b) - a) * t, 0.0f, 255.0f));
}

}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return autoreleased(new MoveTo(duration, position));
}
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}
void MoveTo::update(float t) {
  target_->setPosition(Vec2{lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)});
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return autoreleased(new MoveBy(duration, delta));
}
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Sampled at the start rather than at creation, so running the action again moves on from
  // wherever the node is then.
  start_ = target->getPosition();
}
void MoveBy::update(float t) {
  target_->setPosition(Vec2{lerp(start_.x, start_.x + delta_.x, t), lerp(start_.y, start_.y + delta_.y, t)});
}

ScaleTo* ScaleTo::create(float duration, float scale) {
  return autoreleased(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleTo(duration, sx, sy));
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return autoreleased(new ScaleBy(duration, scale, scale));
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleBy(duration, sx, sy));
}
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
  // The factor applies to the starting scale: from 2 with factor 3, progress 0.5 gives 4 and
  // progress 1 gives 6.
  target_->setScale(lerp(startX_, startX_ * factorX_, t), lerp(startY_, startY_ * factorY_, t));
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return autoreleased(new RotateTo(duration, degrees));
}
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // fmod keeps the sign of its first argument and stays within a turn, so one correction of 360 is
  // enough to reach -180..180. From 350 to 10 the difference is -340, which becomes 20. Whole
  // extra turns are dropped: 0 to 720 does not turn at all.
  float diff = std::fmod(end_ - start_, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
  diff_ = diff;
}
void RotateTo::update(float t) {
  // start_ + diff_ can be a full turn away from the requested angle (350 + 20 is 370, not 10), so
  // the end is set directly.
  target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return autoreleased(new RotateBy(duration, degrees));
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) {
  target_->setRotation(lerp(start_, start_ + delta_, t));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return autoreleased(new FadeTo(duration, opacity));
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}
void FadeTo::update(float t) {
  target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
  return autoreleased(new FadeIn(duration));
}
FadeOut* FadeOut::create(float duration) {
  return autoreleased(new FadeOut(duration));
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return autoreleased(new TintTo(duration, Color3B{r, g, b}));
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}
void TintTo::update(float t) {
  target_->setColor(
      Color3B{lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

Blink* Blink::create(float duration, int times) {
  return autoreleased(new Blink(duration, times));
}
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
  // The constructor keeps times_ at 1 or more, so this never divides by zero.
  float slice = 1.0f / static_cast<float>(times_);
  float m = std::fmod(t, slice);
  // Each slice is hidden in its first half and visible in its second. With two blinks a slice is
  // 0.5: progress 0.1 hides, 0.3 shows, and 1 hides again, which is why stop has to restore the
  // visibility.
  target_->setVisible(m > slice / 2);
}
void Blink::stop() {
  // Once stopped_ is set nothing is restored, so a late stop cannot undo a visibility set since.
  if (!stopped_ && target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return autoreleased(new JumpBy(duration, delta, height, jumps));
}
void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  finish_ = start_ + delta_;
}
void JumpBy::update(float t) {
  if (t == 1.0f) {
    target_->setPosition(finish_);
    return;
  }
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The parabola 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in its middle. With 2
  // jumps, height 50 and a delta y of 20, progress 0.25 gives frac 0.5 and y = 50 + 5 = 55.
  float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  target_->setPosition(Vec2{start_.x + delta_.x * t, start_.y + y});
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return autoreleased(new JumpTo(duration, position, height, jumps));
}
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Must follow the base call, which samples start_ but derives finish_ from the old delta_.
  // finish_ is set to the destination itself because start_ + delta_ may round.
  delta_ = destination_ - start_;
  finish_ = destination_;
}

DelayTime* DelayTime::create(float duration) {
  return autoreleased(new DelayTime(duration));
}

}  // namespace engine
