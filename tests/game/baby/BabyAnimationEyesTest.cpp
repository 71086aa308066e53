/*
 * Checks that the baby's eyeballs follow a food being dragged and return to rest afterwards.
 * Eye_Rotation_Began takes the eye origins from the bones, touch moves while isFoodMoving is set
 * then shift the eye quads, and Eye_Rotation_End sets them back. A shift is the distance from the
 * eye's origin to the finger in skeleton units, times 0.02, with the fraction cut off. The second
 * test swaps in a tiny skeleton that lacks one eye bone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/FileUtils.h"
#include "game/baby/BabyFixture.h"
#include "support/TempDir.h"

namespace {

using babytest::Form;
using engine::RegionAttachment;
using engine::Vec2;

class BabyEyesTest : public babytest::BabyFixture {
 protected:
  // The slot must exist, since the result of findSlot is used unchecked. The result is null when
  // the slot shows nothing or something other than a region.
  static RegionAttachment* shown(BabyAnimation* baby, const char* slot) {
    return dynamic_cast<RegionAttachment*>(baby->skeleton->findSlot(slot)->getAttachment());
  }
  /// Drags a food to `point` (layer space) as the feeding scene does.
  void dragFoodTo(const Vec2& point) {
    // The flag comes before the move, and the step then lets a frame pass before the offsets are
    // read. The flag stays set afterwards.
    isFoodMoving = true;
    harness.touchMove(point);
    harness.step();
  }
  static Vec2 offset(const RegionAttachment* quad) {
    return {quad->getRegionOffsetX(), quad->getRegionOffsetY()};
  }
};

TEST_F(BabyEyesTest, TheEyesShiftTowardTheDraggedFoodAndComeBackOnEnd) {
  BabyAnimation* baby = build(Form::Food);
  SkeletonAnimation* skeleton = baby->skeleton;
  const engine::Bone* leftBone = skeleton->findBone("L_EyeBall");
  const engine::Bone* rightBone = skeleton->findBone("R_EyeBall");
  harness.touchDown({100, 100});
  baby->Eye_Rotation_Began();
  EXPECT_EQ(baby->leftEyeOrigin, (Vec2{leftBone->getWorldX(), leftBone->getWorldY()}));
  EXPECT_EQ(baby->rightEyeOrigin, (Vec2{rightBone->getWorldX(), rightBone->getWorldY()}));
  baby->Eye_Rotation_Began();  // takes the origins afresh only

  // 110 skeleton units to the right of the left eye, level with it.
  dragFoodTo(skeleton->convertToWorldSpace(baby->leftEyeOrigin + Vec2{110, 0}));
  RegionAttachment* left = shown(baby, "L_EyeBall");
  RegionAttachment* right = shown(baby, "R_EyeBall");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->getName(), "L_EyeBall");
  EXPECT_EQ(left->getTexture(), engine::TextureCache::getInstance().addImage("L_EyeBall.png"));
  EXPECT_EQ(right->getTexture(), engine::TextureCache::getInstance().addImage("R_EyeBall.png"));
  // 110 * 0.02 = 2.2, cut to 2.
  EXPECT_EQ(offset(left), (Vec2{2, 0}));
  // The right eye's distance to the finger depends on the skeleton's data, so its expected shift
  // is worked out from the touch point the baby recorded.
  const Vec2 finger = skeleton->convertToNodeSpace(baby->touchPoint);
  EXPECT_EQ(offset(right), (Vec2{std::trunc((finger.x - baby->rightEyeOrigin.x) * 0.02f),
                                 std::trunc((finger.y - baby->rightEyeOrigin.y) * 0.02f)}));

  // Up and to the left of the right eye; the origins stay those first taken.
  dragFoodTo(skeleton->convertToWorldSpace(baby->rightEyeOrigin + Vec2{-160, 260}));
  // -160 * 0.02 = -3.2 and 260 * 0.02 = 5.2. The cut is toward zero, so the first gives -3;
  // rounding down would give -4.
  EXPECT_EQ(offset(right), (Vec2{-3, 5}));
  dragFoodTo(skeleton->convertToWorldSpace(baby->leftEyeOrigin));
  EXPECT_EQ(offset(left), (Vec2{0, 0}));

  // Moves the left eye well away from rest, so that the zero offsets after the end are a real
  // change.
  dragFoodTo(skeleton->convertToWorldSpace(baby->leftEyeOrigin + Vec2{300, 300}));
  baby->Eye_Rotation_End();
  EXPECT_EQ(tracks(), std::vector<std::string>{"clear"});
  EXPECT_EQ(skeleton->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(offset(shown(baby, "L_EyeBall")), (Vec2{0, 0}));
  EXPECT_EQ(offset(shown(baby, "R_EyeBall")), (Vec2{0, 0}));
  EXPECT_EQ(shown(baby, "R_EyeBall")->getTexture(),
            engine::TextureCache::getInstance().addImage("R_EyeBall.png"));
  // isFoodMoving is still true here, so it is the ended rotation, not the flag, that keeps the
  // eyes from following.
  dragFoodTo({600, 900});
  harness.step(3);
  EXPECT_EQ(offset(shown(baby, "L_EyeBall")), (Vec2{0, 0}));
}

// A skeleton with the right eye's bone but not the left one's.
constexpr const char* kOneEyedBaby = R"({
  "skeleton": { "width": 200, "height": 400 },
  "bones": [
    { "name": "root" },
    { "name": "R_EyeBall", "parent": "root", "x": 40, "y": 300 }
  ],
  "slots": [
    { "name": "L_EyeBall", "bone": "root", "attachment": "eye" },
    { "name": "R_EyeBall", "bone": "R_EyeBall", "attachment": "eye" }
  ],
  "skins": { "default": {
    "L_EyeBall": { "eye": { "x": -40, "y": 300, "width": 8, "height": 8 } },
    "R_EyeBall": { "eye": { "width": 8, "height": 8 } }
  } },
  "animations": {}
})";
// A single 8 x 8 region fills the page and serves both eye slots.
constexpr const char* kOneEyedAtlas =
    "DressUp_Baby.png\nsize: 8,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "eye\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n";

TEST_F(BabyEyesTest, AnEyeWhoseBoneIsMissingIsLeftAlone) {
  testsupport::TempDir fixture;
  engine::FileUtils& files = engine::FileUtils::instance();
  ASSERT_TRUE(files.writeStringToFile(kOneEyedBaby, fixture.file("DressUp_Baby.json")));
  ASSERT_TRUE(files.writeStringToFile(kOneEyedAtlas, fixture.file("DressUp_Baby.atlas")));
  ASSERT_TRUE(engine::Image(8, 8, {255, 255, 255, 255}).savePng(fixture.file("DressUp_Baby.png"), true));
  // The temporary directory is searched first, so the three DressUp_Baby files come from it and
  // other assets still come from the default directory. This has to be set before the baby is
  // built.
  files.setSearchPaths({fixture.path(), BABYCARE_DEFAULT_ASSETS});

  BabyAnimation* baby = build(Form::Food);
  ASSERT_EQ(baby->skeleton->findBone("L_EyeBall"), nullptr);
  harness.touchDown({100, 100});
  baby->Eye_Rotation_Began();
  // With no bone to read, the origin stays at zero.
  EXPECT_EQ(baby->leftEyeOrigin, (Vec2{0, 0}));
  dragFoodTo(baby->skeleton->convertToWorldSpace(baby->rightEyeOrigin + Vec2{0, 150}));
  // The attachment name tells whether an eye was touched: a followed eye gets a new quad named
  // after its slot, while the other keeps "eye" from the skeleton.
  EXPECT_EQ(shown(baby, "L_EyeBall")->getName(), "eye");
  EXPECT_EQ(shown(baby, "R_EyeBall")->getName(), "R_EyeBall");
  // The finger is 150 units straight above the eye, and 150 * 0.02 = 3.
  EXPECT_EQ(offset(shown(baby, "R_EyeBall")), (Vec2{0, 3}));
  baby->Eye_Rotation_End();
  EXPECT_EQ(offset(shown(baby, "R_EyeBall")), (Vec2{0, 0}));
  EXPECT_EQ(shown(baby, "L_EyeBall")->getName(), "eye");
}

}  // namespace
