#pragma once

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// The loading screen: the one road into every activity. Whoever leaves for
/// an activity stores its number in `WhichLevelToPlay` and replaces the
/// running scene by a new loading screen, which shows a still picture for
/// 3.0 s and then replaces itself by the scene that number names (see
/// `Start_Vocal`). It is not interactive: touches are only logged and the
/// back key does nothing.
///
/// Ownership: the scene of `createScene` owns the layer; the layer owns its
/// sprites; the event dispatcher holds the listeners (the members below
/// keep a reference of their own). Game thread only.
class LoadingScreen final : public engine::Layer {
 public:
  /// Seconds from `init` to the dispatch.
  static constexpr float kDispatchDelay = 3.0f;
  /// Seconds from `init` until the key listener is switched on.
  static constexpr float kKeyBackDelay = 1.0f;

  /// A new autoreleased loading-screen layer; null when `init` fails.
  static LoadingScreen* create() { return createInitialized<LoadingScreen>(); }
  /// A new autoreleased scene holding a new loading-screen layer (an empty
  /// scene, never holding a null layer, when the layer cannot be made).
  static engine::Scene* createScene() { return createSceneWith<LoadingScreen>(); }

  /// Builds the screen: clears `isMainScreen`, sends the analytics screen
  /// view, keeps the host's home-screen popup and promotion button off,
  /// shows "Loading_Bg.png", "Loading_Head.png" and "Loading_Text.png",
  /// schedules the dispatch in 3.0 s, installs the touch listener, stops the
  /// host's voice listening and installs the key listener, off for the
  /// first 1.0 s. True.
  bool init();

  /// The dispatch, run once 3.0 s after `init`: reads `WhichLevelToPlay`,
  /// logs the line of its destination (none for 500 and for the bath play
  /// scene) and replaces the running scene, with no transition, by
  /// 500 the activity-select screen, 1 the bath entry, 2 bedtime, 3 the care
  /// room, 4 the diaper change, 5 dress-up, 6 food, 7 the playground, 8 the
  /// rhyme player, 9 the toy room, and any other value the bath play scene.
  /// `WhichLevelToPlay` keeps its value.
  void Start_Vocal();
  /// Switch the key listener on / off.
  void EnabledKeyBack();
  void DisabledKeyBack();

  /// Touch began: stores the point (layer space) and takes the touch.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  /// Touch moved: stores the point.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  /// Touch ended: stores the point and logs it in design units.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  /// Does nothing, for every key.
  void onKeyReleased(engine::KeyCode key, engine::Event* event);

  /// The last touch point in the layer's space ((0, 0) before any touch).
  const engine::Vec2& getTouchPoint() const { return touchPoint_; }
  /// The key listener (registered for this layer by `init`).
  engine::EventListenerKeyboard* getKeyListener() const { return keyListener_.get(); }

 private:
  friend class SceneFactory;
  LoadingScreen() = default;
  ~LoadingScreen() override = default;

  void storeTouchPoint(engine::Touch* touch);

  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
  engine::Sprite* background_ = nullptr;
  engine::Vec2 touchPoint_;
};
