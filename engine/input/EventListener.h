#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class EventDispatcher;

/// Base of the input listeners. A listener is registered with the
/// dispatcher either for a node (scene-graph priority: served front to back,
/// only while the node is running) or with a fixed priority. It can be
/// switched off with `setEnabled(false)` without unregistering.
class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard };

  Type getType() const { return type_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  /// True while registered with the dispatcher.
  bool isRegistered() const { return registered_; }
  /// The node of a scene-graph listener, else null.
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  uint64_t order_ = 0;
};

/// Touches one at a time. `onTouchBegan` returns whether the listener takes
/// the touch: only then does it get the later phases. A swallowing listener
/// that takes a touch keeps it from the listeners after it.
class EventListenerTouchOneByOne final : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
};

/// Key presses and releases (the game reacts to releases; back = 6).
class EventListenerKeyboard final : public EventListener {
 public:
  static EventListenerKeyboard* create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
