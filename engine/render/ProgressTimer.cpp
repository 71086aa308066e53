/*
 * Draws a sprite's picture cut down to a rectangle that follows a percentage. The setters clamp
 * their values, getVisibleRect turns them into a rectangle in node space, and draw intersects that
 * with the sprite's quad and picks the matching part of the texture. The sprite supplies picture
 * and colour but is not visited as a node.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// The shown interval along one axis, as fractions of the content size.
void barInterval(float midpoint, float rate, float fraction, float& from, float& to) {
  // Midpoint 0.5, rate 1 and fraction 0.5 give 0.25 to 0.75; with rate 0.5 and fraction 0.2 the
  // extent is 0.6, so 0.2 to 0.8. Inputs within 0..1 keep the result within 0..1, which is why the
  // setters clamp.
  float extent = rate * fraction + (1 - rate);
  from = midpoint * (1 - extent);
  to = from + extent;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  if (!sprite) {
    logAssert("ProgressTimer", "create(null) refused: a progress timer needs a sprite");
    return nullptr;
  }
  return autoreleased(new ProgressTimer(sprite));
}

ProgressTimer::ProgressTimer(Sprite* sprite) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
}

void ProgressTimer::setType(Type type) {
  // Only the message depends on the type; getVisibleRect and draw do not read type_.
  if (type == Type::Radial) logDebug("ProgressTimer", "radial progress is not drawn; showing it as a bar");
  type_ = type;
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = Vec2{clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  changeRate_ = Vec2{clamp01(rate.x), clamp01(rate.y)};
}

void ProgressTimer::setSprite(Sprite* sprite) {
  // Refusing null keeps the earlier sprite, so draw can use sprite_ without a check.
  if (!sprite) {
    logAssert("ProgressTimer", "setSprite(null) ignored");
    return;
  }
  sprite_ = sprite;
  setContentSize(sprite->getContentSize());
}

Rect ProgressTimer::getVisibleRect() const {
  float fraction = percentage_ / 100.0f;
  float x0, x1, y0, y1;
  barInterval(midpoint_.x, changeRate_.x, fraction, x0, x1);
  barInterval(midpoint_.y, changeRate_.y, fraction, y0, y1);
  const Size& size = getContentSize();
  // A 200x20 bar with midpoint (0, 0.5), rate (1, 0) and 25 % gives a rectangle at (0, 0) of
  // 50x20.
  return Rect{x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  Texture* texture = sprite_->getTexture();
  if (!texture) return;
  Rect quad = sprite_->getQuadRect();
  Rect shown = getVisibleRect();
  float left = std::max(shown.getMinX(), quad.getMinX()), right = std::min(shown.getMaxX(), quad.getMaxX());
  float bottom = std::max(shown.getMinY(), quad.getMinY()), top = std::min(shown.getMaxY(), quad.getMaxY());
  // Nothing is drawn at 0 % along a fully changing axis, and the size test protects the divisions
  // below.
  if (!(right > left && top > bottom) || !(quad.size.width > 0 && quad.size.height > 0)) return;

  // Texture coordinates follow the sprite's, flips included.
  Rect coords = sprite_->getQuadTextureCoords();
  auto u = [&](float x) {
    // For a quad from x = 10 to 110 with u from 0 to 0.5, x = 35 gives 0.125.
    return coords.origin.x + (x - quad.getMinX()) / quad.size.width * coords.size.width;
  };
  auto v = [&](float y) {
    return coords.origin.y + (quad.getMaxY() - y) / quad.size.height * coords.size.height;
  };
  // Starts at the top edge, because v is measured down from the quad's top while y points up.
  Rect uv{u(left), v(top), u(right) - u(left), v(bottom) - v(top)};

  Color4F color = Color4F::fromColor3B(sprite_->getColor());
  color.a = displayedOpacity * (sprite_->getOpacity() / 255.0f);
  renderer.drawTexturedQuad(texture, world, Rect{left, bottom, right - left, top - bottom}, uv, color);
}

}  // namespace engine
