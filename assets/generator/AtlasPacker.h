#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// A picture to place on an atlas page.
struct AtlasPiece {
  std::string name;
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
};

/// Where a piece went: its top-left corner on the page, in pixels.
struct AtlasPlace {
  std::string name;
  int x = 0, y = 0;
  int width = 0, height = 0;
};

/// One page holding every piece.
struct AtlasLayout {
  int width = 0;   ///< page pixels
  int height = 0;  ///< page pixels
  /// In the order the pieces were given.
  std::vector<AtlasPlace> places;
};

/// Packs the pieces onto one page in shelves, tallest first (ties keep the
/// given order), 2 pixels apart and from the edges, the page 1024 pixels
/// wide (wider when a piece needs it) and as tall as the shelves. Pieces are
/// never turned. The same pieces always give the same layout.
AtlasLayout packAtlas(const std::vector<AtlasPiece>& pieces);

/// The atlas text for `layout` on the page image `pageFile`: the page line
/// with size, format RGBA8888, linear filtering and no repeat, then each
/// region (unrotated, untrimmed, no index) in layout order.
std::string atlasText(const std::string& pageFile, const AtlasLayout& layout);

}  // namespace assetgen
