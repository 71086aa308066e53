#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// A scene that shows the change from the outgoing scene (the one running
/// when the transition was made) to an incoming one over a duration.
///
/// Hand it to `Director::replaceScene` like any scene. On entry it holds all
/// input off, enters the incoming scene (so both run while it shows) and
/// draws the outgoing scene, then the incoming one, then its own children.
/// `finish()` replaces the transition by the incoming scene through the
/// Director's usual replace path; when the transition then exits, the
/// outgoing scene exits and is released and input comes back. A transition
/// replaced before it finished ends its incoming scene as well.
/// The plain transition made by `create` finishes after its duration;
/// subclasses decide themselves when to call `finish`.
class TransitionScene : public Scene {
 public:
  /// A plain transition that swaps the scenes after `duration` seconds.
  static TransitionScene* create(float duration, Scene* incoming);

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentWorld, float parentOpacity) override;
  bool isTransition() const override { return true; }
  std::string getDescription() const override;

  /// Makes the incoming scene the running one (once; later calls do nothing).
  void finish();
  /// Hides the outgoing scene and shows the incoming one.
  void hideOutShowIn();

  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  float getDuration() const { return duration_; }

 protected:
  TransitionScene() = default;
  /// Takes the incoming scene and the Director's running scene as outgoing.
  /// False when `incoming` is null.
  bool initWithDuration(float duration, Scene* incoming);

 private:
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  float duration_ = 0;
  bool finishAfterDuration_ = false;
  bool finished_ = false;
  bool holding_ = false;
};

}  // namespace engine
