#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

class Skeleton;

/// A named set of timelines played together. Its duration is the time of its
/// last key, in seconds (0 for an animation without keys).
///
/// Applying sets only the properties the animation keys; everything else on
/// the skeleton keeps whatever value it had, so poses from earlier
/// animations (or the game's own changes) persist until something keys them.
/// Owned by its SkeletonData; movable while the data is being built, never
/// copied.
class Animation final {
 public:
  /// An animation called `name` over `timelines` (null entries are dropped).
  Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines);
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;
  Animation(Animation&&) noexcept;
  Animation& operator=(Animation&&) noexcept;
  ~Animation();

  /// The animation's name, unique within its data.
  const std::string& getName() const { return name_; }
  /// Time of the last key of any timeline, in seconds.
  float getDuration() const { return duration_; }
  /// The timelines, in the order they are applied.
  const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return timelines_; }

  /// Puts the pose at `time` seconds onto `skeleton`, in timeline order.
  /// When `loop` is set and the duration is positive, `time` and `lastTime`
  /// are taken modulo the duration. `lastTime` is the time of the previous
  /// application of this same playback (-1 for the first); events keyed after
  /// it up to `time` are appended to `events` (null: none are collected).
  /// World transforms are not updated: call the skeleton's
  /// `updateWorldTransform()` after applying.
  void apply(Skeleton& skeleton, double lastTime, double time, bool loop,
             std::vector<SkeletonEvent>* events) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<Timeline>> timelines_;
  float duration_ = 0;
};

}  // namespace engine
