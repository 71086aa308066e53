/*
 * Runs per-frame updates and keyed timers for targets it knows only by address and does not own.
 * Each pass calls the per-frame callbacks first, then advances and fires the timers. Unscheduling
 * marks an entry dead; compact removes it at once when idle, or at the end of a running pass, so
 * the loops' indexes and pointers stay valid. A record per target holds its pause state and
 * starting frame, from which isActive decides what takes part.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Times are sums of frame steps; a due time within this margin counts as
// reached, so 60 steps of 1/60 s make exactly one second.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

bool Scheduler::isActive(const void* target, uint64_t createdFrame) const {
  // Both frame stamps must be strictly older than the current frame: an entry created, or a target
  // resumed, in frame 10 first runs in frame 11.
  if (frame_ <= createdFrame) return false;
  auto it = targets_.find(target);
  if (it == targets_.end()) return true;
  return !it->second.paused && frame_ > it->second.activeFromFrame;
}

void Scheduler::noteTarget(const void* target, bool paused) {
  auto [it, inserted] = targets_.try_emplace(target);
  // Only a target without a record takes the paused flag; for a known one, scheduling more work
  // neither pauses nor resumes it.
  if (inserted) {
    it->second.paused = paused;
    it->second.activeFromFrame = frame_;
  }
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
  auto it = timersByTarget_.find(target);
  if (it == timersByTarget_.end()) return nullptr;
  for (Timer* t : it->second) {
    // Dead timers stay listed until compact, so skipping them lets a key cancelled during a pass
    // be scheduled again at once.
    if (!t->dead && t->key == key) return t;
  }
  return nullptr;
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
  for (auto& u : updates_) {
    if (!u->dead && u->target == target) {
      // A target has one live update; replacing the callback keeps its place in the order.
      u->callback = std::move(callback);
      return;
    }
  }
  noteTarget(target, paused);
  updates_.push_back(std::make_unique<Update>(Update{target, std::move(callback), frame_}));
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& u : updates_) {
    if (u->target == target) u->dead = true;
  }
  // During a pass the loop still holds a pointer to an entry, so erasing waits for the compact at
  // its end.
  if (!updating_) compact();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, double interval,
                         unsigned repeat, double delay, bool paused) {
  if (interval < 0) {
    logAssert("Scheduler", "timer \"%s\": negative interval %f taken as 0", key.c_str(), interval);
    interval = 0;
  }
  if (delay < 0) {
    logAssert("Scheduler", "timer \"%s\": negative delay %f taken as 0", key.c_str(), delay);
    delay = 0;
  }
  if (Timer* existing = findTimer(target, key)) {
    // The callback, repeat and delay passed for a live key are dropped; the first ones stay.
    existing->interval = interval;
    return;
  }
  noteTarget(target, paused);
  auto timer = std::make_unique<Timer>(
      Timer{target, key, std::move(callback), interval, repeat, delay, 0, 0, nextSequence_++, frame_});
  // timers_ owns the timer and this list only points to it. The heap address stays the same when
  // the vector grows.
  timersByTarget_[target].push_back(timer.get());
  timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  if (Timer* t = findTimer(target, key)) {
    t->dead = true;
    if (!updating_) compact();
  }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto it = timersByTarget_.find(target);
  if (it != timersByTarget_.end()) {
    for (Timer* t : it->second) t->dead = true;
  }
  for (auto& u : updates_) {
    if (u->target == target) u->dead = true;
  }
  // The pause state goes too, so the next schedule call sets it afresh from its own flag.
  targets_.erase(target);
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return findTimer(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
  TargetState& s = targets_[target];
  s.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  TargetState& s = targets_[target];
  // Resuming an active target leaves its starting frame alone, so a repeated call does not cost it
  // a frame.
  if (s.paused) {
    s.paused = false;
    s.activeFromFrame = frame_;
  }
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.paused;
}

void Scheduler::clear() {
  timers_.clear();
  updates_.clear();
  timersByTarget_.clear();
  targets_.clear();
}

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::update(double dt) {
  updating_ = true;

  // Per-frame updates, in scheduling order. Entries added meanwhile were
  // created in this frame and are skipped by isActive.
  size_t updateCount = updates_.size();
  // Indexed because a callback may append entries and move the vector's storage.
  for (size_t i = 0; i < updateCount; ++i) {
    Update* u = updates_[i].get();
    if (u->dead || !isActive(u->target, u->createdFrame)) continue;
    u->callback(static_cast<float>(dt));
  }

  // Timers: advance every active one, then fire the due ones in scheduling
  // order. A timer that is due several times in a long frame fires each time.
  size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || !isActive(t->target, t->createdFrame)) continue;
    t->elapsed += dt;
    for (;;) {
      // The delay replaces the interval for the first run only. With delay 0.5, interval 1 and 2.6
      // seconds elapsed, it fires three times, leaving 2.1, 1.1 and then 0.1.
      double threshold = (t->timesRun == 0 && t->delay > 0) ? t->delay : t->interval;
      if (t->dead || t->elapsed + kTimeEpsilon < threshold) break;
      // Carrying the remainder over prevents drift; the clamp covers a timer that fired within the
      // margin just before its due time.
      t->elapsed = threshold > 0 ? std::max(0.0, t->elapsed - threshold) : 0.0;
      ++t->timesRun;
      // repeat counts the runs after the first: with 2, the third run is the last.
      bool last = t->repeat != REPEAT_FOREVER && t->timesRun > t->repeat;
      // Marked before the callback runs, so that callback can schedule the same key as a new
      // timer.
      if (last) t->dead = true;
      float passed = static_cast<float>(threshold > 0 ? threshold : dt);
      t->callback(passed);
      // A zero threshold is always due, so without this exit the loop would not end.
      if (last || threshold <= 0) break;
    }
  }

  updating_ = false;
  compact();
}

void Scheduler::compact() {
  auto isDeadTimer = [](const std::unique_ptr<Timer>& t) { return t && t->dead; };
  // Dead entries are destroyed last, with the containers consistent: a
  // callback's captures can release a node whose destructor comes back here.
  std::vector<std::unique_ptr<Timer>> doomedTimers;
  std::vector<std::unique_ptr<Update>> doomedUpdates;
  if (std::any_of(timers_.begin(), timers_.end(), isDeadTimer)) {
    // The raw pointers leave the map before the timers they point to are destroyed.
    for (auto& [target, list] : timersByTarget_) {
      std::erase_if(list, [](Timer* t) { return t->dead; });
    }
    std::erase_if(timersByTarget_, [](auto& kv) { return kv.second.empty(); });
    for (auto& t : timers_) {
      if (t->dead) doomedTimers.push_back(std::move(t));
    }
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return !t; });
  }
  for (auto& u : updates_) {
    if (u->dead) doomedUpdates.push_back(std::move(u));
  }
  std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return !u; });
}

}  // namespace engine
