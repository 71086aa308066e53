#pragma once

#include <vector>

#include "engine/skeleton/EventData.h"

namespace engine {

class Skeleton;

/// Keys of one property over time, and how to put the property's value at a
/// given time onto a skeleton. Key times are seconds from the start of the
/// animation and must be added in increasing order (the file lists them that
/// way). Before its first key a timeline leaves its property alone; after its
/// last key it holds the last key's value.
///
/// Timelines address bones and slots by index in the skeleton data they were
/// read for; applying one to a skeleton with fewer bones or slots does
/// nothing.
class Timeline {
 public:
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;
  virtual ~Timeline();

  /// Time of the last key in seconds (0 without keys).
  float getDuration() const { return duration_; }
  /// Number of keys.
  int getKeyCount() const { return static_cast<int>(times_.size()); }
  /// Key times in seconds, in order.
  const std::vector<float>& getTimes() const { return times_; }

  /// Puts the value at `time` (seconds, already wrapped for looping) onto
  /// `skeleton`. `lastTime` is the time this animation was last applied at
  /// (-1 on its first application); only event timelines use it, firing the
  /// keys after `lastTime` up to and including `time` into `events` (which
  /// may be null to fire nothing).
  virtual void apply(Skeleton& skeleton, float lastTime, float time,
                     std::vector<SkeletonEvent>* events) const = 0;

 protected:
  Timeline() = default;
  /// Records the time of a new key; subclasses store its value alongside.
  void addKeyTime(float time);
  /// Makes room for `count` key times (readers that know the count).
  void reserveKeyTimes(size_t count) { times_.reserve(count); }
  /// Index of the last key at or before `time`, or -1 before the first key.
  int findKey(float time) const;
  /// Position of `time` between key `index` and the next one, 0..1 (the
  /// caller ensures a next key exists).
  float keyProgress(int index, float time) const;

 private:
  std::vector<float> times_;
  float duration_ = 0;
};

}  // namespace engine
