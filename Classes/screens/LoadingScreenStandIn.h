#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// TODO(#15): the loading screen takes this stand-in's place; remove it then.

/// Where the main screen's play button leads until the loading screen
/// exists: a plain layer with one centred caption, "LoadingScreen". It has
/// no touch or key handling, opens no package file and never leaves.
class LoadingScreenStandIn final : public engine::Layer {
 public:
  /// The caption's tag within the layer.
  static constexpr int kCaptionTag = 1;

  /// A new autoreleased scene holding a new stand-in layer.
  static engine::Scene* createScene();
  /// A new autoreleased stand-in layer; null when `init` fails.
  static LoadingScreenStandIn* create();

  /// Adds the caption in a system font at the centre of the design frame.
  /// True.
  bool init();

 private:
  LoadingScreenStandIn() = default;
  ~LoadingScreenStandIn() override = default;
};
