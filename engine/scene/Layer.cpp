/*
 * Builds window-sized layers and a coloured kind that paints its own content rectangle. The
 * colour's alpha is stored as node opacity, so it combines with the opacity that visit passes down
 * to draw.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
  auto* l = new Layer();
  l->autorelease();
  return l;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2{0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
}

LayerColor* LayerColor::create(const Color4B& color) {
  auto* l = new LayerColor(color);
  l->autorelease();
  return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* l = create(color);
  l->setContentSize(Size{width, height});
  return l;
}

LayerColor::LayerColor(const Color4B& color) {
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  Color4F c = Color4F::fromColor3B(getColor());
  // The value already includes this node's own opacity: alpha 128 under a parent at 0.5 gives
  // about 0.25.
  c.a = displayedOpacity;
  renderer.drawSolidRect(world, Rect{Vec2::ZERO, getContentSize()}, c);
}

}  // namespace engine
