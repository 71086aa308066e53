/*
 * Checks which listeners get a touch or key event, in which order, and when delivery is cut short.
 * The harness feeds touches and keys in; the Director's dispatcher passes them to listeners tied
 * to scene nodes, front to back, and callbacks append to a log that the tests compare. A
 * listener's answer to the began phase decides whether it gets the later phases of that touch.
 * Nodes must belong to the running scene to take part, so scenes are started before events are
 * sent.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

namespace {

using namespace engine;
using testsupport::EngineHarness;

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }

  // Registers a listener on `node` that logs every phase as "name:phase".
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool take = true) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name, take](Touch*, Event*) {
      log.push_back(name + ":began");
      return take;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    // The listener is ranked by its node's place in the scene, not by when it was registered.
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  EngineHarness harness;
  Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(Dispatch, FrontFirstChildOfChildThenParentThenSiblingLayerBelow) {
  Layer* below = Layer::create();
  Layer* top = Layer::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  Node* under = Node::create();
  scene->addChild(below, 0);
  scene->addChild(top, 1);
  top->addChild(child);
  top->addChild(under, -1);
  child->addChild(grandchild);
  // Registered with the lowest layer first, so the expected order can't come from registration.
  // under has z -1 and lies behind its parent top, hence top before under, while child and
  // grandchild come ahead of top.
  for (auto [n, name] : {std::pair<Node*, const char*>{below, "below"},
                         {top, "top"},
                         {child, "child"},
                         {grandchild, "grandchild"},
                         {under, "under"}}) {
    listen(n, name);
  }
  harness.tap(Vec2{10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"grandchild:began", "child:began", "top:began", "under:began",
                                           "below:began", "grandchild:ended", "child:ended", "top:ended",
                                           "under:ended", "below:ended"}));
}

TEST_F(Dispatch, BeganFalseGetsNoMorePhases) {
  listen(scene, "no", false);
  harness.touchDown(Vec2{1, 1});
  harness.touchMove(Vec2{5, 5});
  harness.touchUp(Vec2{5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"no:began"}));
}

TEST_F(Dispatch, GlobalSwitchOffInsideBeganStopsThatTouch) {
  Node* front = Node::create();
  scene->addChild(front);
  auto* l = listen(front, "front");
  // Replaces the callback set by listen. It returns true, yet the touch is lost: neither back nor
  // the later phases see it, because the switch went off in the middle of the dispatch.
  l->onTouchBegan = [this](Touch*, Event*) {
    log.push_back("front:began");
    dispatcher()->setEnabled(false);
    return true;
  };
  listen(scene, "back");
  harness.touchDown(Vec2{1, 1});
  // Turning the switch back on does not revive a dropped touch, so the release below must log
  // nothing.
  dispatcher()->setEnabled(true);  // back on before the touch ends
  harness.touchUp(Vec2{1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
  dispatcher()->setEnabled(false);
  harness.tap(Vec2{2, 2});
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Dispatch, ATouchIsInProgressUntilItsEndOrCancelAlsoWhileDropped) {
  listen(scene, "scene");
  harness.touchDown(Vec2{1, 1}, 1);
  harness.touchDown(Vec2{2, 2}, 2);
  EXPECT_TRUE(dispatcher()->isTouchInProgress(1));
  EXPECT_TRUE(dispatcher()->isTouchInProgress(2));
  EXPECT_FALSE(dispatcher()->isTouchInProgress(3));
  dispatcher()->dispatchTouchCancelled(1, Vec2{1, 1});
  EXPECT_FALSE(dispatcher()->isTouchInProgress(1));
  dispatcher()->setEnabled(false);  // dropped: no more phases, the finger is still down
  EXPECT_TRUE(dispatcher()->isTouchInProgress(2));
  // Even with dispatch off, the dispatcher must take note of the release, or touch 2 would stay in
  // progress for good.
  harness.touchUp(Vec2{2, 2}, 2);
  EXPECT_FALSE(dispatcher()->isTouchInProgress(2));
  dispatcher()->setEnabled(true);
}

TEST_F(Dispatch, ListenerOfANodeThatIsNotRunningGetsNothing) {
  RefPtr<Node> loose(Node::create());
  listen(loose.get(), "loose");
  Node* hidden = Node::create();
  hidden->setVisible(false);  // visibility does not matter
  scene->addChild(hidden);
  listen(hidden, "hidden");
  harness.tap(Vec2{1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"hidden:began", "hidden:ended"}));
}

TEST_F(Dispatch, RemovingNodesDuringDispatchIsSafe) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(b);
  // Added after b with the same z, a lies in front and so gets the touch first.
  scene->addChild(a);
  auto* la = listen(a, "a");
  la->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("a:began");
    a->removeFromParent();  // removes itself while its callback runs
    b->removeFromParent();  // and the next listener's node
    return true;
  };
  listen(b, "b");
  listen(scene, "scene");
  harness.tap(Vec2{1, 1});
  // a claimed the touch but has left the scene, so it gets no ended phase; b was removed before
  // its turn and gets nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "scene:began", "scene:ended"}));
}

TEST_F(Dispatch, SwallowingStopsLaterListenersAndViewPointsConvertToDesign) {
  EngineHarness::Options options;
  options.window = Size{384, 512};  // half size: view points are half the design points
  EngineHarness small(options);
  Scene* s = Scene::create();
  Director::getInstance()->runWithScene(s);
  Node* front = Node::create();
  s->addChild(front);
  Vec2 seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->setSwallowTouches(true);
  l->onTouchBegan = [&](Touch* t, Event*) {
    seen = t->getLocation();
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
  listen(s, "behind");
  // Sent straight to the dispatcher in view points: x becomes 100 * 2 = 200, and y, flipped and
  // doubled, becomes (512 - 412) * 2 = 200.
  dispatcher()->dispatchTouchBegan(0, Vec2{100, 412});  // view: top-left origin
  EXPECT_NEAR(seen.x, 200, 1e-4);
  EXPECT_NEAR(seen.y, 200, 1e-4);
  // behind lies under front, and a swallowed touch goes no further.
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, KeyReleasesReachKeyboardListenersAndBackIsSix) {
  EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
  auto* k = EventListenerKeyboard::create();
  int backs = 0;
  k->onKeyReleased = [&](KeyCode code, Event*) { backs += code == KeyCode::KEY_BACK; };
  dispatcher()->addEventListenerWithSceneGraphPriority(k, scene);
  // Three presses but one count: the second comes while dispatch is off and the third during an
  // input hold.
  harness.back();
  dispatcher()->setEnabled(false);
  harness.back();
  dispatcher()->setEnabled(true);
  dispatcher()->pushInputHold();
  harness.back();
  dispatcher()->popInputHold();
  EXPECT_EQ(backs, 1);
}

}  // namespace

namespace {

TEST(DispatchPropagation, StoppedEventSkipsLaterListenersOfThatPhase) {
  engine::Scene* scene = nullptr;
  // Declared before the harness, so the log outlives it; the callbacks hold it by reference.
  std::vector<std::string> log;
  testsupport::EngineHarness harness;
  scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  engine::Node* front = engine::Node::create();
  scene->addChild(front);
  auto* a = engine::EventListenerTouchOneByOne::create();
  a->onTouchBegan = [&](engine::Touch*, engine::Event*) { return true; };
  a->onTouchEnded = [&](engine::Touch*, engine::Event* e) {
    log.push_back("front:ended");
    // Ends the ended phase for listeners further back; both had claimed the touch, so without this
    // call scene:ended would follow.
    e->stopPropagation();
  };
  auto* b = engine::EventListenerTouchOneByOne::create();
  b->onTouchBegan = [&](engine::Touch*, engine::Event*) { return true; };
  b->onTouchEnded = [&](engine::Touch*, engine::Event*) { log.push_back("scene:ended"); };
  auto* d = engine::Director::getInstance()->getEventDispatcher();
  d->addEventListenerWithSceneGraphPriority(a, front);
  d->addEventListenerWithSceneGraphPriority(b, scene);
  harness.tap(engine::Vec2{1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"front:ended"}));
}

}  // namespace
