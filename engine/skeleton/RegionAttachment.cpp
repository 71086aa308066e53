/*
 * Computes where a textured quad's four corners lie and which texture coordinates they carry. The
 * region setters only store their values; updateOffset turns them, with the attachment's own
 * position, size, scale and rotation, into corner offsets in bone space, so it must run after such
 * changes. computeWorldCorners then maps those offsets through the bone's world transform. Offsets
 * and texture coordinates share the same corner indices.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>
#include <utility>

#include "engine/skeleton/Bone.h"

namespace engine {

// The name is copied and not moved into the base, because path_ starts out with the same text.
RegionAttachment::RegionAttachment(std::string name) : Attachment(name, AttachmentKind::Region), path_(name) {
  setUVs(0, 0, 1, 1, false);
  updateOffset();
}

void RegionAttachment::setUVs(float u, float v, float u2, float v2, bool rotated) {
  rotated_ = rotated;
  if (rotated) {
    // Packed turned 90° clockwise: the picture's left edge lies along the
    // region's top, its bottom edge along the region's left.
    uvs_[BottomLeft] = {u, v};
    uvs_[BottomRight] = {u, v2};
    uvs_[TopRight] = {u2, v2};
    uvs_[TopLeft] = {u2, v};
  } else {
    // v grows downwards on the page, so the bottom corners take v2, the larger value in an
    // unflipped region.
    uvs_[BottomLeft] = {u, v2};
    uvs_[BottomRight] = {u2, v2};
    uvs_[TopRight] = {u2, v};
    uvs_[TopLeft] = {u, v};
  }
}

void RegionAttachment::setRegionOffset(float x, float y) {
  regionOffsetX_ = x;
  regionOffsetY_ = y;
}

void RegionAttachment::setRegionSize(float width, float height) {
  regionWidth_ = width;
  regionHeight_ = height;
}

void RegionAttachment::setRegionOriginalSize(float width, float height) {
  regionOriginalWidth_ = width;
  regionOriginalHeight_ = height;
}

void RegionAttachment::updateOffset() {
  // Unset region sizes mean the region is the whole picture, measured in the
  // attachment's own units.
  float regionW = regionWidth_ > 0 ? regionWidth_ : width_;
  float regionH = regionHeight_ > 0 ? regionHeight_ : height_;
  float originalW = regionOriginalWidth_ > 0 ? regionOriginalWidth_ : regionW;
  float originalH = regionOriginalHeight_ > 0 ? regionOriginalHeight_ : regionH;
  // Attachment units per picture pixel: width 100 over an original width of 50 at scale 1 gives 2.
  // A zero size yields 0 here and avoids a division by zero.
  float pixelX = originalW > 0 ? width_ / originalW * scaleX_ : 0;
  float pixelY = originalH > 0 ? height_ / originalH * scaleY_ : 0;

  // The full picture is centred on the origin and the trimmed part placed inside it. With 2 units
  // per pixel, width 100, offset 5 and region width 40, left is -50 + 10 = -40 and right is -40 +
  // 80 = 40.
  float left = -width_ / 2 * scaleX_ + regionOffsetX_ * pixelX;
  float bottom = -height_ / 2 * scaleY_ + regionOffsetY_ * pixelY;
  float right = left + regionW * pixelX;
  float top = bottom + regionH * pixelY;

  float radians = degreesToRadians(rotation_);
  float cosine = std::cos(radians);
  float sine = std::sin(radians);
  auto place = [&](float lx, float ly) {
    return Vec2{x_ + lx * cosine - ly * sine, y_ + lx * sine + ly * cosine};
  };
  offsets_[BottomLeft] = place(left, bottom);
  offsets_[BottomRight] = place(right, bottom);
  offsets_[TopRight] = place(right, top);
  offsets_[TopLeft] = place(left, top);
}

std::array<Vec2, 4> RegionAttachment::computeWorldCorners(const Bone& bone) const {
  std::array<Vec2, 4> corners;
  for (size_t i = 0; i < corners.size(); ++i) corners[i] = bone.localToWorld(offsets_[i]);
  return corners;
}

}  // namespace engine
