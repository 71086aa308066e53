#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawSolidRect(const AffineTransform& world, const Rect& rect, const Color4F& color) {
  drawTexturedQuad(nullptr, world, rect, Rect{0, 0, 1, 1}, color);
}

void Renderer::drawTexturedQuad(Texture* texture, const AffineTransform& world, const Rect& rect, const Rect& uv,
                                const Color4F& color, BlendMode blend) {
  // Texture v grows downwards, node y upwards: the quad's top edge takes the
  // uv rectangle's top (minimum v).
  Vertex v[4] = {
      {world.apply(Vec2{rect.getMinX(), rect.getMinY()}), color, Vec2{uv.getMinX(), uv.getMaxY()}},
      {world.apply(Vec2{rect.getMaxX(), rect.getMinY()}), color, Vec2{uv.getMaxX(), uv.getMaxY()}},
      {world.apply(Vec2{rect.getMaxX(), rect.getMaxY()}), color, Vec2{uv.getMaxX(), uv.getMinY()}},
      {world.apply(Vec2{rect.getMinX(), rect.getMaxY()}), color, Vec2{uv.getMinX(), uv.getMinY()}},
  };
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, v, 4, indices, 6, blend);
}

}  // namespace engine
