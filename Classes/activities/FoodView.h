#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The feeding scene (activity 6). This is the placeholder until the activity lands.
class FoodView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Food";

  /// A new autoreleased layer; null when `init` fails.
  static FoodView* create() { return createInitialized<FoodView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<FoodView>(); }

  /// Sets `isFoodView` true (what the baby and the back flow read), then builds the screen. True.
  bool init();

 private:
  friend class SceneFactory;
  FoodView() = default;
  ~FoodView() override = default;
};
