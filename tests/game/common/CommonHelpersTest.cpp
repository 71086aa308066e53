/*
 * Checks the helper functions for skeleton slots, animations, sounds and sprites against a small
 * fixture skeleton and a recording audio backend. The skeleton tests change a node through a
 * helper and read the result back from the node and, where it has one, from its drop-shadow copy.
 * The tests of scale run in a window whose x and y factors differ, so a helper that uses one
 * factor can be told from one that uses both or their mean.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonAssetTest.h"
#include "common/CommonHelpers.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

namespace {

using Kind = engine::RecordingAudioEngine::CallKind;

class CommonHelpersTest : public commontest::CommonAssetTest {};

// The slot is used without a null check, so the name must exist in the fixture skeleton.
float alpha(engine::SkeletonNode* skeleton, const std::string& slot) {
  return skeleton->findSlot(slot)->getColor().a;
}

TEST_F(CommonHelpersTest, AnimationDurationMatchesTheWholeNameExactly) {
  engine::SkeletonNode* baby = skeleton();
  struct Case {
    const char* name;
    float duration;
  };
  // Wrong case, a prefix, a trailing space and an empty name all give 0, as a null skeleton does
  // below.
  const Case cases[] = {{"Idle", 2.0f}, {"Turn", 0.5f}, {"idle", 0}, {"Idl", 0}, {"Idle ", 0}, {"", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GetAnimationDuration(baby, c.name), c.duration) << '"' << c.name << '"';
  EXPECT_EQ(GetAnimationDuration(nullptr, "Idle"), 0.0f);
  EXPECT_FALSE(harness.log().has("idle"));
}

// Slot visibility is the slot colour's alpha, set on the skeleton and on its
// drop-shadow copy; red, green and blue stay (the copy keeps its dark tint).
TEST_F(CommonHelpersTest, SlotVisibilityReachesTheShadowAndKeepsTheColour) {
  SkeletonAnimation* baby = shadowedSkeleton();
  engine::SkeletonNode* shadow = baby->getDropShadowCopy();
  ASSERT_NE(shadow, nullptr);
  // The hat starts half transparent at 0.4. Showing it later gives 1.0, so ShowSlot sets full
  // alpha and does not bring back the earlier value.
  EXPECT_NEAR(alpha(baby, "Hat"), 0.4f, 1e-3);

  HideSlot(baby, "Hat");
  EXPECT_EQ(alpha(baby, "Hat"), 0.0f);
  EXPECT_EQ(alpha(shadow, "Hat"), 0.0f);
  ShowSlot(baby, "Hat");
  EXPECT_EQ(alpha(baby, "Hat"), 1.0f);
  EXPECT_EQ(alpha(shadow, "Hat"), 1.0f);
  EXPECT_EQ(shadow->findSlot("Hat")->getColor().r, 0.1f);

  HideSlot(baby, "Body");
  EXPECT_NEAR(baby->findSlot("Body")->getColor().r, 128 / 255.0f, 1e-4);
  EXPECT_NEAR(baby->findSlot("Body")->getColor().b, 64 / 255.0f, 1e-4);
  ShowSlot(baby, "Body");

  // Matching is by substring: "Goggle" is found in "01Goggle" but not in "Gogle_Strap", which has
  // a single g in the middle.
  HideSlotSubStr(baby, "Goggle");
  for (engine::SkeletonNode* node : {static_cast<engine::SkeletonNode*>(baby), shadow}) {
    for (const char* slot : {"01Goggle", "02Goggle", "08Goggle"}) EXPECT_EQ(alpha(node, slot), 0.0f) << slot;
    for (const char* slot : {"Gogle_Strap", "Hat", "Body"}) EXPECT_GT(alpha(node, slot), 0.1f) << slot;
  }
  ShowSlotSubStr(baby, "Goggle");
  EXPECT_EQ(alpha(baby, "08Goggle"), 1.0f);
  EXPECT_EQ(alpha(shadow, "08Goggle"), 1.0f);

  // Unknown names and skeletons without a copy change nothing else.
  HideSlot(baby, "Goggle");
  HideSlotSubStr(baby, "Sock");
  // HideSlot wants the whole slot name, so "Goggle" matched none of the numbered slots, and "Sock"
  // is part of no name checked here.
  EXPECT_EQ(alpha(baby, "01Goggle"), 1.0f);
  engine::SkeletonNode* plain = skeleton();
  HideSlot(plain, "Hat");
  EXPECT_EQ(alpha(plain, "Hat"), 0.0f);
  // The plain skeleton has its own slots: hiding its hat leaves the first baby's shadow as it was.
  EXPECT_EQ(alpha(shadow, "Hat"), 1.0f);
}

TEST_F(CommonHelpersTest, RunningAnimationLooksAtTrackZeroOnly) {
  engine::SkeletonNode* baby = skeleton();
  EXPECT_FALSE(getRunningAnimation(baby));
  // An animation on track 1 does not count as running, even though it loops.
  baby->setAnimation(1, "Yawn", true);
  EXPECT_FALSE(getRunningAnimation(baby));
  baby->setAnimation(0, "Idle", true);
  EXPECT_TRUE(getRunningAnimation(baby));
  EXPECT_TRUE(CompareRunningAnimation(baby, "Idle"));
  EXPECT_FALSE(CompareRunningAnimation(baby, "Yawn"));
  EXPECT_FALSE(CompareRunningAnimation(baby, "idle"));
  baby->clearTrack(0);
  harness.step();
  EXPECT_FALSE(getRunningAnimation(baby));
  // Track 1 still has its entry here, so the false result above comes from the empty track 0 and
  // not from a skeleton at rest.
  EXPECT_NE(baby->getCurrent(1), nullptr);
  EXPECT_FALSE(getRunningAnimation(nullptr));
  EXPECT_FALSE(CompareRunningAnimation(nullptr, "Idle"));
}

TEST_F(CommonHelpersTest, TapSoundAndAnimationListing) {
  // The file is written before the tap so that the recorded play can be expected to succeed.
  sound("Other button.mp3");
  TapSound();
  ASSERT_EQ(audio->calls().size(), 1u);
  const auto& play = audio->calls()[0];
  EXPECT_EQ(play.kind, Kind::PlayEffect);
  EXPECT_EQ(play.file, "Other button.mp3");
  EXPECT_TRUE(play.ok);
  EXPECT_FALSE(play.loop);
  EXPECT_EQ(play.pitch, 1.0f);
  EXPECT_EQ(play.pan, 0.0f);
  EXPECT_EQ(play.gain, 1.0f);

  harness.log().clear();
  // The skeleton is created after the log is cleared, so the exact list below also requires that
  // loading it logs nothing.
  PrintAllAnimation(skeleton());
  std::vector<std::string> lines;
  for (const auto& record : harness.log().records()) lines.push_back(record.message);
  EXPECT_EQ(lines, (std::vector<std::string>{"Idle,2.000000", "Hear1_3,1.000000", "Turn,0.500000",
                                             "Yawn,0.750000", "Move,1.000000"}));
}

// A 960 x 1024 window: x factor 1.25, y factor 1, mean 1.125.
class DesignFactorHelpersTest : public commontest::CommonAssetTest {
 protected:
  DesignFactorHelpersTest() : CommonAssetTest({960, 1024}) { image("Btn.png", 10, 10); }
};

// Two overlapping pulses each end at the mean factor, whatever the button's
// scale was; the pulse peaks at 1.1 times the mean factor.
TEST_F(DesignFactorHelpersTest, ScalePulseEndsAtTheMeanFactor) {
  engine::Node* button = engine::Node::create();
  scene->addChild(button);
  // An uneven scale to start from: a pulse relative to the old scale could not end with x and y
  // both at 1.125.
  button->setScale(0.5f, 2.0f);
  ScaleInOutEffectOnce(button);
  EXPECT_NE(button->getActionByTag(kScaleInOutEffectTag), nullptr);
  // Twelve frames, 0.2 s, reach the peak of 1.1 * 1.125 = 1.2375.
  harness.step(12);
  EXPECT_NEAR(button->getScaleX(), 1.2375f, 1e-5);
  EXPECT_NEAR(button->getScaleY(), 1.2375f, 1e-5);
  // The second pulse starts at the peak of the first and is added to it, which the count of two
  // running actions shows.
  ScaleInOutEffectOnce(button);
  EXPECT_EQ(button->getNumberOfRunningActions(), 2u);
  harness.advance(0.5);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.125f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 1.125f);
}

TEST_F(DesignFactorHelpersTest, CreateSpriteScalesOnlyOnLayers) {
  engine::Layer* layer = engine::Layer::create();
  engine::Node* plain = engine::Node::create();
  scene->addChild(layer);
  scene->addChild(plain);

  engine::Sprite* onLayer = createSprite(layer, "Btn.png", engine::Vec2{10, 20}, 3);
  ASSERT_NE(onLayer, nullptr);
  EXPECT_EQ(onLayer->getParent(), layer);
  EXPECT_EQ(onLayer->getLocalZOrder(), 3);
  EXPECT_EQ(onLayer->getPosition(), (engine::Vec2{10, 20}));
  // A sprite on a layer takes the x and y factors separately, 1.25 and 1, unlike the pulse with
  // its mean of 1.125. Its position is used as given.
  EXPECT_FLOAT_EQ(onLayer->getScaleX(), 1.25f);
  EXPECT_FLOAT_EQ(onLayer->getScaleY(), 1.0f);

  engine::Sprite* onNode = createSprite(plain, "Btn.png", engine::Vec2{1, 2}, 0);
  EXPECT_EQ(onNode->getScaleX(), 1.0f);
  EXPECT_EQ(onNode->getScaleY(), 1.0f);

  // A missing image still gives a placed node, without a picture.
  engine::Sprite* missing = createSprite(layer, "Missing.png", engine::Vec2{5, 5}, 1);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getTexture(), nullptr);
  EXPECT_EQ(missing->getParent(), layer);
}

}  // namespace
