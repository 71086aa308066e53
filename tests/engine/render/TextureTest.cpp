#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace {

using engine::TextureCache;

// Writes `v` into `out` at `at`, `bytes` long, most significant byte first
// or last.
void put(std::vector<uint8_t>& out, size_t at, uint32_t v, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    int shift = 8 * (bigEndian ? bytes - 1 - i : i);
    out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> shift);
  }
}
void putText(std::vector<uint8_t>& out, size_t at, std::string_view text) {
  for (char c : text) out[at++] = static_cast<uint8_t>(c);
}

// Headers alone, stating a size; no pixel data follows.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out(57, 0);
  putText(out, 0, "\x89PNG\r\n\x1a\n");
  put(out, 8, 13, 4, true);
  putText(out, 12, "IHDR");
  put(out, 16, width, 4, true);
  put(out, 20, height, 4, true);
  out[24] = 8;  // 8-bit RGBA
  out[25] = 6;
  putText(out, 37, "IDATIEND");  // after a CRC that is not checked here
  return out;
}
std::vector<uint8_t> jpegHeader(uint16_t width, uint16_t height) {
  std::vector<uint8_t> out(30, 0x11);
  putText(out, 0, "\xff\xd8\xff\xe0");  // a short APP0 to skip
  put(out, 4, 4, 2, true);
  putText(out, 8, "\xff\xc0");
  put(out, 10, 0x11, 2, true);
  out[12] = 8;
  put(out, 13, height, 2, true);
  put(out, 15, width, 2, true);
  out[17] = 3;
  return out;
}
std::vector<uint8_t> gifHeader(uint16_t width, uint16_t height) {
  std::vector<uint8_t> out(32, 0);
  putText(out, 0, "GIF89a");
  put(out, 6, width, 2, false);
  put(out, 8, height, 2, false);
  return out;
}
std::vector<uint8_t> bmpHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out(64, 0);
  putText(out, 0, "BM");
  put(out, 14, 40, 4, false);  // BITMAPINFOHEADER
  put(out, 18, width, 4, false);
  put(out, 22, height, 4, false);
  put(out, 26, 1, 2, false);
  put(out, 28, 32, 2, false);
  return out;
}

using TextureTest = rendertest::RenderTest;

// An image is refused by the size its header states, before any pixel is
// decoded, so a tiny damaged file cannot claim gigabytes; the game goes on.
TEST_F(TextureTest, ImagesBeyondTheLargestPhoneTextureAreRefusedFromTheirHeader) {
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    const char* size;  // as the log line states it
  };
  const Case cases[] = {
      {"claims.png", pngHeader(60000, 60000), "60000 x 60000"},
      {"claims.jpg", jpegHeader(60000, 60000), "60000 x 60000"},
      {"claims.gif", gifHeader(60000, 60000), "60000 x 60000"},
      {"claims.bmp", bmpHeader(60000, 60000), "60000 x 60000"},
      {"tall.png", pngHeader(1, 4000000000u), "1 x 2147483647"},
      {"wide.png", engine::Image(engine::Image::kMaxTextureSide + 1, 1).encodePng(true), "8193 x 1"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::FileUtils::instance().writeDataToFile(c.bytes, path(c.file)));
    harness.log().clear();
    EXPECT_EQ(TextureCache::getInstance().addImage(c.file), nullptr) << c.file;
    EXPECT_TRUE(harness.log().has(std::string(c.size) + " pixels")) << c.file;
  }
  writeImage("edge.png", engine::Image::kMaxTextureSide, 2, engine::Color4B{1, 2, 3, 255});
  engine::Texture* edge = TextureCache::getInstance().addImage("edge.png");
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->getPixelsWide(), engine::Image::kMaxTextureSide);
}

// Headless runs draw nothing: a texture's size comes from the file's header
// and its pixels are decoded only when something draws or reads them.
TEST_F(TextureTest, PixelsAreDecodedOnlyWhenDrawnOrRead) {
  writeImage("blue.png", 6, 4, engine::Color4B{0, 0, 255, 255});
  engine::Texture* blue = TextureCache::getInstance().addImage("blue.png");
  ASSERT_NE(blue, nullptr);
  EXPECT_FALSE(blue->isDecoded());
  EXPECT_EQ(blue->getPixelsWide(), 6);
  EXPECT_EQ(blue->getPixelsHigh(), 4);

  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::Sprite::createWithTexture(blue));
  engine::Director::getInstance()->runWithScene(scene);
  harness.step(3);  // the null renderer draws nothing
  EXPECT_FALSE(blue->isDecoded());
  EXPECT_EQ(blue->getImage().pixel(5, 3), (engine::Color4B{0, 0, 255, 255}));
  EXPECT_TRUE(blue->isDecoded());

  // A drawing renderer decodes what it draws, and only that.
  writeImage("red.png", 2, 2, engine::Color4B{255, 0, 0, 255});
  writeImage("unused.png", 2, 2, engine::Color4B{0, 255, 0, 255});
  engine::Texture* red = TextureCache::getInstance().addImage("red.png");
  engine::Texture* unused = TextureCache::getInstance().addImage("unused.png");
  scene->addChild(engine::Sprite::createWithTexture(red));
  useSoftwareRenderer(8, 8, engine::Size{8, 8})->captureFrame();
  EXPECT_TRUE(red->isDecoded());
  EXPECT_FALSE(unused->isDecoded());

  // A sound header over broken pixel data: the size holds, the picture is empty.
  std::vector<uint8_t> broken = engine::Image(3, 5).encodePng(true);
  broken.resize(broken.size() / 2);
  ASSERT_TRUE(engine::FileUtils::instance().writeDataToFile(broken, path("broken.png")));
  engine::Texture* texture = TextureCache::getInstance().addImage("broken.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 3);
  harness.log().clear();
  EXPECT_TRUE(texture->getImage().empty());
  EXPECT_TRUE(harness.log().has("broken.png"));
}

// A replaced scene takes the textures only it used out of the cache; those
// the new scene, or anyone else, still holds stay.
TEST_F(TextureTest, TexturesNoSceneUsesLeaveTheCacheWhenASceneIsReplaced) {
  for (const char* name : {"old.png", "shared.png", "kept.png"}) writeImage(name, 2, 2, engine::Color4B{});
  TextureCache& cache = TextureCache::getInstance();
  engine::RefPtr<engine::Texture> kept(cache.addImage("kept.png"));
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* first = engine::Scene::create();
  first->addChild(engine::Sprite::create("old.png"));
  first->addChild(engine::Sprite::create("shared.png"));
  director->runWithScene(first);
  harness.step();
  ASSERT_EQ(cache.size(), 3u);

  engine::Scene* second = engine::Scene::create();
  second->addChild(engine::Sprite::create("shared.png"));
  director->replaceScene(second);
  harness.step();
  EXPECT_EQ(cache.getTextureForKey("old.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("shared.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("kept.png"), kept.get());
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
