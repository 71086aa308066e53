#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

struct FontFace;

/// A TrueType font file opened with SDL_ttf, measuring and drawing text at
/// any whole pixel size. Fonts are opened once per file and shared for the
/// life of the process. Text is UTF-8; a '\n' starts a new line, lines are
/// left-aligned. Rendering is deterministic: the same text, font and size
/// give the same size and the same pixels. Game thread only.
///
/// System font names map onto the DejaVu fonts installed with the system
/// (fonts-dejavu-core, in /usr/share/fonts/truetype/dejavu): the DejaVu
/// family names ("DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", each
/// also with " Bold"; any letter case) onto their own files, any other name
/// containing "bold" onto DejaVu Sans Bold, and every other family ("Arial",
/// "Helvetica", "Marker Felt", ...) onto DejaVu Sans.
class Font final {
 public:
  /// The font in package file `fontFile` (read through FileUtils, so a
  /// missing file is logged and recorded there); null when it cannot be read
  /// or is not a font.
  static std::shared_ptr<Font> openFile(const std::string& fontFile);
  /// The installed font `familyName` maps onto (see the class comment); null
  /// (logged) when that font is not installed.
  static std::shared_ptr<Font> openSystem(const std::string& familyName);
  /// The path of the installed font file `familyName` maps onto.
  static std::string systemFontPath(const std::string& familyName);
  /// The whole pixel size used for a requested size (rounded, at least 1).
  static int pixelSize(float size);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Size in pixels (= points) of `text` at `size`: the widest line by the
  /// lines' total height. Empty text measures 0 x 0.
  Size measure(const std::string& text, float size);
  /// `text` at `size` in white with the glyphs' coverage as alpha, exactly
  /// `measure` in size; empty for empty text.
  Image render(const std::string& text, float size);
  /// The name the font was opened under.
  const std::string& getName() const { return name_; }

 private:
  Font(std::string name, std::unique_ptr<FontFace> face);
  static std::shared_ptr<Font> openBytes(const std::string& key, const std::string& name,
                                         std::vector<uint8_t> bytes);
  bool useSize(float size);

  std::string name_;
  std::unique_ptr<FontFace> face_;
};

}  // namespace engine
