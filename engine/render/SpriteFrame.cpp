#include "engine/render/SpriteFrame.h"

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
  return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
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
