#include "engine/skeleton/Timeline.h"

#include <algorithm>

namespace engine {

Timeline::~Timeline() = default;

void Timeline::addKeyTime(float time) {
  times_.push_back(time);
  duration_ = std::max(duration_, time);
}

int Timeline::findKey(float time) const {
  auto after = std::upper_bound(times_.begin(), times_.end(), time);
  return static_cast<int>(after - times_.begin()) - 1;
}

float Timeline::keyProgress(int index, float time) const {
  float start = times_[static_cast<size_t>(index)];
  float span = times_[static_cast<size_t>(index) + 1] - start;
  // Keys out of order (bad input) give no positive span; jump to the next key.
  if (!(span > 0)) return 1;
  return std::clamp((time - start) / span, 0.0f, 1.0f);
}

}  // namespace engine
