/*
 * Pins down the timing and lifetime rules of engine actions by stepping a virtual clock frame by
 * frame. The fixture gives each test a running scene with one node in it; tests run actions on
 * that node, advance the harness and check values, callback counts or the order of calls that
 * probes write to the log. Several expectations are exact, so a change in how time or end values
 * are rounded shows up here.
 */
#include <gtest/gtest.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ActionProbe.h"
#include "support/EngineHarness.h"

namespace {

using namespace engine;
using testsupport::EngineHarness;
using testsupport::ProbeAction;

// The scene must be running and hold the node, since actions of a node outside it do not advance.
// `node` is a plain pointer kept alive by the scene; a test that removes it has to hold its own
// reference.
class ActionRules : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  std::vector<std::string> log;  // outlives the harness, whose reset stops the probes
  EngineHarness harness;
  Node* node = nullptr;
};

// runAction itself makes no update; the first comes with the next frame. After 59 frames 59/60 s
// have passed, so the action is still running. The probe is held by a RefPtr so it can be
// inspected after the node has let it go.
TEST_F(ActionRules, FirstStepIsInTheNextFrame) {
  RefPtr<ProbeAction> probe = ProbeAction::create("a", 1.0, &log);
  node->runAction(probe.get());
  EXPECT_TRUE(probe->updates.empty());
  harness.step(59);
  EXPECT_EQ(probe->updates.size(), 59u);
  EXPECT_FALSE(probe->isDone());
  harness.step(1);  // the 60th frame lands exactly on 1.0 s
  EXPECT_TRUE(probe->isDone());
  EXPECT_EQ(probe->updates.back(), 1.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Zero-length steps use up no time, so all five finish in a single frame. The probe must still get
// its one update, at progress 1, so that an action of no duration applies its end value.
TEST_F(ActionRules, ZeroDurationStepsChainInOneFrameWithOneUpdateEach) {
  int calls = 0;
  RefPtr<ProbeAction> zero = ProbeAction::create("zero", 0, &log);
  node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), zero.get(),
                                   CallFunc::create([&] { ++calls; }), DelayTime::create(0),
                                   CallFunc::create([&] { ++calls; }), nullptr));
  harness.step();
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(zero->updates.size(), 1u);
  EXPECT_EQ(zero->updates[0], 1.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRules, OvershootCarriesThroughSequencesAndRepeats) {
  // Steps of 0.25 s against 0.1 s delays: the callbacks must fire at the
  // frames where the accumulated time passes each 0.1 s boundary.
  std::vector<double> fired;
  auto* tick =
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fired.push_back(Clock::now()); }));
  node->runAction(Repeat::create(tick, 5));
  for (int i = 0; i < 3; ++i) harness.stepBy(0.25);
  // The boundaries at 0.1 and 0.2 s fall in the frame ending at 0.25, those at 0.3, 0.4 and 0.5 s
  // in the next. As a float 0.1 is slightly too large, so five of them add up to just over 0.5;
  // that tiny excess must not push the last callback into the third frame.
  ASSERT_EQ(fired.size(), 5u);  // 0.5 s already covers all five 0.1 s periods
  EXPECT_DOUBLE_EQ(fired[0], 0.25);
  EXPECT_DOUBLE_EQ(fired[1], 0.25);
  EXPECT_DOUBLE_EQ(fired[2], 0.5);
  EXPECT_DOUBLE_EQ(fired[4], 0.5);

  // A long chain stays in step: 100 steps of 1/30 s delays end at 100/30 s.
  double end = -1;
  std::vector<Action*> steps;
  for (int i = 0; i < 100; ++i) steps.push_back(DelayTime::create(1.0f / 30));
  steps.push_back(CallFunc::create([&] { end = Clock::now(); }));
  double start = Clock::now();
  node->runAction(Sequence::create(steps));
  // If each delay dropped its leftover time and rounded up to a third 1/60 s frame, the chain
  // would need about 5 s. The callback would then miss this advance of about 3.83 s and `end`
  // would stay -1.
  harness.advance(100.0 / 30 + 0.5);
  EXPECT_NEAR(end - start, 100.0 / 30, EngineHarness::kFrame / 2);
}

// The first step fills frames 1 to 6 (6/60 = 0.1 s). The second starts within frame 6 and is
// updated in it too, which gives it five updates by frame 10. Stopping the sequence then stops
// only the step in progress: "first:stop" appears once.
TEST_F(ActionRules, StoppingASequenceStopsItsRunningStep) {
  RefPtr<ProbeAction> first = ProbeAction::create("first", 0.1, &log);
  RefPtr<ProbeAction> second = ProbeAction::create("second", 1.0, &log);
  auto* seq = Sequence::create(first.get(), second.get(), nullptr);
  node->runAction(seq);
  harness.step(10);
  node->stopAction(seq);
  EXPECT_EQ(log, (std::vector<std::string>{"first:start", "first:update", "first:update", "first:update",
                                           "first:update", "first:update", "first:update", "first:stop",
                                           "second:start", "second:update", "second:update", "second:update",
                                           "second:update", "second:update", "second:stop"}));
}

// The callback clears the node's actions while its own sequence is being stepped. The sequence
// must notice and start neither the next callback nor the tail, and the unrelated action on the
// same node must be stopped as well.
TEST_F(ActionRules, StopAllActionsInsideOwnSequenceRunsNoFurtherStep) {
  int after = 0;
  RefPtr<ProbeAction> tail = ProbeAction::create("tail", 0.5, &log);
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); }),
                                   CallFunc::create([&] { ++after; }), tail.get(), nullptr));
  RefPtr<ProbeAction> other = ProbeAction::create("other", 5, &log);
  node->runAction(other.get());
  harness.step(30);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(tail->updates.empty());
  EXPECT_TRUE(other->isStopped());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRules, RemoveSelfInsideASequenceEndsIt) {
  int after = 0;
  // Keeps the node alive once its parent drops it, so it can still be examined. A final count of 1
  // shows that this is the last reference and that neither the scene nor the actions still hold
  // one.
  RefPtr<Node> watch(node);
  node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { ++after; }), nullptr));
  harness.step(2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(watch->getParent(), nullptr);
  EXPECT_EQ(watch->getReferenceCount(), 1u);
}

// `prepare` sets the starting state, `make` builds the action just before it runs, and `check`
// looks at the node afterwards. All cases share one node in turn, so `prepare` must set whatever
// property its action starts from.
struct EndValueCase {
  const char* name;
  std::function<Action*()> make;
  std::function<void(Node*)> prepare;
  std::function<void(Node*)> check;
};

// The comparisons are exact on purpose: computing start + (end - start) in floats can miss the
// target by a rounding error, so the last update has to land on the target itself. The eased cases
// need the same, with their curve ending at exactly 1.
TEST_F(ActionRules, IntervalActionsReachExactEndValues) {
  std::vector<EndValueCase> cases = {
      {"moveTo",
       [] {
         return MoveTo::create(0.3f, Vec2{0.1f, 0.7f});
       },
       [](Node* n) { n->setPosition(0.3f, 0.2f); },
       [](Node* n) {
         EXPECT_EQ(n->getPosition(), (Vec2{0.1f, 0.7f}));
       }},
      {"scaleTo", [] { return ScaleTo::create(0.35f, 0.9f, 0.3f); }, [](Node* n) { n->setScale(0.3f); },
       [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.9f);
         EXPECT_EQ(n->getScaleY(), 0.3f);
       }},
      {"rotateTo shortest way", [] { return RotateTo::create(0.5f, 10); },
       [](Node* n) { n->setRotation(350); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
      {"fadeIn from current", [] { return FadeIn::create(0.2f); }, [](Node* n) { n->setOpacity(100); },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
      {"fadeTo 254", [] { return FadeTo::create(0.2f, 254); }, [](Node* n) { n->setOpacity(0); },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 254); }},
      {"jumpTo",
       [] {
         return JumpTo::create(0.4f, Vec2{3.3f, 1.1f}, 50, 2);
       },
       [](Node* n) { n->setPosition(7, 9); },
       [](Node* n) {
         EXPECT_EQ(n->getPosition(), (Vec2{3.3f, 1.1f}));
       }},
      {"eased scale", [] { return EaseBackInOut::create(ScaleTo::create(0.3f, 0.7f)); },
       [](Node* n) { n->setScale(0.1f); }, [](Node* n) { EXPECT_EQ(n->getScale(), 0.7f); }},
      {"eased elastic move",
       [] {
         return EaseElasticOut::create(MoveBy::create(0.3f, Vec2{10, 0}));
       },
       [](Node* n) { n->setPosition(0, 0); }, [](Node* n) { EXPECT_EQ(n->getPositionX(), 10.0f); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(node);
    node->runAction(c.make());
    // Longer than the longest case, 0.5 s, so every action has finished before its check.
    harness.advance(1.0);
    c.check(node);
  }
}

// The same kind of curve leaves the 0 to 1 range at either end. A position may follow it past the
// target, but an opacity has to be held within its limits.
TEST_F(ActionRules, EasedProgressOvershootsOnTheWayAndStaysInRange) {
  node->setPosition(0, 0);
  node->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2{100, 0})));
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    harness.step();
    peak = std::max(peak, node->getPositionX());
  }
  EXPECT_GT(peak, 105.0f);  // the back curve passes its target before settling
  EXPECT_EQ(node->getPositionX(), 100.0f);

  Node* faded = Node::create();
  harness.scene()->addChild(faded);
  faded->setOpacity(0);
  faded->runAction(EaseBackIn::create(FadeIn::create(1.0f)));
  // Covers the first third of the fade, where the curve is below zero.
  for (int i = 0; i < 20; ++i) {
    harness.step();
    EXPECT_EQ(faded->getOpacity(), 0) << "frame " << i;  // dips below 0: held at 0, no wrap to 255
  }
}

// From 350 to 10 the short way is +20, so halfway is 360. The angle is not folded back to 0 on the
// way; turning the long way would show 180 here.
TEST_F(ActionRules, RotateToTakesTheShortestWay) {
  node->setRotation(350);
  node->runAction(RotateTo::create(1.0f, 10));
  harness.step(30);
  EXPECT_NEAR(node->getRotation(), 360, 0.01);  // half of +20, not half of -340
}

// One frame of a fade from 200 adds about 55/60, so the value stays at 200 or just above. A fade
// that began at 0 would show about 4.
TEST_F(ActionRules, FadeInStartsFromTheCurrentOpacity) {
  node->setOpacity(200);
  node->runAction(FadeIn::create(1.0f));
  harness.step(1);
  EXPECT_GE(node->getOpacity(), 200);
}

// Stopped after a third of its time, the blink must put back the hidden state found at its start,
// not simply leave the node visible.
TEST_F(ActionRules, BlinkRestoresTheVisibilityItStartedWith) {
  node->setVisible(false);
  auto* blink = Blink::create(1.0f, 3);
  node->runAction(blink);
  harness.step(20);
  node->stopAction(blink);
  EXPECT_FALSE(node->isVisible());
}

// The largest 32-bit count stands for endless, like RepeatForever: an instant then runs once per
// frame, where looping until done would never leave the frame. Two such actions over 3 frames give
// 6 calls. A finite count has no such limit, so all 4 runs happen in one frame.
TEST_F(ActionRules, EndlessRepeatOfAnInstantRunsOncePerFrame) {
  int calls = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  harness.step(3);
  EXPECT_EQ(calls, 6);
  int bounded = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++bounded; }), 4));
  harness.step(1);
  EXPECT_EQ(bounded, 4);
}

// Time spent outside the scene is not saved up. After 10 idle frames the first update shows 1/60,
// not 11/60.
TEST_F(ActionRules, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
  RefPtr<Node> loose(Node::create());
  RefPtr<ProbeAction> probe = ProbeAction::create("p", 1.0, &log);
  loose->runAction(probe.get());
  harness.step(10);
  EXPECT_TRUE(probe->updates.empty());
  harness.scene()->addChild(loose.get());  // enters now: t = 0
  EXPECT_TRUE(probe->updates.empty());
  harness.step(1);
  ASSERT_EQ(probe->updates.size(), 1u);
  EXPECT_NEAR(probe->updates[0], 1.0 / 60, 1e-6);
}

TEST_F(ActionRules, BadInputIsRefusedWithALogLine) {
  EXPECT_EQ(node->runAction(nullptr), nullptr);
  RefPtr<ProbeAction> probe = ProbeAction::create("p", 1.0, &log);
  node->runAction(probe.get());
  EXPECT_EQ(node->runAction(probe.get()), nullptr);  // already running
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  auto* negative = DelayTime::create(-2.0f);
  EXPECT_EQ(negative->getDuration(), 0.0);
  // One for each refusal above: the null action, the action already running and the negative
  // duration, which became 0. This is the harness's log, not the fixture's list of probe calls.
  EXPECT_GE(harness.log().assertCount(), 3u);
  node->stopActionByTag(12345);  // nothing with that tag: no effect
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// Stopping by tag must leave the untagged action running. The plain pointer `a` is compared only
// while the node still runs that action.
TEST_F(ActionRules, TagsAndCounts) {
  auto* a = DelayTime::create(1);
  a->setTag(7);
  node->runAction(a);
  node->runAction(DelayTime::create(2));
  EXPECT_EQ(node->getActionByTag(7), a);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
