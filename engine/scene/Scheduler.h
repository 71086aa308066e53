#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Per-frame updates and keyed timers, stepped once per frame by the
/// Director after the actions.
///
/// Rules (the game's timings depend on them):
/// - Everything is keyed by a target (any object address; nodes use
///   themselves). A paused target's updates and timers wait; a target that
///   is resumed in frame k, or a timer scheduled in frame k, first advances
///   in frame k + 1 (that frame's dt is its first elapsed time).
/// - Per-frame updates run in the order they were scheduled, before timers.
/// - A timer is keyed by (target, key). Its first call comes `delay` seconds
///   after it started (or `interval` when the delay is 0), then one every
///   `interval`; overshoot is kept, so a timer stays in step with the clock.
///   It runs `repeat + 1` times, or for ever with REPEAT_FOREVER.
///   Scheduling a key that is already scheduled keeps its schedule and its
///   due time and changes only its interval.
/// - Timers due in the same frame run in the order they were first scheduled.
/// - Unscheduling from inside a callback, or a key that is not scheduled, is
///   safe. Callbacks may schedule new timers; those start next frame.
/// Game thread only.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Marks the start of frame `frame` (the Director's frame number), before
  /// anything of that frame runs: what is scheduled from now on is new in it.
  void beginFrame(uint64_t frame) { frame_ = frame; }
  /// Steps the current frame by `dt` seconds.
  void update(double dt);

  /// Calls `callback(dt)` every frame for `target`. One update per target.
  void scheduleUpdate(const void* target, Callback callback, bool paused);
  void unscheduleUpdate(const void* target);

  /// Starts (or re-times, see above) the timer (target, key).
  void schedule(const void* target, const std::string& key, Callback callback, double interval,
                unsigned repeat, double delay, bool paused);
  void unschedule(const void* target, const std::string& key);
  /// Unschedules everything of `target` and forgets its pause state.
  void unscheduleAllForTarget(const void* target);
  bool isScheduled(const void* target, const std::string& key) const;

  /// Holds a target's updates and timers. Resuming starts them next frame.
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  /// Drops everything (used when the Director is reset).
  void clear();

  /// Number of live timers (diagnostics and tests).
  size_t timerCount() const;

 private:
  struct Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    unsigned repeat;
    double delay;
    double elapsed = 0;
    unsigned timesRun = 0;
    uint64_t sequence;
    uint64_t createdFrame;
    bool dead = false;
  };
  struct Update {
    const void* target;
    Callback callback;
    uint64_t createdFrame;
    bool dead = false;
  };
  struct TargetState {
    bool paused = false;
    uint64_t activeFromFrame = 0;  // advances only in frames after this one
  };

  bool isActive(const void* target, uint64_t createdFrame) const;
  void noteTarget(const void* target, bool paused);
  Timer* findTimer(const void* target, const std::string& key) const;
  void compact();

  // Owned through unique_ptr so that entries keep their address while
  // callbacks add new ones; dead entries are dropped after the walk.
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Update>> updates_;
  std::unordered_map<const void*, std::vector<Timer*>> timersByTarget_;
  std::unordered_map<const void*, TargetState> targets_;
  uint64_t nextSequence_ = 0;
  uint64_t frame_ = 0;
  bool updating_ = false;
};

}  // namespace engine
