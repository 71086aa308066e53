/*
 * Collects sprite frames in playing order with one shared delay and a loop count; frames enter
 * through addSpriteFrame and the delay through setDelayPerUnit, so the list holds no null and the
 * delay is never negative.
 */
#include "engine/render/FrameAnimation.h"

#include "engine/base/Log.h"

namespace engine {

FrameAnimation* FrameAnimation::create(float delayPerUnit) {
  return autoreleased(new FrameAnimation(delayPerUnit));
}

FrameAnimation* FrameAnimation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                                       float delayPerUnit, unsigned loops) {
  FrameAnimation* animation = create(delayPerUnit);
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->setLoops(loops);
  return animation;
}

FrameAnimation::FrameAnimation(float delay) {
  setDelayPerUnit(delay);
}

void FrameAnimation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

bool FrameAnimation::addSpriteFrameWithFile(const std::string& file) {
  SpriteFrame* frame = SpriteFrame::create(file);
  if (!frame) {
    logDebug("FrameAnimation", "frame \"%s\" cannot be loaded; skipped", file.c_str());
    return false;
  }
  addSpriteFrame(frame);
  return true;
}

void FrameAnimation::setDelayPerUnit(float seconds) {
  // Written as a negated comparison so that NaN, which is never >= 0, is caught along with
  // negative values.
  if (!(seconds >= 0)) {
    logAssert("FrameAnimation", "delay %f taken as 0", seconds);
    seconds = 0;
  }
  delay_ = seconds;
}

double FrameAnimation::getDuration() const {
  // Four frames at 0.25 s played twice last 4 x 0.25 x 2 = 2 seconds; no frames give 0.
  return static_cast<double>(frames_.size()) * delay_ * loops_;
}

}  // namespace engine
