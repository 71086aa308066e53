#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Where an SdlRenderer draws.
enum class RenderOutput {
  /// A visible window on the desktop, with SDL's accelerated renderer
  /// (software renderer in the window when no accelerated one starts).
  Window,
  /// A hidden window on SDL's `offscreen` video driver with the same
  /// accelerated (OpenGL through EGL) renderer; when that cannot start, the
  /// software renderer on that window, and when the driver cannot start
  /// either, `Software`.
  Offscreen,
  /// SDL's software renderer on a surface in memory: no video driver at
  /// all, exact and deterministic pixels (tests).
  Software,
};

/// How to make an SdlRenderer.
struct SdlRendererOptions {
  RenderOutput output = RenderOutput::Offscreen;
  /// Output size in pixels (window client area, or surface). The design
  /// frame is stretched onto it (exact fit).
  int width = 768;
  int height = 1024;
  /// The design frame drawn onto the output, in points.
  Size designSize{768, 1024};
  /// Window title (Window output).
  std::string title = "babycare";
  /// Wait for the display's refresh when presenting (Window output).
  bool vsync = true;
};

struct SdlRendererState;

/// The SDL2 backend: draws batches of textured triangles with
/// SDL_RenderGeometry, maps design points (origin bottom left, y up) onto
/// output pixels (origin top left, y down), uploads textures the first time
/// they are drawn, reads frames and offscreen targets back as RGBA images.
///
/// Frames are drawn every Director frame only while `isDrawing` (on by
/// default for a window, off for offscreen and software outputs, which draw
/// on demand through `captureFrame` or `Director::drawScene`).
///
/// The renderer owns its window and SDL renderer; textures it uploaded stay
/// valid objects after it is destroyed (their copies are simply dropped).
/// SDL video, once a window output started it, stays up for the rest of the
/// process (a later renderer reuses it; a host may SDL_Quit at exit). Game
/// thread only; one renderer at a time is the usual case, several work.
class SdlRenderer final : public Renderer {
 public:
  /// Makes a renderer, falling back as `RenderOutput` describes. Returns
  /// null, with a log line, when not even the software renderer starts
  /// (or, for a window, when no window can be opened).
  static std::unique_ptr<SdlRenderer> create(const SdlRendererOptions& options);
  ~SdlRenderer() override;

  void beginFrame(const Color4F& clear) override;
  void endFrame() override;
  void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                     size_t indexCount, BlendMode blend) override;
  bool isDrawing() const override { return drawing_; }
  bool readFrame(Image& out) override;
  bool beginTarget(int width, int height, const Color4F& clear) override;
  bool endTarget(Image& out) override;

  /// Turns per-frame drawing on or off (see the class comment).
  void setDrawing(bool drawing) { drawing_ = drawing; }
  /// Sets the design frame mapped onto the output (points).
  void setDesignSize(const Size& size);
  const Size& getDesignSize() const { return designSize_; }
  /// The output that was actually made (after any fallback).
  RenderOutput getOutput() const { return output_; }
  /// The SDL render driver in use ("opengl", "software", ...).
  const std::string& getDriverName() const { return driverName_; }
  /// True for a hardware-style (non-software) SDL renderer.
  bool isAccelerated() const { return accelerated_; }
  /// Output size in pixels, as of now (a window may have been resized).
  Size getOutputSize() const;
  /// Waits until everything drawn so far has reached the output (timing).
  void finish();

 private:
  explicit SdlRenderer(std::unique_ptr<SdlRendererState> state);

  std::unique_ptr<SdlRendererState> state_;
  RenderOutput output_ = RenderOutput::Software;
  std::string driverName_;
  bool accelerated_ = false;
  bool drawing_ = false;
  Size designSize_{768, 1024};
};

}  // namespace engine
