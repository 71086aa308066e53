#pragma once

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class BabyAnimation;
class CCSkeletonSprite;

/// The bath entry (activity 1): the bathroom with the tub, whose highlight
/// blinks, and the baby in front of it with a smudge on its face. The baby
/// is fully alive (idle chain, voice repeat, taps, strokes, swipes); the
/// scene sets no scene flag, so it has the default form.
///
/// A touch that begins in the tub rectangle starts the bath: the scene's
/// touch listener goes off, the tap sound plays and a 1.0 s round fade
/// leads to a new loading screen, which builds the bath play scene because
/// `init` stored 50 in `WhichLevelToPlay`. The home button (at touch end)
/// and the back key (from 1.0 s after entry) lead back to the
/// activity-select screen by the home-and-back rule of `ActivityScene`.
///
/// Ownership: the scene of `createScene` owns the layer, the layer its
/// sprites and the baby, the baby's skeleton the face smudge; the members
/// below do not retain them. Game thread only.
class BathView final : public ActivityScene {
 public:
  /// Seconds of the round fade to the loading screen.
  static constexpr float kTransitionSeconds = 1.0f;
  /// The tub's tap rectangle in design units of the layer's space.
  static constexpr engine::Rect kTubRect{481, 398, 200, 350};

  /// A new autoreleased layer; null when `init` fails.
  static BathView* create() { return createInitialized<BathView>(); }
  /// A new autoreleased scene holding a new layer.
  static engine::Scene* createScene() { return createSceneWith<BathView>(); }

  /// Builds the scene in the order the bathroom is put together: screen
  /// view, promotion off, background, tub, blinking highlight, home button,
  /// the idling baby with its face smudge, `Start_Vocal` in 1.0 s, the
  /// touch listener, the host's listening, the key listener (off until
  /// 1.0 s), the tall-screen squeeze, and last `WhichLevelToPlay` = 50.
  /// True.
  bool init();

  /// Run once 1.0 s after `init`. The bath entry has no opening voice: it
  /// plays nothing.
  void Start_Vocal();
  /// Switch the scene's touch listener off / on (the baby's own listener
  /// and recognizers are not affected).
  void Touch_Disable();
  void Touch_Enable();
  /// Switch the back-key listener on (the base's `EnabledKeyBack`) / off.
  void DisabledKeyBack();

  /// Stores the point; inside the tub rectangle starts the bath (see the
  /// class comment). Always true, so the rest of the touch follows.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  /// Stores the point.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Stores and logs the release point; on the home button, while it runs
  /// no action, leaves for the activity-select screen with the tap sound.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

  /// The baby layer (default form).
  BabyAnimation* baby = nullptr;
  /// "BathViewtub.png".
  engine::Sprite* tub = nullptr;
  /// "Bath-View-Highlight-Image.png", blinking for ever.
  engine::Sprite* tubHighlight = nullptr;
  /// "Main_Screen_menu.png", hit-tested by this layer at touch end.
  engine::Sprite* homeButton = nullptr;
  /// "FaceDust.png" on the baby's bone "bone5"; null when it could not be made.
  CCSkeletonSprite* faceSmudge = nullptr;
  /// "BathView_Start_Bg.png".
  engine::Sprite* background = nullptr;
  /// The last touch position in the layer's space ((0, 0) before any).
  engine::Vec2 touchPoint;

 private:
  friend class SceneFactory;
  BathView() = default;
  ~BathView() override = default;
};
