#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

/// The scene-graph node.
///
/// Lifecycle (the contract every subclass relies on; override the hooks and
/// call the base version):
/// - A node is *running* while it is in the running scene's tree (or in a
///   transition's scenes). `onEnter` is called when it joins a running tree
///   (the node first, then its children), `onExit` when it leaves (children
///   first, then the node).
/// - While a node is not running its actions, timers, per-frame update and
///   touch/key listeners wait. They start when it enters; the frame in which
///   it enters is t = 0, so they first advance in the next frame.
/// - `cleanup` stops every action, unschedules every callback and removes the
///   node's listeners, for the node and its subtree. Removing a child with
///   clean-up (the default) runs it; a replaced scene is cleaned up.
/// - Parents own their children (one reference each). `removeFromParent`
///   releases that reference, so a removed node dies unless someone else
///   retains it; the engine keeps a node alive while one of its own callbacks
///   (action step, timer, listener) runs.
/// - Children are drawn and hit-tested in local z order, then insertion order.
///   Children may be added or removed from any callback: the engine walks
///   snapshots of child lists, never the live list.
///
/// Coordinates: position, content size and anchor in points of the parent's
/// space (anchor as a fraction of the content size); rotation in degrees
/// clockwise; skew in degrees; opacity 0..255, stored exactly as set.
class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  /// A new autoreleased empty node.
  static Node* create();

  // --- Tree -----------------------------------------------------------
  /// Adds `child` (retained) at local z `z` with `tag`. A null child or one
  /// that already has a parent is refused with a log line.
  virtual void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z);
  void addChild(Node* child);
  /// Adds `child` and names it.
  void addChild(Node* child, int z, const std::string& name);
  /// Removes `child` (exiting it when running; cleaning it up when asked) and
  /// releases it. A node that is not a child is ignored.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  /// First child with `tag` / `name` (in z, then insertion order), or null.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <typename T>
  T* getChildByTag(int tag) const {
    return dynamic_cast<T*>(getChildByTag(tag));
  }
  /// Children in z order, then insertion order.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  /// Sets the parent pointer; addChild and removeChild call it, and
  /// subclasses override it to react to being attached (call the base). A
  /// direct call may only repeat the current parent (re-attaching, to run
  /// the hook again); any other parent is refused with a log line.
  virtual void setParent(Node* parent);
  /// The scene this node belongs to, or null.
  Scene* getScene() const;
  /// Changes a child's local z; the child moves behind its new z-peers.
  void reorderChild(Node* child, int z);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  /// Monotonic insertion stamp (z ties are broken by it).
  uint64_t getOrderOfArrival() const { return orderOfArrival_; }

  // --- Identity -------------------------------------------------------
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  /// The class name used in the trace (overridden by scene classes).
  virtual std::string getDescription() const;

  // --- Geometry -------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  /// Sets both scales.
  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  /// The x scale (meaningful when both are equal).
  float getScale() const { return scaleX_; }
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// Rotation in degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  void setSkewX(float degrees) { skewX_ = degrees; }
  void setSkewY(float degrees) { skewY_ = degrees; }
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }
  /// When set, the position names the lower-left corner of the content
  /// instead of the anchor; scale and rotation still pivot about the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  /// Parent-space transform of this node.
  AffineTransform getNodeToParentTransform() const;
  /// World transform: the parent's world transform times this node's.
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  /// Converts a world (scene) point into this node's space, and back.
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// Converts relative to the anchor point (node space minus anchor in points).
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  /// The axis-aligned box of the transformed content rectangle, in the
  /// parent's space. Subclasses with other content override it.
  virtual Rect getBoundingBox() const;

  // --- Appearance -----------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  // --- Lifecycle ------------------------------------------------------
  virtual void onEnter();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return running_; }
  /// Per-frame hook, called when `scheduleUpdate` is on; dt in seconds.
  virtual void update(float dt);

  // --- Actions --------------------------------------------------------
  /// Starts `action` on this node; its first step is in the next frame.
  /// Returns the action, or null when refused (null, or already running).
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  /// Actions started on this node and not yet done or stopped.
  size_t getNumberOfRunningActions() const;

  // --- Scheduling -----------------------------------------------------
  using TimerCallback = std::function<void(float)>;
  static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
  /// Calls `update(dt)` every frame while running, after actions.
  void scheduleUpdate();
  void unscheduleUpdate();
  /// Keyed timer: first call after `delay` seconds (or after `interval` when
  /// the delay is 0), then every `interval`; runs `repeat + 1` times, or for
  /// ever with REPEAT_FOREVER. Re-scheduling a pending key keeps its due time
  /// and changes only its interval.
  void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                unsigned repeat = REPEAT_FOREVER, float delay = 0);
  /// One call after `delay` seconds.
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // --- Drawing --------------------------------------------------------
  /// Draws this node and its subtree (children below z 0 first, then the
  /// node, then the rest). `parentOpacity` is 0..1; opacity cascades.
  virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, float parentOpacity);
  /// Draws the node's own content with the given world transform and opacity.
  virtual void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity);

  /// Children sorted in draw order (z, then arrival); sorts lazily.
  void sortAllChildren() const;

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

 protected:
  Node();
  ~Node() override;
  /// Hook for subclasses that compute their transform differently.
  virtual AffineTransform computeLocalTransform() const;

 private:
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  void* userData_ = nullptr;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  float skewX_ = 0, skewY_ = 0;
  bool ignoreAnchorForPosition_ = false;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;

  bool running_ = false;
};

}  // namespace engine
