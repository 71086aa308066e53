#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using testsupport::EngineHarness;

class SkeletonNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::instance().reset();
    TextureCache::getInstance().removeAll();
    // The atlas pages' images, made here rather than kept as binaries.
    Image(256, 128, Color4B{200, 160, 120, 255}).savePng(pages.path() + "/baby.png", true);
    Image(64, 64, Color4B{90, 120, 200, 255}).savePng(pages.path() + "/baby_parts.png", true);
    FileUtils::instance().addSearchPath(SKELETON_FIXTURE_DIR);
    FileUtils::instance().addSearchPath(pages.path());
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override {
    TextureCache::getInstance().removeAll();
    FileUtils::instance().reset();
  }

  testsupport::TempDir pages;
  EngineHarness harness;
  Scene* scene = nullptr;
};

TEST_F(SkeletonNodeTest, UpdatesEveryFrameAndSharesData) {
  SkeletonNode* a = SkeletonNode::createWithFile("baby.json", "baby.atlas", 1.0f);
  ASSERT_NE(a, nullptr);
  // The declared size stays in the data; the node keeps no content size,
  // so an anchor never moves the skeleton off its position.
  EXPECT_EQ(a->getSkeletonData()->getWidth(), 180);
  EXPECT_EQ(a->getContentSize(), Size::ZERO);
  a->setAnchorPoint(Vec2{0.5f, 0});
  a->setPosition(50, 60);
  EXPECT_EQ(a->convertToWorldSpace(Vec2::ZERO), (Vec2{50, 60}));
  scene->addChild(a);
  ASSERT_NE(a->setAnimation(0, "idle", true), nullptr);
  harness.step(30);
  ASSERT_NE(a->getCurrent(0), nullptr);
  EXPECT_NEAR(a->getCurrent(0)->getTime(), 0.5, 1e-4);
  // The head turns within the frame's update, drawn or not.
  EXPECT_GT(a->findBone("head")->getRotation(), 10.0f);

  RefPtr<SkeletonData> shared(a->getSkeletonData());
  SkeletonNode* b = SkeletonNode::createWithData(shared.get());
  scene->addChild(b);
  a->removeFromParent();
  harness.step(2);
  EXPECT_EQ(b->getSkeletonData(), shared.get());
  EXPECT_NE(b->findSlot("head"), nullptr);
  EXPECT_TRUE(harness.trace().has("skeleton", "set \"baby.json\" track=0 \"idle\" loop=1"));
}

TEST_F(SkeletonNodeTest, MissingAnimationChangesNothingAndMissingFilesGiveNull) {
  SkeletonNode* a = SkeletonNode::createWithFile("baby.json", "baby.atlas", 1.0f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->setAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(a->getCurrent(0), nullptr);
  EXPECT_EQ(SkeletonNode::createWithFile("absent.json", "baby.atlas", 1.0f), nullptr);
  EXPECT_EQ(SkeletonNode::createWithFile("baby.json", "absent.atlas", 1.0f), nullptr);
}

TEST_F(SkeletonNodeTest, BoundingBoxIsTheAttachmentsBoxInParentSpaceAndDrawsEachRegion) {
  SkeletonNode* a = SkeletonNode::createWithFile("baby.json", "baby.atlas", 1.0f);
  ASSERT_NE(a, nullptr);
  scene->addChild(a);
  Rect local = a->getSkeleton()->getBoundingBox();
  a->setPosition(100, 200);
  a->setScale(2.0f);
  Rect box = a->getBoundingBox();
  EXPECT_NEAR(box.origin.x, 100 + 2 * local.origin.x, 1e-3);
  EXPECT_NEAR(box.size.width, 2 * local.size.width, 1e-3);
  NullRenderer renderer;
  a->visit(renderer, AffineTransform::identity(), 1.0f);
  EXPECT_EQ(renderer.triangles(), 8u);  // arm, body, head, eye: two triangles each

  // Without its page images a region draws nothing (no plain-colour box).
  TextureCache::getInstance().removeAll();
  std::filesystem::remove(pages.path() + "/baby.png");
  SkeletonNode* bare = SkeletonNode::createWithFile("baby.json", "baby.atlas", 1.0f);
  ASSERT_NE(bare, nullptr);
  NullRenderer none;
  bare->visit(none, AffineTransform::identity(), 1.0f);
  EXPECT_EQ(none.triangles(), 4u);  // only the two regions on the other page
}

}  // namespace
