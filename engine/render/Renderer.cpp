/*
 * Supplies the backend-independent part of drawing: rectangles become quads, quads become two
 * indexed triangles, and those go to the backend's drawTriangles. A backend without readback or
 * offscreen targets inherits versions that refuse and hand back an empty image. The null renderer
 * only tracks whether a target is open, and makes its picture from the size and clear colour
 * remembered at beginTarget.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Renderer::readFrame(Image& out) {
  out = Image();
  return false;
}

bool Renderer::beginTarget(int, int, const Color4F&) {
  logDebug("Renderer", "this renderer has no offscreen targets");
  return false;
}

bool Renderer::endTarget(Image& out) {
  out = Image();
  return false;
}

// Clears to opaque black, so with no running scene the result is a plain black frame where the
// backend keeps pixels.
Image Renderer::captureFrame() {
  Image image;
  beginFrame(Color4F{0, 0, 0, 1});
  if (Scene* scene = Director::getInstance()->getRunningScene()) {
    scene->visit(*this, AffineTransform::identity(), 1.0f);
  }
  // Must come before endFrame, since presenting may discard the drawn pixels. The result can be
  // ignored because a failed read leaves the image empty.
  readFrame(image);
  endFrame();
  return image;
}

void Renderer::drawSolidRect(const AffineTransform& world, const Rect& rect, const Color4F& color) {
  drawTexturedQuad(nullptr, world, rect, Rect{0, 0, 1, 1}, color);
}

void Renderer::drawTexturedQuad(Texture* texture, const AffineTransform& world, const Rect& rect,
                                const Rect& uv, const Color4F& color, BlendMode blend) {
  // Texture v grows downwards, node y upwards: the quad's top edge takes the
  // uv rectangle's top (minimum v).
  Vertex v[4] = {
      {world.apply(Vec2{rect.getMinX(), rect.getMinY()}), color, Vec2{uv.getMinX(), uv.getMaxY()}},
      {world.apply(Vec2{rect.getMaxX(), rect.getMinY()}), color, Vec2{uv.getMaxX(), uv.getMaxY()}},
      {world.apply(Vec2{rect.getMaxX(), rect.getMaxY()}), color, Vec2{uv.getMaxX(), uv.getMinY()}},
      {world.apply(Vec2{rect.getMinX(), rect.getMaxY()}), color, Vec2{uv.getMinX(), uv.getMinY()}},
  };
  // Both triangles share the diagonal from corner 0 (bottom left) to corner 2 (top right).
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, v, 4, indices, 6, blend);
}

bool NullRenderer::beginTarget(int width, int height, const Color4F& clear) {
  if (targetActive_ || width <= 0 || height <= 0) {
    logAssert("Renderer", "beginTarget(%d, %d) refused: %s", width, height,
              targetActive_ ? "a target is already active" : "the size must be positive");
    return false;
  }
  targetActive_ = true;
  targetWidth_ = width;
  targetHeight_ = height;
  targetClear_ = clear.toColor4B();
  return true;
}

bool NullRenderer::endTarget(Image& out) {
  if (!targetActive_) {
    out = Image();
    return false;
  }
  // Cleared before the image is made, so a new target can begin even if this one yields an empty
  // picture.
  targetActive_ = false;
  out = Image(targetWidth_, targetHeight_, targetClear_);
  return !out.empty();
}

}  // namespace engine
