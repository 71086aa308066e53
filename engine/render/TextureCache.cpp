/*
 * Loads image files into shared textures and keeps them in a map under their resolved path. Each
 * lookup or removal by file name goes through keyFor, so two names that resolve to one path share
 * an entry.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
  static TextureCache* cache = new TextureCache();
  return *cache;
}

std::string TextureCache::keyFor(const std::string& file) const {
  std::string path = FileUtils::instance().fullPathForFilename(file);
  // An unresolved name serves as its own key, so lookups still have something definite to search
  // for.
  return path.empty() ? file : path;
}

Texture* TextureCache::addImage(const std::string& file) {
  if (file.empty()) {
    logDebug("TextureCache", "addImage with an empty file name");
    return nullptr;
  }
  std::string key = keyFor(file);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(file);
  if (bytes.empty()) return nullptr;  // FileUtils logged and recorded the miss
  Texture* texture = Texture::createWithData(bytes, file);
  if (texture) textures_.emplace(key, texture);
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
  auto it = textures_.find(keyFor(file));
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& file) {
  textures_.erase(keyFor(file));
}

void TextureCache::removeTexture(Texture* texture) {
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the map's own reference. Director drains the autorelease pool before calling
  // this, so references still pending there do not keep a texture cached.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAll() {
  textures_.clear();
}

}  // namespace engine
