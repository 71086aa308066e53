#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-window container: it has the window's content size, ignores its
/// anchor for position, and scales and turns about its anchor (the centre).
class Layer : public Node {
 public:
  /// A new autoreleased layer.
  static Layer* create();

 protected:
  Layer();
};

/// A layer filled with one colour (drawn as a rectangle of its content size).
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  explicit LayerColor(const Color4B& color);
};

}  // namespace engine
