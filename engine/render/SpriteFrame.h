#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture a sprite can show: a texture, the rectangle of it to show, and
/// the size the picture had before any transparent border was trimmed away.
///
/// `rect` is in texture pixels with the origin at the top left of the image
/// (the way image files and atlases count). `originalSize` is in points; the
/// visible rectangle sits centred in it, moved by `offset` (points, y up).
/// An untrimmed frame has `originalSize == rect.size` and a zero offset.
/// Immutable once made; shared by sprites and frame animations.
class SpriteFrame final : public Ref {
 public:
  /// The whole image of `file` (through the TextureCache); null when it cannot
  /// be loaded (logged).
  static SpriteFrame* create(const std::string& file);
  /// The part `rect` (pixels, origin top left) of `file`'s image; null when it
  /// cannot be loaded. A rectangle reaching outside the image is cut to the
  /// part inside it (logged once per call), so a frame never shows pixels
  /// the image does not have.
  static SpriteFrame* create(const std::string& file, const Rect& rect);
  /// The part `rect` of `texture`; null (logged) for a null texture.
  static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
  /// A trimmed part: `rect` of `texture`, shown at `offset` in a picture of
  /// `originalSize`.
  static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                        const Size& originalSize);

  /// The texture, the shown rectangle (pixels, origin top left), the trim
  /// offset and the untrimmed size (points), as described above.
  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

  RefPtr<Texture> texture_;
  Rect rect_;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
