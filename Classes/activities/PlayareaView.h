#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The care room (activity 3). This is the placeholder until the activity lands.
class PlayareaView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Care room";

  /// A new autoreleased layer; null when `init` fails.
  static PlayareaView* create() { return createInitialized<PlayareaView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<PlayareaView>(); }

  /// Builds the screen (this scene sets no scene flag). True.
  bool init();

 private:
  friend class SceneFactory;
  PlayareaView() = default;
  ~PlayareaView() override = default;
};
