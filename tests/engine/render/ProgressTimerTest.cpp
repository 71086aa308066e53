/*
 * Checks which part of its sprite a progress bar shows, first as a computed rectangle, then as
 * drawn pixels, and then under an action that changes the percentage over time. Midpoint, change
 * rate and percentage together decide the rectangle, so the tests set all three before reading or
 * drawing it. The action test needs the timer in a running scene, because the harness frames drive
 * it there.
 */
#include <gtest/gtest.h>

#include "engine/render/ProgressFromTo.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using rendertest::near;
using rendertest::str;

class ProgressTimerTest : public rendertest::RenderTest {};

TEST_F(ProgressTimerTest, BarFillFollowsMidpointChangeRateAndPercentage) {
  writeImage("bar.png", 100, 40, Color4B{255, 255, 255, 255});
  ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getContentSize(), (Size{100, 40}));
  // The expected rectangles follow one rule per axis: the shown share is 1 - rate + rate *
  // percentage / 100, and the hidden rest is split by the midpoint. With midpoint 0.5, rate 1 and
  // 50 %, half of the 100 width shows, starting at 0.5 * 50 = 25. An axis with rate 0 shows whole.
  struct Case {
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;
  } cases[] = {
      // Left to right (the usual horizontal bar).
      {{0, 0}, {1, 0}, 0, {0, 0, 0, 40}},
      {{0, 0}, {1, 0}, 50, {0, 0, 50, 40}},
      {{0, 0}, {1, 0}, 100, {0, 0, 100, 40}},
      // Right to left, bottom to top, from the centre both ways.
      {{1, 0}, {1, 0}, 50, {50, 0, 50, 40}},
      {{0, 0}, {0, 1}, 25, {0, 0, 100, 10}},
      {{0.5f, 0.5f}, {1, 1}, 50, {25, 10, 50, 20}},
      // Half a change rate: the axis shows half whole, half by percentage.
      {{0, 0}, {0.5f, 0}, 0, {0, 0, 50, 40}},
      // Out-of-range percentages are clamped.
      {{0, 0}, {1, 0}, 150, {0, 0, 100, 40}},
      {{0, 0}, {1, 0}, -5, {0, 0, 0, 40}},
  };
  // One timer serves all cases, so each sets every input and nothing carries over from the case
  // before.
  for (const Case& c : cases) {
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percentage);
    Rect r = timer->getVisibleRect();
    EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-3) << c.percentage;
    EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-3) << c.percentage;
    EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-3) << c.percentage;
    EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-3) << c.percentage;
  }
}

TEST_F(ProgressTimerTest, DrawsTheMatchingPartOfThePicture) {
  // Left half red, right half blue: a right-to-left bar at 50 % shows blue.
  writeImage("halves.png", 40, 20, [](int x, int) {
    return x < 20 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
  });
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  ProgressTimer* timer = ProgressTimer::create(Sprite::create("halves.png"));
  timer->setPosition(32, 32);  // covers x 12..52, y 22..42
  timer->setMidpoint(Vec2{1, 0});
  timer->setBarChangeRate(Vec2{1, 0});
  timer->setPercentage(50);
  scene->addChild(timer);
  Image frame = useSoftwareRenderer(64, 64, Size{64, 64})->captureFrame();
  const Color4B black{0, 0, 0, 255}, blue{0, 0, 255, 255};
  // x = 20 lies in the red half, which is hidden, so the black background must show; x = 44 lies
  // in the blue half that is filled.
  EXPECT_TRUE(near(frame.pixel(20, 32), black)) << str(frame.pixel(20, 32));
  EXPECT_TRUE(near(frame.pixel(44, 32), blue)) << str(frame.pixel(44, 32));
}

TEST_F(ProgressTimerTest, ProgressFromToRunsThePercentageToItsTarget) {
  writeImage("bar.png", 10, 10, Color4B{255, 255, 255, 255});
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
  scene->addChild(timer);
  timer->runAction(ProgressFromTo::create(1.0f, 20, 80));
  harness.step(30);
  // Half of the second has passed: 20 + 60 * 0.5 = 50. One frame moves the value by 1, so the
  // tolerance catches an action that is a frame early or late.
  EXPECT_NEAR(timer->getPercentage(), 50, 0.5);
  harness.step(30);
  // Compared exactly: the last step must land on the target itself, and the finished action must
  // leave the node.
  EXPECT_EQ(timer->getPercentage(), 80);
  EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

}  // namespace
