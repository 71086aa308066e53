/*
 * Arranges pictures in horizontal shelves on one page and writes the arrangement out as atlas
 * text. Packing walks a height-sorted list of indices instead of moving the pieces, so the places
 * stay parallel to the input, and the text follows that same order.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {
constexpr int kPageWidth = 1024;
constexpr int kPadding = 2;
}  // namespace

AtlasLayout packAtlas(const std::vector<AtlasPiece>& pieces) {
  AtlasLayout layout;
  layout.width = kPageWidth;
  // Widening first means a piece at the left edge always fits its row, so no wrap can leave an
  // empty shelf behind.
  for (const AtlasPiece& piece : pieces) layout.width = std::max(layout.width, piece.width + 2 * kPadding);
  std::vector<size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pieces[a].height > pieces[b].height; });

  layout.places.resize(pieces.size());
  int x = kPadding, shelfTop = kPadding, shelfHeight = 0;
  for (size_t index : order) {
    const AtlasPiece& piece = pieces[index];
    // The right-hand gap counts too. At width 1024, two 509-wide pieces share a shelf (513 + 509 +
    // 2 = 1024), while two 510-wide ones do not (514 + 510 + 2 = 1026).
    if (x + piece.width + kPadding > layout.width) {
      shelfTop += shelfHeight + kPadding;
      x = kPadding;
      shelfHeight = 0;
    }
    layout.places[index] = AtlasPlace{piece.name, x, shelfTop, piece.width, piece.height};
    x += piece.width + kPadding;
    shelfHeight = std::max(shelfHeight, piece.height);
  }
  // With no pieces this gives 4, the two paddings alone.
  layout.height = shelfTop + shelfHeight + kPadding;
  return layout;
}

std::string atlasText(const std::string& pageFile, const AtlasLayout& layout) {
  std::string text = pageFile + "\n";
  text += "size: " + std::to_string(layout.width) + "," + std::to_string(layout.height) + "\n";
  text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  for (const AtlasPlace& place : layout.places) {
    const std::string size = std::to_string(place.width) + ", " + std::to_string(place.height);
    text += place.name + "\n";
    text += "  rotate: false\n";
    text += "  xy: " + std::to_string(place.x) + ", " + std::to_string(place.y) + "\n";
    text += "  size: " + size + "\n";
    text += "  orig: " + size + "\n";
    text += "  offset: 0, 0\n";
    text += "  index: -1\n";
  }
  return text;
}

}  // namespace assetgen
