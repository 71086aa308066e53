/*
 * Draws a picture as a filled shape with a darker rim and an optional centred label, on a
 * transparent 32-bit surface. `render` classifies each pixel with `inside`, first against the
 * outline shrunk by the rim, then against the full one, and `drawLabel` blends the text on top.
 * The one font opened by the constructor is shared by all labels and resized for each.
 */
#include "PictureRenderer.h"

#include <algorithm>
#include <cstdint>

namespace assetgen {

namespace {

constexpr int kSmallestLabel = 6;
constexpr int kLargestLabel = 40;

/// Whether the centre of pixel (x, y) lies inside `shape` drawn on a
/// `width` x `height` picture with `inset` pixels taken off every side.
bool inside(Shape shape, int x, int y, int width, int height, int inset) {
  double px = x + 0.5, py = y + 0.5;
  double left = inset, top = inset, right = width - inset, bottom = height - inset;
  // Besides rejecting outside pixels, this guarantees left <= right and top <= bottom further
  // down, which `std::clamp` needs when the inset exceeds a tiny picture.
  if (px < left || px > right || py < top || py > bottom) return false;
  switch (shape) {
    case Shape::Rectangle:
      return true;
    case Shape::Ellipse: {
      double rx = (right - left) / 2, ry = (bottom - top) / 2;
      if (rx <= 0 || ry <= 0) return false;
      double dx = (px - (left + rx)) / rx, dy = (py - (top + ry)) / ry;
      return dx * dx + dy * dy <= 1;
    }
    case Shape::Rounded: {
      // Subtracting the inset keeps inner and outer corners concentric: for 100 x 50 the outer
      // radius is 10, and with inset 2 it is 8, both centred 10 pixels in. Away from the corners
      // the clamp returns the point itself, so the distance is 0.
      double radius = std::max(0.0, std::min(width, height) / 5.0 - inset);
      double cx = std::clamp(px, left + radius, right - radius);
      double cy = std::clamp(py, top + radius, bottom - radius);
      double dx = px - cx, dy = py - cy;
      return dx * dx + dy * dy <= radius * radius;
    }
  }
  return false;
}

uint8_t darker(uint8_t channel) {
  return static_cast<uint8_t>(channel * 3 / 5);
}

}  // namespace

PictureRenderer::PictureRenderer(const std::string& fontPath) {
  if (TTF_Init() != 0) {
    error_ = std::string("SDL_ttf does not start: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  font_ = TTF_OpenFont(fontPath.c_str(), kLargestLabel);
  if (!font_) error_ = fontPath + ": cannot be opened as a font: " + TTF_GetError();
}

PictureRenderer::~PictureRenderer() {
  // The font must be closed before SDL_ttf shuts down.
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

SurfacePtr PictureRenderer::render(const Picture& picture) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error_ = std::string("cannot make a surface: ") + SDL_GetError();
    return nullptr;
  }
  // A rim one-twentieth of the smaller side (1 to 3 pixels) keeps
  // neighbouring pictures of one colour apart.
  const int rim = std::clamp(std::min(picture.width, picture.height) / 20, 1, 3);
  const Rgba fill = picture.color;
  // The alpha floor of 160 keeps the rim visible even when the fill is fully transparent.
  const Rgba edge{darker(fill.r), darker(fill.g), darker(fill.b), std::max<uint8_t>(fill.a, 160)};
  SDL_LockSurface(surface.get());
  for (int y = 0; y < picture.height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < picture.width; ++x) {
      Rgba c{0, 0, 0, 0};
      if (inside(picture.shape, x, y, picture.width, picture.height, rim)) {
        c = fill;
      } else if (inside(picture.shape, x, y, picture.width, picture.height, 0)) {
        c = edge;
      }
      // RGBA32 means the byte order R, G, B, A in memory on every platform.
      uint8_t* p = row + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  // SDL refuses to blit to a locked surface, so this must come before the label.
  SDL_UnlockSurface(surface.get());
  if (!picture.label.empty() && !drawLabel(surface.get(), picture, rim)) return nullptr;
  return surface;
}

bool PictureRenderer::drawLabel(SDL_Surface* target, const Picture& picture, int rim) {
  // The weights add up to 1000, so luminance stays within 0 to 255: pure green gives 149 and dark
  // ink, pure red 76 and white ink.
  const Rgba fill = picture.color;
  // Dark text on light or see-through fills, white text on dark ones.
  const int luminance = (299 * fill.r + 587 * fill.g + 114 * fill.b) / 1000;
  const SDL_Color ink =
      (luminance > 140 || fill.a < 128) ? SDL_Color{32, 32, 32, 255} : SDL_Color{255, 255, 255, 255};
  const int room = picture.width - 2 * rim - 4;
  // A height of 60 starts at size 18; heights of 134 and more start at 40.
  int size = std::clamp(picture.height * 3 / 10, kSmallestLabel, kLargestLabel);
  int width = 0, height = 0;
  for (;; --size) {
    TTF_SetFontSize(font_, size);
    if (TTF_SizeUTF8(font_, picture.label.c_str(), &width, &height) != 0) {
      error_ = "label " + picture.label + " cannot be measured: " + TTF_GetError();
      return false;
    }
    // Only the width is tested. The smallest size ends the search even if the label is still too
    // wide; `where.x` may then be negative and the blit clips the text at the picture's sides.
    if (width <= room || size == kSmallestLabel) break;
  }
  SurfacePtr text(TTF_RenderUTF8_Blended(font_, picture.label.c_str(), ink));
  if (!text) {
    error_ = "label " + picture.label + " cannot be drawn: " + TTF_GetError();
    return false;
  }
  SDL_Rect where{(picture.width - text->w) / 2, (picture.height - text->h) / 2, text->w, text->h};
  SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
  if (SDL_BlitSurface(text.get(), nullptr, target, &where) != 0) {
    error_ = "label " + picture.label + " cannot be placed: " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace assetgen
