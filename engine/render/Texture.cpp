#include "engine/render/Texture.h"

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
  return createWithImage(Image::decode(bytes, name), name);
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

Texture::~Texture() = default;

Size Texture::getContentSize() const {
  return Size{static_cast<float>(image_.width()), static_cast<float>(image_.height())};
}

void Texture::setBackendData(std::unique_ptr<TextureBackendData> data) {
  backend_ = std::move(data);
}

}  // namespace engine
