#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

/// What a renderer backend attaches to a texture: its own copy of the pixels
/// (on the GPU, for the SDL backend). Owned by the texture and destroyed with
/// it; a backend whose renderer goes away first must leave its data inert.
class TextureBackendData {
 public:
  virtual ~TextureBackendData() = default;
  TextureBackendData(const TextureBackendData&) = delete;
  TextureBackendData& operator=(const TextureBackendData&) = delete;

 protected:
  TextureBackendData() = default;
};

/// An image ready to be drawn. Its pixel size is known without any renderer
/// (tests with the null renderer see real sizes); one pixel is one point.
/// A texture made from an encoded file whose header states its size keeps
/// the encoded bytes and decodes them the first time its pixels are needed
/// (`getImage`: a renderer's first draw, a read of the pixels), so a run
/// that draws nothing decodes nothing. The pixels are then kept in memory,
/// and a renderer makes its own copy lazily, the first time the texture is
/// drawn with it.
///
/// Textures are shared: the TextureCache holds those loaded from files;
/// sprites, labels and particle systems retain the ones they draw. Game
/// thread only.
class Texture final : public Ref {
 public:
  /// A new autoreleased texture holding `image`, or null (logged) when the
  /// image is empty. `name` is for log lines (usually the file name).
  static Texture* createWithImage(Image image, const std::string& name);
  /// A new autoreleased texture of the encoded image `bytes` (PNG, JPEG,
  /// ...). For PNG, JPEG, GIF and BMP the size comes from the header and
  /// decoding waits for `getImage`; other formats are decoded at once. Null
  /// (logged) when the header's size is beyond Image::kMaxTextureSide, or an
  /// image decoded at once cannot be.
  static Texture* createWithData(const std::vector<uint8_t>& bytes, const std::string& name);

  /// Pixel size.
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  /// The size in points (equal to the pixel size).
  Size getContentSize() const;
  /// The pixels (RGBA, rows from the top), decoded now if they were not yet.
  /// Empty (logged once) when the encoded data turns out undecodable; the
  /// texture then draws nothing.
  const Image& getImage() const;
  /// True once the pixels are in memory (always, for a texture made from
  /// pixels or from a format decoded at once).
  bool isDecoded() const { return encoded_.empty(); }
  /// The name the texture was made under (a file name, or a description).
  const std::string& getName() const { return name_; }

  /// The backend data attached by a renderer, or null (renderer backends only).
  TextureBackendData* getBackendData() const { return backend_.get(); }
  /// Attaches backend data, destroying any previous one (renderer backends only).
  void setBackendData(std::unique_ptr<TextureBackendData> data);

 private:
  Texture(Image image, std::string name);
  Texture(std::vector<uint8_t> encoded, Image::Size size, std::string name);
  ~Texture() override;

  // Decoding on demand changes no observable state but the pixels' arrival.
  mutable Image image_;
  mutable std::vector<uint8_t> encoded_;  // until decoded
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
