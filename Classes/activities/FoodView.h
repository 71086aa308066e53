#pragma once

#include "activities/ActivityPlaceholder.h"
#include "engine/scene/Scene.h"

/// The feeding scene (activity 6). This is the placeholder until the activity lands.
class FoodView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Food";

  /// A new autoreleased layer; null when `init` fails.
  static FoodView* create();
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene();

  /// Sets `isFoodView` true (what the baby and the back flow read), then builds the screen. True.
  bool init();

 private:
  FoodView() = default;
  ~FoodView() override = default;
};
