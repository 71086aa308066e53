#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The diaper change (activity 4). This is the placeholder until the activity lands.
class Diper_View final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Diaper";

  /// A new autoreleased layer; null when `init` fails.
  static Diper_View* create() { return createInitialized<Diper_View>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<Diper_View>(); }

  /// Sets `isDiperView` true (what the baby and the back flow read), then builds the screen. True.
  bool init();

 private:
  friend class SceneFactory;
  Diper_View() = default;
  ~Diper_View() override = default;
};
