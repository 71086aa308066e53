/*
 * Holds the frame and design sizes and converts points between them with one scale per axis.
 * Changing either size recomputes both scales, so conversions use current values.
 */
#include "engine/platform/GLView.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
GLContextAttributes contextAttributes;
}

GLView* GLView::create(const std::string& name, const Size& frameSize) {
  auto* view = new GLView(name, frameSize);
  view->autorelease();
  return view;
}

GLView::GLView(const std::string& name, const Size& frameSize) : name_(name), frameSize_(frameSize) {}

void GLView::setGLContextAttributes(const GLContextAttributes& attributes) {
  contextAttributes = attributes;
}
GLContextAttributes GLView::getGLContextAttributes() {
  return contextAttributes;
}

void GLView::setFrameSize(const Size& size) {
  frameSize_ = size;
  updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(width > 0 && height > 0)) {
    logAssert("GLView", "design resolution %fx%f refused", width, height);
    return;
  }
  designSize_ = Size{width, height};
  hasDesign_ = true;
  updateScale();
}

Size GLView::getDesignResolutionSize() const {
  return hasDesign_ ? designSize_ : frameSize_;
}

void GLView::updateScale() {
  if (!hasDesign_ || frameSize_.width <= 0 || frameSize_.height <= 0) {
    // A scale of 1 keeps viewToDesign from dividing by zero while the frame is empty.
    scaleX_ = scaleY_ = 1;
    return;
  }
  scaleX_ = frameSize_.width / designSize_.width;
  scaleY_ = frameSize_.height / designSize_.height;
}

Vec2 GLView::viewToDesign(const Vec2& p) const {
  // With an 800x600 frame and a 400x300 design both scales are 2, so (200, 100) becomes (100,
  // 250); designToView turns that back into (200, 100).
  return {p.x / scaleX_, (frameSize_.height - p.y) / scaleY_};
}

Vec2 GLView::designToView(const Vec2& p) const {
  return {p.x * scaleX_, frameSize_.height - p.y * scaleY_};
}

}  // namespace engine
