/*
 * Creates textures either from decoded pixels or from encoded bytes whose size was read first. In
 * the second case the bytes wait until getImage turns them into pixels, while the size is known
 * from the start. A non-empty encoded_ is what marks a texture as not yet decoded.
 */
#include "engine/render/Texture.h"

#include <optional>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

Texture* Texture::createWithImage(Image image, const std::string& name) {
  if (image.empty()) {
    logDebug("Texture", "no texture for \"%s\": the image is empty", name.c_str());
    return nullptr;
  }
  return autoreleased(new Texture(std::move(image), name));
}

Texture* Texture::createWithData(const std::vector<uint8_t>& bytes, const std::string& name) {
  std::optional<Image::Size> size = Image::readSize(bytes);
  if (!size || size->width <= 0 || size->height <= 0 || size->width > Image::kMaxTextureSide ||
      size->height > Image::kMaxTextureSide) {
    // Decoding at once logs why an image cannot be used.
    return createWithImage(Image::decode(bytes, name), name);
  }
  return autoreleased(new Texture(bytes, *size, name));
}

// The size is read from the member, not the parameter, which has been moved from; this relies on
// image_ being declared before width_ and height_.
Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()), name_(std::move(name)) {}

Texture::Texture(std::vector<uint8_t> encoded, Image::Size size, std::string name)
    : encoded_(std::move(encoded)), width_(size.width), height_(size.height), name_(std::move(name)) {}

Texture::~Texture() = default;

const Image& Texture::getImage() const {
  if (!encoded_.empty()) {
    image_ = Image::decode(encoded_, name_);  // logs when it fails
    // Swapping with a temporary frees the buffer, and emptying it even after a failed decode means
    // decoding is tried only once.
    std::vector<uint8_t>().swap(encoded_);
  }
  return image_;
}

Size Texture::getContentSize() const {
  return Size{static_cast<float>(width_), static_cast<float>(height_)};
}

void Texture::setBackendData(std::unique_ptr<TextureBackendData> data) {
  backend_ = std::move(data);
}

}  // namespace engine
