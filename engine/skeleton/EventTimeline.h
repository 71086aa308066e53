#pragma once

#include <vector>

#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

/// Keys that fire events. Applying from `lastTime` to `time` fires, in key
/// order, every key after `lastTime` up to and including `time`; a `time`
/// below `lastTime` means a looping animation wrapped round, which fires the
/// keys after `lastTime` and then those from the start up to `time`. A key
/// at time 0 fires on the first application (lastTime -1) and on each wrap.
/// The pose is never touched.
class EventTimeline final : public Timeline {
 public:
  /// A timeline without keys.
  EventTimeline() = default;

  /// Appends a key; `event.time` is its time in seconds.
  void addKey(const SkeletonEvent& event);
  /// The event of key `index` (0 <= index < getKeyCount()).
  const SkeletonEvent& getEvent(int index) const { return events_[static_cast<size_t>(index)]; }

  /// Appends the events due between `lastTime` and `time` to `events`.
  void apply(Skeleton& skeleton, float lastTime, float time,
             std::vector<SkeletonEvent>* events) const override;

 private:
  void fire(float after, float upTo, std::vector<SkeletonEvent>& events) const;

  std::vector<SkeletonEvent> events_;
};

}  // namespace engine
