/*
 * Reads a text atlas into pages and regions. The text is walked line by line: the first line after
 * a blank one names a page, later lines without a colon name regions on that page, and lines with
 * a colon set fields of whichever came last. Each page's image goes through one shared,
 * replaceable loader, and each region's pixel rectangle is turned into texture coordinates as soon
 * as its fields are read. Malformed text rejects the whole atlas with a line number, while a
 * missing image is only logged.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

const char* const kTag = "Atlas";

// Built on first use, so the loader can be set during static initialisation whatever the order of
// the source files.
AtlasTextureLoader& textureLoader() {
  static AtlasTextureLoader loader;
  return loader;
}

// Dropping "\r" lets files with Windows line ends parse the same way; a line of blanks becomes
// empty and so ends a page.
std::string_view trim(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

/// One "key: v1, v2" line.
struct Field {
  std::string_view key;
  std::vector<std::string_view> values;
};

// Splits at the first colon, so later colons stay in the values. At least one value comes back, an
// empty one for "key:", which is why parse can read values[0] unchecked. The views point into the
// atlas text and must not outlive it.
Field splitField(std::string_view line) {
  size_t colon = line.find(':');
  Field field{trim(line.substr(0, colon)), {}};
  std::string_view rest = line.substr(colon + 1);
  while (true) {
    size_t comma = rest.find(',');
    field.values.push_back(trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return field;
}

// Each value must be a whole decimal integer: "12px", "+5", an empty value or one too large for
// int fails. On failure, out may already be partly written, so callers must check the result.
bool toInts(const Field& field, int* out, size_t count) {
  if (field.values.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    std::string_view v = field.values[i];
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out[i]);
    if (ec != std::errc() || end != v.data() + v.size()) return false;
  }
  return true;
}

/// Walks the text line by line, keeping the line number for messages.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool atEnd() const { return pos_ >= text_.size(); }
  /// The next line, trimmed, without consuming it.
  std::string_view peek() const {
    size_t end = text_.find('\n', pos_);
    return trim(text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_));
  }
  // A last line without a newline moves the position to the end of the text, which is what makes
  // atEnd true. The count goes up with it, so lineNumber names the line that peek shows.
  void next() {
    size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++line_;
  }
  int lineNumber() const { return line_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

// The colon alone decides, so a region name cannot contain one. A page name can, because parse
// takes it before making this test.
bool isField(std::string_view line) {
  return !line.empty() && line.find(':') != std::string_view::npos;
}

std::string lineError(const LineReader& lines, const std::string& what) {
  return "line " + std::to_string(lines.lineNumber()) + ": " + what;
}

}  // namespace

// Affects only atlases parsed afterwards. With an empty function no images are loaded, and page
// sizes must come from the text.
void setAtlasTextureLoader(AtlasTextureLoader loader) {
  textureLoader() = std::move(loader);
}

RefPtr<Atlas> Atlas::createFromFile(const std::string& path, std::string* error) {
  FileUtils& files = FileUtils::instance();
  std::string reason;
  RefPtr<Atlas> atlas;
  // Read first: FileUtils records a file the package lacks.
  std::string text = files.getStringFromFile(path);
  // Empty text alone is no error: an existing empty file gives an atlas without pages.
  if (text.empty() && !files.isFileExist(path)) {
    reason = "atlas file not found: " + path;
  } else {
    size_t slash = path.find_last_of('/');
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    atlas = createFromText(text, directory, &reason);
    if (!atlas) reason = path + ": " + reason;
  }
  if (!atlas && error) *error = reason;
  return atlas;
}

RefPtr<Atlas> Atlas::createFromText(std::string_view text, const std::string& imageDirectory,
                                    std::string* error) {
  auto atlas = RefPtr<Atlas>::adopt(new Atlas());
  std::string reason;
  if (!atlas->parse(text, imageDirectory, reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return atlas;
}

// A linear search in file order, so of several regions sharing a name the first is returned.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& region : regions_) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

bool Atlas::parse(std::string_view text, const std::string& imageDirectory, std::string& error) {
  LineReader lines(text);
  bool inPage = false;
  while (!lines.atEnd()) {
    std::string_view line = lines.peek();
    if (line.empty()) {
      inPage = false;
      lines.next();
      continue;
    }
    if (!inPage) {
      AtlasPage page;
      page.name = std::string(line);
      page.imagePath = FileUtils::nameInPackage(imageDirectory, page.name);
      // Stops at the first line that is not a field and leaves it for the outer loop. Unknown keys
      // are passed over without an error.
      for (lines.next(); !lines.atEnd() && isField(lines.peek()); lines.next()) {
        Field field = splitField(lines.peek());
        if (field.key == "size") {
          int size[2] = {0, 0};
          if (!toInts(field, size, 2) || size[0] < 0 || size[1] < 0) {
            error = lineError(lines, "bad page size");
            return false;
          }
          page.width = size[0];
          page.height = size[1];
        } else if (field.key == "format") {
          page.format = std::string(field.values[0]);
        } else if (field.key == "filter") {
          page.minFilter = std::string(field.values[0]);
          page.magFilter = std::string(field.values.size() > 1 ? field.values[1] : field.values[0]);
        } else if (field.key == "repeat") {
          page.repeat = std::string(field.values[0]);
        }
      }
      // The page is still added without a texture, so page indices stay in step with the file and
      // its regions can be looked up.
      if (page.imagePath.empty()) {
        logAssert(kTag, "atlas page \"%s\" is not a file of the package; its regions draw nothing",
                  page.name.c_str());
      } else if (const AtlasTextureLoader& loader = textureLoader()) {
        int width = 0, height = 0;
        page.texture = loader(page.imagePath, width, height);
        if (!page.texture) {
          logAssert(kTag, "atlas page image not found: %s (its regions draw nothing)",
                    page.imagePath.c_str());
        } else if (page.width <= 0 || page.height <= 0) {
          page.width = width;
          page.height = height;
        }
      }
      pages_.push_back(std::move(page));
      inPage = true;
      continue;
    }
    if (isField(line)) {
      error = lineError(lines, "field outside a region: " + std::string(line));
      return false;
    }
    // A page exists here because inPage is set only after one is added. The reference stays valid
    // since no page is added while a region is read.
    const AtlasPage& page = pages_.back();
    // Both sizes are divisors below. They are missing when the text gives none and no image was
    // loaded to supply them.
    if (page.width <= 0 || page.height <= 0) {
      error = lineError(lines, "page " + page.name + " has no size");
      return false;
    }
    AtlasRegion region;
    region.name = std::string(line);
    region.page = static_cast<int>(pages_.size()) - 1;
    bool hasOriginal = false;
    for (lines.next(); !lines.atEnd() && isField(lines.peek()); lines.next()) {
      Field field = splitField(lines.peek());
      int pair[2] = {0, 0};
      bool ok = true;
      if (field.key == "rotate") {
        ok = field.values.size() == 1 && (field.values[0] == "true" || field.values[0] == "false");
        region.rotate = field.values[0] == "true";
      } else if (field.key == "xy") {
        ok = toInts(field, pair, 2);
        region.x = pair[0];
        region.y = pair[1];
      } else if (field.key == "size") {
        ok = toInts(field, pair, 2) && pair[0] >= 0 && pair[1] >= 0;
        region.width = pair[0];
        region.height = pair[1];
      } else if (field.key == "orig") {
        ok = toInts(field, pair, 2) && pair[0] >= 0 && pair[1] >= 0;
        region.originalWidth = pair[0];
        region.originalHeight = pair[1];
        hasOriginal = true;
      } else if (field.key == "offset") {
        ok = toInts(field, pair, 2);
        region.offsetX = pair[0];
        region.offsetY = pair[1];
      } else if (field.key == "index") {
        ok = toInts(field, pair, 1);
        region.index = pair[0];
      }
      // Pages and regions read so far stay in the object, but createFromText discards it when
      // parse fails.
      if (!ok) {
        error = lineError(lines, "bad " + std::string(field.key) + " of region " + region.name);
        return false;
      }
    }
    if (!hasOriginal) {
      region.originalWidth = region.width;
      region.originalHeight = region.height;
    }
    // A rotated region occupies height × width pixels on the page.
    float pageW = static_cast<float>(page.width);
    float pageH = static_cast<float>(page.height);
    float spanX = static_cast<float>(region.rotate ? region.height : region.width);
    float spanY = static_cast<float>(region.rotate ? region.width : region.height);
    // On a page 100 wide, a region at x 10 with width 20 and height 30 spans u 0.1 to 0.3, or 0.1
    // to 0.4 when rotated, since its height then runs along x.
    region.u = static_cast<float>(region.x) / pageW;
    region.v = static_cast<float>(region.y) / pageH;
    region.u2 = (static_cast<float>(region.x) + spanX) / pageW;
    region.v2 = (static_cast<float>(region.y) + spanY) / pageH;
    regions_.push_back(std::move(region));
  }
  return true;
}

}  // namespace engine
