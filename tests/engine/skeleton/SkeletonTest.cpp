/*
 * Pins the values a Skeleton derives from its data: world transforms, bounding boxes, setup pose
 * and reference counts, with numbers small enough to check by hand. SetUp reads the JSON and
 * builds a new Skeleton for each fixture test, so changes made in one don't reach the next. A
 * changed bone shows in world values after updateWorldTransform. The last test builds a
 * RegionAttachment directly, where updateOffset has to follow the setters before the corners
 * change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "support/LogCapture.h"

namespace {

using engine::Rect;
using engine::RefPtr;
using engine::RegionAttachment;
using engine::Skeleton;
using engine::Vec2;

// Several bones have no parent and so sit directly in skeleton space, which keeps the cases for
// scale, shear and bounds from affecting one another.
const char* const kSkeletonJson = R"({
  "bones": [
    { "name": "root", "x": 100, "y": 50, "rotation": 90, "scaleX": 2 },
    { "name": "child", "parent": "root", "x": 10 },
    { "name": "stretch", "scaleX": 2 },
    { "name": "turned", "parent": "stretch", "rotation": 90 },
    { "name": "sheared", "shearY": 30 },
    { "name": "boxbone", "x": 10, "y": 20, "rotation": 90 },
    { "name": "face", "x": 200 }
  ],
  "slots": [
    { "name": "box", "bone": "boxbone", "attachment": "r", "color": "ffffffff" },
    { "name": "eye_left", "bone": "face", "attachment": "eye_l" },
    { "name": "eye_right", "bone": "face", "attachment": "eye_r", "color": "80808080" },
    { "name": "hit", "bone": "root", "attachment": "hitbox" }
  ],
  "skins": {
    "default": {
      "box": { "r": { "width": 40, "height": 20 } },
      "eye_left": { "eye_l": { "x": -5, "width": 4, "height": 4 } },
      "eye_right": { "eye_r": { "x": 5, "width": 4, "height": 4 } },
      "hit": { "hitbox": { "type": "boundingbox", "vertexCount": 3 } }
    },
    "winter": { "box": { "r": { "width": 60, "height": 20 } } }
  }
})";

// The tests need just its address and reference count.
struct FakeTexture : engine::Ref {};

class SkeletonTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::SkeletonJsonReader reader;
    data_ = reader.readText(kSkeletonJson, "skeleton-test");
    // A fatal failure in SetUp keeps the test body from running with a null skeleton_.
    ASSERT_TRUE(data_) << reader.getError();
    skeleton_ = std::make_unique<Skeleton>(data_);
  }

  // A member, not a local of the test, so that it already records while SetUp reads the JSON.
  testsupport::LogCapture log_;
  RefPtr<engine::SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
};

// Compares edges with a tolerance, because turning by 90° leaves small rounding errors that an
// exact comparison would reject.
void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-4);
  EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-4);
  EXPECT_NEAR(actual.getMaxX(), expected.getMaxX(), 1e-4);
  EXPECT_NEAR(actual.getMaxY(), expected.getMaxY(), 1e-4);
}

TEST_F(SkeletonTest, WorldTransformsFollowParentRotationScaleAndShear) {
  // Root is at (100, 50), turned 90° with its x axis doubled, so the child's x of 10 becomes 20
  // upwards: 50 + 20 = 70.
  const engine::Bone& child = *skeleton_->findBone("child");
  EXPECT_NEAR(child.getWorldX(), 100, 1e-4);  // the parent's x axis points up, twice as long
  EXPECT_NEAR(child.getWorldY(), 70, 1e-4);
  EXPECT_NEAR(child.getWorldRotation(), 90, 1e-4);
  EXPECT_NEAR(child.getWorldScaleX(), 2, 1e-5);
  EXPECT_NEAR(child.getWorldScaleY(), 1, 1e-5);

  // A turn under a non-uniform parent scale swaps which axis is stretched.
  const engine::Bone& turned = *skeleton_->findBone("turned");
  EXPECT_NEAR(turned.getWorldRotation(), 90, 1e-4);
  EXPECT_NEAR(turned.getWorldScaleX(), 1, 1e-5);
  EXPECT_NEAR(turned.getWorldScaleY(), 2, 1e-5);
  // The local turn comes first and takes (0, 1) to (-1, 0); the parent's x scale of 2 then gives
  // (-2, 0).
  Vec2 p = turned.localToWorld({0, 1});
  EXPECT_NEAR(p.x, -2, 1e-5);
  EXPECT_NEAR(p.y, 0, 1e-5);

  // A and C hold the x axis, B and D the y axis. A shearY of 30 turns just the y axis, from 90° to
  // 120°: cos is -0.5 and sin 0.866.
  const engine::Bone& sheared = *skeleton_->findBone("sheared");
  EXPECT_NEAR(sheared.getA(), 1, 1e-6);
  EXPECT_NEAR(sheared.getC(), 0, 1e-6);
  EXPECT_NEAR(sheared.getB(), -0.5, 1e-6);
  EXPECT_NEAR(sheared.getD(), 0.8660254, 1e-6);

  // Local changes show after the next update, through the whole chain.
  skeleton_->findBone("root")->setRotation(0);
  // Still the old value, since the setter changes the local rotation alone. After the update the
  // child lies along x, at 100 + 2 * 10 = 120.
  EXPECT_NEAR(child.getWorldY(), 70, 1e-4);
  skeleton_->updateWorldTransform();
  EXPECT_NEAR(child.getWorldX(), 120, 1e-4);
  EXPECT_NEAR(child.getWorldY(), 50, 1e-4);
  EXPECT_NEAR(child.getWorldRotation(), 0, 1e-4);
  EXPECT_EQ(child.getRotation(), 0);
}

// The turned box covers x 0 to 20 and y 0 to 40. The eyes sit at x 195 and 205 and reach 2 to
// either side, so they cover x 193 to 207 and y -2 to 2. Together that is x 0 to 207 and y -2 to
// 40, a height of 42.
TEST_F(SkeletonTest, BoundingBoxCoversShownRegionsAndFollowsHideShowAndSkins) {
  EXPECT_EQ(log_.count("attachment type \"boundingbox\" is not drawn"), 1u);
  // box: 40 x 20 on a bone at (10, 20) turned 90°; eyes: 4 x 4 either side of (200, 0).
  expectRect(skeleton_->getBoundingBox(), Rect(0, -2, 207, 42));

  for (engine::Slot* slot : skeleton_->findSlotsContaining("eye")) slot->setAttachment(nullptr);
  // The "hit" slot still shows its hitbox on the bone at (100, 50), but that type isn't drawn and
  // doesn't widen the rectangle.
  expectRect(skeleton_->getBoundingBox(), Rect(0, 0, 20, 40));

  for (engine::Slot* slot : skeleton_->findSlotsContaining("eye")) {
    slot->setAttachment(skeleton_->getAttachment(slot->getData().index, slot->getData().attachmentName));
  }
  expectRect(skeleton_->getBoundingBox(), Rect(0, -2, 207, 42));

  // The skin change itself swaps the box's picture. Winter's is 60 x 20, which turned and centred
  // on y 20 spans -10 to 50.
  ASSERT_TRUE(skeleton_->setSkin("winter"));
  skeleton_->findSlot("eye_left")->setAttachment(nullptr);
  skeleton_->findSlot("eye_right")->setAttachment(nullptr);
  expectRect(skeleton_->getBoundingBox(), Rect(0, -10, 20, 60));
  EXPECT_FALSE(skeleton_->setSkin("summer"));
  EXPECT_EQ(log_.count("skin not found: summer"), 1u);
  // Brings back the default skin's 40 x 20 box.
  ASSERT_TRUE(skeleton_->setSkin(""));
  expectRect(skeleton_->getBoundingBox(), Rect(0, 0, 20, 40));

  for (int i = 0; i < skeleton_->getSlotCount(); ++i) skeleton_->getSlot(i).setAttachment(nullptr);
  EXPECT_EQ(skeleton_->getBoundingBox(), Rect::ZERO);
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesSlotsAndDrawOrder) {
  engine::Slot& eye = *skeleton_->findSlot("eye_right");
  EXPECT_FLOAT_EQ(eye.getColor().r, 128 / 255.0f);
  for (int i = 0; i < skeleton_->getSlotCount(); ++i)
    skeleton_->getSlot(i).setColor({0.1f, 0.1f, 0.1f, 0.2f});
  eye.setAttachment(nullptr);
  skeleton_->findBone("child")->setX(-3);
  // Takes slot indices, so slot 3, "hit", comes first. The next list repeats 0 and lacks 3; it is
  // refused and the order just set stays.
  EXPECT_TRUE(skeleton_->setDrawOrder({3, 2, 1, 0}));
  EXPECT_FALSE(skeleton_->setDrawOrder({0, 0, 1, 2}));
  EXPECT_EQ(skeleton_->getDrawOrder().front()->getData().name, "hit");

  // Resets the bones alone: the hidden eye stays hidden until the full reset below, which also
  // restores colours and draw order.
  skeleton_->setBonesToSetupPose();
  EXPECT_EQ(skeleton_->findBone("child")->getX(), 10);
  EXPECT_EQ(eye.getAttachment(), nullptr);

  skeleton_->setToSetupPose();
  EXPECT_FLOAT_EQ(eye.getColor().a, 128 / 255.0f);
  ASSERT_NE(eye.getAttachment(), nullptr);
  EXPECT_EQ(eye.getAttachment()->getName(), "eye_r");
  EXPECT_EQ(skeleton_->getDrawOrder().front()->getData().name, "box");
}

TEST_F(SkeletonTest, SharedDataAndGameMadeAttachmentsOutliveTheInstance) {
  // Counts are compared with this value because the fixture already holds references of its own.
  const uint32_t before = data_->getReferenceCount();
  {
    Skeleton other(data_);
    engine::AnimationState state(data_);
    EXPECT_EQ(data_->getReferenceCount(), before + 2);
  }
  EXPECT_EQ(data_->getReferenceCount(), before);

  // Adopting takes over the reference that new created, so the count starts at 1.
  auto texture = RefPtr<FakeTexture>::adopt(new FakeTexture());
  auto eye = RefPtr<RegionAttachment>::adopt(new RegionAttachment("custom_eye"));
  eye->setTexture(texture);
  eye->setUVs(0, 0, 1, 1, false);
  eye->setWidth(10);
  eye->setHeight(10);
  // Needed after the size is set, because the corners used for the bounding box are computed here.
  eye->updateOffset();
  // The slot takes its own reference, making 2 with the local one; the attachment holds the
  // texture in the same way.
  skeleton_->findSlot("eye_left")->setAttachment(eye.get());
  EXPECT_EQ(eye->getReferenceCount(), 2u);
  EXPECT_EQ(texture->getReferenceCount(), 2u);
  // The new 10 x 10 eye is centred on (200, 0) and reaches down to -5; the right edge is still the
  // other eye's, at 207.
  expectRect(skeleton_->getBoundingBox(), Rect(0, -5, 207, 45));
  // Destroying the skeleton releases the slot's reference, and the attachment lives on with its
  // texture.
  skeleton_.reset();
  EXPECT_EQ(eye->getReferenceCount(), 1u);
  EXPECT_EQ(eye->getTexture(), texture.get());
}

// The full picture would start at (-100, -50). The trimmed part begins 10 pixels in and 20 up, at
// (-100 + 10 * 2, -50 + 20) = (-80, -30), and its 50 x 40 pixels end at (20, 10).
TEST(RegionAttachment, TrimmedRegionKeepsItsPlaceAndRotatedUvsTurn) {
  RegionAttachment region("trimmed");
  region.setWidth(200);  // 2 units per original pixel across, 1 up
  region.setHeight(100);
  region.setRegionOriginalSize(100, 100);
  region.setRegionSize(50, 40);
  region.setRegionOffset(10, 20);
  region.updateOffset();
  // A reference, so later updateOffset calls show through it.
  const auto& corners = region.getOffsets();
  EXPECT_NEAR(corners[RegionAttachment::BottomLeft].x, -80, 1e-4);
  EXPECT_NEAR(corners[RegionAttachment::BottomLeft].y, -30, 1e-4);
  EXPECT_NEAR(corners[RegionAttachment::TopRight].x, 20, 1e-4);
  EXPECT_NEAR(corners[RegionAttachment::TopRight].y, 10, 1e-4);

  region.setX(1);
  region.setRotation(90);
  // Rotation comes before the shift: (-80, -30) turned 90° is (30, -80), then x 1 is added.
  region.updateOffset();
  EXPECT_NEAR(corners[RegionAttachment::BottomLeft].x, 1 + 30, 1e-4);
  EXPECT_NEAR(corners[RegionAttachment::BottomLeft].y, -80, 1e-4);

  // Packed turned clockwise: the picture's bottom-left sits at the region's top-left.
  region.setUVs(0.1f, 0.2f, 0.3f, 0.4f, true);
  const auto& uvs = region.getUVs();
  EXPECT_EQ(uvs[RegionAttachment::BottomLeft], Vec2(0.1f, 0.2f));
  EXPECT_EQ(uvs[RegionAttachment::BottomRight], Vec2(0.1f, 0.4f));
  EXPECT_EQ(uvs[RegionAttachment::TopRight], Vec2(0.3f, 0.4f));
  EXPECT_EQ(uvs[RegionAttachment::TopLeft], Vec2(0.3f, 0.2f));
  // Unrotated, the bottom corners take the larger v, as v grows downwards. The UVs change at once,
  // without updateOffset.
  region.setUVs(0.1f, 0.2f, 0.3f, 0.4f, false);
  EXPECT_EQ(uvs[RegionAttachment::BottomLeft], Vec2(0.1f, 0.4f));
  EXPECT_EQ(uvs[RegionAttachment::TopRight], Vec2(0.3f, 0.2f));
}

}  // namespace
