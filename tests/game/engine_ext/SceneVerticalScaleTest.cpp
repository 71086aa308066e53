/*
 * Drives the vertical scale that squeezes a whole scene toward its top edge, and checks that it
 * reaches scenes however they start. A scale arrives as text through native_ScaleMyView, is posted
 * to the game thread, stored under Scale_Ratio and animated on the running scene over half a
 * second; a scene that starts later takes the stored value at once. The fixture stores a scale
 * before it installs the feature and uninstalls it afterwards, and the tests move time on by
 * stepping the harness.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "bridge/HostNatives.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine_ext/SceneVerticalScale.h"
#include "engine_ext/TransitionRoundFade.h"
#include "game/bridge/TempWritableDir.h"
#include "screens/SplashActivity.h"
#include "support/EngineHarness.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;

class SceneVerticalScaleTest : public ::testing::Test {
 protected:
  SceneVerticalScaleTest() {
    // In place before install, so a scene starts at full height unless the test stores another
    // value.
    storeScale(1.0f);
    SceneVerticalScale::install();
  }
  ~SceneVerticalScaleTest() override {
    SceneVerticalScale::uninstall();
    // ScalePixels outlives the fixture, so a scale set by one test could otherwise carry over into
    // the next.
    ScalePixels.store(100.0f);
  }

  void storeScale(float s) {
    dir.store().setFloatForKey("Scale_Ratio", s);
    dir.store().flush();
  }
  /// The window y of a scene's top and bottom edges.
  static float topEdge(const Scene* s) { return s->convertToWorldSpace(engine::Vec2{0, 1024}).y; }
  static float bottomEdge(const Scene* s) { return s->convertToWorldSpace(engine::Vec2{0, 0}).y; }
  static void replace(Scene* s) { Director::getInstance()->replaceScene(s); }

  bridgetest::TempWritableDir dir;
  testsupport::EngineHarness harness;
};

// With the anchor at the top centre, a change of y scale moves the bottom edge and leaves the top
// where it is.
TEST_F(SceneVerticalScaleTest, EverySceneTransitionsIncludedIsBuiltAnchoredAtItsTopCentre) {
  RefPtr<Scene> in(Scene::create());
  const RefPtr<Scene> scenes[] = {in, RefPtr<Scene>(SplashActivity::createScene()),
                                  RefPtr<Scene>(engine::TransitionScene::create(1.0f, in.get())),
                                  RefPtr<Scene>(TransitionRoundFade::create(1.0f, in.get()))};
  for (const RefPtr<Scene>& s : scenes) {
    EXPECT_EQ(s->getAnchorPoint(), (engine::Vec2{0.5f, 1.0f})) << s->getDescription();
  }
}

TEST_F(SceneVerticalScaleTest, AHostThreadScaleReachesTheRunningSceneOnTheGameThread) {
  RefPtr<Scene> first(Scene::create());
  Director::getInstance()->runWithScene(first.get());
  harness.step();

  // Joined before the checks, so the call has returned and the scene is still unchanged: the scale
  // is only queued. 89 stands for (89 + 1) / 100 = 0.9.
  std::thread host([] { native_ScaleMyView("89"); });
  host.join();
  EXPECT_EQ(first->getScaleY(), 1.0f);  // the host thread touches no scene
  EXPECT_EQ(first->getNumberOfRunningActions(), 0u);

  harness.step();  // the posted scale runs; the animation starts next frame
  EXPECT_EQ(dir.reopen()->getFloatForKey("Scale_Ratio"), 0.9f);
  float previous = first->getScaleY();
  // Half a second is 30 frames of 1/60 s. These 29 must shrink the scene steadily without reaching
  // 0.9, and the step after the loop must land on it exactly.
  for (int frame = 0; frame < 29; ++frame) {
    harness.step();
    EXPECT_LT(first->getScaleY(), previous);
    EXPECT_GT(first->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(topEdge(first.get()), 1024.0f);
    previous = first->getScaleY();
  }
  harness.step();  // 0.5 s
  EXPECT_EQ(first->getScaleY(), 0.9f);
  EXPECT_EQ(first->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(topEdge(first.get()), 1024.0f);
  // 1024 x (1 - 0.9) = 102.4: the lost height comes off the bottom.
  EXPECT_NEAR(bottomEdge(first.get()), 102.4f, 1e-3);

  RefPtr<Scene> next(Scene::create());
  replace(next.get());
  EXPECT_EQ(next->getScaleY(), 0.9f);  // at once, without animation
  EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
  harness.step();
  EXPECT_EQ(harness.scene(), next.get());
  EXPECT_FLOAT_EQ(topEdge(next.get()), 1024.0f);
  EXPECT_EQ(first->getScaleY(), 1.0f);
}

TEST_F(SceneVerticalScaleTest, ASceneReplacedWhileItsScaleAnimationRunsEndsItAtFullHeight) {
  RefPtr<Scene> first(Scene::create());
  engine::Layer* layer = engine::Layer::create();
  first->addChild(layer);
  Director::getInstance()->runWithScene(first.get());
  layer->runAction(engine::MoveBy::create(2.0f, engine::Vec2{10, 0}));
  harness.step();
  native_ScaleMyView("49");
  // Halfway from 1 to (49 + 1) / 100 = 0.5, so the scale must lie strictly between the two.
  harness.advance(0.25);
  ASSERT_LT(first->getScaleY(), 1.0f);
  ASSERT_GT(first->getScaleY(), 0.5f);

  RefPtr<Scene> next(Scene::create());
  replace(next.get());
  EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(first->getScaleY(), 1.0f);
  EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);  // only the scene node's own actions stop
  EXPECT_EQ(next->getScaleY(), 0.5f);
  // Long enough for a leftover animation to show itself on the new scene.
  harness.advance(0.5);
  EXPECT_EQ(harness.scene(), next.get());
  EXPECT_EQ(next->getScaleY(), 0.5f);
}

TEST_F(SceneVerticalScaleTest, EveryWayASceneStartsGivesItTheStoredScale) {
  storeScale(0.75f);
  RefPtr<Scene> first(Scene::create());
  Director::getInstance()->runWithScene(first.get());  // the first scene's push path
  EXPECT_EQ(first->getScaleY(), 0.75f);
  harness.step();

  RefPtr<Scene> pushed(Scene::create());
  Director::getInstance()->pushScene(pushed.get());
  EXPECT_EQ(pushed->getScaleY(), 0.75f);
  EXPECT_EQ(first->getScaleY(), 1.0f);
  harness.step();

  storeScale(0.9f);
  RefPtr<Scene> in(Scene::create());
  RefPtr<engine::TransitionScene> transition(engine::TransitionScene::create(0.5f, in.get()));
  replace(transition.get());
  // The transition is a scene too and takes the new 0.9, while the scene it brings in stays at 1
  // until the handover.
  EXPECT_EQ(transition->getScaleY(), 0.9f);
  EXPECT_EQ(pushed->getScaleY(), 1.0f);
  harness.step();
  EXPECT_EQ(harness.scene(), transition.get());
  EXPECT_EQ(in->getScaleY(), 1.0f);  // not yet handed over
  // Just past the 0.5 s transition, so the incoming scene now runs and takes the scale itself.
  harness.advance(0.55);
  ASSERT_EQ(harness.scene(), in.get());
  EXPECT_EQ(in->getScaleY(), 0.9f);
  EXPECT_EQ(in->getAnchorPoint(), (engine::Vec2{0.5f, 1.0f}));
}

TEST_F(SceneVerticalScaleTest, AHostNumberOfMinusOneOrLessStillLeavesOneHundredth) {
  struct Case {
    const char* text;
    float scale;
  };
  // The scale is (number + 1) / 100, held to at least 0.01: 150 gives 1.51, and -1 gives 0, which
  // is raised to 0.01.
  const Case cases[] = {{"-1", 0.01f}, {"150", 1.51f}, {"-5", 0.01f}, {"abc", 0.01f}, {"99", 1.0f}};
  Director::getInstance()->runWithScene(Scene::create());
  harness.step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    native_ScaleMyView(c.text);
    harness.step();
    harness.advance(0.5);
    EXPECT_EQ(harness.scene()->getScaleY(), c.scale);
    EXPECT_EQ(dir.reopen()->getFloatForKey("Scale_Ratio"), c.scale);
    // The next case animates this scene, so it starts from the present scale and not from 1.
    RefPtr<Scene> next(Scene::create());
    replace(next.get());
    EXPECT_EQ(next->getScaleY(), c.scale);
    harness.step();
  }
}

}  // namespace
