#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The bedtime scene (activity 2). This is the placeholder until the activity lands.
class Bed_View final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Bedtime";

  /// A new autoreleased layer; null when `init` fails.
  static Bed_View* create() { return createInitialized<Bed_View>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<Bed_View>(); }

  /// Sets `isBedView` true (what the baby and the back flow read), then builds the screen. True.
  bool init();

 private:
  friend class SceneFactory;
  Bed_View() = default;
  ~Bed_View() override = default;
};
