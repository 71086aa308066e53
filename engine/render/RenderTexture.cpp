/*
 * Renders nodes into an off-screen target and keeps the result as a texture that can be drawn or
 * saved. The order is begin, drawNode as often as needed, then end, with drawing_ guarding it;
 * renderNode does the whole sequence for one node. The texture exists just after a successful end,
 * and the next begin drops it.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "RenderTexture";
}

RenderTexture* RenderTexture::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    logAssert(kTag, "a %dx%d render texture is refused", width, height);
    return nullptr;
  }
  return autoreleased(new RenderTexture(width, height));
}

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Size{static_cast<float>(width), static_cast<float>(height)});
}

bool RenderTexture::begin() {
  // A failed rendering must never leave an older picture to be saved.
  texture_.reset();
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!renderer) {
    logDebug(kTag, "begin: there is no renderer to draw with");
    return false;
  }
  // The drawing already open stays open, so it can still be closed with end.
  if (drawing_) {
    logAssert(kTag, "begin called twice without end");
    return false;
  }
  drawing_ = renderer->beginTarget(width_, height_, clearColor_);
  return drawing_;
}

void RenderTexture::drawNode(Node* node) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!drawing_ || !renderer) {
    logAssert(kTag, "drawNode outside begin/end ignored");
    return;
  }
  if (!node) return;
  Node* parent = node->getParent();
  // visit is given the state of the parent, so a node deep in a scene keeps its place and fading
  // here. Ancestors at opacity 255 and 51 give 0.2; the node's own opacity is left out of this
  // product.
  AffineTransform parentWorld = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
  float parentOpacity = 1.0f;
  for (Node* p = parent; p; p = p->getParent()) parentOpacity *= p->getOpacity() / 255.0f;
  node->visit(*renderer, parentWorld, parentOpacity);
}

bool RenderTexture::end() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!drawing_ || !renderer) {
    logAssert(kTag, "end without a successful begin");
    return false;
  }
  // Cleared before the read-back, so a failure there does not block the next begin.
  drawing_ = false;
  Image picture;
  if (!renderer->endTarget(picture)) {
    logDebug(kTag, "the picture could not be read back");
    return false;
  }
  texture_ = Texture::createWithImage(std::move(picture), "render texture");
  return texture_ != nullptr;
}

bool RenderTexture::renderNode(Node* node) {
  // A null node passes through drawNode without effect, leaving just the cleared target as the
  // picture.
  if (!begin()) return false;
  drawNode(node);
  return end();
}

const Image& RenderTexture::getImage() const {
  // Static, so the returned reference stays valid when there is no texture. Otherwise it refers to
  // the texture's own image, so copy it if it is needed after the next begin.
  static const Image none;
  return texture_ ? texture_->getImage() : none;
}

bool RenderTexture::saveToFile(const std::string& fileName) const {
  const Image& image = getImage();
  // Also the case after a failed rendering, since begin has already dropped the earlier picture.
  if (image.empty()) {
    logDebug(kTag, "saveToFile(\"%s\"): nothing has been rendered", fileName.c_str());
    return false;
  }
  std::vector<uint8_t> png = image.encodePng(false);
  if (png.empty()) return false;
  if (!FileUtils::instance().writeDataToFile(png, fileName)) {
    logDebug(kTag, "saveToFile(\"%s\") failed", fileName.c_str());
    return false;
  }
  return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  if (!texture_) return;
  Color4F color = Color4F::fromColor3B(getColor());
  color.a = displayedOpacity;
  // Stretches the whole picture over the content size, with the origin at the node's lower left.
  renderer.drawTexturedQuad(texture_.get(), world, Rect{Vec2::ZERO, getContentSize()}, Rect{0, 0, 1, 1},
                            color);
}

}  // namespace engine
