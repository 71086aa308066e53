#pragma once

#include <memory>

#include "engine/skeleton/Animation.h"

namespace engine {

class AnimationState;

/// One animation playing, or queued, on a track of an AnimationState.
///
/// Entries are owned by their state: a pointer returned by
/// `setAnimation`/`addAnimation`/`getCurrent` stays valid until the entry
/// leaves its track (it ends, is replaced by the next entry, or is dropped by
/// `setAnimation`, `clearTrack` or `clearTracks`). Read it in the frame you
/// got it; do not keep it across updates. Times are in seconds.
class TrackEntry final {
 public:
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;
  ~TrackEntry();

  /// The track this entry plays on.
  int getTrackIndex() const { return trackIndex_; }
  /// The animation played (owned by the state's skeleton data).
  const Animation& getAnimation() const { return *animation_; }
  /// True when the entry repeats; applied at its time modulo the duration.
  bool getLoop() const { return loop_; }
  /// Time since the entry became current, scaled by the state's time scale;
  /// it keeps counting past the end (a looping entry's time is not wrapped).
  double getTime() const { return time_; }
  /// The animation's duration: the time at which a non-looping entry has
  /// played to its end.
  double getEndTime() const { return animation_->getDuration(); }
  /// For a queued entry: the time of the entry before it at which it takes
  /// over (see AnimationState). 0 for an entry made current directly.
  double getDelay() const { return delay_; }
  /// The entry queued behind this one, or null.
  TrackEntry* getNext() const { return next_.get(); }

 private:
  friend class AnimationState;
  TrackEntry(int trackIndex, const Animation& animation, bool loop, double delay);

  int trackIndex_;
  const Animation* animation_;
  bool loop_;
  double delay_;
  double time_ = 0;
  /// False until an update has run with this entry current: the entry has no
  /// "time at the previous update" yet.
  bool updated_ = false;
  /// Time this entry was last applied at; -1 before its first application.
  double appliedTime_ = -1;
  std::unique_ptr<TrackEntry> next_;
};

}  // namespace engine
