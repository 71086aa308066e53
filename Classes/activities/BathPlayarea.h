#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The bath play scene: five tools wash the baby. This is the placeholder until the activity lands.
class BathPlayarea final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Bath play";

  /// A new autoreleased layer; null when `init` fails.
  static BathPlayarea* create() { return createInitialized<BathPlayarea>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<BathPlayarea>(); }

  /// Sets `isToyView` false and `isBathView` true (what the baby and the back flow read), then builds the
  /// screen. True.
  bool init();

 private:
  friend class SceneFactory;
  BathPlayarea() = default;
  ~BathPlayarea() override = default;
};
