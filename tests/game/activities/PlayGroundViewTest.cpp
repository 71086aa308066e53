// The playground scene: its nodes, its entry timeline, the back key and home.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "app/GameGlobals.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "game/activities/PlayGroundFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Node;
using engine::Vec2;
using playgroundtest::PlayGroundFixture;
using playgroundtest::Ride;

// The top of the 32-bit range, queued as a random draw to reach the upper end of whatever range
// the scene draws from; 0 reaches the lower end.
constexpr uint32_t kLargest = 4294967295u;

// Each test enters the scene through the fixture, moves the clock with until(), which counts
// seconds from entry, or wait(), which counts from now, and then reads the view's members or the
// recorded host calls and sounds. enterPlaying() is used where a test needs input that already
// reacts.
class PlayGroundViewTest : public PlayGroundFixture {};

TEST_F(PlayGroundViewTest, TheNodesFollowTheTable) {
  PlayGroundView* v = enter();
  ASSERT_NE(v, nullptr);
  // The same lift is added to the home button's height and taken from that of the four ride
  // buttons, so a change of I5_Width moves the two groups apart or together.
  const float lift = 2.0f * static_cast<float>(I5_Width);
  struct Row {
    const char* name;
    const Node* node;
    const Node* parent;
    int z;
    Vec2 position;
    Vec2 scale;
    bool visible;
  };
  // The last column is the node's own flag, not whether it shows on screen: horseSkeleton is true
  // although its parent horseLayer starts hidden. Opening a ride therefore needs to show the
  // layer, but not the skeleton inside it.
  const Row rows[] = {
      {"background", v->background, v, 0, {384, 512}, {1, 1.25f}, true},
      {"holdHint", v->holdHint, v, 50, {384, 512}, {1, 1}, true},
      {"homeButton", v->homeButton, v, 25, {75, 960 + lift}, {1.2f, 1.2f}, true},
      {"cloud 1", v->clouds[0], v, 0, {-300, 950}, {1, 1}, true},
      {"cloud 5", v->clouds[4], v, 0, {-900, 870}, {1, 1}, true},
      {"sunSkeleton", v->sunSkeleton, v, 0, {153, 850}, {-0.2f, 0.2f}, true},
      {"bird 1", v->birds[0], v, 0, {-300, 910}, {1, 1}, true},
      {"bird 2", v->birds[1], v, 0, {-350, 880}, {1, 1}, true},
      {"bird 3", v->birds[2], v, 0, {-300, 850}, {1, 1}, true},
      {"grass1", v->grass1, v, 5, {-5, 155}, {1, 1}, true},
      {"grass2", v->grass2, v, 5, {-5, 104}, {1, 1}, true},
      {"pinkTree", v->pinkTree, v, 0, {66, 380}, {1, 1}, true},
      {"tree2", v->tree2, v, 0, {680, 452}, {1, 1}, true},
      {"stone", v->stone, v, 0, {724, 365}, {1, 1}, true},
      {"horseButton", v->horseButton, v, 8, {173, 113 - lift}, {1, 1}, true},
      {"seesawButton", v->seesawButton, v, 8, {314, 113 - lift}, {1, 1}, true},
      {"slideButton", v->slideButton, v, 8, {595, 113 - lift}, {1, 1}, true},
      {"swingButton", v->swingButton, v, 8, {453, 113 - lift}, {1, 1}, true},
      {"horseLayer", v->horseLayer, v, 3, {0, 0}, {1, 1}, false},
      {"seesawLayer", v->seesawLayer, v, 3, {0, 0}, {1, 1}, false},
      {"swingLayer", v->swingLayer, v, 3, {0, 0}, {1, 1}, false},
      {"slideLayer", v->slideLayer, v, 3, {0, 0}, {1, 1}, false},
      {"slideShadow", v->slideShadow, v->slideLayer, 0, {560, 231}, {0.6f, 0.9f}, false},
      {"horseSkeleton", v->horseSkeleton, v->horseLayer, 3, {384, 208}, {1, 1}, true},
      {"seesawSkeleton", v->seesawSkeleton, v->seesawLayer, 0, {228, 236}, {1, 1}, true},
      {"swingFrame", v->swingFrame, v->swingLayer, 0, {390, 529}, {1, 1}, true},
      {"swingSkeleton", v->swingSkeleton, v->swingLayer, 0, {397, 303}, {0.6f, 0.6f}, true},
      {"slideFrame", v->slideFrame, v->slideLayer, 0, {377, 591}, {1, 1}, true},
      {"slideSkeleton", v->slideSkeleton, v->slideLayer, 0, {381, 466}, {0.6f, 0.6f}, true},
      {"baby", v->baby, v, 3, {0, 0}, {1, 1}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A null node ends the whole test here, because the lines below read through the pointer.
    ASSERT_NE(r.node, nullptr);
    EXPECT_EQ(r.node->getParent(), r.parent);
    EXPECT_EQ(r.node->getLocalZOrder(), r.z);
    EXPECT_EQ(r.node->getPosition(), r.position);
    EXPECT_FLOAT_EQ(r.node->getScaleX(), r.scale.x);
    EXPECT_FLOAT_EQ(r.node->getScaleY(), r.scale.y);
    EXPECT_EQ(r.node->isVisible(), r.visible);
    EXPECT_EQ(r.node->getTag(), Node::INVALID_TAG);
  }
  // The hint counts as visible in the table, yet is fully transparent at entry; its opacity is
  // what keeps it unseen.
  EXPECT_EQ(v->holdHint->getOpacity(), 0);
  EXPECT_EQ(v->swingLayer->getAnchorPoint(), (Vec2{0.5f, 0.2f}));
  EXPECT_EQ(v->slideLayer->getAnchorPoint(), (Vec2{0.5f, 0.2f}));
  EXPECT_EQ(v->grass1->getAnchorPoint(), (Vec2{0, 0.5f}));
  EXPECT_EQ(v->pinkTree->getAnchorPoint(), (Vec2{0.5f, 0}));
  // The background's own 1.25 undoes this squeeze: 0.8 x 1.25 = 1, so it alone among the view's
  // direct children in the table keeps its full height.
  EXPECT_FLOAT_EQ(v->getScaleY(), 0.8f) << "the tall-screen squeeze";

  // Drawing order: z first, then the table's order; the baby (z 3) after the
  // ride layers, the grass over both, buttons, home and hint above.
  std::vector<const Node*> order;
  for (const Node* child : v->getChildren()) {
    // The sky particle has no row in the table, so it is left out of the order here and checked by
    // itself below.
    if (!dynamic_cast<const engine::ParticleSystem*>(child)) order.push_back(child);
  }
  const std::vector<const Node*> expected = {
      v->background,  v->clouds[0],  v->clouds[1],   v->clouds[2],    v->clouds[3],   v->clouds[4],
      v->sunSkeleton, v->birds[0],   v->birds[1],    v->birds[2],     v->pinkTree,    v->tree2,
      v->stone,       v->horseLayer, v->seesawLayer, v->swingLayer,   v->slideLayer,  v->baby,
      v->grass1,      v->grass2,     v->horseButton, v->seesawButton, v->slideButton, v->swingButton,
      v->homeButton,  v->holdHint};
  EXPECT_EQ(order, expected);

  // The looping clips, and the sky particle emitting for ever at (512, 1250).
  const std::pair<const SkeletonAnimation*, const char*> loops[] = {
      {v->sunSkeleton, "Idle"},
      {v->birds[0], "Fly"},
      {v->horseSkeleton, "Playground_Horse_Normal"},
      {v->seesawSkeleton, "Playground_Seasaw_Normal"},
      {v->swingSkeleton, "Playground_Swing_Normal"},
      {v->slideSkeleton, "Playground_Sliding"},
  };
  for (const auto& [node, clip] : loops) {
    // Checked first because a track without a clip gives null, which the next two lines would read
    // through.
    ASSERT_NE(node->getCurrent(0), nullptr) << clip;
    EXPECT_EQ(node->getCurrent(0)->getAnimation().getName(), clip);
    EXPECT_TRUE(node->getCurrent(0)->getLoop()) << clip;
  }
  std::vector<const engine::ParticleSystem*> sky;
  for (const Node* child : v->getChildren()) {
    if (auto* system = dynamic_cast<const engine::ParticleSystem*>(child)) sky.push_back(system);
  }
  ASSERT_EQ(sky.size(), 1u);
  EXPECT_EQ(sky[0]->getPosition(), (Vec2{512, 1250}));
  EXPECT_LT(sky[0]->getDuration(), 0);
  EXPECT_EQ(sky[0]->getLocalZOrder(), 0);
}

TEST_F(PlayGroundViewTest, DrawsFixTheBirdsSpeedsAndTheGrassRhythmAtEntry) {
  // One draw for the sky particle, one per bird, five per grass strip.
  engine::queueRandomValues({7, 0, kLargest, kLargest / 2});
  // With the four values above, these two loops make 14 queued draws. Their order matters: a draw
  // added or moved in the scene's entry shifts every later value to another user.
  for (int i = 0; i < 5; ++i) engine::queueRandomValue(0);
  for (int i = 0; i < 5; ++i) engine::queueRandomValue(kLargest);
  PlayGroundView* v = enter();
  ASSERT_NE(v, nullptr);
  // An empty queue shows that entry took all 14 values; a node that skipped its draw would leave
  // some behind.
  EXPECT_EQ(engine::queuedRandomValues(), 0u);
  // The draw maps evenly onto 0.8 to 1.0: 0 gives 0.8, the largest value 1.0, and half of it 0.9.
  EXPECT_FLOAT_EQ(v->birds[0]->getTimeScale(), 0.8f);
  EXPECT_FLOAT_EQ(v->birds[1]->getTimeScale(), 1.0f);
  EXPECT_NEAR(v->birds[2]->getTimeScale(), 0.9f, 1e-6);

  // Grass 1 sways in 1.5 s steps, grass 2 in 3 s steps, for ever.
  struct Check {
    double at;
    float grass1, grass2;
  };
  // Both strips turn through the same angles at their own pace. Grass 1 reaches -2 at 1.5 s, 2 at
  // 3.0 s and 0 after its fifth step at 7.5 s, then begins again and is back at -2 at 9.0 s. Grass
  // 2 is only half way to -2 at 1.5 s, and at 7.5 s passes 0 between 2 (6 s) and -2 (9 s).
  for (const Check& c : {Check{1.5, -2, -1}, Check{3.0, 2, -2}, Check{7.5, 0, 0}, Check{9.0, -2, -2}}) {
    SCOPED_TRACE(c.at);
    until(c.at);
    EXPECT_NEAR(v->grass1->getRotation(), c.grass1, 0.05);
    EXPECT_NEAR(v->grass2->getRotation(), c.grass2, 0.05);
  }
}

TEST_F(PlayGroundViewTest, CloudsBirdsAndTreesKeepTheirOwnRhythm) {
  PlayGroundView* v = enter();
  ASSERT_NE(v, nullptr);
  // The tree shrinks from 1 to 0.98 in 1.5 s, so half that time gives 0.99. Only the height
  // changes.
  until(0.75);
  EXPECT_NEAR(v->pinkTree->getScaleY(), 0.99f, 1e-3) << "half way down";
  EXPECT_FLOAT_EQ(v->pinkTree->getScaleX(), 1);
  until(1.5);
  EXPECT_NEAR(v->tree2->getScaleY(), 0.98f, 1e-4);
  until(3.0);
  EXPECT_NEAR(v->tree2->getScaleY(), 1.0f, 1e-4);

  // Just short of the 10 s wait, cloud 5 must still be exactly at its start while cloud 1 has
  // already moved; at 10.5 s it has left too.
  until(9.9);
  EXPECT_EQ(v->clouds[4]->getPosition(), (Vec2{-900, 870})) << "cloud 5 waits 10 s";
  EXPECT_GT(v->clouds[0]->getPositionX(), -300);
  EXPECT_FLOAT_EQ(v->clouds[0]->getPositionY(), 950);
  until(10.5);
  EXPECT_GT(v->clouds[4]->getPositionX(), -900);

  // A bird crosses in 14 s (its time scale is its wings'), then starts again.
  until(13.9);
  // 1300 points in 14 s is about 93 a second, so at 13.9 s the bird is near x = 991. The time
  // scale drawn at entry must not change this.
  EXPECT_NEAR(v->birds[0]->getPositionX(), -300 + 1300 * 13.9 / 14, 1);
  // 0.05 s into the second crossing the bird has gone only about 5 points from -300, well short of
  // -250.
  until(14.05);
  EXPECT_LT(v->birds[0]->getPositionX(), -250);
  EXPECT_FLOAT_EQ(v->birds[0]->getPositionY(), 910);

  // The extra 0.02 s is a little more than one 1/60 s frame, so the jump has happened and the
  // cloud has hardly moved since.
  until(25.0 + 0.02);
  EXPECT_NEAR(v->clouds[0]->getPositionX(), -300, 5) << "cloud 1 jumps back after 25 s";
}

TEST_F(PlayGroundViewTest, EntryCallsTheHostLocksInputAndListensAt6_5Seconds) {
  PlayGroundView* v = enter();
  ASSERT_NE(v, nullptr);
  // The order counts as well as the names, and stopListnening comes twice. The third call comes
  // with the voice at 1.0 s, hence the count of 3 below.
  EXPECT_EQ(hostMethods(),
            (std::vector<std::string>{"stopListnening", "mainScreenFalse", "hideMore", "stopListnening"}));
  EXPECT_TRUE(traced("music").empty()) << "no background music";
  EXPECT_TRUE(inputOn());

  // The pair 0.95 s and 1.0 s brackets the start of the voice; input goes off at that same moment.
  until(0.95);
  EXPECT_EQ(timesPlayed("ODV_SAME IS HAVING A GREAT TIME AT THE PLAY AREA LET'S PLAY WITH HIM.mp3"), 0u);
  until(1.0);
  EXPECT_EQ(timesPlayed("ODV_SAME IS HAVING A GREAT TIME AT THE PLAY AREA LET'S PLAY WITH HIM.mp3"), 1u);
  EXPECT_EQ(hostCount("stopListnening"), 3u);
  EXPECT_FALSE(inputOn());

  // From 1.0 s to 5.0 s neither a ride button nor the back key does anything.
  until(2.0);
  harness.tap(at(v->horseButton));
  harness.back();
  until(4.95);
  harness.tap(at(v->seesawButton));
  harness.back();
  // This runs to about 5.15 s, past the return of input, so a press made at 4.95 s and merely put
  // off would show up as an open ride or a left scene.
  wait(0.2);
  EXPECT_EQ(runningName(), "PlayGroundView");
  EXPECT_FALSE(v->isHorseOpen || v->isSeesawOpen);
  until(5.0 + 1.0 / 60);
  EXPECT_TRUE(inputOn());

  // Listening comes on at 6.5 s, also with a ride open meanwhile.
  press(Ride::Horse);
  EXPECT_TRUE(v->isHorseOpen);
  until(6.45);
  EXPECT_EQ(hostCount("startListening"), 0u);
  until(6.5 + 1.0 / 60);
  EXPECT_EQ(timesOf("host", "startListening").size(), 1u);
  // Trace times run on the harness's clock, so the scene's entry time is added to compare them.
  EXPECT_NEAR(timesOf("host", "startListening")[0], entry + 6.5, 1.0 / 60);
  EXPECT_EQ(hostCount("sendScreen"), 0u) << "no analytics";
}

TEST_F(PlayGroundViewTest, BackLeavesFromFiveSecondsUnlessHomeIsBusy) {
  struct Case {
    const char* name;
    bool busy;
    bool leaves;
  };
  for (const Case& c : {Case{"free", false, true}, Case{"home busy", true, false}}) {
    SCOPED_TRACE(c.name);
    // The first case leaves the scene, so each case starts from a fresh director.
    engine::Director::getInstance()->reset();
    PlayGroundView* v = enterPlaying();
    ASSERT_NE(v, nullptr);
    // A running action is what makes home busy. Two seconds outlast the single frame stepped
    // below, so back finds it still running.
    if (c.busy) v->homeButton->runAction(engine::DelayTime::create(2));
    harness.back();
    harness.step();
    EXPECT_EQ(runningName(), c.leaves ? "Level_New" : "PlayGroundView");
    EXPECT_EQ(timesPlayed("Other button.mp3"), 0u) << "the back key plays no tap sound";
  }
}

TEST_F(PlayGroundViewTest, HomeLeavesWithTheTapSoundAndShowsAgainAtEveryTouchEnd) {
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  // Hidden by hand, so that the touch end at a point away from the button is what brings it back;
  // the taps below need it visible.
  v->homeButton->setVisible(false);
  harness.touchDown(Vec2{700, 700});
  harness.touchUp(Vec2{700, 700});
  EXPECT_TRUE(v->homeButton->isVisible());
  harness.tap(at(v->homeButton));
  // Sent before the step that brings in Level_New, while home is still reacting to the first tap.
  harness.tap(at(v->homeButton));
  EXPECT_EQ(timesPlayed("Other button.mp3"), 1u) << "the second tap finds home busy";
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");
}

// A package without the playground's files: every piece is an empty node,
// the particle is left out, and the rides still open and close.
TEST_F(PlayGroundViewTest, WithoutItsFilesTheSceneStillBuildsAndPlays) {
  testsupport::TempDir empty;
  // The file lookup is shared by the whole program, so the empty folder must be set before the
  // scene is built and its pictures are asked for.
  engine::FileUtils::instance().setSearchPaths({empty.path()});
  PlayGroundView* v = enterPlaying();
  ASSERT_NE(v, nullptr);
  for (const Node* child : v->getChildren()) {
    EXPECT_EQ(dynamic_cast<const engine::ParticleSystem*>(child), nullptr);
  }
  // A clip that was not loaded lasts 0 s. The slide run takes its length from it, and must still
  // reach its end and bring the baby back.
  EXPECT_EQ(GetAnimationDuration(v->slideSkeleton, "Playground_Sliding"), 0);
  for (Ride ride : {Ride::Horse, Ride::Seesaw, Ride::Swing, Ride::Slide}) {
    // Opened by a direct call, so the result does not depend on where a button without a picture
    // can be tapped.
    v->pressRideButton(ride);
    wait(0.2);
    EXPECT_TRUE(isOpen(ride));
    wait(2.0);
  }
  wait(9.0);
  EXPECT_TRUE(babyShown()) << "the slide run of length 0 returns the baby";
  EXPECT_FALSE(engine::FileUtils::instance().missingFiles().empty());
  // The list outlives this test, so the misses caused on purpose are cleared; before that, the
  // line above uses them as proof that the files really were not found.
  engine::FileUtils::instance().clearMissingFiles();
}

}  // namespace
