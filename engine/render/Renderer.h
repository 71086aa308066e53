#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;

/// One vertex of a textured triangle: position in world (design) units,
/// colour multiplied into the texel, texture coordinates in 0..1 (v = 0 at
/// the top row of the texture).
struct Vertex {
  Vec2 position;  ///< design points, origin bottom left
  Color4F color;  ///< multiplied into the texel, 0..1
  Vec2 uv;        ///< texture coordinates, 0..1, v = 0 at the top
};

/// How a triangle's colour combines with what is under it.
enum class BlendMode {
  Alpha,     ///< straight alpha over
  Additive,  ///< added light (particles)
};

/// The drawing interface the scene graph draws through. Backends: the SDL
/// one (window, offscreen or software; see SdlRenderer.h) and the null one
/// for tests. Drawing happens only when a picture is wanted (a window, a
/// screenshot): the Director draws each frame only while `isDrawing` says so,
/// and `captureFrame` draws one on demand.
///
/// Coordinates are design points, origin bottom left, y up; a backend maps
/// them onto its output. Game thread only.
class Renderer {
 public:
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Starts a frame cleared to `clear`.
  virtual void beginFrame(const Color4F& clear) = 0;
  /// Ends the frame (presents it, when there is a window).
  virtual void endFrame() = 0;
  /// Draws indexed triangles; a null texture draws the vertex colours alone.
  /// Indices refer to `vertices`; an index out of range drops the call.
  virtual void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                             size_t indexCount, BlendMode blend) = 0;
  /// True when the Director should draw every frame.
  virtual bool isDrawing() const = 0;

  /// Reads back what has been drawn in the current frame (call after the
  /// drawing, before `endFrame`): RGBA, rows from the top, at the output's
  /// pixel size. Returns false, leaving `out` empty, when this renderer keeps
  /// no pixels (the null renderer) or the read fails.
  virtual bool readFrame(Image& out);

  /// Redirects drawing into an offscreen target of `width` x `height` pixels,
  /// cleared to `clear`, on which design points map one to one onto pixels
  /// (origin bottom left). One target at a time. Returns false (logged) when
  /// a target is already active, the size is not positive or the backend
  /// cannot make one; drawing then still goes to the frame.
  virtual bool beginTarget(int width, int height, const Color4F& clear);
  /// Ends the target begun last, reads it back into `out` (RGBA, rows from
  /// the top) and sends drawing back to the frame. False, with `out` empty,
  /// when no target is active or the read fails.
  virtual bool endTarget(Image& out);

  /// Draws the Director's running scene as a frame now, whether or not
  /// `isDrawing`, and returns its pixels (empty when this renderer keeps no
  /// pixels). For screenshots: `captureFrame().savePng(path)`.
  Image captureFrame();

  /// Draws a filled rectangle (`rect` in the node space of `world`).
  void drawSolidRect(const AffineTransform& world, const Rect& rect, const Color4F& color);
  /// Draws `texture`'s sub-rectangle `uv` (0..1, v down) over `rect` (node
  /// space of `world`, y up).
  void drawTexturedQuad(Texture* texture, const AffineTransform& world, const Rect& rect, const Rect& uv,
                        const Color4F& color, BlendMode blend = BlendMode::Alpha);

 protected:
  Renderer() = default;
};

/// A renderer that draws nothing (tests, headless runs without screenshots).
/// It counts what it was handed, so tests can see what would draw. Its
/// offscreen targets read back as images of the requested size holding only
/// the clear colour, so a render texture can still be saved.
class NullRenderer final : public Renderer {
 public:
  NullRenderer() = default;

  void beginFrame(const Color4F&) override { ++frames_; }
  void endFrame() override {}
  void drawTriangles(Texture*, const Vertex*, size_t, const int*, size_t indexCount, BlendMode) override {
    triangles_ += indexCount / 3;
  }
  bool isDrawing() const override { return false; }
  bool beginTarget(int width, int height, const Color4F& clear) override;
  bool endTarget(Image& out) override;

  /// Frames begun and triangles handed over since creation.
  uint64_t frames() const { return frames_; }
  uint64_t triangles() const { return triangles_; }

 private:
  uint64_t frames_ = 0;
  uint64_t triangles_ = 0;
  bool targetActive_ = false;
  int targetWidth_ = 0, targetHeight_ = 0;
  Color4B targetClear_;
};

}  // namespace engine
