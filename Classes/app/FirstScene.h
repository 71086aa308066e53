#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// TODO(#14): launch runs the splash screen instead once it exists.

/// The first scene launch runs: a plain layer with one centred caption, in
/// place of the splash screen until that screen exists. It has no touch or
/// key handling and opens no package file.
class FirstScene final : public engine::Layer {
 public:
  /// The caption's tag within the layer.
  static constexpr int kCaptionTag = 1;

  /// A new autoreleased first-scene layer; null when `init` fails.
  static FirstScene* create();
  /// A new autoreleased scene holding a new first-scene layer.
  static engine::Scene* createScene();

  /// Adds the caption in a system font at the centre of the design frame.
  /// True.
  bool init();

 private:
  FirstScene() = default;
  ~FirstScene() override = default;
};
