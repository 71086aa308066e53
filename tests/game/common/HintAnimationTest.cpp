/*
 * Follows the sprites of a hint node frame by frame and compares position, opacity and visibility
 * with timelines. Times count from `start`, taken once the node is in the running scene, and
 * `runUntil` steps the harness up to each sample, so samples must be in rising order. The tests
 * cover a repeating slide, a blink, a ring, the replacement of a running hint and hiding. A
 * derived fixture repeats the set-up in a window of twice the design size to check the scaling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/HintAnimation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/common/TempAssetDir.h"
#include "support/EngineHarness.h"

namespace {

using engine::Vec2;
using testsupport::EngineHarness;

constexpr double kFrame = EngineHarness::kFrame;

class Hint : public ::testing::Test {
 protected:
  explicit Hint(EngineHarness::Options options = {}) : harness(options) {
    assets.image("Indication_Hand.png", 60, 80);
    assets.image("Indication.png", 80, 80);
    assets.image("Arrow_Indication.png", 60, 40);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    hint = HintAnimation::create();
    scene->addChild(hint, 101);
    start = harness.now();
  }

  // A file that was looked up and not found fails the test, so the constructor has to write every
  // image the hint loads. The check runs here, while the fixture's members still exist.
  void TearDown() override { EXPECT_TRUE(engine::FileUtils::instance().missingFiles().empty()); }

  // Runs frames until `seconds` have passed since `start`.
  void runUntil(double seconds) {
    while (harness.now() - start < seconds - 1e-9) harness.step();
  }

  // Declared before the harness, so the directory is constructed first and destroyed after it.
  gametest::TempAssetDir assets;
  EngineHarness harness;
  engine::Scene* scene = nullptr;
  HintAnimation* hint = nullptr;
  double start = 0;
};

struct HandAt {
  double time;
  Vec2 position;
  int opacity;
  bool visible;
};

TEST_F(Hint, BlanketHintSlidesAndHidesForTheNodesLife) {
  hint->OneWayHintAnimation(7.5f, 441, 305, 441, 450, -1, 0.5f);
  const double many = 1000 * 0.7;  // a thousand cycles of 0.5 + 0.2 s
  // The hand stands 50 to the right of the given x: 441 + 50 = 491. After the 7.5 s delay it
  // slides for 0.5 s, at half time standing at y (305 + 450) / 2 = 377.5. One frame before the end
  // it is 145 / 30 short of 450, as the slide takes 30 frames. At 8.0 it is back at the start and
  // hidden, and at 8.2 it shows again for the next cycle.
  const HandAt kTimeline[] = {
      {0, {491, 305}, 0, true},
      {7.5 - kFrame, {491, 305}, 0, true},
      {7.5, {491, 305}, 255, true},
      {7.75, {491, 377.5f}, 255, true},
      {8.0 - kFrame, {491, 450 - 145.0f / 30}, 255, true},
      {8.0, {491, 305}, 255, false},
      {8.2 - kFrame, {491, 305}, 255, false},
      {8.2, {491, 305}, 255, true},
      {8.2 + many, {491, 305}, 255, true},
      {8.45 + many, {491, 377.5f}, 255, true},
      {8.7 + many, {491, 305}, 255, false},
      {8.9 + many, {491, 305}, 255, true},
  };
  engine::Sprite* hand = hint->handSprite;
  for (const HandAt& at : kTimeline) {
    runUntil(at.time);
    SCOPED_TRACE(testing::Message() << "t = " << at.time);
    EXPECT_NEAR(hand->getPositionX(), at.position.x, 1e-3);
    EXPECT_NEAR(hand->getPositionY(), at.position.y, 1e-2);
    EXPECT_EQ(hand->getOpacity(), at.opacity);
    EXPECT_EQ(hand->isVisible(), at.visible);
  }
  // A thousand cycles later the repeat is still a single action; nothing has piled up on the
  // sprite.
  EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
}

TEST_F(Hint, OneCycleEndsVisibleAtTheStart) {
  hint->OneWayHintAnimation(0, 100, 200, 300, 200, 1, 0.5f);
  runUntil(0.5);
  EXPECT_FALSE(hint->handSprite->isVisible());
  runUntil(0.7);
  EXPECT_TRUE(hint->handSprite->isVisible());
  EXPECT_EQ(hint->handSprite->getPosition(), (Vec2{150, 200}));
  EXPECT_EQ(hint->handSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Hint, BlinkRepeatsEveryOneAndAHalfSeconds) {
  hint->BlinkHint({200, 300});
  // One cycle is a fade-in of 0.5 s, a hold until 1.0, a fade-out until 1.3 and a pause until 1.5.
  // Half of each fade gives 127, and the first frame gives 255 / 30, about 8. The last sample, at
  // 60.5 s, is the top of the 41st cycle.
  const HandAt kBlink[] = {
      {kFrame, {200, 300}, 8, true}, {0.25, {200, 300}, 127, true},
      {0.5, {200, 300}, 255, true},  {1.0, {200, 300}, 255, true},
      {1.15, {200, 300}, 127, true}, {1.3, {200, 300}, 0, true},
      {1.5, {200, 300}, 0, true},    {1.75, {200, 300}, 127, true},
      {2.0, {200, 300}, 255, true},  {1.5 * 40 + 0.5, {200, 300}, 255, true},
  };
  for (const HandAt& at : kBlink) {
    runUntil(at.time);
    SCOPED_TRACE(testing::Message() << "t = " << at.time);
    EXPECT_EQ(hint->handSprite->getPosition(), at.position);
    EXPECT_NEAR(hint->handSprite->getOpacity(), at.opacity, 2);
    EXPECT_EQ(hint->handSprite->isVisible(), at.visible);
  }
}

TEST_F(Hint, ANewHintReplacesTheRunningOne) {
  hint->OneWayHintAnimation(0, 100, 200, 300, 200, -1, 0.5f);
  runUntil(0.5);
  ASSERT_FALSE(hint->handSprite->isVisible());
  // Stopped while hidden: a new slide keeps it hidden through its first move.
  hint->OneWayHintAnimation(0, 100, 200, 300, 200, -1, 0.5f);
  // Halfway through the new slide, which began at 0.5: with the offset it runs from 150 to 350, so
  // x is 250. The hand is shown at 0.5 + 0.5 + 0.2 = 1.2.
  runUntil(0.75);
  EXPECT_FALSE(hint->handSprite->isVisible());
  EXPECT_NEAR(hint->handSprite->getPositionX(), 250, 1e-3);
  runUntil(1.2);
  EXPECT_TRUE(hint->handSprite->isVisible());
  // A blink stands exactly on its point and shows the hand from the next frame.
  hint->handSprite->setVisible(false);
  hint->BlinkHint({400, 500});
  harness.step();
  EXPECT_TRUE(hint->handSprite->isVisible());
  EXPECT_EQ(hint->handSprite->getPosition(), (Vec2{400, 500}));
}

TEST_F(Hint, OptionalHints) {
  hint->BlinkHint({400, 500}, 1.0f);
  runUntil(1.0 - kFrame);
  // During the delay the hand is kept out of sight by a scale of 0, which becomes 1 when the delay
  // ends.
  EXPECT_EQ(hint->handSprite->getScaleX(), 0);
  runUntil(1.0);
  EXPECT_EQ(hint->handSprite->getScaleX(), 1);
  EXPECT_EQ(hint->handSprite->getScaleY(), 1);

  hint->RoundHint({300, 300}, 0.5f);
  EXPECT_EQ(hint->ringSprite->getLocalZOrder(), 100000);
  EXPECT_EQ(hint->ringSprite->getPosition(), (Vec2{300, 300}));
  runUntil(1.0 + 0.5 + 0.01);
  EXPECT_EQ(hint->ringSprite->getOpacity(), 255);

  hint->HideHint();
  for (engine::Sprite* s : {hint->handSprite, hint->ringSprite}) {
    // HideHint parks the sprites at a different point from the one they are created at, stops
    // their actions and clears their opacity.
    EXPECT_EQ(s->getPosition(), (Vec2{10000, 100000}));
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
  }
}

class HintOnALargeWindow : public Hint {
 protected:
  HintOnALargeWindow() : Hint(EngineHarness::Options{.window = {1536, 2048}, .designResolution = false}) {}
};

TEST_F(HintOnALargeWindow, SpritesStartParkedAndTheOffsetFollowsTheXFactor) {
  for (engine::Sprite* s : {hint->handSprite, hint->ringSprite, hint->arrowSprite}) {
    EXPECT_EQ(s->getPosition(), (Vec2{1000000, 1000000}));
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(s->getScale(), 2);
  }
  hint->OneWayHintAnimation(0, 882, 610, 882, 900, -1, 0.5f);
  // The offset of 50 doubles with the x factor of 2, giving 882 + 100 = 982; the y value is passed
  // through unchanged.
  EXPECT_EQ(hint->handSprite->getPosition(), (Vec2{982, 610}));
}

}  // namespace
