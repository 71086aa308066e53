#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

/// Receives the events fired while the state applies: the track that fired
/// it and the event. Called after every track has been applied, so it may
/// set, add or clear animations.
using AnimationEventListener = std::function<void(int trackIndex, const SkeletonEvent& event)>;

/// Plays animations of one SkeletonData on numbered tracks (0, 1, ...), each
/// with a current entry and a queue. No mixing: a track shows exactly its
/// current entry's pose, and tracks apply in order, so track 1's keys win
/// over track 0's; a property no current entry keys keeps its last value.
/// Attachment keys are the exception to "exactly": each is applied once,
/// when its entry's time reaches or passes it (an entry's first application
/// applies the key in force at its time, and a looping entry reaches its
/// keys again on each pass), so an attachment the game puts on a slot stays
/// until a key of that slot is reached.
///
/// The rules (times in seconds):
/// - `setAnimation(track, name, loop)` drops the track's current entry and
///   its queue and makes a new entry current at time 0.
/// - `addAnimation(track, name, loop, delay)` appends to the track's queue;
///   on an empty track the entry becomes current at once, at time 0. The
///   delay is measured on the time of the entry before it (the last queued,
///   or the current one): a delay <= 0 becomes that entry's duration plus the
///   delay, so behind a looping entry the new one takes over once the
///   looping one has played one full duration since it started. A take-over
///   point that has already passed when the entry is added (the entry before
///   it is current and its time is at least the delay, as behind a loop that
///   has already played a full duration) is moved to that entry's present
///   time: the new entry takes over at the next update from time 0 instead
///   of starting part-way through. A delay below 0 after this becomes 0.
/// - `update(dt)`, for each track whose current entry is E:
///     previous = E's time when the previous update finished; an entry made
///                current by set/add since then has none;
///     E.time += dt × time scale;
///     if E has a queued entry N and previous >= N.delay:
///       N becomes current with N.time = previous − N.delay (the excess);
///     else if nothing is queued, E does not loop and previous >= E's
///     duration: E is removed and the track is empty.
///   A time within 1e-5 s of a boundary counts as reaching it (and an
///   excess that small counts as 0), so a key time that falls on a frame is
///   met on that frame despite rounding. At most one entry takes over per
///   track and update.
/// Consequences: every entry is applied at least once; an entry that reaches
/// its end in an update is still current (posed at its end) after that
/// update and leaves in the next; an entry waiting in the queue keeps an
/// ended entry current, holding its last pose, until its delay is reached.
///
/// Worked example at dt = 1/60: A does not loop and lasts 0.05 s (3 frames);
/// after setAnimation(0, A) and addAnimation(0, B, false, 0), B's delay is
/// 0.05. Update 1: previous none, A at 1/60. Update 2: previous 1/60, A at
/// 2/60. Update 3: previous 2/60, A at 3/60 (its end). Update 4: previous
/// 3/60 >= 0.05, B current at 0. Updates 5-7: B at 1/60, 2/60, 3/60.
/// Update 8: previous 3/60 >= B's duration, nothing queued: track empty.
///
/// A name the data lacks is logged ("animation not found: <name>"), makes
/// no entry and changes nothing; set and add return null. The state holds a
/// reference to its data. Main thread only; copying is disabled.
class AnimationState final {
 public:
  /// A state with no tracks for animations of `data` (null: empty data).
  explicit AnimationState(RefPtr<SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  /// The data whose animations the state plays.
  const SkeletonData& getData() const { return *data_; }

  /// See the class comment. Returns the new entry, or null (name unknown or
  /// track index negative, both logged). The entry pointer is valid as
  /// TrackEntry describes.
  TrackEntry* setAnimation(int trackIndex, std::string_view name, bool loop);
  /// See the class comment; `delay` in seconds.
  TrackEntry* addAnimation(int trackIndex, std::string_view name, bool loop, float delay);

  /// Advances every track by `dt` seconds times the time scale, following
  /// the rules above. Does not touch any skeleton.
  void update(double dt);
  /// Poses `skeleton` with every track's current entry, track 0 first, then
  /// hands fired events to the listener. Call after `update`, then call the
  /// skeleton's `updateWorldTransform()`.
  void apply(Skeleton& skeleton);

  /// Empties every track; the pose stays as it is.
  void clearTracks();
  /// Empties one track (current entry and queue); the pose stays.
  void clearTrack(int trackIndex);

  /// The current entry of a track, or null when it is empty or unused.
  TrackEntry* getCurrent(int trackIndex) const;
  /// One more than the highest track index used so far.
  int getTrackCount() const { return static_cast<int>(tracks_.size()); }

  /// Multiplies every update's dt (1 by default; 0 freezes the tracks).
  float getTimeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale; }

  /// Sets (or with an empty function, removes) the event listener.
  void setEventListener(AnimationEventListener listener) { listener_ = std::move(listener); }

 private:
  const Animation* findAnimation(std::string_view name) const;
  std::unique_ptr<TrackEntry>* track(int trackIndex);

  RefPtr<SkeletonData> data_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  float timeScale_ = 1;
  AnimationEventListener listener_;
  std::vector<SkeletonEvent> firedScratch_;
  std::vector<std::pair<int, SkeletonEvent>> pending_;
};

}  // namespace engine
