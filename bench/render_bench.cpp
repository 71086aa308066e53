// One frame of a typical picture, drawn headless on SDL's offscreen video
// driver (OpenGL on Mesa's software GL): two full-window 768 x 1024 images
// and 150 small turned, half-transparent sprites. Once through the scene
// graph and the engine's SDL renderer, once as the same quads drawn with bare
// SDL calls; both end the frame the same way (present, then a one-pixel read
// that waits for the GPU). Prints both times and their ratio.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareSdl.h"
#include "bench/MedianReporter.h"
#include "bench/OffscreenRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Times one picture along two paths that share their inputs: pictures() supplies the pixels and
// spots() the places, so the two differ in how they draw and not in what. BM_SceneGraph builds
// nodes and lets the director step and draw them, while BM_BareSdl works out the quad corners
// itself in every frame. Both draw one untimed frame before their loop, and main sets the two
// medians side by side.
constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSprites = 150;
constexpr int kSpriteSide = 48;
constexpr uint8_t kSpriteOpacity = 128;

struct Spot {
  float x, y, degrees;
};

// Deterministic places and turns, spread over the window.
std::vector<Spot> spots() {
  std::vector<Spot> out;
  uint32_t state = 12345;
  auto next = [&state] {
    // Relies on unsigned arithmetic wrapping at 32 bits. Dropping the low 8 bits leaves 24, which
    // a float holds exactly, so results run from 0 up to but not including 1. The first is 342300
    // / 16777216, about 0.0204, which puts the first x at about 15.7.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  // Braces evaluate left to right, so x, y and degrees take their numbers in a fixed order.
  for (int i = 0; i < kSprites; ++i) out.push_back({next() * kWidth, next() * kHeight, next() * 360});
  return out;
}

engine::Image picture(int w, int h, uint8_t alpha, int salt) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division keeps red and green below 255: at x = 767 of 768, 767 * 255 / 768 gives
      // 254. Blue wraps every 256 steps of x + y, and salt shifts where it starts.
      image.setPixel(x, y,
                     engine::Color4B{static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                                     static_cast<uint8_t>((x + y + salt) & 255), alpha});
    }
  }
  return image;
}

// The sprite's own pixels are opaque; its half transparency comes from kSpriteOpacity at draw
// time.
struct Pictures {
  engine::Image background = picture(kWidth, kHeight, 255, 0);
  engine::Image overlay = picture(kWidth, kHeight, 96, 77);
  engine::Image sprite = picture(kSpriteSide, kSpriteSide, 255, 31);
};

const Pictures& pictures() {
  // Built on the first call and then kept, so repetitions and both benchmarks reuse one set.
  static const Pictures p;
  return p;
}

void BM_SceneGraph(benchmark::State& state) {
  engine::Director* d = engine::Director::getInstance();
  d->reset();
  engine::GLView* view = engine::GLView::create("bench", engine::Size{kWidth, kHeight});
  view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ExactFit);
  d->setOpenGLView(view);
  engine::SdlRenderer* renderer = installOffscreenRenderer(state);
  if (!renderer) return;

  engine::Scene* scene = engine::Scene::create();
  d->runWithScene(scene);
  const Pictures& p = pictures();
  for (const engine::Image* full : {&p.background, &p.overlay}) {
    engine::Sprite* s = engine::Sprite::createWithTexture(engine::Texture::createWithImage(*full, "full"));
    s->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(s);
  }
  engine::Texture* small = engine::Texture::createWithImage(p.sprite, "sprite");
  for (const Spot& spot : spots()) {
    engine::Sprite* s = engine::Sprite::createWithTexture(small);
    s->setPosition(spot.x, spot.y);
    s->setRotation(spot.degrees);
    s->setOpacity(kSpriteOpacity);
    scene->addChild(s);
  }
  d->mainLoop(1.0 / 60);  // uploads the textures
  renderer->finish();
  for (auto _ : state) {
    d->mainLoop(1.0 / 60);
    // Waiting inside the loop charges the GPU's work to the frame that asked for it.
    renderer->finish();
  }
  d->reset();
  d->setRenderer(nullptr);
}
// Wall time, because waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_SceneGraph)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareSdl(benchmark::State& state) {
  // The driver hint counts only before video starts, so it is set just when nothing has started it
  // yet.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no offscreen video");
      return;
    }
  }
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    state.SkipWithError("no accelerated renderer on the offscreen driver");
    if (window) SDL_DestroyWindow(window);
    return;
  }
  const Pictures& p = pictures();
  SDL_Texture* background = bench::uploadImage(r, p.background);
  SDL_Texture* overlay = bench::uploadImage(r, p.overlay);
  SDL_Texture* sprite = bench::uploadImage(r, p.sprite);
  const std::vector<Spot> places = spots();
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  auto frame = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, background, nullptr, nullptr);
    SDL_RenderCopy(r, overlay, nullptr, nullptr);
    const float half = kSpriteSide / 2.0f;
    const SDL_Color tint{255, 255, 255, kSpriteOpacity};
    for (const Spot& s : places) {
      // Clockwise turn with y up, then y flipped onto the window.
      float a = s.degrees * 0.01745329252f, c = std::cos(a), sn = std::sin(a);
      // Each row holds the x and y offset from the centre, then u and v. Offsets have y up while v
      // runs down the image, so the lower corners have v = 1.
      const float corners[4][4] = {
          {-half, -half, 0, 1}, {half, -half, 1, 1}, {half, half, 1, 0}, {-half, half, 0, 0}};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) {
        // At 90 degrees c is 0 and sn is 1, so the upper right offset (24, 24) becomes (24, -24),
        // the lower right.
        float x = s.x + corners[i][0] * c + corners[i][1] * sn;
        float y = s.y - corners[i][0] * sn + corners[i][1] * c;
        v[i] = SDL_Vertex{SDL_FPoint{x, kHeight - y}, tint, SDL_FPoint{corners[i][2], corners[i][3]}};
      }
      SDL_RenderGeometry(r, sprite, v, 4, indices, 6);
    }
    bench::presentAndWait(r);
  };
  frame();
  for (auto _ : state) frame();
  // Textures go before the renderer, since destroying it frees them too and would leave these
  // handles dangling.
  SDL_DestroyTexture(background);
  SDL_DestroyTexture(overlay);
  SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_BareSdl)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  bench::MedianReporter reporter;
  bench::runInterleaved(argc, argv, reporter);
  // The names have to match the functions registered above.
  bench::printRatio(reporter, "median per frame", "scene graph", "BM_SceneGraph", "bare SDL", "BM_BareSdl",
                    "ms", "1.2 or less");
  return 0;
}
