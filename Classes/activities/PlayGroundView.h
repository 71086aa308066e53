#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The outdoor playground (activity 7). This is the placeholder until the activity lands.
class PlayGroundView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Playground";

  /// A new autoreleased layer; null when `init` fails.
  static PlayGroundView* create() { return createInitialized<PlayGroundView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<PlayGroundView>(); }

  /// Builds the screen (this scene sets no scene flag). True.
  bool init();

 private:
  friend class SceneFactory;
  PlayGroundView() = default;
  ~PlayGroundView() override = default;
};
