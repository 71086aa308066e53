#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Font;

/// The font of a TrueType label: a package font file and a size in points.
struct TTFConfig {
  /// The font file in the package (through FileUtils).
  std::string fontFilePath;
  /// Points (one point one pixel), drawn at the nearest whole size.
  float fontSize = 12;
};

/// A node showing one text in one font (SDL_ttf), from a packaged TrueType
/// file or a system font name (mapped onto an installed font; see Font.h).
///
/// The content size is the text's measured size in the font at the label's
/// size (rounded to whole pixels; sizes are points, one point one pixel),
/// known at once; the picture is rendered lazily, when the label is first
/// drawn after a change. Same text, font and size always give the same size
/// and pixels. The text colour (white by default) is multiplied by the
/// node's colour and displayed opacity. Lines break at '\n' only and are
/// left-aligned. The anchor defaults to the centre.
class Label : public Node {
 public:
  /// A label in package font file `fontFile` (read through FileUtils) at
  /// `fontSize` points; null (logged) when the font cannot be opened.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
  /// A label in the installed font system font name `fontName` maps onto;
  /// null (logged) when that font is not installed.
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);

  /// Changes the text (re-measured at once, re-rendered when next drawn).
  void setString(const std::string& text);
  /// The text as set.
  const std::string& getString() const { return text_; }

  /// Changes the size in points (either kind of label); a size below 1 is
  /// drawn at 1. The value is kept exactly as set.
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return fontSize_; }
  /// Changes font file and size of a TrueType label; on failure (logged)
  /// the label keeps its font and false is returned.
  bool setTTFConfig(const TTFConfig& config);
  /// The font file (empty for a system font label) and size.
  TTFConfig getTTFConfig() const { return TTFConfig{fontFile_, fontSize_}; }
  /// The system font name (empty for a TrueType label).
  const std::string& getSystemFontName() const { return systemFontName_; }

  /// The text colour; its alpha multiplies the displayed opacity.
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }

  /// The rendered text (rendering it now if needed); null for empty text.
  Texture* getTexture();

  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  Label(std::shared_ptr<Font> font, float fontSize);

 private:
  void remeasure();

  std::shared_ptr<Font> font_;
  std::string fontFile_;
  std::string systemFontName_;
  std::string text_;
  float fontSize_;
  Color4B textColor_;
  RefPtr<Texture> texture_;
  bool dirty_ = true;
};

}  // namespace engine
