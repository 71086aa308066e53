#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// The root of a screen. A scene has the window's content size, ignores its
/// anchor for position, and scales and turns about its anchor.
class Scene : public Node {
 public:
  /// A new autoreleased empty scene.
  static Scene* create();

  /// A function run on every scene as it is constructed (after the base set-up),
  /// transitions included; lets the game give all scenes a common anchor.
  static void setConstructionHook(std::function<void(Scene*)> hook);

  std::string getDescription() const override;
  /// True for transition scenes.
  virtual bool isTransition() const { return false; }

 protected:
  Scene();
};

}  // namespace engine
