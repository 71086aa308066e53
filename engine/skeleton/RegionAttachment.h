#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

class Bone;

/// One picture drawn on a slot: a quad placed in its bone's space and
/// textured from an atlas region (or from any texture the game supplies).
///
/// Placement: the picture is centred on (x, y) in bone space, turned by
/// `rotation` degrees counter-clockwise and sized width×scaleX by
/// height×scaleY. A trimmed region (blank borders cut away when the atlas
/// was packed) keeps its place inside the untrimmed picture: of the original
/// regionOriginalWidth × regionOriginalHeight pixels, the stored
/// regionWidth × regionHeight pixels start regionOffsetX pixels from the left
/// and regionOffsetY pixels from the bottom. Region sizes of 0 mean
/// "untrimmed".
///
/// Setters only store; call `updateOffset()` once after changing any of
/// them to recompute the corners (the reader does this for the attachments
/// it makes). Corners and uvs come in the order bottom-left, bottom-right,
/// top-right, top-left of the picture, so (0, 1, 2) and (0, 2, 3) are its
/// two triangles. Main thread only, like the rest of the skeleton runtime.
class RegionAttachment final : public Attachment {
 public:
  /// Index of each corner in `getOffsets()`, `getUVs()` and world corners.
  enum Corner { BottomLeft = 0, BottomRight = 1, TopRight = 2, TopLeft = 3 };

  /// A picture named `name` with no texture, full-texture uvs, size 0 and
  /// white colour.
  explicit RegionAttachment(std::string name);

  /// The region name it was looked up by in the atlas (defaults to the name).
  const std::string& getPath() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

  /// Centre in bone space, in skeleton units.
  float getX() const { return x_; }
  float getY() const { return y_; }
  void setX(float x) { x_ = x; }
  void setY(float y) { y_ = y; }
  /// Turn in degrees, counter-clockwise.
  float getRotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  /// Scale of the picture along its own axes.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  /// Size of the untrimmed picture before scaling, in skeleton units.
  float getWidth() const { return width_; }
  float getHeight() const { return height_; }
  void setWidth(float w) { width_ = w; }
  void setHeight(float h) { height_ = h; }
  /// Tint multiplied with the slot's colour when drawn (channels 0..1).
  const Color4F& getColor() const { return color_; }
  void setColor(const Color4F& color) { color_ = color; }

  /// The texture to draw from: the renderer's own reference-counted texture
  /// object, opaque to the skeleton runtime (atlas pages get theirs from the
  /// loader set with `setAtlasTextureLoader`). Null draws nothing. The
  /// attachment holds one reference.
  Ref* getTexture() const { return texture_.get(); }
  void setTexture(RefPtr<Ref> texture) { texture_ = std::move(texture); }

  /// Texture coordinates of the stored region, 0..1 across the texture with
  /// v = 0 at the top: (u, v) is its top-left corner in the texture and
  /// (u2, v2) its bottom-right. `rotated` says the region is stored turned
  /// 90° clockwise (as the atlas format's `rotate: true` packs it).
  void setUVs(float u, float v, float u2, float v2, bool rotated);
  /// Per-corner texture coordinates for the picture's corners (see Corner).
  const std::array<Vec2, 4>& getUVs() const { return uvs_; }
  bool isRotated() const { return rotated_; }

  /// Pixels trimmed from the left and bottom of the original picture.
  void setRegionOffset(float x, float y);
  float getRegionOffsetX() const { return regionOffsetX_; }
  float getRegionOffsetY() const { return regionOffsetY_; }
  /// Size in pixels of the stored (trimmed, unrotated) region.
  void setRegionSize(float width, float height);
  float getRegionWidth() const { return regionWidth_; }
  float getRegionHeight() const { return regionHeight_; }
  /// Size in pixels of the picture before trimming.
  void setRegionOriginalSize(float width, float height);
  float getRegionOriginalWidth() const { return regionOriginalWidth_; }
  float getRegionOriginalHeight() const { return regionOriginalHeight_; }

  /// Recomputes the four corners in bone space from the fields above.
  void updateOffset();
  /// The corners in bone space, as of the last `updateOffset()`.
  const std::array<Vec2, 4>& getOffsets() const { return offsets_; }
  /// The corners in skeleton space under `bone`'s world transform (call the
  /// skeleton's `updateWorldTransform()` first).
  std::array<Vec2, 4> computeWorldCorners(const Bone& bone) const;

 private:
  std::string path_;
  float x_ = 0, y_ = 0, rotation_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  float width_ = 0, height_ = 0;
  Color4F color_;
  RefPtr<Ref> texture_;
  bool rotated_ = false;
  float regionOffsetX_ = 0, regionOffsetY_ = 0;
  float regionWidth_ = 0, regionHeight_ = 0;
  float regionOriginalWidth_ = 0, regionOriginalHeight_ = 0;
  std::array<Vec2, 4> uvs_;
  std::array<Vec2, 4> offsets_;
};

}  // namespace engine
