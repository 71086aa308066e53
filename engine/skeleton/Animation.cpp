/*
 * Treats a list of timelines as one animation: the constructor takes the longest timeline's
 * duration as its own, and apply maps both playback times into that duration when looping and
 * hands them to each timeline in order.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
  std::erase(timelines_, nullptr);
  for (const auto& timeline : timelines_) duration_ = std::max(duration_, timeline->getDuration());
}

Animation::Animation(Animation&&) noexcept = default;
Animation& Animation::operator=(Animation&&) noexcept = default;
Animation::~Animation() = default;

void Animation::apply(Skeleton& skeleton, double lastTime, double time, bool loop,
                      std::vector<SkeletonEvent>* events) const {
  if (loop && duration_ > 0) {
    // Wrap in double: a loop that has run for hours still lands on the
    // right frame.
    time = std::fmod(time, static_cast<double>(duration_));
    // A first application's -1 is passed on unwrapped. With a duration of 2, a step from 1.9 to
    // 2.1 gives last 1.9 and now 0.1, so last can exceed now.
    if (lastTime > 0) lastTime = std::fmod(lastTime, static_cast<double>(duration_));
  }
  float last = static_cast<float>(lastTime);
  float now = static_cast<float>(time);
  for (const auto& timeline : timelines_) timeline->apply(skeleton, last, now, events);
}

}  // namespace engine
