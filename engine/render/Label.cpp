/*
 * Keeps a text, its font and size, and the picture made from them in step. A change to one of
 * these goes through remeasure, which updates the content size at once and marks the picture
 * stale; getTexture, called by draw, renders it again only then. Several changes between two draws
 * therefore cost one rendering. Colours are applied at draw time and leave the picture untouched.
 */
#include "engine/render/Label.h"

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
  std::shared_ptr<Font> font = Font::openFile(fontFile);
  if (!font) {
    logDebug("Label", "no label: font file \"%s\" cannot be opened", fontFile.c_str());
    return nullptr;
  }
  auto* label = autoreleased(new Label(std::move(font), fontSize));
  label->fontFile_ = fontFile;
  label->setString(text);
  return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
  std::shared_ptr<Font> font = Font::openSystem(fontName);
  if (!font) return nullptr;
  auto* label = autoreleased(new Label(std::move(font), fontSize));
  label->systemFontName_ = fontName;
  label->setString(text);
  return label;
}

Label::Label(std::shared_ptr<Font> font, float fontSize) : font_(std::move(font)), fontSize_(fontSize) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void Label::remeasure() {
  setContentSize(font_->measure(text_, fontSize_));
  dirty_ = true;
}

void Label::setString(const std::string& text) {
  // A new label starts dirty, so its first setString measures even when the text is empty.
  if (text == text_ && !dirty_) return;
  text_ = text;
  remeasure();
}

void Label::setSystemFontSize(float size) {
  fontSize_ = size;
  remeasure();
}

bool Label::setTTFConfig(const TTFConfig& config) {
  // The new font is opened before any member changes, so a failure leaves the label as it was.
  std::shared_ptr<Font> font = Font::openFile(config.fontFilePath);
  if (!font) {
    logDebug("Label", "setTTFConfig: font file \"%s\" cannot be opened; the label keeps its font",
             config.fontFilePath.c_str());
    return false;
  }
  font_ = std::move(font);
  fontFile_ = config.fontFilePath;
  systemFontName_.clear();
  fontSize_ = config.fontSize;
  remeasure();
  return true;
}

Texture* Label::getTexture() {
  if (dirty_) {
    // Cleared whatever the result, so an empty text is not rendered again on each draw.
    dirty_ = false;
    Image image = font_->render(text_, fontSize_);
    texture_ =
        image.empty() ? nullptr : Texture::createWithImage(std::move(image), "label \"" + text_ + "\"");
  }
  return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  Texture* texture = getTexture();
  if (!texture) return;
  const Color3B& tint = getColor();
  // Channels go from 0-255 to 0-1 and multiply: a text red of 255 under a node red of 51 gives
  // 0.2.
  Color4F color{textColor_.r / 255.0f * tint.r / 255.0f, textColor_.g / 255.0f * tint.g / 255.0f,
                textColor_.b / 255.0f * tint.b / 255.0f, textColor_.a / 255.0f * displayedOpacity};
  renderer.drawTexturedQuad(texture, world, Rect{Vec2::ZERO, texture->getContentSize()}, Rect{0, 0, 1, 1},
                            color);
}

}  // namespace engine
