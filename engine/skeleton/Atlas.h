#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// Loads the image of an atlas page: given the image's path (the page line
/// resolved against the atlas file's folder, as FileUtils takes it), returns
/// the renderer's reference-counted texture object and sets `width` and
/// `height` to the image's size in pixels, or returns null when the image
/// cannot be loaded. The skeleton runtime never looks inside the texture; it
/// hands it to attachments, and the skeleton node's drawing casts it back to
/// the renderer's texture type.
using AtlasTextureLoader = std::function<RefPtr<Ref>(const std::string& imagePath, int& width, int& height)>;

/// Sets the process-wide page loader (the renderer installs one backed by
/// its texture cache). Without one, pages load no image and their textures
/// stay null, which is how tests and the headless runner without pictures
/// work. An empty function removes the loader. Main thread; affects atlases
/// loaded afterwards.
void setAtlasTextureLoader(AtlasTextureLoader loader);

/// One page of an atlas: an image holding many regions.
struct AtlasPage {
  /// The page line: the image file as written in the atlas.
  std::string name;
  /// `name` resolved against the atlas file's folder (FileUtils::nameInPackage);
  /// empty when `name` is no file of the package (then nothing is loaded).
  std::string imagePath;
  /// Size in pixels from the `size` line (or from the loaded image).
  int width = 0;
  int height = 0;
  /// `format`, `filter` (minification, magnification) and `repeat` as written.
  std::string format;
  std::string minFilter;
  std::string magFilter;
  std::string repeat;
  /// The loaded image, or null (no loader, the image is missing or outside
  /// the package).
  RefPtr<Ref> texture;
};

/// One named picture on a page. Pixel values are as written; `x`, `y` is
/// the top-left corner of the stored pixels on the page.
struct AtlasRegion {
  std::string name;
  /// Index of the region's page in `Atlas::getPages()`.
  int page = 0;
  int x = 0;
  int y = 0;
  /// Size of the stored (trimmed) picture before packing rotation.
  int width = 0;
  int height = 0;
  /// Texture coordinates of the stored pixels, 0..1 with v = 0 at the top:
  /// (u, v) top-left, (u2, v2) bottom-right on the page.
  float u = 0, v = 0, u2 = 0, v2 = 0;
  /// Stored turned 90° clockwise on the page.
  bool rotate = false;
  /// Pixels trimmed from the left and bottom of the original picture.
  int offsetX = 0;
  int offsetY = 0;
  /// Size of the picture before trimming (defaults to width, height).
  int originalWidth = 0;
  int originalHeight = 0;
  /// Frame index of a numbered sequence, -1 for none.
  int index = -1;
};

/// A texture atlas in the common text format: blocks separated by blank
/// lines, each a page line (image file) with `size`, `format`, `filter` and
/// `repeat` lines, then its regions, each a name line followed by `rotate`,
/// `xy`, `size`, `orig`, `offset` and `index` lines. Unknown keys are
/// ignored. Reference counted; an atlas is only needed while skeleton files
/// are read (attachments keep their own references to the page textures).
class Atlas final : public Ref {
 public:
  /// Reads and parses the atlas file `path` through FileUtils. Returns null
  /// on failure, with the reason in `error` when given.
  static RefPtr<Atlas> createFromFile(const std::string& path, std::string* error = nullptr);
  /// Parses atlas text; page images are looked for in `imageDirectory`
  /// (empty: as named, otherwise joined with a '/'). A page whose image the
  /// loader cannot load, or that names an absolute path or climbs out of an
  /// absolute `imageDirectory`, is kept without a texture and logged; malformed
  /// lines fail the whole atlas (null, reason in `error`).
  static RefPtr<Atlas> createFromText(std::string_view text, const std::string& imageDirectory,
                                      std::string* error = nullptr);

  /// Pages and regions in file order.
  const std::vector<AtlasPage>& getPages() const { return pages_; }
  const std::vector<AtlasRegion>& getRegions() const { return regions_; }
  /// The first region called `name`, or null.
  const AtlasRegion* findRegion(std::string_view name) const;
  /// The page `region` lies on (a region of this atlas).
  const AtlasPage& getPage(const AtlasRegion& region) const {
    return pages_[static_cast<size_t>(region.page)];
  }

 private:
  Atlas() = default;
  bool parse(std::string_view text, const std::string& imageDirectory, std::string& error);

  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace engine
