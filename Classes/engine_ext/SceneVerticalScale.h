#pragma once

namespace engine {
class Scene;
}

/// The scene vertical scale: the host may squeeze the game toward the top of
/// the window (demoClass::ScaleMyView_Global animates the running scene and
/// stores the scale as the float key "Scale_Ratio"), and every scene that
/// starts afterwards takes that scale at once.
///
/// Two engine hooks carry it, installed together:
/// - every scene, transitions included, is constructed anchored at its top
///   centre (0.5, 1.0), so a vertical scale below 1 keeps its top edge at the
///   window's top (Scene::setConstructionHook);
/// - whenever the Director books a scene change (runWithScene, replaceScene,
///   pushScene, and the hand-over at the end of a transition), the running
///   scene's own actions stop and its vertical scale goes back to 1.0, and
///   the incoming scene's vertical scale becomes "Scale_Ratio" (read with the
///   default 0.0; launch writes 1.0 first) (Director::setSceneChangeHook).
///
/// Launch installs them. Director::reset drops the scene-change hook, so
/// tests install them after their harness is up. Game thread only.
class SceneVerticalScale final {
 public:
  SceneVerticalScale() = delete;

  /// Installs both hooks (replacing any the game set before).
  static void install();
  /// Removes both hooks: scenes are built with the engine's own anchor again.
  static void uninstall();

  /// What the construction hook does to a new scene: anchors it at (0.5, 1.0).
  static void anchorAtTopCentre(engine::Scene* scene);
  /// What the scene-change hook does; `running` may be null.
  static void onSceneChange(engine::Scene* running, engine::Scene* incoming);
};
