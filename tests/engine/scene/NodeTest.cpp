/*
 * Checks the scene-graph node by building small trees and reading back child order, boxes,
 * converted points, parents, running state and opacity. Each test creates an EngineHarness before
 * its first node, so the harness outlives the local pointers to them. Nodes are mostly held as raw
 * pointers, and one test takes a RefPtr because it inspects a node after its parent has gone.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

namespace {

using namespace engine;
using testsupport::EngineHarness;

Node* sized(float w, float h) {
  Node* n = Node::create();
  n->setContentSize(Size{w, h});
  return n;
}

// The tolerance absorbs float trigonometry in the rotated cases and the three-decimal rounding of
// the expected values.
void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-3);
  EXPECT_NEAR(r.origin.y, y, 1e-3);
  EXPECT_NEAR(r.size.width, w, 1e-3);
  EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(Node, ChildrenSortByLocalZThenInsertionOrder) {
  EngineHarness harness;
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 1);
  parent->addChild(b, -1);
  parent->addChild(c, 1);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
  a->setLocalZOrder(1);  // reordering moves it behind its z-peers
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
}

// At 45 degrees the half sizes 50 and 25 both project onto each axis, giving (50 + 25) * 0.70711 =
// 53.033 on either side of the position. A scale of -2 mirrors about the centre anchor and spans x
// from 100 to 300, so the box keeps a positive width of 200.
TEST(Node, BoundingBoxesUnderRotationNegativeScaleAndZeroScale) {
  EngineHarness harness;
  struct Case {
    const char* name;
    float rotation, sx, sy;
    Rect expected;
  };
  // A 100 x 50 node anchored at its centre, placed at (200, 300).
  const Case cases[] = {
      {"plain", 0, 1, 1, {150, 275, 100, 50}},
      {"rotated 90 clockwise", 90, 1, 1, {175, 250, 50, 100}},
      {"rotated 45", 45, 1, 1, {200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}},
      {"negative x scale", 0, -2, 1, {100, 275, 200, 50}},
      {"zero scale", 0, 0, 0, {200, 300, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = sized(100, 50);
    n->setAnchorPoint(Vec2{0.5f, 0.5f});
    n->setPosition(200, 300);
    n->setRotation(c.rotation);
    n->setScale(c.sx, c.sy);
    Rect r = n->getBoundingBox();
    expectRect(r, c.expected.origin.x, c.expected.origin.y, c.expected.size.width, c.expected.size.height);
  }
}

TEST(Node, ClockwiseRotationAndSpaceConversionRoundTrip) {
  EngineHarness harness;
  Node* parent = sized(10, 10);
  parent->setPosition(100, 100);
  parent->setRotation(90);
  Node* child = sized(10, 10);
  child->setPosition(20, 0);
  parent->addChild(child);
  // Clockwise with y up: the parent's +x axis points down in the world.
  Vec2 w = parent->convertToWorldSpace(Vec2{20, 0});
  // (20, 0) turned 90 degrees clockwise is (0, -20), and adding the position gives (100, 80). This
  // holds because the default anchor is the node's own origin.
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 80, 1e-4);
  Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(Vec2{3, 4}));
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST(Node, BadTreeOperationsAreRefusedAndLeaveStateUnchanged) {
  EngineHarness harness;
  Node* parent = Node::create();
  Node* other = Node::create();
  Node* child = Node::create();
  parent->addChild(nullptr);
  parent->addChild(child);
  other->addChild(child);   // already has a parent
  child->addChild(parent);  // would make a cycle
  parent->addChild(parent);
  EXPECT_EQ(child->getParent(), parent);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(child->getChildrenCount(), 0u);
  // One assert for each refused addChild: null, second parent, cycle and self.
  EXPECT_EQ(harness.log().assertCount(), 4u);
  parent->removeChild(other);  // not a child: ignored
  EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST(Node, EnterAndExitReachTheSubtreeAndRemovalReleases) {
  EngineHarness harness;
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  Node* a = Node::create();
  Node* b = Node::create();
  a->addChild(b);
  // Having a parent is not enough to run: a itself is still outside the running scene.
  EXPECT_FALSE(b->isRunning());
  scene->addChild(a);
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
  // Without this reference b could die with a, and the checks below would read a destroyed node.
  RefPtr<Node> keep(b);
  a->removeFromParent();
  EXPECT_FALSE(b->isRunning());
  harness.step();
  EXPECT_EQ(keep->getReferenceCount(), 1u);  // a died and let go of b
  EXPECT_EQ(keep->getParent(), nullptr);
}

TEST(Node, OpacityIsStoredExactly) {
  EngineHarness harness;
  Node* n = Node::create();
  for (int v : {0, 1, 254, 255}) {
    n->setOpacity(static_cast<uint8_t>(v));
    EXPECT_EQ(n->getOpacity(), v);
  }
}

}  // namespace
