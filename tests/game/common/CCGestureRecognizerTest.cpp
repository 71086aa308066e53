/*
 * Checks what a tap recognizer takes from the node it hangs on, which callback slot receives a
 * gesture, and when touches reach it at all. The tests put the recognizer under the fixture's
 * skeleton and drive it with taps from the harness. Callbacks and nodes write to one shared log,
 * so the outcome is read from the strings found there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/CCGestureRecognizer.h"
#include "common/CCTapGestureRecognizer.h"
#include "game/common/GestureFixture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

class Recognizer : public gametest::GestureFixture {
 public:
  void onTap(CCGesture*) { log.push_back("target"); }
};

TEST_F(Recognizer, TakesItsFrameFromTheParentWhenAttached) {
  CCTapGestureRecognizer* tap = CCTapGestureRecognizer::create();
  attach(tap);
  // The skeleton: 300 x 400, anchored bottom centre at (384, 300).
  EXPECT_EQ(tap->getContentSize(), (Size{300, 400}));
  EXPECT_EQ(tap->getPosition(), (Vec2{384, 300}));
  EXPECT_EQ(tap->getFrame(), (Rect{Vec2{234, 300}, Size{300, 400}}));
  EXPECT_TRUE(tap->isPositionBetweenBounds({234, 700}));
  EXPECT_FALSE(tap->isPositionBetweenBounds({233, 500}));

  // Moving the skeleton leaves the frame at the values read on attachment. Calling setParent again
  // reads them afresh: x becomes 100 - 300 / 2 = -50.
  skeleton->setPosition(Vec2{100, 100});
  EXPECT_EQ(tap->getFrame().origin, (Vec2{234, 300}));
  tap->setParent(skeleton);
  EXPECT_EQ(tap->getFrame().origin, (Vec2{-50, 100}));
}

TEST_F(Recognizer, FunctionWinsOverTargetAndEmptySlotsDropTheGesture) {
  CCTapGestureRecognizer* tap = CCTapGestureRecognizer::create();
  attach(tap);
  tap->setTarget(this, &Recognizer::onTap);
  harness.tap({300, 500});
  tap->setTarget([this](CCGesture*) { log.push_back("function"); });
  harness.step();
  harness.tap({300, 500});
  // The began and ended slots were never set, so these direct calls must add no line: expected
  // holds just the two taps.
  CCGesture* gesture = CCGesture::create();
  tap->gestureBegan(gesture);
  tap->gestureEnded(gesture);
  std::vector<std::string> expected;
  expectTouch(expected, {"target"});
  expectTouch(expected, {"function"});
  EXPECT_EQ(log, expected);
}

TEST_F(Recognizer, HearsNothingOutsideTheRunningScene) {
  CCTapGestureRecognizer* tap = CCTapGestureRecognizer::create();
  tap->setTarget(logGesture("tap"));
  engine::RefPtr<engine::Node> detached(engine::Node::create());
  detached->addChild(tap);
  harness.tap({300, 500});
  EXPECT_EQ(std::count(log.begin(), log.end(), "tap(300,500)"), 0);
  skeleton->addChild(detached.get());
  harness.tap({300, 500});
  EXPECT_EQ(std::count(log.begin(), log.end(), "tap(300,500)"), 1);
}

}  // namespace
