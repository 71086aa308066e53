#include <gtest/gtest.h>

#include "CommonAssetTest.h"
#include "common/CCSkeletonSprite.h"
#include "engine/skeleton/Bone.h"

namespace {

class CCSkeletonSpriteTest : public commontest::CommonAssetTest {
 protected:
  CCSkeletonSpriteTest() {
    image("FaceDust.png", 8, 8);
    baby = skeleton();
    baby->setPosition(300, 400);
  }
  engine::SkeletonNode* baby = nullptr;
};

// Fixture bones: "hand" has world scale (1, 1) and no rotation; "bone5" has
// world scale (1, 0.5), a local rotation of 30 degrees under a parent turned
// by 20 (world rotation 50), and sits at world (88.876, 149.802).
TEST_F(CCSkeletonSpriteTest, FollowsWithCrossedScaleAxesLocalRotationAndOffsets) {
  struct Case {
    const char* bone;
    float offsetX, offsetY, offsetScaleX, offsetScaleY, offsetRotation;
    float scaleX, scaleY, rotation, x, y;
  };
  const Case cases[] = {
      {"hand", -10, 6, 0.12f, 0.12f, 0, 1.12f, 1.12f, 0, 140, 56},
      {"bone5", -10, 6, 0.12f, 0.12f, 0, 0.62f, 1.12f, -30, 78.876f, 155.802f},
      {"bone5", 0, 0, 0.2f, 0.05f, 90, 0.55f, 1.2f, 60, 88.876f, 149.802f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bone << " offset rotation " << c.offsetRotation);
    CCSkeletonSprite* dust = CCSkeletonSprite::create("FaceDust.png", baby);
    ASSERT_NE(dust, nullptr);
    dust->AttachBone(c.bone, c.offsetX, c.offsetY, c.offsetScaleX, c.offsetScaleY, c.offsetRotation);
    harness.step();
    EXPECT_NEAR(dust->getScaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(dust->getScaleY(), c.scaleY, 1e-4);
    EXPECT_NEAR(dust->getRotation(), c.rotation, 1e-4);
    EXPECT_NEAR(dust->getPositionX(), c.x, 1e-3);
    EXPECT_NEAR(dust->getPositionY(), c.y, 1e-3);
    dust->removeFromParent();
  }
}

// Each frame the sprite shows the pose the skeleton computed in that same
// frame, also when the skeleton's per-frame update was scheduled after the
// sprite's follow.
TEST_F(CCSkeletonSpriteTest, ReadsThePoseOfTheSameFrame) {
  for (bool skeletonScheduledLast : {false, true}) {
    SCOPED_TRACE(skeletonScheduledLast ? "skeleton update scheduled after the sprite" : "created in order");
    CCSkeletonSprite* dust = CCSkeletonSprite::create("FaceDust.png", baby);
    ASSERT_NE(dust, nullptr);
    dust->AttachBone("bone5", 2, 3);
    if (skeletonScheduledLast) {
      baby->unscheduleUpdate();
      baby->scheduleUpdate();
    }
    baby->setAnimation(0, "Move", false);
    engine::Bone* bone = baby->findBone("bone5");
    for (int frame = 0; frame < 30; ++frame) {
      harness.step();
      ASSERT_NEAR(dust->getPositionX(), bone->getWorldX() + 2, 1e-4) << "frame " << frame;
      ASSERT_NEAR(dust->getPositionY(), bone->getWorldY() + 3, 1e-4) << "frame " << frame;
      ASSERT_NEAR(dust->getRotation(), -bone->getRotation(), 1e-4) << "frame " << frame;
    }
    EXPECT_GT(bone->getRotation(), 40.0f);  // the animation did turn it
    baby->clearTracks();
    baby->setToSetupPose();
    dust->removeFromParent();
  }
}

// A bone the skeleton lacks leaves the sprite unattached (it keeps its own
// values) until a real bone is attached; offsets set meanwhile are kept.
TEST_F(CCSkeletonSpriteTest, MissingBoneLeavesTheSpriteUnattached) {
  CCSkeletonSprite* dust = CCSkeletonSprite::create("FaceDust.png", baby);
  ASSERT_NE(dust, nullptr);
  dust->setPosition(7, 8);
  dust->AttachBone("bone55", 5, 5);
  EXPECT_TRUE(harness.log().has("Argument must be non-NULL, Can not find Bone"));
  EXPECT_EQ(dust->GetBone(), nullptr);
  harness.step(3);
  EXPECT_EQ(dust->getPosition(), (engine::Vec2{7, 8}));
  EXPECT_EQ(dust->getScaleX(), 1.0f);

  dust->AttachBone("hand");
  EXPECT_EQ(dust->GetBone(), baby->findBone("hand"));
  harness.step();
  EXPECT_EQ(dust->getPosition(), (engine::Vec2{155, 55}));

  dust->AttachBone("Hand");
  EXPECT_EQ(dust->GetBone(), nullptr);
  dust->setPosition(1, 1);
  harness.step();
  EXPECT_EQ(dust->getPosition(), (engine::Vec2{1, 1}));
}

// The skeleton is not retained, so a sprite taken off it (and kept) stops
// following instead of reading the bones of a skeleton that is gone.
TEST_F(CCSkeletonSpriteTest, StopsFollowingOnceTakenOffItsSkeleton) {
  engine::RefPtr<CCSkeletonSprite> dust(CCSkeletonSprite::create("FaceDust.png", baby));
  ASSERT_NE(dust.get(), nullptr);
  dust->AttachBone("hand");
  harness.step();
  dust->removeFromParentAndCleanup(false);
  baby->removeFromParent();
  baby = nullptr;
  harness.step();
  dust->setPosition(3, 4);
  scene->addChild(dust.get());
  harness.step(2);
  EXPECT_EQ(dust->getPosition(), (engine::Vec2{3, 4}));
}

// With rotation and scaling switched off (as the feeding scene does), only
// the position follows.
TEST_F(CCSkeletonSpriteTest, SwitchedOffFollowsKeepTheSpritesOwnValues) {
  CCSkeletonSprite* food = CCSkeletonSprite::create("FaceDust.png", baby);
  ASSERT_NE(food, nullptr);
  food->AttachBone("bone5");
  food->CanUpdateScaling(false);
  food->CanUpdateRotation(false);
  food->CanUpdatePosition(true);
  food->setRotation(12);
  food->setScale(0.3f);
  harness.step();
  EXPECT_EQ(food->getRotation(), 12.0f);
  EXPECT_EQ(food->getScaleX(), 0.3f);
  EXPECT_EQ(food->getScaleY(), 0.3f);
  EXPECT_NEAR(food->getPositionX(), 88.876f, 1e-3);
}

TEST_F(CCSkeletonSpriteTest, CreateAddsToTheSkeletonOrFailsWithNothingAdded) {
  CCSkeletonSprite* dust = CCSkeletonSprite::create("FaceDust.png", baby);
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->getParent(), baby);
  EXPECT_EQ(dust->getLocalZOrder(), 0);
  EXPECT_EQ(dust->getContentSize(), (engine::Size{8, 8}));
  EXPECT_EQ(dust->GetBone(), nullptr);

  EXPECT_EQ(CCSkeletonSprite::create("Missing.png", baby), nullptr);
  EXPECT_EQ(CCSkeletonSprite::create("", baby), nullptr);
  EXPECT_TRUE(harness.log().has("Invalid filename for sprite"));
  EXPECT_EQ(CCSkeletonSprite::create("FaceDust.png", nullptr), nullptr);
  EXPECT_EQ(baby->getChildrenCount(), 1u);
}

}  // namespace
