/*
 * Checks sprites from image file to pixels: placement, flips and turns, shared textures, frame
 * rectangles and frame animation. The drawing tests build a scene, install a real renderer and
 * sample the captured frame at points chosen to tell the right orientation from the wrong ones.
 * The others read sizes, rectangles and texture pointers and need no drawing. Textures come from
 * the shared cache, so two sprites of one image hold the same pointer, and the animation test uses
 * this to tell which frame is showing.
 */
#include <gtest/gtest.h>

#include "engine/render/Animate.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;
using rendertest::near;
using rendertest::str;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class SpriteTest : public rendertest::RenderTest {};

// The whole chain: texture upload, node transform (scale, clockwise
// rotation), opacity, design-to-output mapping (768 x 1024 onto a quarter
// size output, y flipped) and alpha blending; on SDL's software renderer and
// on OpenGL through the offscreen driver (where it starts).
TEST_F(SpriteTest, RotatedScaledHalfTransparentSpriteLandsOnItsFootprint) {
  // Two colours side by side make the orientation visible; a plain image would look the same after
  // a half turn.
  writeImage("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  Sprite* sprite = Sprite::create("halves.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(384, 512);
  sprite->setScale(2);
  sprite->setRotation(90);  // clockwise: the red left half ends on top
  sprite->setOpacity(128);
  scene->addChild(sprite);
  // Design footprint x 364..404, y 472..552; in pixels x 91..101, rows
  // 118..138 (red above row 128, blue below).
  const Color4B halfRed{128, 0, 0, 255}, halfBlue{0, 0, 128, 255};
  // The samples keep a few pixels away from the edges, where rounding could differ between
  // outputs. Unturned, the sprite would cover x 86..106 and rows 123..133, so the points at x = 88
  // and x = 104 would be coloured if the rotation were lost.
  struct Sample {
    int x, y;
    Color4B expected;
    const char* where;
  } samples[] = {
      {96, 121, halfRed, "upper half"},
      {93, 125, halfRed, "upper half, left"},
      {96, 135, halfBlue, "lower half"},
      {99, 131, halfBlue, "lower half, right"},
      {96, 114, kBlack, "above"},
      {96, 142, kBlack, "below"},
      {88, 128, kBlack, "left, inside the unturned footprint"},
      {104, 128, kBlack, "right, inside the unturned footprint"},
  };
  // The same scene is drawn by each renderer in turn, so the second one also has to show a texture
  // that another renderer drew before.
  for (RenderOutput output : {RenderOutput::Software, RenderOutput::Offscreen}) {
    // 192 x 256 is a quarter of the design size on both axes, so four design units make one pixel.
    SdlRenderer* renderer = useRenderer(output, 192, 256, Size{768, 1024});
    ASSERT_NE(renderer, nullptr);
    Image frame = renderer->captureFrame();
    ASSERT_EQ(frame.width(), 192);
    ASSERT_EQ(frame.height(), 256);
    for (const Sample& s : samples) {
      EXPECT_TRUE(near(frame.pixel(s.x, s.y), s.expected))
          << renderer->getDriverName() << ", " << s.where << " at " << s.x << "," << s.y << ": "
          << str(frame.pixel(s.x, s.y));
    }
  }
}

// SDL's software renderer copies upright rectangles as such: flips must
// survive that, and quarter turns must not be lost in it.
TEST_F(SpriteTest, FlipsAndTurnsOrientThePicture) {
  writeImage("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
  // Each case names two points and their colours. The 40 x 20 sprite centred at 32, 32 covers x
  // 12..52, so unturned it is red at x = 18 and blue at x = 46; a flip or a half turn swaps them.
  // At 270 degrees clockwise the left half ends at the bottom, so red is at row 46 and blue at row
  // 18.
  struct Case {
    const char* name;
    bool flipX;
    float rotation;
    int x1, y1;
    Color4B c1;
    int x2, y2;
    Color4B c2;
  } cases[] = {
      {"flipped", true, 0, 18, 32, kBlue, 46, 32, kRed},
      {"half turn", false, 180, 18, 32, kBlue, 46, 32, kRed},
      {"quarter turn back", false, 270, 32, 46, kRed, 32, 18, kBlue},
  };
  SdlRenderer* renderer = useSoftwareRenderer(64, 64, Size{64, 64});
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Each case has its own scene and a frame to settle in, so the sprite of the case before does
    // not show in the capture.
    harness.step();
    Sprite* sprite = Sprite::create("halves.png");
    sprite->setPosition(32, 32);
    sprite->setFlippedX(c.flipX);
    sprite->setRotation(c.rotation);
    scene->addChild(sprite);
    Image frame = renderer->captureFrame();
    EXPECT_TRUE(near(frame.pixel(c.x1, c.y1), c.c1)) << c.name << ": " << str(frame.pixel(c.x1, c.y1));
    EXPECT_TRUE(near(frame.pixel(c.x2, c.y2), c.c2)) << c.name << ": " << str(frame.pixel(c.x2, c.y2));
  }
}

TEST_F(SpriteTest, TexturesLoadOnceAreSharedAndChangingTheImageAdoptsItsSize) {
  writeImage("wide.png", 40, 20, kRed);
  writeImage("tall.png", 10, 30, kBlue);
  FileUtils& files = FileUtils::instance();
  Sprite* a = Sprite::create("wide.png");
  Sprite* b = Sprite::create("wide.png");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->getTexture(), b->getTexture());
  // The second sprite was served from the cache without reading the file again.
  EXPECT_EQ(files.readCount("wide.png"), 1);
  EXPECT_EQ(a->getContentSize(), (Size{40, 20}));
  EXPECT_EQ(a->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

  // A new image replaces the texture rectangle along with the content size; with the old 40 x 20
  // rectangle the sprite would reach beyond the 10 x 30 picture.
  EXPECT_TRUE(a->setTexture("tall.png"));
  EXPECT_EQ(a->getContentSize(), (Size{10, 30}));
  EXPECT_EQ(a->getTextureRect(), (Rect{0, 0, 10, 30}));

  EXPECT_FALSE(a->setTexture("gone.png"));
  EXPECT_EQ(a->getContentSize(), (Size{10, 30}));  // keeps its picture
  EXPECT_EQ(Sprite::create("gone.png"), nullptr);
  EXPECT_EQ(files.missingFiles().count("gone.png"), 1u);
}

TEST_F(SpriteTest, AFrameRectangleIsCutToItsImage) {
  writeImage("wide.png", 40, 20, kRed);
  // A rectangle is cut on each side separately. Asking for x 30..50 and y -5..5 of a 40 x 20 image
  // leaves x 30..40 and y 0..5, that is {30, 0, 10, 5}. One that starts beyond the right edge is
  // moved to x = 40 with width 0.
  struct Case {
    Rect asked;
    Rect shown;
  };
  const Case cases[] = {
      {{10, 5, 20, 10}, {10, 5, 20, 10}},                                     // inside: as asked, no log line
      {{0, 0, 40, 20}, {0, 0, 40, 20}},                                       // the whole image
      {{0, 0, 60, 30}, {0, 0, 40, 20}},                                       // a larger picture's size
      {{30, -5, 20, 10}, {30, 0, 10, 5}}, {{50, 0, 10, 10}, {40, 0, 0, 10}},  // wholly outside: nothing shows
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count below is of this case's records alone: one when
    // the rectangle was cut, none otherwise.
    testsupport::LogCapture log;
    SpriteFrame* frame = SpriteFrame::create("wide.png", c.asked);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), c.shown);
    EXPECT_EQ(frame->getOriginalSize(), c.shown.size);
    EXPECT_EQ(log.records().size(), c.asked == c.shown ? 0u : 1u);
  }
  EXPECT_EQ(SpriteFrame::create("gone.png", Rect{0, 0, 1, 1}), nullptr);
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
  for (const char* name : {"f0.png", "f1.png", "f2.png"}) writeImage(name, 8, 8, kRed);
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  FrameAnimation* animation = FrameAnimation::create(0.25f);
  for (const char* name : {"f0.png", "f1.png", "f2.png"})
    ASSERT_TRUE(animation->addSpriteFrameWithFile(name));
  // A frame that fails to load is left out: three frames of 0.25 s over two loops still give the
  // 1.5 s below.
  EXPECT_FALSE(animation->addSpriteFrameWithFile("missing.png"));
  animation->setLoops(2);
  EXPECT_DOUBLE_EQ(animation->getDuration(), 1.5);
  Sprite* sprite = Sprite::create("f0.png");
  scene->addChild(sprite);
  sprite->runAction(Animate::create(animation));

  // Gives the index of the frame on show, or -1 for any other texture. The three images look
  // alike, so the texture pointer is compared with the cache's entry for each name.
  auto shown = [&] {
    Texture* t = sprite->getTexture();
    for (int i = 0; i < 3; ++i) {
      if (t == TextureCache::getInstance().getTextureForKey("f" + std::to_string(i) + ".png")) return i;
    }
    return -1;
  };
  // Frames change at every 15 frames of 1/60 s (0.25 s), over two loops.
  std::vector<int> seen;
  // Samples are taken at frames 1, 16, 31, 46, 61 and 76, one frame after each change is due, so
  // rounding in the summed time cannot shift the result.
  for (int step = 0; step < 6; ++step) {
    harness.step(step == 0 ? 1 : 15);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // Frame 106 is past the 90 frames of the two loops, so the action has ended and the last picture
  // stays.
  harness.step(30);
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
