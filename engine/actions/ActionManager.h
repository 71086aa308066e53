#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Runs the actions of every node, stepped once per frame by the Director
/// before the scheduler.
///
/// Actions step in the order they were started. An action started in frame
/// k first steps in frame k + 1; so does one whose node was resumed (entered
/// the running scene) in frame k. A paused target's actions wait. Stopping
/// actions from inside an action's callback is safe: stopped actions take
/// no further step. The manager keeps the action and its node alive while a
/// step runs. Game thread only.
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  /// Marks the start of frame `frame`, before anything of that frame runs.
  void beginFrame(uint64_t frame) { frame_ = frame; }
  /// Steps every active action by `dt` seconds.
  void update(double dt);

  /// Starts `action` on `target` (retained until done or stopped).
  void addAction(Action* action, Node* target, bool paused);
  /// Stops and removes one action / every action of a target / by tag.
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  /// Drops a target's actions without stopping them (its node is being destroyed).
  void forgetTarget(Node* target);

  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  /// True when `action` is running on some target.
  bool isRunning(const Action* action) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  /// Drops everything without stopping (Director reset).
  void clear();

 private:
  struct Entry {
    RefPtr<Action> action;
    Node* target;
    uint64_t startFrame;
    bool dead = false;
  };
  struct TargetState {
    bool paused = false;
    uint64_t activeFromFrame = 0;
  };

  void kill(Entry* entry, bool callStop);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
  std::unordered_map<const Node*, TargetState> targets_;
  uint64_t frame_ = 0;
  bool updating_ = false;
  bool hasDead_ = false;
};

}  // namespace engine
