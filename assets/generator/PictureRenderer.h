#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "Manifest.h"

namespace assetgen {

/// Frees an SDL surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
/// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Draws placeholder pictures: the shape filled with the colour, a darker
/// rim, and the label centred across it in the label font, shrunk until it
/// fits the width (down to 6 pixels, below which it is cut off). The same
/// picture always gives the same pixels. One per program run; not copyable.
class PictureRenderer {
 public:
  /// Opens the TrueType file `fontPath` for labels; check `isReady()`.
  explicit PictureRenderer(const std::string& fontPath);
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  /// True when the font is open.
  bool isReady() const { return font_ != nullptr; }
  /// Why the font could not be opened, or why the last render failed.
  const std::string& error() const { return error_; }

  /// The picture as straight-alpha RGBA32 pixels; null, with `error()`
  /// set, when SDL cannot make the surface.
  SurfacePtr render(const Picture& picture);

 private:
  bool drawLabel(SDL_Surface* target, const Picture& picture, int rim);

  bool ttfStarted_ = false;
  TTF_Font* font_ = nullptr;
  std::string error_;
};

}  // namespace assetgen
