#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

/// One vertex of a textured triangle: position in world (design) units,
/// colour multiplied into the texel, texture coordinates in 0..1.
struct Vertex {
  Vec2 position;
  Color4F color;
  Vec2 uv;
};

/// How a triangle's colour combines with what is under it.
enum class BlendMode {
  Alpha,     ///< straight alpha over
  Additive,  ///< added light (particles)
};

/// The drawing interface the scene graph draws through. Backends: the SDL
/// one (window or offscreen) and the null one for tests. Drawing happens only
/// when a picture is wanted (a window, a screenshot): `isDrawing` says so.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame cleared to `clear`.
  virtual void beginFrame(const Color4F& clear) = 0;
  /// Ends the frame (presents it, when there is a window).
  virtual void endFrame() = 0;
  /// Draws indexed triangles; a null texture draws the vertex colours alone.
  virtual void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                             size_t indexCount, BlendMode blend) = 0;
  /// True when frames are actually drawn.
  virtual bool isDrawing() const = 0;

  /// Draws a filled rectangle (`rect` in the node space of `world`).
  void drawSolidRect(const AffineTransform& world, const Rect& rect, const Color4F& color);
  /// Draws `texture`'s sub-rectangle `uv` (0..1) over `rect` (node space of `world`).
  void drawTexturedQuad(Texture* texture, const AffineTransform& world, const Rect& rect, const Rect& uv,
                        const Color4F& color, BlendMode blend = BlendMode::Alpha);

 protected:
  Renderer() = default;
};

/// A renderer that draws nothing (tests, headless runs without screenshots).
/// It counts the triangles it was handed, so tests can see what would draw.
class NullRenderer final : public Renderer {
 public:
  void beginFrame(const Color4F&) override { ++frames_; }
  void endFrame() override {}
  void drawTriangles(Texture*, const Vertex*, size_t, const int*, size_t indexCount, BlendMode) override {
    triangles_ += indexCount / 3;
  }
  bool isDrawing() const override { return false; }

  uint64_t frames() const { return frames_; }
  uint64_t triangles() const { return triangles_; }

 private:
  uint64_t frames_ = 0;
  uint64_t triangles_ = 0;
};

}  // namespace engine
