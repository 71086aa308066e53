/*
 * Opens TrueType fonts through SDL_ttf, caches them for the whole process, and measures or
 * rasterises text with them. openFile and openSystem look in the cache under a prefixed key, then
 * load the bytes and pass them to openBytes, which stores the opened font under that key. A face
 * is switched between sizes, so measure and render go through useSize before asking SDL_ttf for
 * metrics or glyphs. The cache and the current size have no lock, so calls must not overlap across
 * threads.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "Font";
constexpr const char* kSystemFontDirectory = "/usr/share/fonts/truetype/dejavu/";
// Sizes beyond this are refused by the rasteriser's memory more than by use.
constexpr int kMaxPixelSize = 1024;

struct SystemFont {
  const char* family;
  const char* file;
};
constexpr SystemFont kSystemFonts[] = {
    {"dejavu sans", "DejaVuSans.ttf"},          {"dejavu sans bold", "DejaVuSans-Bold.ttf"},
    {"dejavu serif", "DejaVuSerif.ttf"},        {"dejavu serif bold", "DejaVuSerif-Bold.ttf"},
    {"dejavu sans mono", "DejaVuSansMono.ttf"}, {"dejavu sans mono bold", "DejaVuSansMono-Bold.ttf"},
};

std::map<std::string, std::shared_ptr<Font>>& openFonts() {
  // Allocated once and never deleted, so static destruction at exit does not close fonts after
  // SDL_ttf may already have shut down.
  static auto* fonts = new std::map<std::string, std::shared_ptr<Font>>();
  return *fonts;
}

bool startTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    logDebug(kTag, "SDL_ttf does not start: %s", TTF_GetError());
    return false;
  }
  return true;
}

// Empty pieces are kept: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line.
// That lets render use a line's index as its vertical position.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// The font file's bytes must outlive the TTF_Font reading from them.
struct FontFace {
  std::vector<uint8_t> bytes;
  TTF_Font* font = nullptr;
  int pixelSize = 0;
  ~FontFace() {
    // The destructor body runs before the members are destroyed, so the font is closed while its
    // bytes still exist.
    if (font) TTF_CloseFont(font);
  }
};

std::shared_ptr<Font> Font::openBytes(const std::string& key, const std::string& name,
                                      std::vector<uint8_t> bytes) {
  if (bytes.empty() || !startTtf()) return nullptr;
  auto face = std::make_unique<FontFace>();
  // Moved into the face first, because the RWops made below points into this buffer without
  // copying it.
  face->bytes = std::move(bytes);
  face->pixelSize = 12;
  SDL_RWops* ops = SDL_RWFromConstMem(face->bytes.data(), static_cast<int>(face->bytes.size()));
  face->font = ops ? TTF_OpenFontRW(ops, 1, face->pixelSize) : nullptr;
  if (!face->font) {
    logDebug(kTag, "\"%s\" is not a usable font: %s", name.c_str(), TTF_GetError());
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font(name, std::move(face)));
  openFonts()[key] = font;
  return font;
}

Font::Font(std::string name, std::unique_ptr<FontFace> face)
    : name_(std::move(name)), face_(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::openFile(const std::string& fontFile) {
  FileUtils& files = FileUtils::instance();
  std::string path = files.fullPathForFilename(fontFile);
  // A name that does not resolve is keyed as given. Failures are not cached, so a later call tries
  // to load the file again.
  std::string key = "file:" + (path.empty() ? fontFile : path);
  if (auto it = openFonts().find(key); it != openFonts().end()) return it->second;
  return openBytes(key, fontFile, files.getDataFromFile(fontFile));
}

std::string Font::systemFontPath(const std::string& familyName) {
  std::string lower = familyName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // An unknown family falls back to plain or bold sans: "Foo Bold" gives DejaVuSans-Bold.ttf. A
  // full match in the table replaces this choice, so "DejaVu Serif Bold" gives
  // DejaVuSerif-Bold.ttf.
  const char* file = lower.find("bold") != std::string::npos ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const SystemFont& f : kSystemFonts) {
    if (lower == f.family) file = f.file;
  }
  return std::string(kSystemFontDirectory) + file;
}

std::shared_ptr<Font> Font::openSystem(const std::string& familyName) {
  std::string path = systemFontPath(familyName);
  std::string key = "system:" + path;
  if (auto it = openFonts().find(key); it != openFonts().end()) return it->second;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  std::vector<uint8_t> bytes;
  if (file) {
    Sint64 size = SDL_RWsize(file);
    if (size > 0) {
      bytes.resize(static_cast<size_t>(size));
      if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(file);
  }
  if (bytes.empty()) {
    logDebug(kTag, "system font \"%s\" (%s) is not installed", familyName.c_str(), path.c_str());
    return nullptr;
  }
  return openBytes(key, familyName, std::move(bytes));
}

int Font::pixelSize(float size) {
  // Catches NaN as well as sizes below 1 before the conversion to int. Otherwise 12.5 rounds to
  // 13, and 5000 is limited to 1024.
  if (!(size >= 1)) return 1;
  return std::min(kMaxPixelSize, static_cast<int>(std::lround(size)));
}

bool Font::useSize(float size) {
  int px = pixelSize(size);
  if (px == face_->pixelSize) return true;
  if (TTF_SetFontSize(face_->font, px) != 0) {
    logDebug(kTag, "\"%s\" cannot be set to %d px: %s", name_.c_str(), px, TTF_GetError());
    return false;
  }
  face_->pixelSize = px;
  return true;
}

Size Font::measure(const std::string& text, float size) {
  if (text.empty() || !useSize(size)) return Size::ZERO;
  std::vector<std::string> lines = splitLines(text);
  int width = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(face_->font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
  }
  // The first line takes the full font height and each later one adds a line skip: with a height
  // of 20 and a skip of 22, three lines give 20 + 2 * 22 = 64.
  int height =
      TTF_FontHeight(face_->font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(face_->font);
  return Size{static_cast<float>(width), static_cast<float>(height)};
}

Image Font::render(const std::string& text, float size) {
  // Also sets the face to the pixel size that the calls below draw with. Empty text, or a size
  // that cannot be set, measures as zero.
  Size measured = measure(text, size);
  Image image(static_cast<int>(measured.width), static_cast<int>(measured.height), Color4B{255, 255, 255, 0});
  if (image.empty()) return image;
  std::vector<std::string> lines = splitLines(text);
  int lineSkip = TTF_FontLineSkip(face_->font);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(face_->font, lines[i].c_str(), SDL_Color{255, 255, 255, 255}));
    // RGBA32 fixes the byte order as red, green, blue, alpha on either endianness, which is why
    // the loop reads alpha at x * 4 + 3.
    SurfacePtr rgba(glyphs ? SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
      logDebug(kTag, "\"%s\" cannot draw a line: %s", name_.c_str(), TTF_GetError());
      continue;
    }
    SDL_LockSurface(rgba.get());
    int top = static_cast<int>(i) * lineSkip;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        Color4B under = image.pixel(x, top + y);
        // Lines may overlap by a pixel where the line skip is tight.
        image.setPixel(x, top + y, Color4B{255, 255, 255, std::max(under.a, row[x * 4 + 3])});
      }
    }
    SDL_UnlockSurface(rgba.get());
  }
  return image;
}

}  // namespace engine
