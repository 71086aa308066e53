#pragma once

#include <string>

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// A transparent layer that fires particle bursts with their sounds: a
/// single burst when a step of a task is done, or the level-finish
/// celebration of four bursts at fixed places ("sparkel1.plist" to
/// "sparkel4.plist", one every 0.5 s). The particle systems stay children of
/// the layer after their emission ends and are released with it.
///
/// Positions are in window units (design points times the design factors);
/// delays in seconds.
class ParticleSetup final : public engine::Layer {
 public:
  /// Z orders of the bursts within the layer.
  static constexpr int kSingleBurstZOrder = 10000;
  static constexpr int kCelebrationZOrder = 100000;

  /// A new autoreleased layer; null when `init` fails.
  static ParticleSetup* create() { return createInitialized<ParticleSetup>(); }
  /// A new autoreleased scene holding a new layer.
  static engine::Scene* createScene() { return createSceneWith<ParticleSetup>(); }

  /// Nothing to set up; true.
  bool init();

  /// Sets the burst counter to 1. With `celebrate`, the celebration starts
  /// `delay` seconds from now (bursts 1 to 4, 0.5 s apart; `position` is not
  /// used); otherwise one "ToolCompleteParticle.plist" burst at `position`
  /// fires after `delay`. A call while the same step is pending keeps that
  /// step's timing (the scheduler's rule) and only restarts the counter or
  /// replaces the stored burst.
  void ResetParticle(bool celebrate, engine::Vec2 position, float delay);
  /// One burst of particle list `file` at `position` after `delay`.
  void ResetParticle(const char* file, engine::Vec2 position, float delay);

  /// The single burst: "particle 1.mp3", then the stored particle list at
  /// the stored position, scaled by the design factors, at z 10000. A list
  /// that cannot be read adds nothing (the sound still plays).
  void ResetTimer(float dt);
  /// One celebration burst, the counter's: "level finish particle.mp3", then
  /// its particle list at its place, scaled by the design factors, at z
  /// 100000. The fourth ends the celebration; a counter outside 1..4 fires
  /// nothing and ends it too. A list that cannot be read adds nothing.
  void ResetTimer1(float dt);

 private:
  friend class SceneFactory;
  ParticleSetup() = default;
  ~ParticleSetup() override;

  int burstCounter_ = 0;
  std::string particleFile_;
  engine::Vec2 burstPosition_;
};
