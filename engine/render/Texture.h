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

/// A decoded image ready to be drawn. The pixels are kept in memory, so the
/// pixel size is known without any renderer (tests with the null renderer
/// see real sizes) and a renderer makes its own copy lazily, the first time
/// the texture is drawn with it. One pixel is one point.
///
/// Textures are shared: the TextureCache holds those loaded from files;
/// sprites, labels and particle systems retain the ones they draw. Game
/// thread only.
class Texture final : public Ref {
 public:
  /// A new autoreleased texture holding `image`, or null (logged) when the
  /// image is empty. `name` is for log lines (usually the file name).
  static Texture* createWithImage(Image image, const std::string& name);
  /// Decodes `bytes` (PNG, JPEG, ...) into a new autoreleased texture; null
  /// when they cannot be decoded (logged).
  static Texture* createWithData(const std::vector<uint8_t>& bytes, const std::string& name);

  /// Pixel size.
  int getPixelsWide() const { return image_.width(); }
  int getPixelsHigh() const { return image_.height(); }
  /// The size in points (equal to the pixel size).
  Size getContentSize() const;
  /// The pixels (RGBA, rows from the top).
  const Image& getImage() const { return image_; }
  /// The name the texture was made under (a file name, or a description).
  const std::string& getName() const { return name_; }

  /// The backend data attached by a renderer, or null (renderer backends only).
  TextureBackendData* getBackendData() const { return backend_.get(); }
  /// Attaches backend data, destroying any previous one (renderer backends only).
  void setBackendData(std::unique_ptr<TextureBackendData> data);

 private:
  Texture(Image image, std::string name);
  ~Texture() override;

  Image image_;
  std::string name_;
  std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
