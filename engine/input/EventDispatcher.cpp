/*
 * Keeps registered listeners in two stores, one sorted by fixed priority and one keyed by node,
 * and merges them into an ordered list for each touch begin or key event it delivers. A touch
 * begin walks that list and records in touches_ who claimed the finger; later phases go to those
 * claims without ordering again. The walks check accepting() and isLive() before each callback,
 * because an earlier callback may have switched input off or removed listeners. Switching input
 * off empties the claims at once, so a finger already down has no listeners left when input
 * returns.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

enum Phase { kMoved = 1, kEnded = 2, kCancelled = 3 };

// Keeps a node and every ancestor alive while a callback runs: the callback
// may remove its own menu or the menu's parent.
class KeepAlive {
 public:
  // Retains the listener and its node chain up to the root. A fixed-priority listener has no node,
  // so only the listener itself is held.
  explicit KeepAlive(EventListener* listener) : listener_(listener) {
    for (Node* n = listener->getAssociatedNode(); n; n = n->getParent()) chain_.emplace_back(n);
  }

 private:
  RefPtr<EventListener> listener_;
  std::vector<RefPtr<Node>> chain_;
};

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    logAssert("EventDispatcher", "addEventListenerWithSceneGraphPriority with a null %s refused",
              listener ? "node" : "listener");
    return;
  }
  // A listener stores a single node and priority, so it can sit in only one of the two stores at a
  // time.
  if (listener->registered_) {
    logAssert("EventDispatcher", "listener is already registered; remove it before adding it again");
    return;
  }
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->order_ = nextOrder_++;
  byNode_[node].emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) {
    logAssert("EventDispatcher", "addEventListenerWithFixedPriority with a null listener refused");
    return;
  }
  if (listener->registered_) {
    logAssert("EventDispatcher", "listener is already registered; remove it before adding it again");
    return;
  }
  if (priority == 0) {
    logAssert("EventDispatcher", "fixed priority 0 is reserved for scene-graph listeners; using 1");
    priority = 1;
  }
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->order_ = nextOrder_++;
  fixed_.emplace_back(listener);
  // The newcomer is appended and the sort is stable, so equal priorities keep the order they were
  // added in: 5 added to -1, 5, 8 lands after the first 5.
  std::stable_sort(fixed_.begin(), fixed_.end(),
                   [](const auto& a, const auto& b) { return a->fixedPriority_ < b->fixedPriority_; });
}

// Clears the flag and withdraws the listener's claims on touches in progress. Taking it out of
// fixed_ or byNode_ is left to the caller.
void EventDispatcher::unregister(EventListener* listener) {
  listener->registered_ = false;
  for (auto& [id, state] : touches_) {
    std::erase_if(state.claimed, [listener](const auto& l) { return l.get() == listener; });
  }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  // The store may hold the last reference; this one keeps the listener valid until the function
  // returns.
  RefPtr<EventListener> keep(listener);
  unregister(listener);
  if (Node* node = listener->node_) {
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
      std::erase_if(it->second, [listener](const auto& l) { return l.get() == listener; });
      if (it->second.empty()) byNode_.erase(it);
    }
  } else {
    std::erase_if(fixed_, [listener](const auto& l) { return l.get() == listener; });
  }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  auto it = byNode_.find(node);
  if (it != byNode_.end()) {
    // The list is moved out before its entry is erased, so its references keep the listeners alive
    // while unregister() writes to them.
    std::vector<RefPtr<EventListener>> list = std::move(it->second);
    byNode_.erase(it);
    for (auto& l : list) unregister(l.get());
  }
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

// Forgets the touches themselves, not just their claims: isTouchInProgress() turns false even for
// a finger still down, and its later phases find no entry and are ignored.
void EventDispatcher::removeAllEventListeners() {
  for (auto& l : fixed_) l->registered_ = false;
  for (auto& [node, list] : byNode_) {
    for (auto& l : list) l->registered_ = false;
  }
  fixed_.clear();
  byNode_.clear();
  touches_.clear();
}

size_t EventDispatcher::listenerCountForTarget(const Node* node) const {
  auto it = byNode_.find(node);
  return it == byNode_.end() ? 0 : it->second.size();
}

void EventDispatcher::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) dropTouches();
}

void EventDispatcher::pushInputHold() {
  ++holds_;
  dropTouches();
}

void EventDispatcher::popInputHold() {
  if (holds_ == 0) {
    logAssert("EventDispatcher", "popInputHold without a hold");
    return;
  }
  --holds_;
}

// Empties the claims but keeps the entries, so isTouchInProgress() still reports the finger until
// its end or cancel arrives.
void EventDispatcher::dropTouches() {
  for (auto& [id, state] : touches_) state.claimed.clear();
}

Vec2 EventDispatcher::toDesign(const Vec2& viewPoint) const {
  return view_ ? view_->viewToDesign(viewPoint) : viewPoint;
}

bool EventDispatcher::isLive(const EventListener* listener) const {
  if (!listener->registered_ || !listener->enabled_) return false;
  return !listener->node_ || listener->node_->isRunning();
}

void EventDispatcher::collectSceneGraph(Node* node, EventListener::Type type,
                                        std::vector<RefPtr<EventListener>>& out) const {
  // Walks in draw order; the caller reverses, so listeners of one node are
  // pushed newest first to come out in the order they were added.
  node->sortAllChildren();
  const auto& children = node->getChildren();
  // One index runs through both loops and relies on the children being sorted by z. With children
  // at -1, 0 and 2, the walk gives -1, the node itself, 0, 2, which the caller reverses to 2, 0,
  // the node, -1.
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    collectSceneGraph(children[i], type, out);
  auto it = byNode_.find(node);
  if (it != byNode_.end()) {
    for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) {
      if ((*l)->getType() == type) out.push_back(*l);
    }
  }
  for (; i < children.size(); ++i) collectSceneGraph(children[i], type, out);
}

// Returns a snapshot that retains its listeners, so callbacks can change the stores while it is
// being walked. A listener added by a callback waits for the next event; a removed one is still in
// the list and is skipped by isLive(). Without a scene, node listeners are left out.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) const {
  std::vector<RefPtr<EventListener>> out;
  for (const auto& l : fixed_) {
    if (l->fixedPriority_ < 0 && l->getType() == type) out.push_back(l);
  }
  if (scene_ && !byNode_.empty()) {
    std::vector<RefPtr<EventListener>> graph;
    collectSceneGraph(scene_, type, graph);
    out.insert(out.end(), graph.rbegin(), graph.rend());
  }
  for (const auto& l : fixed_) {
    if (l->fixedPriority_ > 0 && l->getType() == type) out.push_back(l);
  }
  return out;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& viewPoint) {
  Vec2 design = toDesign(viewPoint);
  TouchState& state = touches_[id];
  // A new Touch already counts one reference, so adopt() takes that over; the plain RefPtr
  // constructor would add a second and leak the touch.
  state.touch = RefPtr<Touch>::adopt(new Touch(id, viewPoint, design));
  state.claimed.clear();
  // The entry above is made even while input is off, so the finger counts as down though no
  // listener hears of it.
  if (!accepting()) return;
  RefPtr<Touch> touch = state.touch;
  Event event(nullptr);
  for (auto& base : orderedListeners(EventListener::Type::TouchOneByOne)) {
    if (!accepting()) break;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
    if (!isLive(listener) || !listener->onTouchBegan) continue;
    KeepAlive keep(listener);
    event.setCurrentTarget(listener->getAssociatedNode());
    bool taken = listener->onTouchBegan(touch.get(), &event);
    // A callback that switched input off, for example by starting a hold, gets no claim even if it
    // returned true.
    if (!accepting()) break;
    if (taken) {
      // Looks the entry up again because the callback may have erased it or begun a new touch with
      // the same id; a claim must not land on that other touch.
      auto found = touches_.find(id);
      if (found == touches_.end() || found->second.touch != touch) break;
      found->second.claimed.emplace_back(listener);
      if (listener->isSwallowTouches()) break;
    }
    if (event.isStopped()) break;
  }
  if (!accepting()) dropTouches();
}

void EventDispatcher::dispatchTouchPhase(int id, const Vec2& viewPoint, int phase) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  RefPtr<Touch> touch = it->second.touch;
  // The location is updated even while input is off, so the next delta covers only the latest
  // step.
  touch->moveTo(viewPoint, toDesign(viewPoint));
  // Works on a copy, since callbacks may remove listeners and so shrink the stored claims during
  // the loop.
  std::vector<RefPtr<EventListenerTouchOneByOne>> claimed = it->second.claimed;
  // An end or cancel erases the entry before the callbacks run, so inside them isTouchInProgress()
  // is already false and the same id may begin again. That leaves no stored claims to compare
  // with, which is why only moves make the check below; the other phases rely on isLive().
  if (phase != kMoved) touches_.erase(it);
  if (!accepting()) return;
  Event event(nullptr);
  for (auto& listener : claimed) {
    if (!accepting() || event.isStopped()) break;
    if (!isLive(listener.get())) continue;
    // A listener removed earlier in this phase drops out of the claim list.
    if (phase == kMoved) {
      auto now = touches_.find(id);
      if (now == touches_.end() || std::find(now->second.claimed.begin(), now->second.claimed.end(),
                                             listener) == now->second.claimed.end())
        continue;
    }
    const auto& callback = phase == kMoved   ? listener->onTouchMoved
                           : phase == kEnded ? listener->onTouchEnded
                                             : listener->onTouchCancelled;
    if (!callback) continue;
    KeepAlive keep(listener.get());
    event.setCurrentTarget(listener->getAssociatedNode());
    callback(touch.get(), &event);
  }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& viewPoint) {
  dispatchTouchPhase(id, viewPoint, kMoved);
}
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& viewPoint) {
  dispatchTouchPhase(id, viewPoint, kEnded);
}
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& viewPoint) {
  dispatchTouchPhase(id, viewPoint, kCancelled);
}

// Keys have no claims: each live listener with a callback gets the press in order until one stops
// it. Each gets its own Event, already aimed at its node.
void EventDispatcher::dispatchKeyPressed(KeyCode key) {
  if (!accepting()) return;
  for (auto& base : orderedListeners(EventListener::Type::Keyboard)) {
    if (!accepting()) break;
    auto* listener = static_cast<EventListenerKeyboard*>(base.get());
    if (!isLive(listener) || !listener->onKeyPressed) continue;
    KeepAlive keep(listener);
    Event event(listener->getAssociatedNode());
    listener->onKeyPressed(key, &event);
    if (event.isStopped()) break;
  }
}

// Does not look at who received the press, so a listener added between press and release still
// gets the release.
void EventDispatcher::dispatchKeyReleased(KeyCode key) {
  if (!accepting()) return;
  for (auto& base : orderedListeners(EventListener::Type::Keyboard)) {
    if (!accepting()) break;
    auto* listener = static_cast<EventListenerKeyboard*>(base.get());
    if (!isLive(listener) || !listener->onKeyReleased) continue;
    KeepAlive keep(listener);
    Event event(listener->getAssociatedNode());
    listener->onKeyReleased(key, &event);
    if (event.isStopped()) break;
  }
}

}  // namespace engine
