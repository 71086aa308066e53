#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The bath entry scene (activity 1): the bathroom with the tub. This is the placeholder until the activity
/// lands.
class BathView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Bath";

  /// A new autoreleased layer; null when `init` fails.
  static BathView* create() { return createInitialized<BathView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<BathView>(); }

  /// Builds the screen (this scene sets no scene flag). True.
  bool init();

 private:
  friend class SceneFactory;
  BathView() = default;
  ~BathView() override = default;
};
