#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

namespace engine {

class GLView;
class Node;
class Scene;

/// Delivers touches (one at a time) and key events to listeners.
///
/// Order: fixed-priority listeners below 0 (ascending), then scene-graph
/// listeners front first (reverse draw order: a node's children with z >= 0
/// before it, those with z < 0 after it; listeners of one node in the order
/// they were added), then fixed priorities above 0. A scene-graph listener
/// gets nothing while its node is not running; visibility does not matter.
///
/// The global switch (`setEnabled`) and the input holds of transitions stop
/// everything: while off no touch, menu or key listener gets anything, and
/// touches in progress are dropped (they get no more phases). Listeners may
/// be added, removed or disabled during dispatch; each callback runs with its
/// listener, its node and the node's ancestors kept alive. Game thread only.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  /// Registers `listener` (retained) for `node`. A null argument or a
  /// listener that is already registered is refused with a log line.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  /// Registers `listener` with a fixed priority (0 is taken as 1).
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  /// Removes the listeners of `node` (and of its subtree when `recursive`).
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  /// Number of registered listeners of a node (tests, diagnostics).
  size_t listenerCountForTarget(const Node* node) const;

  /// The global switch.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  /// Transition input holds: input is off while any hold is taken.
  void pushInputHold();
  void popInputHold();
  bool isInputHeld() const { return holds_ > 0; }

  /// Feeds touches in view coordinates of the current GL view.
  void dispatchTouchBegan(int id, const Vec2& viewPoint);
  void dispatchTouchMoved(int id, const Vec2& viewPoint);
  void dispatchTouchEnded(int id, const Vec2& viewPoint);
  void dispatchTouchCancelled(int id, const Vec2& viewPoint);
  /// True from touch `id`'s begin until its end or cancel arrives, also
  /// while it gets no phases (input switched off): whether that finger is
  /// still down.
  bool isTouchInProgress(int id) const { return touches_.count(id) != 0; }
  /// Feeds key events.
  void dispatchKeyPressed(KeyCode key);
  void dispatchKeyReleased(KeyCode key);

  /// Sets the view used to convert touch locations (null: identity).
  void setView(GLView* view) { view_ = view; }
  /// Sets the scene whose graph orders scene-graph listeners.
  void setScene(Scene* scene) { scene_ = scene; }

 private:
  struct TouchState {
    RefPtr<Touch> touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
  };

  bool accepting() const { return enabled_ && holds_ == 0; }
  Vec2 toDesign(const Vec2& viewPoint) const;
  bool isLive(const EventListener* listener) const;
  std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
  void collectSceneGraph(Node* node, EventListener::Type type, std::vector<RefPtr<EventListener>>& out) const;
  void dropTouches();
  void unregister(EventListener* listener);
  void dispatchTouchPhase(int id, const Vec2& viewPoint, int phase);

  std::vector<RefPtr<EventListener>> fixed_;
  std::unordered_map<const Node*, std::vector<RefPtr<EventListener>>> byNode_;
  std::map<int, TouchState> touches_;
  GLView* view_ = nullptr;
  Scene* scene_ = nullptr;
  bool enabled_ = true;
  int holds_ = 0;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
