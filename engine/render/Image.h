#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// A picture in memory: 8-bit RGBA pixels, rows from the top, four bytes per
/// pixel in the order red, green, blue, alpha (straight, not premultiplied).
/// A plain value: copying copies the pixels. An image of zero width or height
/// is empty; failed decodes and read-backs give an empty image.
class Image {
 public:
  /// The largest side, in pixels, of an image that is decoded: the largest
  /// texture most phone GPUs take (their GL_MAX_TEXTURE_SIZE is 4096 to
  /// 16384, 8192 on most), so nothing the game may draw is refused, while a
  /// damaged header cannot make a decode claim gigabytes.
  static constexpr int kMaxTextureSide = 8192;

  /// A pixel size stated by an encoded image's header.
  struct Size {
    int width = 0;
    int height = 0;
  };

  /// An empty image.
  Image() = default;
  /// A `width` x `height` image filled with `fill`. A size that is not
  /// positive (or too large to allocate sensibly) gives an empty image.
  Image(int width, int height, Color4B fill = Color4B{0, 0, 0, 0});

  /// Decodes an encoded image (PNG, JPEG, BMP, ... whatever SDL_image reads)
  /// from `bytes`. Returns an empty image, with a log line naming `name`,
  /// when the data cannot be decoded or the image is more than
  /// kMaxTextureSide pixels wide or high (for PNG, JPEG, GIF and BMP known
  /// from the header, before anything is decoded).
  static Image decode(const std::vector<uint8_t>& bytes, const std::string& name);
  /// The size the header of a PNG, JPEG, GIF or BMP image states, read
  /// without decoding (a side beyond int's range reads as INT_MAX); nullopt
  /// for other formats and for a header too short or malformed to tell.
  static std::optional<Size> readSize(std::span<const uint8_t> bytes);

  /// Size in pixels; both 0 for an empty image.
  int width() const { return width_; }
  int height() const { return height_; }
  /// True when the image has no pixels.
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  /// The pixel bytes (width x height x 4, rows from the top).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }

  /// The pixel at column `x`, row `y` (origin top left); transparent black
  /// outside the image.
  Color4B pixel(int x, int y) const;
  /// Sets one pixel (origin top left); outside the image nothing happens.
  void setPixel(int x, int y, Color4B color);

  /// Encodes the image as PNG, with an alpha channel when `keepAlpha`, else
  /// as RGB (alpha dropped, colours kept as they are). Empty on failure.
  std::vector<uint8_t> encodePng(bool keepAlpha) const;
  /// Writes the image as a PNG file at `path` (a relative path is taken from
  /// the current directory; parent directories are created; the file is
  /// replaced atomically). Returns false, with a log line, when the image is
  /// empty or the file cannot be written.
  bool savePng(const std::string& path, bool keepAlpha = false) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
