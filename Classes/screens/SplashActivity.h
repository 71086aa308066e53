#pragma once

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// The first scene of every run: one full-screen picture ("Splash.png") for
/// 0.2 s, then a new main screen replaces it, with no transition. It hides
/// the host's promotion button while it shows, and has no touch or key
/// handling, no sound and no analytics screen view. The scene owns the layer
/// and the layer its picture. Game thread only.
class SplashActivity final : public engine::Layer {
 public:
  /// Seconds the picture shows before the main screen replaces it.
  static constexpr float kShowSeconds = 0.2f;

  /// A new autoreleased scene holding a new splash layer at z 0 (an empty
  /// scene, which never leaves, when the layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<SplashActivity>(); }
  /// A new autoreleased layer; null when `init` fails.
  static SplashActivity* create() { return createInitialized<SplashActivity>(); }

  /// Hides the host's promotion button, shows the picture stretched over
  /// the 768 x 1024 design frame (whatever the window's aspect) and
  /// schedules `Navigate`. True (the base layer has nothing that can fail).
  bool init();
  /// The one-shot leave: the main screen replaces the running scene.
  void Navigate(float dt);

 private:
  friend class SceneFactory;
  SplashActivity() = default;
  ~SplashActivity() override = default;

  engine::Size winSize_;
  engine::Sprite* splash_ = nullptr;
};
