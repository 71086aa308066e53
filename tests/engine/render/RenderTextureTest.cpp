/*
 * Draws a scene into an off-screen picture, saves it as a PNG in the writable directory and reads
 * the file back to check format, size and colours. Drawing goes through the Director's current
 * renderer, so a test that looks at colours installs the software renderer first, while the
 * failure test starts with the harness's null renderer and later removes it. A picture has to be
 * rendered before it can be saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/Image.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace {

using namespace engine;
using rendertest::near;
using rendertest::str;

class RenderTextureTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    // Alpha 128 makes the blend visible: over opaque blue, green becomes 255 * 128 / 255 = 128 and
    // blue keeps 127.
    writeImage("dot.png", 10, 10, Color4B{0, 255, 0, 128});
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    sprite = Sprite::create("dot.png");
    sprite->setPosition(15, 25);  // covers x 10..20, y 20..30 (rows 10..20 of 40)
    scene->addChild(sprite);
  }

  // A file that cannot be opened gives an empty vector, which the size check in the test then
  // catches.
  static std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  Scene* scene = nullptr;
  Sprite* sprite = nullptr;
};

TEST_F(RenderTextureTest, SavesWhatWasDrawnAsAnOpaquePngInTheWritableDirectory) {
  useSoftwareRenderer(64, 64, Size{64, 64});
  RenderTexture* target = RenderTexture::create(30, 40);
  target->setClearColor(Color4F{0, 0, 1, 1});
  ASSERT_TRUE(target->begin());
  target->drawNode(scene);
  ASSERT_TRUE(target->end());
  ASSERT_TRUE(target->saveToFile("Image_Save.png"));

  std::vector<uint8_t> png = readFile(FileUtils::instance().writablePath() + "Image_Save.png");
  // Byte 25 is the colour type: 8 bytes of signature, 8 of chunk length and name, 8 of width and
  // height and 1 of bit depth come before it.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 2) << "PNG colour type: 2 is RGB, 6 would carry alpha";
  Image back = Image::decode(png, "Image_Save.png");
  ASSERT_EQ(back.width(), 30);
  ASSERT_EQ(back.height(), 40);
  // Half-transparent green over the blue clear colour; blue elsewhere.
  EXPECT_TRUE(near(back.pixel(15, 15), Color4B{0, 128, 127, 255})) << str(back.pixel(15, 15));
  // Column 25 and row 35 lie outside the sprite, so only the clear colour is there.
  EXPECT_TRUE(near(back.pixel(25, 35), Color4B{0, 0, 255, 255})) << str(back.pixel(25, 35));
}

TEST_F(RenderTextureTest, NullRendererSavesABlankPictureAndFailuresAreReported) {
  RenderTexture* target = RenderTexture::create(30, 40);
  EXPECT_FALSE(target->saveToFile("never.png"));  // nothing rendered yet
  ASSERT_TRUE(target->renderNode(scene));         // the harness's null renderer
  ASSERT_TRUE(target->saveToFile("blank.png"));
  Image blank = Image::decode(readFile(FileUtils::instance().writablePath() + "blank.png"), "blank.png");
  EXPECT_EQ(blank.width(), 30);
  EXPECT_EQ(blank.height(), 40);

  // A write that cannot happen: the writable "directory" is a file.
  FileUtils::instance().writeStringToFile("x", path("occupied"));
  // The target still holds its blank picture, so the write is the only thing that can fail here.
  FileUtils::instance().setWritablePath(path("occupied"));
  EXPECT_FALSE(target->saveToFile("Image_Save.png"));

  // No renderer: the rendering fails, and no older picture is saved instead.
  Director::getInstance()->setRenderer(nullptr);
  // With a usable directory again, the failed save below can only come from the lack of a picture.
  FileUtils::instance().setWritablePath(path("writable"));
  EXPECT_FALSE(target->renderNode(scene));
  EXPECT_FALSE(target->saveToFile("Image_Save.png"));
}

}  // namespace
