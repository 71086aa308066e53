/*
 * Collects the events whose times fall in the interval just played, splitting it in two when
 * playback wrapped.
 */
#include "engine/skeleton/EventTimeline.h"

#include <limits>

namespace engine {

void EventTimeline::addKey(const SkeletonEvent& event) {
  addKeyTime(event.time);
  events_.push_back(event);
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<SkeletonEvent>* events) const {
  if (!events || events_.empty()) return;
  if (time < lastTime) {
    fire(lastTime, std::numeric_limits<float>::infinity(), *events);
    // The lower bound is exclusive, so -1 lets a key at time 0 fire. A wrap from 0.9 to 0.2 fires
    // keys after 0.9, then those from 0 to 0.2.
    lastTime = -1;
  }
  fire(lastTime, time, *events);
}

void EventTimeline::fire(float after, float upTo, std::vector<SkeletonEvent>& events) const {
  for (const SkeletonEvent& event : events_) {
    if (event.time > after && event.time <= upTo) events.push_back(event);
  }
}

}  // namespace engine
