/*
 * Checks how the Director changes scenes and what it does around a change: the order of enter,
 * exit and release, the change hook, functions posted from other threads and timed transitions.
 * Scenes that write their life events to a shared log make the order testable as a list of
 * strings. A replacement is only booked when asked for and takes effect in a later frame, so the
 * tests step the harness before they look at the result. The last test checks the size and pivot
 * of scenes and layers.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/EngineHarness.h"

namespace {

using namespace engine;
using testsupport::EngineHarness;

// A scene that logs its enter, exit and destruction under its name. The log is not owned and is
// written to even by the destructor, so it must outlive the scene.
struct LifeProbe : Scene {
  static LifeProbe* make(std::vector<std::string>* log, const std::string& name) {
    auto* s = new LifeProbe();
    s->log = log;
    s->name = name;
    // Hands the creator's reference to the autorelease pool, so the scene lives on only while
    // something such as the Director retains it, and "freed" shows when that last hold ends.
    s->autorelease();
    return s;
  }
  ~LifeProbe() override { log->push_back(name + ":freed"); }
  void onEnter() override {
    Scene::onEnter();
    log->push_back(name + ":enter");
  }
  void onExit() override {
    log->push_back(name + ":exit");
    Scene::onExit();
  }
  std::vector<std::string>* log;
  std::string name;
};

TEST(Director, DeferredReplaceRunsOutgoingCallbacksFirstThenReleasesIt) {
  std::vector<std::string> log;  // outlives the harness, which frees the scenes
  EngineHarness harness;
  Director* d = Director::getInstance();
  d->runWithScene(LifeProbe::make(&log, "A"));
  harness.step();
  Scene* a = harness.scene();
  a->scheduleOnce([&](float) { log.push_back("A:timer"); }, 0.5f, "t");
  a->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { log.push_back("A:action"); })));
  // Stops one frame before the 0.5 s at which both the timer and the action are due, so they fire
  // in the same frame that carries out the replacement.
  harness.advance(0.5 - EngineHarness::kFrame);
  d->replaceScene(LifeProbe::make(&log, "B"));
  EXPECT_EQ(harness.scene(), a);  // deferred
  harness.step();
  // Within that frame actions run before timers, and both before the old scene exits. The old
  // scene is freed only after the new one has entered.
  EXPECT_EQ(log,
            (std::vector<std::string>{"A:enter", "A:action", "A:timer", "A:exit", "B:enter", "A:freed"}));
  EXPECT_TRUE(harness.trace().has("scene", "LifeProbe"));
}

TEST(Director, ReplacingByItselfOrNullIsRefused) {
  std::vector<std::string> log;  // outlives the harness, which frees the scenes
  EngineHarness harness;
  Director* d = Director::getInstance();
  auto* a = LifeProbe::make(&log, "A");
  d->runWithScene(a);
  d->replaceScene(a);
  d->replaceScene(nullptr);
  harness.step();
  EXPECT_EQ(harness.scene(), a);
  // One assertion for each refused call; the running scene neither exits nor enters again.
  EXPECT_EQ(harness.log().assertCount(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter"}));
}

TEST(Director, SceneChangeHookSeesRunningAndIncoming) {
  EngineHarness harness;
  Director* d = Director::getInstance();
  std::vector<std::pair<Scene*, Scene*>> seen;
  d->setSceneChangeHook([&](Scene* running, Scene* incoming) { seen.emplace_back(running, incoming); });
  Scene* a = Scene::create();
  d->runWithScene(a);
  Scene* b = Scene::create();
  d->replaceScene(b);
  d->replaceScene(b);  // already booked: no second call
  // No frame has been stepped, so the hook is called when a change is asked for and not when it
  // takes effect.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(static_cast<Scene*>(nullptr), a));
  EXPECT_EQ(seen[1], std::make_pair(a, b));
}

TEST(Director, PerformInGameThreadRunsPostedFunctionsNextFrame) {
  EngineHarness harness;
  Director::getInstance()->runWithScene(Scene::create());
  std::atomic<int> n{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) Director::getInstance()->performInGameThread([&] { ++n; });
    });
  }
  for (auto& t : threads) t.join();
  // The threads have ended, yet nothing has run: posted functions wait for the game thread's next
  // frame, which then runs all 4 * 100 of them.
  EXPECT_EQ(n, 0);
  harness.step();
  EXPECT_EQ(n, 400);
}

TEST(Director, TransitionHoldsInputAndHandsOverThroughReplace) {
  std::vector<std::string> log;  // outlives the harness, which frees the scenes
  EngineHarness harness;
  Director* d = Director::getInstance();
  d->runWithScene(LifeProbe::make(&log, "A"));
  harness.step();
  auto* b = LifeProbe::make(&log, "B");
  d->replaceScene(TransitionScene::create(1.0f, b));
  harness.step();
  EXPECT_TRUE(harness.scene()->isTransition());
  EXPECT_TRUE(d->getEventDispatcher()->isInputHeld());
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "B:enter"}));  // both run while it shows
  // When its second is over, the transition puts B in its place. B is already running and must not
  // enter twice, so only A's exit and release are added to the log.
  harness.advance(1.0);
  EXPECT_EQ(harness.scene(), b);
  EXPECT_FALSE(d->getEventDispatcher()->isInputHeld());
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "B:enter", "A:exit", "A:freed"}));
}

TEST(Director, ATransitionReplacedBeforeItFinishesEndsBothItsScenes) {
  std::vector<std::string> log;
  EngineHarness harness;
  Director* d = Director::getInstance();
  d->runWithScene(LifeProbe::make(&log, "A"));
  harness.step();
  d->replaceScene(TransitionScene::create(1.0f, LifeProbe::make(&log, "B")));
  // Ten frames of the sixty the transition needs, so both of its scenes are still running when C
  // is asked for.
  harness.step(10);
  d->replaceScene(LifeProbe::make(&log, "C"));
  harness.step();
  // The unfinished transition has to end both scenes, the incoming one first, before C enters. It
  // must also let go of input, or C would never receive any.
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "B:enter", "B:exit", "A:exit", "A:freed", "C:enter",
                                           "B:freed"}));
  EXPECT_FALSE(d->getEventDispatcher()->isInputHeld());
}

TEST(Director, ScenesAndLayersFillTheWindowAndPivotAboutTheirAnchor) {
  EngineHarness harness;
  Scene* s = Scene::create();
  EXPECT_EQ(s->getContentSize(), (Size{768, 1024}));
  // The anchor moves only the pivot, not the scene. A point at height y lands at 1024 + (y - 1024)
  // * 0.5, so 1024 stays and 0 goes to 512.
  s->setAnchorPoint(Vec2{0.5f, 1.0f});
  s->setScaleY(0.5f);
  // Top edge stays at the window's top; the bottom rises to half height.
  Vec2 top = s->convertToWorldSpace(Vec2{0, 1024});
  Vec2 bottom = s->convertToWorldSpace(Vec2{0, 0});
  EXPECT_FLOAT_EQ(top.y, 1024);
  EXPECT_FLOAT_EQ(bottom.y, 512);
  Layer* l = Layer::create();
  EXPECT_EQ(l->getContentSize(), (Size{768, 1024}));
  EXPECT_EQ(l->getBoundingBox(), (Rect{0, 0, 768, 1024}));
}

}  // namespace
