/*
 * Checks when and in what order scheduled callbacks run, by moving the harness forward and
 * comparing recorded clock readings, call names or counts. The fixture starts a scene holding one
 * node, because timers of a node outside the scene do not count down. Sixty steps make one second
 * of engine time, so due times can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include "engine/actions/InstantActions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

namespace {

using namespace engine;
using testsupport::EngineHarness;

class SchedulerRules : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  EngineHarness harness;
  Scene* scene = nullptr;
  Node* node = nullptr;
  std::vector<std::string> calls;
};

TEST_F(SchedulerRules, OnceTimerFiresOnItsFrame) {
  // -1 stands for "not fired yet", since clock readings here are never negative.
  double at = -1;
  node->scheduleOnce([&](float) { at = Clock::now(); }, 1.0f, "once");
  harness.step(59);
  // After 59 steps the clock is at 59/60 s, just short of the delay; the sixtieth step reaches
  // 1.0.
  EXPECT_LT(at, 0);
  harness.step(1);
  EXPECT_NEAR(at, 1.0, 1e-9);
  harness.step(120);
  EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerRules, ReschedulingAPendingKeyKeepsItsDueTime) {
  std::vector<double> at;
  node->schedule([&](float) { at.push_back(Clock::now()); }, "lock", 0, 0, 1.0f);
  harness.advance(0.5);
  // A newer lock that re-books the same key must not push the unlock back.
  node->schedule([&](float) { at.push_back(-1); }, "lock", 0, 0, 1.0f);
  harness.advance(1.0);
  // The clock now reads 1.5, which is also when a restarted delay would end. A single entry of 1.0
  // shows that both the first due time and the first callback survived, as the second callback
  // would have stored -1.
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 1.0, 1e-9);

  // Unscheduling first and booking again starts afresh.
  at.clear();
  double start = Clock::now();
  node->scheduleOnce([&](float) { at.push_back(Clock::now()); }, 1.0f, "k");
  harness.advance(0.5);
  node->unschedule("k");
  node->scheduleOnce([&](float) { at.push_back(Clock::now()); }, 1.0f, "k");
  harness.advance(2.0);
  ASSERT_EQ(at.size(), 1u);
  // Booked again at 0.5 with a full delay of 1.0, so it is due 1.5 after the start.
  EXPECT_NEAR(at[0] - start, 1.5, 1e-9);
}

TEST_F(SchedulerRules, TimersDueInOneFrameRunInSchedulingOrder) {
  Node* other = Node::create();
  scene->addChild(other);
  other->scheduleOnce([&](float) { calls.push_back("b"); }, 0.5f, "b");
  node->scheduleOnce([&](float) { calls.push_back("a"); }, 0.5f, "a");
  node->scheduleOnce([&](float) { calls.push_back("c"); }, 0.5f, "c");
  // The three timers fall due together. "b" comes first although its node joined the scene later,
  // so booking order decides, not tree order.
  harness.advance(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(SchedulerRules, RepeatCountIntervalAndDelay) {
  std::vector<double> at;
  // The delay takes the place of the first interval: calls come at 1.0, then 1.0 + 0.5 and 1.0 + 2
  // * 0.5.
  node->schedule([&](float) { at.push_back(Clock::now()); }, "rep", 0.5f, 2, 1.0f);
  harness.advance(5);
  ASSERT_EQ(at.size(), 3u);  // repeat + 1 calls
  EXPECT_NEAR(at[0], 1.0, 1e-9);
  EXPECT_NEAR(at[1], 1.5, 1e-9);
  EXPECT_NEAR(at[2], 2.0, 1e-9);
}

TEST_F(SchedulerRules, UpdatesRunInSchedulingOrderAfterActionsAndBeforeTimers) {
  struct Probe : Node {
    std::vector<std::string>* out;
    std::string name;
    void update(float) override { out->push_back(name + ":update"); }
  };
  auto* second = new Probe();
  second->out = &calls;
  second->name = "second";
  auto* first = new Probe();
  first->out = &calls;
  first->name = "first";
  scene->addChild(second);
  scene->addChild(first);
  // Booked in the reverse of the order the nodes joined the scene, so the two orders can be told
  // apart.
  first->scheduleUpdate();
  second->scheduleUpdate();
  first->scheduleOnce([&](float) { calls.push_back("timer"); }, 0, "t");
  second->runAction(CallFunc::create([&] { calls.push_back("action"); }));
  // Gives up the reference from new; the scene keeps both probes alive for the step.
  first->release();
  second->release();
  harness.step(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"action", "first:update", "second:update", "timer"}));
}

TEST_F(SchedulerRules, UnschedulingInsideCallbackAndUnknownKeysAreSafe) {
  int n = 0;
  node->schedule(
      [&](float) {
        ++n;
        // The timer removes itself while its own callback is running. At an interval of 0.1 it
        // would otherwise fire several times in the second below.
        node->unschedule("self");
        node->unschedule("never-scheduled");
      },
      "self", 0.1f);
  harness.advance(1);
  EXPECT_EQ(n, 1);
  node->unschedule("never-scheduled");
  node->unscheduleUpdate();
}

TEST_F(SchedulerRules, TimersOfANodeOutsideTheSceneWaitAndStartAtEntry) {
  // The node has no parent while it waits, so this reference is what keeps it alive.
  RefPtr<Node> loose(Node::create());
  double at = -1;
  loose->scheduleOnce([&](float) { at = Clock::now(); }, 1.0f, "entry");
  harness.advance(2);
  EXPECT_LT(at, 0);
  double entered = Clock::now();
  scene->addChild(loose.get());
  harness.advance(1.5);
  // The two seconds spent outside the scene do not count: the full delay runs from entry.
  EXPECT_NEAR(at - entered, 1.0, 1e-9);
}

TEST_F(SchedulerRules, PausedDirectorStandsStill) {
  int n = 0;
  node->schedule([&](float) { ++n; }, "tick", 0);
  Director::getInstance()->pause();
  double t = Clock::now();
  harness.step(10);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Clock::now(), t);
  Director::getInstance()->resume();
  // An interval of 0 means one call per frame. Two calls for two steps show that the ten paused
  // steps are not made up afterwards.
  harness.step(2);
  EXPECT_EQ(n, 2);
}

}  // namespace
