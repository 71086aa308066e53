/*
 * Moves a playback clock on each track and turns it into poses and events. The set and add calls
 * build a chain of entries per track, each owning the one queued behind it; update advances the
 * head of each chain and swaps or drops it at its boundary, and apply poses the skeleton from the
 * heads. Events are gathered across the tracks first and delivered last, so a listener can change
 * the tracks freely.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

const char* const kTag = "Skeleton";
// Key times are stored as floats and frame times accumulate in doubles; a
// boundary closer than this counts as reached.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

AnimationState::AnimationState(RefPtr<SkeletonData> data) : data_(std::move(data)) {
  if (!data_) {
    logAssert(kTag, "animation state built from null data; using empty data");
    data_ = SkeletonData::create();
  }
}

AnimationState::~AnimationState() = default;

const Animation* AnimationState::findAnimation(std::string_view name) const {
  const Animation* animation = data_->findAnimation(name);
  if (!animation) logAssert(kTag, "animation not found: %.*s", static_cast<int>(name.size()), name.data());
  return animation;
}

// Grows the list up to the index asked for, leaving the slots between empty. The pointer returned
// is into tracks_ and holds only until the list grows again.
std::unique_ptr<TrackEntry>* AnimationState::track(int trackIndex) {
  if (trackIndex < 0) {
    logAssert(kTag, "track index %d is negative", trackIndex);
    return nullptr;
  }
  if (static_cast<size_t>(trackIndex) >= tracks_.size()) tracks_.resize(static_cast<size_t>(trackIndex) + 1);
  return &tracks_[static_cast<size_t>(trackIndex)];
}

TrackEntry* AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
  const Animation* animation = findAnimation(name);
  if (!animation) return nullptr;
  std::unique_ptr<TrackEntry>* slot = track(trackIndex);
  if (!slot) return nullptr;
  // The name and index are checked before this point, so a failed call leaves the track as it was.
  // Resetting the slot destroys the old entry together with the queue it owns.
  slot->reset(new TrackEntry(trackIndex, *animation, loop, 0));
  return slot->get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
  const Animation* animation = findAnimation(name);
  if (!animation) return nullptr;
  std::unique_ptr<TrackEntry>* slot = track(trackIndex);
  if (!slot) return nullptr;
  if (!*slot) {
    slot->reset(new TrackEntry(trackIndex, *animation, loop, 0));
    return slot->get();
  }
  TrackEntry* last = slot->get();
  while (last->next_) last = last->next_.get();
  double start = delay;
  // Behind an entry that ends at 2 s, a delay of -0.5 gives a start of 1.5 and a delay of 0 gives
  // 2.
  if (start <= 0) start += last->getEndTime();
  // A take-over point already behind the current entry would start the new
  // entry part-way through (or past its end); it takes over now instead.
  start = std::max(start, last == slot->get() ? last->time_ : 0.0);
  last->next_.reset(new TrackEntry(trackIndex, *animation, loop, start));
  return last->next_.get();
}

void AnimationState::update(double dt) {
  double step = dt * timeScale_;
  for (std::unique_ptr<TrackEntry>& slot : tracks_) {
    TrackEntry* current = slot.get();
    if (!current) continue;
    bool hasPrevious = current->updated_;
    double previous = current->time_;
    current->time_ += step;
    current->updated_ = true;
    // A fresh entry only takes its step here, so even one with no length stays current until the
    // following update.
    if (!hasPrevious) continue;
    if (TrackEntry* next = current->next_.get()) {
      if (previous + kTimeEpsilon >= next->delay_) {
        double excess = previous - next->delay_;
        // With a delay of 0.05 and a previous time of 0.06 the new entry starts at 0.01. This
        // update's step went to the outgoing entry and is not added again.
        next->time_ = excess < kTimeEpsilon ? 0.0 : excess;
        next->updated_ = true;
        // This destroys the old entry, so current must not be used afterwards. The new head brings
        // along whatever is queued behind it.
        slot = std::move(current->next_);
      }
    } else if (!current->loop_ && previous + kTimeEpsilon >= current->getEndTime()) {
      slot.reset();
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  pending_.clear();
  for (size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntry* entry = tracks_[i].get();
    if (!entry) continue;
    firedScratch_.clear();
    entry->animation_->apply(skeleton, entry->appliedTime_, entry->time_, entry->loop_,
                             listener_ ? &firedScratch_ : nullptr);
    // The next application starts from here, so an event already collected is not collected twice.
    entry->appliedTime_ = entry->time_;
    for (SkeletonEvent& event : firedScratch_) pending_.emplace_back(static_cast<int>(i), std::move(event));
  }
  if (pending_.empty() || !listener_) return;
  // The listener may change tracks or the listener itself; work on copies.
  std::vector<std::pair<int, SkeletonEvent>> fired;
  // The swap leaves pending_ empty, so a listener that calls apply again refills it without
  // disturbing the list being walked.
  fired.swap(pending_);
  AnimationEventListener listener = listener_;
  for (const auto& [trackIndex, event] : fired) listener(trackIndex, event);
}

void AnimationState::clearTracks() {
  // The slots themselves stay, so the track count does not drop.
  for (std::unique_ptr<TrackEntry>& slot : tracks_) slot.reset();
}

void AnimationState::clearTrack(int trackIndex) {
  if (trackIndex >= 0 && static_cast<size_t>(trackIndex) < tracks_.size()) {
    tracks_[static_cast<size_t>(trackIndex)].reset();
  }
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(trackIndex)].get();
}

}  // namespace engine
