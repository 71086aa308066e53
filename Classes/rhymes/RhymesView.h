#pragma once

#include "activities/ActivityPlaceholder.h"
#include "common/SceneFactory.h"
#include "engine/scene/Scene.h"

/// The rhyme player (activity 8). This is the placeholder until the activity lands.
class RhymesView final : public ActivityPlaceholder {
 public:
  /// The text the screen shows.
  static constexpr const char* kName = "Rhymes";

  /// A new autoreleased layer; null when `init` fails.
  static RhymesView* create() { return createInitialized<RhymesView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<RhymesView>(); }

  /// Builds the screen (this scene sets no scene flag). True.
  bool init();

 private:
  friend class SceneFactory;
  RhymesView() = default;
  ~RhymesView() override = default;
};
