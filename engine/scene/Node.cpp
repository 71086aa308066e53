/*
 * Keeps a tree of reference-counted nodes and turns it into transforms, draw calls and running
 * state. Adding a child retains and links it, then enters it if the parent is running; removal
 * exits it, optionally cleans it up, unlinks it and releases it, in that order. Actions, timers
 * and listeners live in the director's shared managers under the node's address; entering and
 * exiting resume and pause the first two, and cleanup drops all three. Children are sorted lazily
 * behind a dirty flag, so code that needs z order sorts first.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// One counter serves every parent, so a later insertion or reorder gets a higher stamp than an
// earlier one.
uint64_t nextArrival = 1;

Scheduler& scheduler() {
  return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
  return *Director::getInstance()->getActionManager();
}
EventDispatcher& dispatcher() {
  return *Director::getInstance()->getEventDispatcher();
}

// Copies the list and holds a reference to each child, so a callback that removes children neither
// invalidates the caller's loop nor destroys a child before its turn.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
  return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node* Node::create() {
  auto* n = new Node();
  n->autorelease();
  return n;
}

Node::Node() = default;

Node::~Node() {
  // The managers know this node only by address, so its entries must go before the memory does.
  actions().forgetTarget(this);
  scheduler().unscheduleAllForTarget(this);
  dispatcher().removeEventListenersForTarget(this);
  for (Node* child : children_) {
    // A child that someone else retains outlives this release, so its pointer to the dying parent
    // is cleared first.
    child->parent_ = nullptr;
    child->release();
  }
}

// --- Tree --------------------------------------------------------------

void Node::addChild(Node* child) {
  // The child keeps the z and tag it already had. A null child is passed on to the overload that
  // logs and refuses it.
  addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}
void Node::addChild(Node* child, int z) {
  addChild(child, z, child ? child->tag_ : INVALID_TAG);
}
void Node::addChild(Node* child, int z, const std::string& name) {
  addChild(child, z, child ? child->tag_ : INVALID_TAG);
  // A child refused because it belongs to another parent keeps its old name.
  if (child && child->parent_ == this) child->setName(name);
}

void Node::addChild(Node* child, int z, int tag) {
  if (!child) {
    logAssert("Node", "addChild(null) refused");
    return;
  }
  if (child->parent_) {
    logAssert("Node", "addChild refused: the node already has a parent; remove it from that parent first");
    return;
  }
  if (child == this) {
    logAssert("Node", "addChild refused: a node cannot be its own child");
    return;
  }
  // Walking up from this node catches cycles: with A above B, adding A to B meets A at the first
  // step. A cycle would make the parent walks in getScene and getNodeToWorldTransform endless.
  for (Node* p = parent_; p; p = p->parent_) {
    if (p == child) {
      logAssert("Node", "addChild refused: the node is an ancestor of its new parent");
      return;
    }
  }
  // This is the parent's one reference, given back in detachChild or in the destructor.
  child->retain();
  child->tag_ = tag;
  insertChild(child, z);
  // Runs last, so that onEnter already sees the parent, z and tag.
  if (running_) child->onEnter();
}

void Node::setParent(Node* parent) {
  if (parent && parent_ && parent != parent_) {
    logAssert("Node", "setParent refused: the node has another parent; use removeFromParent and addChild");
    return;
  }
  // insertChild lists the child before it calls setParent, so a real add passes this lookup, while
  // a direct call with a new parent fails it.
  if (parent && !parent_ &&
      std::find(parent->children_.begin(), parent->children_.end(), this) == parent->children_.end()) {
    logAssert("Node", "setParent refused: use addChild to give a node a parent");
    return;
  }
  parent_ = parent;
}

void Node::insertChild(Node* child, int z) {
  // Must come before setParent, which refuses a parent whose list lacks the child.
  children_.push_back(child);
  child->setParent(this);
  child->localZOrder_ = z;
  child->orderOfArrival_ = nextArrival++;
  childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keeps the child alive through its own hooks and past the release below, even if the parent
  // held the last reference.
  RefPtr<Node> keep(child);
  // Exit and cleanup run while the child is still linked, so its hooks can still reach the parent.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit or cleanup may have changed the list: find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  // A hook has already removed the child and released the parent's reference; going on would
  // release it twice.
  if (it == children_.end()) return;
  children_.erase(it);
  child->setParent(nullptr);
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    logDebug("Node", "removeChildByTag(%d): no such child", tag);
  }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
  removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // removeChild ignores a child that an earlier hook has already removed. Children added by hooks
  // meanwhile are not in the snapshot and stay.
  for (auto& child : snapshot(children_)) removeChild(child.get(), cleanup);
}

void Node::removeFromParent() {
  removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // Sorting decides between duplicates: with the same tag at z 5 and z 1, the child at z 1 is
  // returned.
  sortAllChildren();
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  sortAllChildren();
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
  // The caller gets a reference to the live list, so adding or removing children while looping
  // over it invalidates the iterators.
  sortAllChildren();
  return children_;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  // Gives null when the root of the tree is not a scene, as in a detached subtree.
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) {
    logAssert("Node", "reorderChild: not a child of this node");
    return;
  }
  child->localZOrder_ = z;
  // The stamp is renewed even when z is unchanged: for siblings a and b at z 0, reordering a puts
  // it after b, so a is drawn on top.
  child->orderOfArrival_ = nextArrival++;
  childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    // Goes through the parent so that its list is marked for sorting. Without a parent the value
    // is just stored, and addChild(child) uses it later.
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

// The list and flag are mutable, so even const getters can move elements of the live list while a
// loop is running over it.
void Node::sortAllChildren() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenDirty_ = false;
}

std::string Node::getDescription() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  // __cxa_demangle allocates the buffer with malloc. On failure it is null, the mangled name is
  // used, and free does nothing.
  std::free(demangled);
  return name;
}

// --- Geometry ----------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
}
Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::setContentSize(const Size& size) {
  contentSize_ = size;
}
void Node::setScale(float scale) {
  setScaleX(scale);
  setScaleY(scale);
}
void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) {
  scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY) {
  scaleY_ = scaleY;
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
}

AffineTransform Node::computeLocalTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  // When the anchor is ignored, the position is the lower-left corner: position (10, 10) with an
  // anchor at (50, 25) pivots about (60, 35).
  Vec2 pivot = ignoreAnchorForPosition_ ? position_ + anchor : position_;
  float r = degreesToRadians(rotation_);
  float c = std::cos(r), s = std::sin(r);
  // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos.
  AffineTransform rotate{c, -s, s, c, 0, 0};
  AffineTransform skew{1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
  AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
  // The rightmost factor acts first: the anchor moves to the origin, the content is scaled, skewed
  // and rotated about it, and the result moves to the pivot.
  return AffineTransform::translation(pivot.x, pivot.y) * rotate * skew * scale *
         AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToParentTransform() const {
  return computeLocalTransform();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = computeLocalTransform();
  // Ancestors multiply on the left, so the node's own transform acts first and the root's last.
  // Nothing is cached, so the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->computeLocalTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Measured from the anchor: in a 100 by 50 node with a centred anchor, node-space (60, 25)
  // becomes (10, 0).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return computeLocalTransform().apply(Rect{Vec2::ZERO, contentSize_});
}

// --- Lifecycle ---------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child added by one of their hooks is entered by addChild
  // at once.
  running_ = true;
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
  for (auto& child : snapshot(children_)) {
    // A sibling's hook may have detached this child or already entered it; the checks prevent
    // entering it wrongly or twice.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  // Children exit while this node's own timers, actions and running flag are still untouched, the
  // reverse of onEnter.
  for (auto& child : snapshot(children_)) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  running_ = false;
}

// Leaves the tree and the running flag as they are; only entries in the managers go, for the whole
// subtree.
void Node::cleanup() {
  actions().removeAllActionsFromTarget(this);
  scheduler().unscheduleAllForTarget(this);
  dispatcher().removeEventListenersForTarget(this);
  for (auto& child : snapshot(children_)) child->cleanup();
}

void Node::update(float) {}

// --- Actions -----------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) {
    logAssert("Node", "runAction(null) ignored");
    return nullptr;
  }
  ActionManager& manager = actions();
  if (manager.isRunning(action)) {
    logAssert("Node", "runAction: the action is already running; create a new one");
    return nullptr;
  }
  // Added paused while the node is outside a running tree; onEnter resumes it.
  manager.addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
  // The target check keeps one node from stopping another node's action.
  if (action && action->getTarget() == this) actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
  actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
  actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
  return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling --------------------------------------------------------

void Node::scheduleUpdate() {
  scheduler().scheduleUpdate(
      this,
      [this](float dt) {
        // update may drop the last outside reference, so this one delays destruction until it
        // returns. The lambda itself captures a plain pointer, because a stored reference would
        // keep the node alive as long as it is scheduled.
        RefPtr<Node> keep(this);
        update(dt);
      },
      !running_);
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
  if (!callback) {
    logAssert("Node", "schedule(\"%s\") without a callback ignored", key.c_str());
    return;
  }
  scheduler().schedule(
      this, key,
      [this, cb = std::move(callback)](float dt) {
        RefPtr<Node> keep(this);
        cb(dt);
      },
      interval, repeat, delay, !running_);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  // A repeat of 0 means a single run. With a delay of 0 too, it fires in the first frame in which
  // the timer is active.
  schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
  scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAllForTarget(this);
}

// --- Drawing -----------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, float parentOpacity) {
  if (!visible_) return;
  AffineTransform world = parentWorld * computeLocalTransform();
  // Opacity multiplies down the tree: 51 is 0.2, so under a parent at 0.5 the children receive
  // 0.1.
  float opacity = parentOpacity * (opacity_ / 255.0f);
  sortAllChildren();
  // Drawing never changes the tree (no callback runs while a frame is drawn),
  // so the live list is walked as it is.
  size_t i = 0;
  // Sorting puts negative z first, so one index splits the list: with children at -1, 0 and 3, the
  // first is drawn under this node and the others over it.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
    children_[i]->visit(renderer, world, opacity);
  draw(renderer, world, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
