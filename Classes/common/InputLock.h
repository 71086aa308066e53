#pragma once

// The screens' input lock: input goes off now and comes back on by itself a
// fixed time later. A screen switches input in one of two ways, through its
// own `Touch_Disable` and `Touch_Enable`:
//  - the engine's single event dispatcher as a whole (`setAllInputEnabled`):
//    while it is off no touch, menu or key listener of any node gets
//    anything, the back key included; most screens and activities;
//  - only the screen's own touch listener (`EventListener::setEnabled`): the
//    bath scenes, the loading screen and the baby layer.
// Taking a lock is: switch off, cancel the pending unlock, schedule the
// unlock once after the given time, so a newer lock replaces a pending
// unlock. A screen may keep the pending unlock with its first due time
// instead (the scheduler's rule for a key that is already scheduled).
// Game thread only.

#include <functional>

#include "engine/scene/Node.h"

/// The timer key of the scheduled unlock: the member it calls.
inline constexpr const char* kTouchEnableKey = "Touch_Enable";

/// What a new lock does with an unlock that is still pending.
enum class PendingUnlock {
  /// The pending unlock is cancelled: input comes on `seconds` after the new lock.
  Replace,
  /// The pending unlock keeps its due time; only without one is a new one scheduled.
  KeepFirst,
};

/// Switches the engine's event dispatcher on or off as a whole.
void setAllInputEnabled(bool enabled);

/// Takes the lock on `owner`'s scheduler: `off()` now, `on()` once `seconds`
/// later under `kTouchEnableKey`. The timer belongs to `owner` and goes with
/// it (a screen replaced before the unlock leaves input as it is).
void lockInput(engine::Node* owner, float seconds, const std::function<void()>& off, std::function<void()> on,
               PendingUnlock pending = PendingUnlock::Replace);

/// `lockInput` through a screen's own members `Touch_Disable` and
/// `Touch_Enable`, so the form of the lock is the screen's.
template <typename Screen>
void lockTouches(Screen* screen, float seconds, PendingUnlock pending = PendingUnlock::Replace) {
  lockInput(
      screen, seconds, [screen] { screen->Touch_Disable(); }, [screen] { screen->Touch_Enable(); }, pending);
}
