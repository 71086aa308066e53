#pragma once

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// The hint-hand overlay: a pointing hand that either slides again and again
/// from one point to another or blinks on one spot. Everything runs as
/// actions on the layer's sprites; the layer has no touch handling and no
/// per-frame work. Starting a hint replaces the one running.
///
/// After `init` the hand, ring and arrow are parked at (1000000, 1000000)
/// with opacity 0. Scenes reach `handSprite` directly (to stop it or turn
/// it) and hide the whole hint by hiding the layer.
///
/// Points are in window units (design points times the design factors),
/// times in seconds.
class HintAnimation final : public engine::Layer {
 public:
  /// A new autoreleased hint layer; null when `init` fails.
  static HintAnimation* create() { return createInitialized<HintAnimation>(); }
  /// A new autoreleased scene holding a new hint layer.
  static engine::Scene* createScene() { return createSceneWith<HintAnimation>(); }

  /// Makes the hand ("Indication_Hand.png"), arrow ("Arrow_Indication.png")
  /// and ring ("Indication.png") sprites, scaled to the mean design factor,
  /// parked and transparent. A missing image leaves its sprite without a
  /// picture. True.
  bool init();

  /// After `delay` the hand becomes opaque at (fromX + 50 x-factor, fromY)
  /// and `repeat` times slides to (toX + 50 x-factor, toY) over `moveTime`,
  /// hides, jumps back, waits 0.2 s and shows. The count is taken as
  /// unsigned: -1 means 4294967295 cycles, for the node's life.
  void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                           float moveTime);
  /// The same path on `arrowSprite` instead of the hand.
  void OneWayArrowHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                                float moveTime);
  /// After `delay` the hand becomes opaque at (fromX + 50 x-factor, fromY)
  /// and `repeat` times slides to the target and back, `moveTime` seconds
  /// each way.
  void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeat,
                           int moveTime);
  /// Shows the hand at `point` (no offset) and blinks it for ever: fade in
  /// 0.5 s, wait 0.5 s, fade out 0.3 s, wait 0.2 s.
  void BlinkHint(const engine::Vec2& point);
  /// `BlinkHint(point)` with the hand at scale 0 until `delay` has passed,
  /// then scaled at once to the x and y design factors.
  void BlinkHint(const engine::Vec2& point, float delay);
  /// Stops the hand and the ring, parks both at (10000, 100000), opacity 0.
  void HideHint();
  /// The ring at z 100000 at `point`: after `delay` opaque within 0.01 s at
  /// 0.8 times the mean design factor, meanwhile pulsing for ever to 0.3 times
  /// it and back (0.5 s each way, 0.01 s pauses).
  void RoundHint(const engine::Vec2& point, float delay);
  /// The same with 0.4 and 0.1.
  void RoundHint_small(const engine::Vec2& point, float delay);
  /// Stops the ring, parks it at (10000, 100000), opacity 0.
  void HideRoundHint();

  /// The hand; owned by the layer.
  engine::Sprite* handSprite = nullptr;
  /// The ring of the ring hints; owned by the layer.
  engine::Sprite* ringSprite = nullptr;
  /// The arrow of the one-way arrow hint; owned by the layer.
  engine::Sprite* arrowSprite = nullptr;
  /// Rotation (degrees) given to the hint sprite when a hint starts.
  int handAngle = 0;

 private:
  friend class SceneFactory;
  HintAnimation() = default;
  ~HintAnimation() override;

  void runOneWay(engine::Sprite* sprite, float delay, float fromX, float fromY, float toX, float toY,
                 int repeat, float moveTime);
  void runRound(const engine::Vec2& point, float delay, float scale, float pulseScale);
};
