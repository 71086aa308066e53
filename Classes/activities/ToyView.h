#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The toy room (activity 9). This is the placeholder until the activity lands.
class ToyView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Toy room";

  /// A new autoreleased layer; null when `init` fails.
  static ToyView* create() { return createInitialized<ToyView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<ToyView>(); }

  /// Sets `isToyView` true (what the baby and the back flow read), then builds the screen. True.
  bool init();

 private:
  friend class SceneFactory;
  ToyView() = default;
  ~ToyView() override = default;
};
