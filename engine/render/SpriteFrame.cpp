/*
 * Makes the frames that sprites show, from image files or from textures already loaded. The
 * factories all end in the four-argument createWithTexture, which refuses a null texture. Only the
 * overload taking a file and a rectangle cuts the rectangle to the image; those taking a texture
 * store it as given, so their callers must pass one that fits.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) return nullptr;
  return createWithTexture(texture, Rect{Vec2::ZERO, texture->getContentSize()});
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) return nullptr;
  const Size image = texture->getContentSize();
  const float minX = std::clamp(rect.getMinX(), 0.0f, image.width);
  const float minY = std::clamp(rect.getMinY(), 0.0f, image.height);
  // The lower bound is the clamped minimum, so the size cannot turn negative. In an image 100
  // wide, a rectangle from x 80 to 130 becomes 80 to 100, width 20; one from 150 to 180 becomes
  // 100 to 100, width 0.
  const float maxX = std::clamp(rect.getMaxX(), minX, image.width);
  const float maxY = std::clamp(rect.getMaxY(), minY, image.height);
  const Rect inside{minX, minY, maxX - minX, maxY - minY};
  if (!(inside == rect)) {
    logAssert("SpriteFrame",
              "the rectangle (%g, %g, %g x %g) reaches outside \"%s\" (%g x %g); cut to (%g, %g, %g x %g)",
              static_cast<double>(rect.origin.x), static_cast<double>(rect.origin.y),
              static_cast<double>(rect.size.width), static_cast<double>(rect.size.height), file.c_str(),
              static_cast<double>(image.width), static_cast<double>(image.height), static_cast<double>(minX),
              static_cast<double>(minY), static_cast<double>(inside.size.width),
              static_cast<double>(inside.size.height));
  }
  return createWithTexture(texture, inside);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
  // With the rectangle's own size as original size and no offset, a sprite's quad fills its
  // content rectangle exactly.
  return createWithTexture(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                            const Size& originalSize) {
  if (!texture) {
    logAssert("SpriteFrame", "a sprite frame needs a texture");
    return nullptr;
  }
  return autoreleased(new SpriteFrame(texture, rect, offset, originalSize));
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize)
    : texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize) {}

}  // namespace engine
