#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class BabyAnimation;

/// A stand-in scene that shows the baby in one of its forms, for the
/// runner's tour and the player until the activity scenes exist: a plain
/// layer holding one `BabyAnimation` (its idle chain started) and nothing
/// else.
class BabyPreviewScene final : public engine::Layer {
 public:
  /// The baby's tag within the layer.
  static constexpr int kBabyTag = 1;

  /// The baby's forms, each named after the scenes that build it.
  enum class Form {
    /// Bath entry, care room, playground, feeding (no scene flag).
    Default,
    DressUp,
    ToyRoom,
    Diaper,
    Bedtime,
    BathPlay,
  };

  /// Game state as the scene of `form` sets it before it builds its baby:
  /// that scene's flag set and the other scene flags cleared, the level
  /// number the loading screen would have, and the progress flags cleared
  /// as the activity-select screen leaves them.
  static void prepare(Form form);

  /// A new autoreleased preview layer for the current scene flags.
  static BabyPreviewScene* create();
  /// A new autoreleased scene holding a new preview layer.
  static engine::Scene* createScene();

  /// The baby shown (owned by the layer).
  BabyAnimation* getBaby() const;

 private:
  BabyPreviewScene();
  ~BabyPreviewScene() override = default;
};
