#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace rendertest {

/// Base of the render tests: the engine harness (null renderer), a fresh
/// temporary directory that is the only search path (fixture images are
/// written there by the test) with a "writable" directory inside it, and an
/// empty texture cache before and after.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    engine::FileUtils::instance().reset();
    engine::FileUtils::instance().setSearchPaths({dir_.path()});
    engine::FileUtils::instance().setWritablePath(dir_.file("writable"));
    engine::TextureCache::getInstance().removeAll();
  }
  ~RenderTest() override {
    engine::TextureCache::getInstance().removeAll();
    engine::FileUtils::instance().reset();
  }

  /// Writes `name` into the search directory as a `width` x `height` PNG
  /// whose pixel (x, y) (origin top left) is `paint(x, y)`.
  void writeImage(const std::string& name, int width, int height,
                  const std::function<engine::Color4B(int x, int y)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < width; ++x) {
        engine::Color4B c = paint(x, y);
        uint8_t* p = row + x * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
    ASSERT_EQ(IMG_SavePNG(s, path(name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  /// A plain one-colour image.
  void writeImage(const std::string& name, int width, int height, engine::Color4B color) {
    writeImage(name, width, height, [color](int, int) { return color; });
  }

  /// Installs SDL's software renderer on an in-memory `width` x `height`
  /// surface, onto which `design` is mapped, as the Director's renderer.
  engine::SdlRenderer* useSoftwareRenderer(int width, int height, engine::Size design) {
    return useRenderer(engine::RenderOutput::Software, width, height, design);
  }
  /// The same with any output (offscreen: OpenGL on the offscreen driver).
  engine::SdlRenderer* useRenderer(engine::RenderOutput output, int width, int height, engine::Size design) {
    engine::SdlRendererOptions options;
    options.output = output;
    options.width = width;
    options.height = height;
    options.designSize = design;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::create(options);
    engine::SdlRenderer* raw = renderer.get();
    engine::Director::getInstance()->setRenderer(std::move(renderer));
    return raw;
  }

  std::string path(const std::string& name) const { return dir_.file(name); }

  testsupport::EngineHarness harness;

 private:
  testsupport::TempDir dir_;
};

/// True when every channel of `a` is within `tolerance` of `b`.
inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 3) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

/// Prints a colour in assertion messages.
inline std::string str(engine::Color4B c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

}  // namespace rendertest
