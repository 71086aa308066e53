/*
 * Turns encoded picture bytes into RGBA pixels and back, with SDL_image as the codec. Decoding
 * first reads the size from the header, so an oversized picture in a known format is refused
 * before memory is spent on it; SDL then decodes it, and the result is converted to one pixel
 * layout and copied row by row. Encoding wraps the pixels in a surface and collects SDL's output
 * in a growing byte vector, which savePng passes to FileUtils. A failed decode or encode comes
 * back as an empty result.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "Image";
// Larger than any texture a renderer here accepts; guards the allocation
// (screenshots of the largest window the hosts open are this size).
constexpr int kMaxSide = 16384;

// Each byte is widened before shifting: a byte of 0x80 or more, promoted to int, would otherwise
// be shifted into the sign bit. Bytes 00 00 01 02 give 258.
uint32_t big32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint32_t big16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
uint32_t little16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
uint32_t little32(const uint8_t* p) {
  return little16(p) | little16(p + 2) << 16;
}

// Clamps instead of wrapping: 0xffffffff cast straight to int would be -1 and slip under decode's
// upper limit, while INT_MAX is refused by it.
int side(uint32_t v) {
  return v > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(v);
}

bool startsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Walks a JPEG's marker segments to the first frame header (SOFn).
std::optional<Image::Size> jpegSize(std::span<const uint8_t> bytes) {
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return std::nullopt;
    uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // image data before any frame
    uint32_t length = big16(bytes.data() + at + 2);
    // The codes left out lie inside the frame-header range but mean other things: 0xc4 Huffman
    // tables, 0xc8 reserved, 0xcc arithmetic-coding conditioning.
    bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // After marker (2 bytes), length (2) and sample precision (1) comes the height at offset 5,
      // then the width at 7, hence the swapped order below and the 9 bytes required.
      if (at + 9 > bytes.size()) return std::nullopt;
      return Image::Size{side(big16(bytes.data() + at + 7)), side(big16(bytes.data() + at + 5))};
    }
    // The length counts its own two bytes but not the marker, so anything under 2 is malformed,
    // and a length of 16 moves on by 18.
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL_RWops that appends to a byte vector, so PNGs are encoded in memory
// and written through FileUtils (atomic replace, parent directories).
struct VectorSink {
  std::vector<uint8_t>* bytes;
  size_t position;
};

size_t sinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  auto* sink = static_cast<VectorSink*>(ops->hidden.unknown.data1);
  size_t n = size * count;
  // Grows only when the write runs past the end, so a write after seeking back overwrites in
  // place. With 10 bytes held and the position at 8, writing 4 resizes to 12.
  if (sink->bytes->size() < sink->position + n) sink->bytes->resize(sink->position + n);
  std::memcpy(sink->bytes->data() + sink->position, data, n);
  sink->position += n;
  return count;
}

Sint64 sinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
  auto* sink = static_cast<VectorSink*>(ops->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->position)
                                        : static_cast<Sint64>(sink->bytes->size());
  Sint64 target = base + offset;
  // A target past the end is accepted; the next write that reaches beyond it fills the gap with
  // zeros through resize.
  if (target < 0) return -1;
  sink->position = static_cast<size_t>(target);
  return target;
}

Sint64 sinkSize(SDL_RWops* ops) {
  return static_cast<Sint64>(static_cast<VectorSink*>(ops->hidden.unknown.data1)->bytes->size());
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

int sinkClose(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

}  // namespace

Image::Image(int width, int height, Color4B fill) {
  // Returning before any member is set leaves both sides and the pixel vector at zero together. At
  // the limit of 16384 a side the buffer is 1 GiB.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

std::optional<Image::Size> Image::readSize(std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) {
    // The 8-byte signature is followed by a chunk length and type, so IHDR sits at 12, and its
    // width and height end at byte 24.
    if (bytes.size() < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    return Size{side(big32(p + 16)), side(big32(p + 20))};
  }
  if (startsWith(bytes, "\xff\xd8")) return jpegSize(bytes);
  if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) {
    if (bytes.size() < 10) return std::nullopt;
    return Size{side(little16(p + 6)), side(little16(p + 8))};
  }
  if (startsWith(bytes, "BM")) {
    if (bytes.size() < 26) return std::nullopt;
    if (little32(p + 14) == 12) return Size{side(little16(p + 18)), side(little16(p + 20))};  // OS/2 header
    // A negative height is a top-down picture of that many rows.
    auto height = static_cast<int32_t>(little32(p + 22));
    // Negating as unsigned avoids overflow for the lowest int32 value, which has no positive
    // counterpart: -480 becomes 480, and -2147483648 becomes 2147483648, which side() clamps.
    uint32_t rows = height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
    return Size{side(little32(p + 18)), side(rows)};
  }
  return std::nullopt;
}

Image Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  if (bytes.empty()) return {};
  if (std::optional<Size> size = readSize(bytes);
      size && (size->width > kMaxTextureSide || size->height > kMaxTextureSide)) {
    logDebug(kTag, "cannot use \"%s\": it is %d x %d pixels, beyond %d per side", name.c_str(), size->width,
             size->height, kMaxTextureSide);
    return {};
  }
  SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr decoded(ops ? IMG_Load_RW(ops, 1) : nullptr);
  if (!decoded) {
    logDebug(kTag, "cannot decode \"%s\": %s", name.c_str(), IMG_GetError());
    return {};
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    logDebug(kTag, "cannot use \"%s\": %s", name.c_str(), SDL_GetError());
    return {};
  }
  // Formats whose header is not read above are measured once decoded.
  if (rgba->w > kMaxTextureSide || rgba->h > kMaxTextureSide) {
    logDebug(kTag, "cannot use \"%s\": it is %d x %d pixels, beyond %d per side", name.c_str(), rgba->w,
             rgba->h, kMaxTextureSide);
    return {};
  }
  Image image(rgba->w, rgba->h);
  if (image.empty()) return {};
  SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  size_t row = static_cast<size_t>(rgba->w) * 4;
  // Copied a row at a time because the surface's pitch may include padding, while the image's rows
  // are packed at width x 4 bytes.
  for (int y = 0; y < rgba->h; ++y) std::memcpy(image.pixels_.data() + y * row, src + y * rgba->pitch, row);
  SDL_UnlockSurface(rgba.get());
  return image;
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B{0, 0, 0, 0};
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return Color4B{p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

std::vector<uint8_t> Image::encodePng(bool keepAlpha) const {
  if (empty()) return {};
  // SDL_image writes an RGB PNG for a surface without an alpha mask.
  SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                                       32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
  // The source surface only borrows pixels_, so freeing it leaves the image intact. When alpha is
  // dropped, a failed source leaves this surface null too, so the one check on output covers both
  // steps.
  SurfacePtr surface(source && !keepAlpha ? SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGB24, 0)
                                          : nullptr);
  SDL_Surface* output = keepAlpha ? source.get() : surface.get();
  if (!output) {
    logDebug(kTag, "cannot prepare a PNG: %s", SDL_GetError());
    return {};
  }
  std::vector<uint8_t> bytes;
  VectorSink sink{&bytes, 0};
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return {};
  ops->type = SDL_RWOPS_UNKNOWN;
  // The stream keeps a pointer to this local sink, so it must be closed before encodePng returns;
  // the 1 passed to IMG_SavePNG_RW sees to that, on failure too.
  ops->hidden.unknown.data1 = &sink;
  ops->size = sinkSize;
  ops->seek = sinkSeek;
  ops->read = sinkRead;
  ops->write = sinkWrite;
  ops->close = sinkClose;
  if (IMG_SavePNG_RW(output, ops, 1) != 0) {
    logDebug(kTag, "cannot encode a PNG: %s", IMG_GetError());
    return {};
  }
  return bytes;
}

bool Image::savePng(const std::string& path, bool keepAlpha) const {
  if (empty()) {
    logDebug(kTag, "nothing to save to \"%s\": the image is empty", path.c_str());
    return false;
  }
  std::vector<uint8_t> png = encodePng(keepAlpha);
  if (png.empty()) return false;
  std::error_code ec;
  // A relative path is resolved here, so FileUtils receives an absolute one.
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) {
    logDebug(kTag, "cannot resolve \"%s\": %s", path.c_str(), ec.message().c_str());
    return false;
  }
  return FileUtils::instance().writeDataToFile(png, absolute.string());
}

}  // namespace engine
