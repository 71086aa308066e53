#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The dress-up scene (activity 5). This is the placeholder until the activity lands.
class DressupView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Dress-up";

  /// A new autoreleased layer; null when `init` fails.
  static DressupView* create() { return createInitialized<DressupView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<DressupView>(); }

  /// Sets `isDressupView` true (what the baby and the back flow read), then builds the screen. True.
  bool init();

 private:
  friend class SceneFactory;
  DressupView() = default;
  ~DressupView() override = default;
};
