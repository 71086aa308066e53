/*
 * Keeps each started action as an entry and steps the live entries in start order. entries_ owns
 * them, byTarget_ holds raw pointers to the same entries for lookups by node, and targets_ holds
 * the pause state. Removal has two phases: kill marks an entry dead, and compact frees the marked
 * ones, at once or, during an update, after its loop. beginFrame must come before the frame's
 * other calls, since the frame number decides when a new action may first step.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    logAssert("ActionManager", "addAction with a null %s ignored", action ? "target" : "action");
    return;
  }
  // A second entry for the same action would advance its one set of progress fields twice per
  // frame.
  if (isRunning(action)) {
    logAssert("ActionManager", "an action that is already running was run again; ignored");
    return;
  }
  // The paused argument counts only for a node without a state yet; a known node keeps the state
  // it has, even after its earlier actions have ended.
  auto [it, inserted] = targets_.try_emplace(target);
  if (inserted) {
    it->second.paused = paused;
    it->second.activeFromFrame = frame_;
  }
  auto entry = std::make_unique<Entry>(Entry{RefPtr<Action>(action), target, frame_});
  byTarget_[target].push_back(entry.get());
  entries_.push_back(std::move(entry));
  // Started last, when both containers hold the entry, so a start that looks up or removes this
  // action finds it.
  action->startWithTarget(target);
}

void ActionManager::kill(Entry* entry, bool callStop) {
  if (entry->dead) return;
  // Marked before stop runs, so a stop that removes the same action again ends at the check above.
  entry->dead = true;
  hasDead_ = true;
  if (callStop) entry->action->stop();
}

void ActionManager::removeAction(Action* action) {
  for (auto& e : entries_) {
    if (!e->dead && e->action.get() == action) {
      // Holds the action through its own stop, because a removal made from there can compact and
      // free the entry. The loop must end right after, as stop may also add actions and move
      // entries_.
      RefPtr<Action> keep = e->action;
      kill(e.get(), true);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = byTarget_.find(target);
  if (it != byTarget_.end()) {
    // Copy: stop() may start or stop other actions of the same target.
    std::vector<Entry*> list = it->second;
    for (Entry* e : list) {
      RefPtr<Action> keep = e->action;
      kill(e, true);
    }
  }
  if (!updating_) compact();
}

// Stops just the first live match in start order.
void ActionManager::removeActionByTag(int tag, Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  std::vector<Entry*> list = it->second;
  for (Entry* e : list) {
    if (!e->dead && e->action->getTag() == tag) {
      RefPtr<Action> keep = e->action;
      kill(e, true);
      break;
    }
  }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  std::vector<Entry*> list = it->second;
  for (Entry* e : list) {
    if (!e->dead && e->action->getTag() == tag) {
      RefPtr<Action> keep = e->action;
      kill(e, true);
    }
  }
  if (!updating_) compact();
}

// A marked entry may hold the node's pointer until the next compact; update tests dead before it
// uses that pointer.
void ActionManager::forgetTarget(Node* target) {
  auto it = byTarget_.find(target);
  if (it != byTarget_.end()) {
    for (Entry* e : it->second) kill(e, false);
  }
  targets_.erase(target);
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (Entry* e : it->second) {
    if (!e->dead && e->action->getTag() == tag) return e->action.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return 0;
  return static_cast<size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](Entry* e) { return !e->dead; }));
}

// The target alone proves nothing: it stays set after a stop and is also set on the children of
// composites, so a live entry has to be found.
bool ActionManager::isRunning(const Action* action) const {
  if (!action || !action->getTarget()) return false;
  auto it = byTarget_.find(action->getTarget());
  if (it == byTarget_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [action](Entry* e) { return !e->dead && e->action.get() == action; });
}

void ActionManager::pauseTarget(Node* target) {
  targets_[target].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  TargetState& s = targets_[target];
  // Resuming a target that is not paused must not move activeFromFrame, or its actions would lose
  // a frame.
  if (s.paused) {
    s.paused = false;
    s.activeFromFrame = frame_;
  }
}

void ActionManager::clear() {
  entries_.clear();
  byTarget_.clear();
  targets_.clear();
  hasDead_ = false;
}

void ActionManager::update(double dt) {
  updating_ = true;
  // Actions added by callbacks land beyond this count and wait. The loop goes by index because an
  // addition may move the vector, while the entries themselves stay in place.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    // An action added in frame 5 is passed over while frame_ is 5 and first steps in frame 6.
    if (e->dead || frame_ <= e->startFrame) continue;
    auto ts = targets_.find(e->target);
    if (ts != targets_.end() && (ts->second.paused || frame_ <= ts->second.activeFromFrame)) continue;
    // Keep both alive through the step: a callback may remove the node.
    RefPtr<Node> keepTarget(e->target);
    RefPtr<Action> keepAction = e->action;
    bool done = keepAction->step(dt);
    // The step may have removed this action, in which case it has been stopped already.
    if (done && !e->dead) {
      kill(e, true);
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  if (!hasDead_) return;
  hasDead_ = false;
  // The lookup lists go first, since their test reads dead through pointers to entries that are
  // freed when this function ends.
  for (auto it = byTarget_.begin(); it != byTarget_.end();) {
    std::erase_if(it->second, [](Entry* e) { return e->dead; });
    if (it->second.empty()) {
      it = byTarget_.erase(it);
    } else {
      ++it;
    }
  }
  // Released last, with the containers consistent: an action's destructor
  // can release a node whose destructor comes back here.
  std::vector<std::unique_ptr<Entry>> doomed;
  for (auto& e : entries_) {
    if (e->dead) doomed.push_back(std::move(e));
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
}

}  // namespace engine
