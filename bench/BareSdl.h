#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/render/Image.h"

namespace bench {

/// `image` as a static SDL texture of `renderer`, linearly filtered, blended
/// as straight alpha; null when SDL cannot make it.
inline SDL_Texture* uploadImage(SDL_Renderer* renderer, const engine::Image& image) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           image.width(), image.height());
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

/// Ends a bare SDL frame as the engine's renderer ends one in a benchmark:
/// presents it, then reads one pixel back, which waits for the GPU.
inline void presentAndWait(SDL_Renderer* renderer) {
  SDL_RenderPresent(renderer);
  uint32_t pixel;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

}  // namespace bench
