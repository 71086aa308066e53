#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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

void putBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putLittle(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Headers alone, stating a size; no pixel data follows.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  putBig(out, 13, 4);
  for (char c : std::string("IHDR")) out.push_back(static_cast<uint8_t>(c));
  putBig(out, width, 4);
  putBig(out, height, 4);
  for (uint8_t b : {8, 6, 0, 0, 0}) out.push_back(b);  // 8-bit RGBA
  putBig(out, 0, 4);                                   // CRC, unchecked here
  putBig(out, 0, 4);
  for (char c : std::string("IDATIEND")) out.push_back(static_cast<uint8_t>(c));
  out.resize(57, 0);
  return out;
}
std::vector<uint8_t> jpegHeader(uint16_t width, uint16_t height) {
  std::vector<uint8_t> out = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 'J', 'F'};  // a short APP0 to skip
  for (uint8_t b : {0xff, 0xc0, 0x00, 0x11, 0x08}) out.push_back(b);
  putBig(out, height, 2);
  putBig(out, width, 2);
  out.push_back(3);
  out.resize(out.size() + 9, 0x11);
  return out;
}
std::vector<uint8_t> gifHeader(uint16_t width, uint16_t height) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  putLittle(out, width, 2);
  putLittle(out, height, 2);
  out.resize(32, 0);
  return out;
}
std::vector<uint8_t> bmpHeader(uint32_t width, uint32_t height) {
  // "BM", then the file size, reserved words and the pixel offset.
  std::vector<uint8_t> out(14, 0);
  out[0] = 'B';
  out[1] = 'M';
  putLittle(out, 40, 4);  // BITMAPINFOHEADER
  putLittle(out, width, 4);
  putLittle(out, height, 4);
  putLittle(out, 1, 2);
  putLittle(out, 32, 2);
  out.resize(64, 0);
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

}  // namespace
