/*
 * Builds sprites from a file, a texture or a frame, and turns their state into one textured quad
 * per draw. The picture setters write the same texture, rectangle and trim offset and set the
 * content size. The quad's position and texture coordinates are derived from these, and from the
 * flip flags, again at each draw, so a change needs no further update step.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
  return autoreleased(new Sprite());
}

Sprite* Sprite::create(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) {
    logAssert("Sprite", "createWithTexture(null) refused");
    return nullptr;
  }
  Sprite* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  Sprite* sprite = createWithTexture(texture);
  if (sprite) sprite->setTextureRect(rect);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logAssert("Sprite", "createWithSpriteFrame(null) refused");
    return nullptr;
  }
  Sprite* sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

Sprite::Sprite() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Sprite::setTexture(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) {
    logDebug("Sprite", "setTexture(\"%s\"): the image cannot be loaded; the sprite keeps its picture",
             file.c_str());
    return false;
  }
  setTexture(texture);
  return true;
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  frame_.reset();
  setTextureRect(Rect{Vec2::ZERO, texture ? texture->getContentSize() : Size::ZERO});
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  // A plain rectangle has no trim; an offset left over from an earlier frame would shift the quad
  // inside the new content size.
  offset_ = Vec2::ZERO;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logAssert("Sprite", "setSpriteFrame(null) ignored");
    return;
  }
  // Keeps the frame alive until the call ends, even when the caller holds no lasting reference to
  // it.
  RefPtr<SpriteFrame> keep(frame);
  texture_ = frame->getTexture();
  rect_ = frame->getRect();
  offset_ = frame->getOffset();
  setContentSize(frame->getOriginalSize());
  frame_ = frame;
}

Rect Sprite::getQuadRect() const {
  const Size& content = getContentSize();
  // The trimmed border is mirrored with the picture, so the offset changes sign on a flipped axis.
  // With content 100 x 80, a rectangle of 60 x 40 and offset (5, -3), the quad starts at (25, 17);
  // flipped in x it starts at (15, 17).
  float ox = flippedX_ ? -offset_.x : offset_.x;
  float oy = flippedY_ ? -offset_.y : offset_.y;
  return Rect{(content.width - rect_.size.width) / 2 + ox, (content.height - rect_.size.height) / 2 + oy,
              rect_.size.width, rect_.size.height};
}

Rect Sprite::getQuadTextureCoords() const {
  if (!texture_) return Rect{0, 0, 1, 1};
  float w = static_cast<float>(texture_->getPixelsWide());
  float h = static_cast<float>(texture_->getPixelsHigh());
  float u0 = rect_.getMinX() / w, u1 = rect_.getMaxX() / w;
  float v0 = rect_.getMinY() / h, v1 = rect_.getMaxY() / h;
  // Swapping the edges makes the size below negative. In a 200 pixel wide texture, a rectangle
  // from x 50 to 100 gives u 0.25 with width 0.25; flipped, u 0.5 with width -0.25.
  if (flippedX_) std::swap(u0, u1);
  if (flippedY_) std::swap(v0, v1);
  return Rect{u0, v0, u1 - u0, v1 - v0};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  if (!texture_) return;
  Color4F color = Color4F::fromColor3B(getColor());
  color.a = displayedOpacity;
  renderer.drawTexturedQuad(texture_.get(), world, getQuadRect(), getQuadTextureCoords(), color);
}

}  // namespace engine
