#pragma once

#include <functional>
#include <type_traits>

#include "common/CCGesture.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

/// Base of the gesture recognizers: an invisible layer with its own
/// one-by-one touch listener, three callback slots (recognized, began,
/// ended) and the distance and time operations the recognizers share.
///
/// The listener is registered with scene-graph priority for the recognizer
/// itself, so it hears touches only while the recognizer is in the running
/// scene, in the recognizer's place in the drawing order (a recognizer that
/// is a child of a node hears a touch before that node's own listeners). It
/// never swallows and does not listen to cancelled touches.
///
/// Attach a recognizer by adding it as a child of the node it serves; the
/// node's content size, position and bounding box are taken at that moment
/// (call `setParent(parent)` again to take them afresh). They are not
/// updated when the node moves later.
///
/// Locations are touch locations in design units; times are seconds of the
/// engine's game clock.
class CCGestureRecognizer : public engine::Layer {
 public:
  /// A callback taking the gesture (autoreleased; retain it to keep it).
  using Callback = std::function<void(CCGesture*)>;

  /// The recognized callback as an object and one of its member functions.
  /// The target is not retained: it must outlive the recognizer (the node
  /// that owns the recognizer's parent, usually). A null target or selector
  /// leaves the form unset.
  template <typename Target>
  void setTarget(std::type_identity_t<Target>* target, void (Target::*selector)(CCGesture*)) {
    recognized_.setSelector(target, selector);
  }
  /// The recognized callback as a function object; it wins over the
  /// target form when both are set.
  void setTarget(Callback function) { recognized_.setFunction(std::move(function)); }
  /// The began callback, in the same two forms.
  template <typename Target>
  void setTargetForBegan(std::type_identity_t<Target>* target, void (Target::*selector)(CCGesture*)) {
    began_.setSelector(target, selector);
  }
  void setTargetForBegan(Callback function) { began_.setFunction(std::move(function)); }
  /// The ended callback, in the same two forms.
  template <typename Target>
  void setTargetForEnded(std::type_identity_t<Target>* target, void (Target::*selector)(CCGesture*)) {
    ended_.setSelector(target, selector);
  }
  void setTargetForEnded(Callback function) { ended_.setFunction(std::move(function)); }

  /// When true, a recognized gesture stops its touch event from reaching the
  /// listeners after this recognizer's. False from construction.
  virtual bool getCancelsTouchesInView() const { return cancelsTouchesInView_; }
  virtual void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

  /// Takes the new parent's content size, position and bounding box (the
  /// frame) after the base attach; nothing for a null or refused parent.
  void setParent(engine::Node* parent) override;

  /// The parent's bounding box when the recognizer was last attached (in
  /// the parent's parent's space); empty before.
  const engine::Rect& getFrame() const { return frame_; }
  /// True when the frame contains `point` (edges included).
  bool isPositionBetweenBounds(const engine::Vec2& point) const;
  /// Euclidean distance from `a` to `b`.
  static float distanceBetweenPoints(const engine::Vec2& a, const engine::Vec2& b);
  /// The game clock's time, in seconds.
  static double getCurrentTime();
  /// `later` minus `earlier`, in seconds.
  static double getTimeDifference(double later, double earlier);
  /// Keeps the touch event from the listeners after the current one.
  static void stopTouchesPropagation(engine::Event* event);

  /// Fire the matching slot: the function form when set, else the target
  /// form when both target and selector are set, else nothing.
  void gestureRecognized(CCGesture* gesture) const { recognized_.fire(gesture); }
  void gestureBegan(CCGesture* gesture) const { began_.fire(gesture); }
  void gestureEnded(CCGesture* gesture) const { ended_.fire(gesture); }

  /// The recognizer's own setup; the base has nothing to set and returns true.
  virtual bool init();

 protected:
  /// Creates the touch listener and registers it for this node.
  CCGestureRecognizer();
  ~CCGestureRecognizer() override;

  /// The listener's touch phases. Began returns whether the recognizer takes
  /// the touch (only then do moved and ended follow). The base takes nothing.
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  /// A touch of this recognizer is in progress.
  bool recognizing_ = false;

 private:
  // One callback slot: an optional function and an optional bound member.
  class CallbackSlot {
   public:
    template <typename Target>
    void setSelector(Target* target, void (Target::*selector)(CCGesture*)) {
      if (target && selector) {
        member_ = [target, selector](CCGesture* gesture) { (target->*selector)(gesture); };
      } else {
        member_ = nullptr;
      }
    }
    void setFunction(Callback function) { function_ = std::move(function); }
    void fire(CCGesture* gesture) const;

   private:
    Callback function_;
    Callback member_;
  };

  engine::Rect frame_;
  bool cancelsTouchesInView_ = false;
  CallbackSlot recognized_;
  CallbackSlot began_;
  CallbackSlot ended_;
  engine::EventDispatcher* dispatcher_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
