#pragma once

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class BabyAnimation;

/// The care room (activity 3): a room with the baby in its default form (the
/// scene sets no scene flag), a corner toy, maracas, a chest of drawers, a
/// hanging lamp, two pillows, a hanging picture, a TV on its table and the
/// home button. An intro voice asks the child to help the baby; the child
/// taps the room's objects, each of which answers with a short animation and
/// the tap sound. Nothing ends the scene but home and back.
///
/// Entry: input (the engine's single dispatcher) is off until 2.0 s; at
/// 1.0 s the voice plays with the host's listening off, the back-key
/// listener is installed and the toy and the maracas pop in; listening comes
/// back at 4.0 s. The baby idles from the start.
///
/// Taps: at touch end seven objects are tested in a fixed order, each on
/// its own: one that holds the point in its box and runs no action reacts
/// (the tap sound first), so one release can set off several where their
/// boxes overlap. The drawer, the TV table and the background never react,
/// and the scene never marks `disableTapAnimation`.
///
/// Positions are design points times the design factors, with the point
/// offsets of the tall-screen layout added after; the layer is squeezed to
/// 0.8 in y and touch points are read in its own space. The layer owns its
/// nodes through its children (the members below do not retain them).
/// Game thread only.
class PlayareaView final : public ActivityScene {
 public:
  /// A new autoreleased layer; null when `init` fails.
  static PlayareaView* create() { return createInitialized<PlayareaView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<PlayareaView>(); }

  /// Builds the room and starts its entry timeline. True.
  bool init();

  /// The home button's callback: the home-and-back rule with the tap sound.
  void levelMethod();
  /// Back key (6): the same without the tap sound; other keys do nothing.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  /// Switch the engine's event dispatcher on / off as a whole.
  void Touch_Enable();
  void Touch_Disable();

  /// 1.0 s after entry: listening off, the intro voice, `Start_Animation`
  /// 3.0 s later.
  void Start_Vocal();
  /// Asks the host to listen again (the baby's `start_Animation`).
  void Start_Animation();

  /// Store the touch point in the layer's space; began takes every touch.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Stores the point, runs the seven tap tests, then logs the point.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

  // --- Members ------------------------------------------------------------

  BabyAnimation* baby = nullptr;
  /// The corner toy; replaced by a new sprite at every accepted tap.
  engine::Sprite* toySprite = nullptr;
  engine::Sprite* maracasSprite = nullptr;
  engine::MenuItemImage* homeItem = nullptr;
  engine::Menu* homeMenu = nullptr;
  engine::Sprite* drawerSprite = nullptr;
  engine::Sprite* lampSprite = nullptr;
  engine::Sprite* leftPillowSprite = nullptr;
  engine::Sprite* pictureFrameSprite = nullptr;
  engine::Sprite* rightPillowSprite = nullptr;
  engine::Sprite* tvTableSprite = nullptr;
  engine::Sprite* tvSprite = nullptr;
  /// The lamp shows its off picture; false at entry.
  bool lampOff = false;
  engine::Sprite* backgroundSprite = nullptr;
  /// The current touch in the layer's space.
  engine::Vec2 touchPoint;

 private:
  friend class SceneFactory;
  PlayareaView() = default;
  ~PlayareaView() override = default;

  void buildRoom();
  void swapToy();
  void switchLamp();
};
