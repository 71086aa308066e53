#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// Surface attributes a game asks for (bits per channel, depth, stencil).
struct GLContextAttributes {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8;
};

/// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
  ExactFit,  ///< stretch x and y independently to fill the frame
};

/// The stand-in for the host's GL view: the frame (window) size in pixels and
/// the design resolution the game lays itself out in. View coordinates have
/// their origin at the top left of the frame, y down; design (GL)
/// coordinates have it at the bottom left, y up.
class GLView : public Ref {
 public:
  /// A new autoreleased view with a frame of `frameSize` pixels.
  static GLView* create(const std::string& name, const Size& frameSize);

  /// Surface attributes requested before any view exists (process-wide).
  static void setGLContextAttributes(const GLContextAttributes& attributes);
  static GLContextAttributes getGLContextAttributes();

  const std::string& getName() const { return name_; }
  void setFrameSize(const Size& size);
  const Size& getFrameSize() const { return frameSize_; }
  /// Sets the design resolution; with ExactFit the frame is stretched to it.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  /// The design size (the frame size until a design resolution is set).
  Size getDesignResolutionSize() const;
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// Converts a point of the frame (pixels, top-left origin) to design units.
  Vec2 viewToDesign(const Vec2& viewPoint) const;
  /// Converts a design point to frame pixels (top-left origin).
  Vec2 designToView(const Vec2& designPoint) const;

 private:
  GLView(const std::string& name, const Size& frameSize);
  void updateScale();

  std::string name_;
  Size frameSize_;
  Size designSize_;
  bool hasDesign_ = false;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
