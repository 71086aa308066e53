#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

/// One finger's contact. Locations come in view coordinates (pixels of the
/// frame, top-left origin) and are read in design (GL) coordinates, which
/// the view's design policy converts to; handlers convert further into their
/// node's space with `Node::convertToNodeSpace`.
class Touch final : public Ref {
 public:
  Touch(int id, const Vec2& viewPoint, const Vec2& designPoint);

  int getId() const { return id_; }
  /// Design coordinates of the current, previous and first location.
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  /// Current minus previous location, design units.
  Vec2 getDelta() const { return location_ - previous_; }
  /// View (frame) coordinates of the current, previous and first location.
  Vec2 getLocationInView() const { return locationInView_; }
  Vec2 getPreviousLocationInView() const { return previousInView_; }
  Vec2 getStartLocationInView() const { return startInView_; }

  /// Moves the touch (dispatcher only).
  void moveTo(const Vec2& viewPoint, const Vec2& designPoint);

 private:
  int id_;
  Vec2 location_, previous_, start_;
  Vec2 locationInView_, previousInView_, startInView_;
};

/// The event a listener is called with: which listener's node it reached,
/// and a switch to keep it from the listeners after this one.
class Event {
 public:
  explicit Event(Node* currentTarget) : currentTarget_(currentTarget) {}
  /// The node the listener is registered for (null for fixed priority).
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }
  /// Stops this phase of the touch (or this key event) from reaching the
  /// listeners after the current one.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  Node* currentTarget_;
  bool stopped_ = false;
};

/// Key codes the game uses. The back key is 6.
enum class KeyCode : int {
  KEY_NONE = 0,
  KEY_BACK = 6,
  KEY_ESCAPE = 6,
  KEY_ENTER = 35,
  KEY_SPACE = 59,
  KEY_1 = 77,
  KEY_2 = 78,
  KEY_3 = 79,
  KEY_4 = 80,
};

}  // namespace engine
