#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// The process-wide store of textures loaded from image files.
///
/// `addImage(file)` reads the file through FileUtils (so a name the package
/// lacks is logged and recorded there) the first time it is asked for, and
/// hands out the same texture afterwards. Textures are keyed by the path the
/// name resolves to, so changing the search paths never serves a stale file
/// under a new meaning. Failures are not remembered: a file that appears
/// later (a download) loads on the next request. The cache holds one
/// reference to each texture until it is removed; the Director removes the
/// textures no one else retains whenever a scene has been replaced. Game
/// thread only.
class TextureCache {
 public:
  /// The process-wide cache (created on first use, never destroyed).
  static TextureCache& getInstance();

  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of image file `file`, loading it on first use; null (with a
  /// log line) when the file is missing or cannot be decoded.
  Texture* addImage(const std::string& file);
  /// The cached texture of `file`, or null when it is not loaded (no read).
  Texture* getTextureForKey(const std::string& file) const;
  /// Drops the cache's reference to `file`'s texture (users keep theirs).
  void removeTextureForKey(const std::string& file);
  /// Drops the cache's reference to `texture`.
  void removeTexture(Texture* texture);
  /// Drops every texture no one else retains.
  void removeUnusedTextures();
  /// Drops every texture (tests, and hosts between runs).
  void removeAll();
  /// Number of cached textures.
  size_t size() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::string keyFor(const std::string& file) const;

  std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
