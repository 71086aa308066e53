/*
 * Tests the room as a whole: what it builds, its Box2D ball world, the timed intro, the two ways
 * out and a package with files missing. Tests of the build and the intro use enter(), which starts
 * at game time 0 with input off; the others use ready(), which runs to 2.0 s and clears the trace.
 * Timing is checked by advancing the clock and reading the times of traced effects, clips and host
 * calls, so the order of the runUntil() calls and checks matters.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activities/ToyView.h"
#include "game/activities/ToyViewFixture.h"

namespace {

using engine::Vec2;
using gametest::ToyViewFixture;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ToyViewTest : public ToyViewFixture {};

// The file a node shows: the texture name of a sprite or the skeleton file of a skeleton. A sprite
// with no texture, another kind of node and null all give "".
std::string imageOf(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  if (sprite) return sprite->getTexture() ? sprite->getTexture()->getName() : "";
  auto* skeleton = dynamic_cast<const engine::SkeletonNode*>(node);
  return skeleton ? skeleton->getSkeletonFile() : "";
}

// Most of the room is checked through one table, where each row holds the state a node has right
// after the build. What does not fit a row, such as the child order, running clips and open flags,
// follows it.
TEST_F(ToyViewTest, TheRoomIsBuiltWithEveryToyClosed) {
  ASSERT_NE(enter(), nullptr);
  EXPECT_TRUE(isToyView);
  // The vector comparison fixes the order of the host calls as well as their names.
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"sendScreen", "mainScreenFalse", "hideMore"}));
  EXPECT_TRUE(harness.trace().has("host", "\"Quobbleton : ToyView\""));
  // The room is squashed to 0.8 in height, and the background's own 1.25 undoes it: 1.25 x 0.8 =
  // 1. A change to one of the two needs the other changed as well.
  EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(room->getScaleX(), 1.0f);

  // One expected node. `position` is in the space of the node's parent, so the rings, keys and
  // drums are placed within their layers. An empty `image` means that no picture is compared.
  struct Row {
    const char* what;
    engine::Node* node;
    const char* image;
    Vec2 position;
    int z;
    int tag;
    bool visible;
    Vec2 scale;
  };
  const int none = engine::Node::INVALID_TAG;
  const Vec2 one{1, 1};
  // Visibility here is the node's own flag, not whether it can be seen. The piano keys are flagged
  // visible inside a hidden layer, and the track is visible with a width scale of 0. The train
  // layer waits at x -520, mirrored by its scale of -1.
  const std::vector<Row> rows = {
      {"background", room->backgroundSprite, "TOYVIEW_Ipad.png", {384, 512}, 0, none, true, {1, 1.25f}},
      {"stand", room->standSprite, "TOYVIEW_Stand.png", {578, 663}, 0, none, true, one},
      {"crown", room->crownSprite, "TOYVIEW_Crown.png", {635, 880}, 0, none, true, one},
      {"sparkle 1",
       room->sparkleSprites[0],
       "TOYVIEW_Reflection-Flare-on-Seat Diamonds.png",
       {721, 787},
       0,
       none,
       true,
       one},
      {"sparkle 4",
       room->sparkleSprites[3],
       "TOYVIEW_Reflection-Flare-on-Seat Diamonds.png",
       {513, 785},
       0,
       none,
       true,
       one},
      {"wind chimes", room->hangingSkeleton, "hanging.json", {121, 745}, 3, none, true, one},
      {"dog", room->dogSkeleton, "Dog.json", {695, 448}, 3, none, true, one},
      {"caterpillar", room->caterpillarSkeleton, "Caterpillar.json", {584, 464}, 3, none, true, one},
      {"baby", room->baby, "", {0, -44}, 2, none, true, one},
      {"home menu", room->homeMenu, "", {75, 960 + 88}, 1000, none, true, one},
      {"home item", room->homeItem, "", {0, 0}, 0, none, true, {1.2f, 1.2f}},
      {"ball button", room->ballButton, "TOYVIEW_Button_Ball.png", {67, 147 - 88}, 5, 101, true, one},
      {"drum button", room->drumButton, "TOYVIEW_Button_Horse.png", {190, 114 - 88}, 5, 102, true, one},
      {"train button", room->trainButton, "TOYVIEW_Button_Train.png", {384 - 50, 90 - 88}, 5, 103, true, one},
      {"stacker button",
       room->stackerButton,
       "TOYVIEW_Button_Stacker.png",
       {384 + 50, 90 - 88},
       5,
       104,
       true,
       one},
      {"key button", room->keyButton, "TOYVIEW_Button_Key.png", {584, 114 - 88}, 5, 105, true, one},
      {"piano button", room->pianoButton, "TOYVIEW_Button_Piano.png", {702, 147 - 88}, 5, 106, true, one},
      {"ball shadow", room->ballShadow, "Playground_Ball_Shadow.png", {314, 175}, 4, none, false, one},
      {"ball", room->ballSprite, "ToyViewBall.png", {0, 0}, 4, 10, false, one},
      {"track", room->trackSprite, "TOYVIEW_Train_Track.png", {0, 227}, 5, none, true, {0, 1}},
      {"train layer", room->trainLayer, "", {-520, 0}, 5, none, false, {-1, 1}},
      {"train", room->trainSkeleton, "Train for Animation.json", {387, 175}, 3, none, true, one},
      {"stacker layer", room->stackerLayer, "", {0, 0}, 5, none, false, one},
      {"ring 1", room->rings[0], "TOYVIEW_Scater_Main_1.png", {380, 214}, 0, none, false, one},
      {"ring 5", room->rings[4], "TOYVIEW_Scater_Main_5.png", {381, 307}, 0, none, false, one},
      {"ring front 3",
       room->ringFronts[2],
       "TOYVIEW_Scater_Main_3_Front.png",
       {379, 265},
       0,
       none,
       false,
       one},
      {"floor ring 2",
       room->ringShadows[1],
       "TOYVIEW_Scater_Main_Shadow_2.png",
       {684, 293},
       0,
       none,
       false,
       one},
      {"floor ring 4",
       room->ringShadows[3],
       "TOYVIEW_Scater_Main_Shadow_4.png",
       {564, 208},
       0,
       none,
       false,
       one},
      {"pole shadow", room->stackerShadow, "TOYVIEW_Scater_Shadow.png", {378, 179}, 0, none, true, one},
      {"pole", room->stackerBase, "TOYVIEW_Scater_Base.png", {382, 254}, 0, none, true, one},
      {"piano layer", room->pianoLayer, "", {0, 0}, 5, none, false, one},
      {"piano back", room->pianoBack, "TOYVIEW_back.png", {388, 224}, 0, none, true, one},
      {"piano top", room->pianoTop, "TOYVIEW_Up.png", {388, 224}, 0, none, true, one},
      {"key 1", room->pianoKeys[0], "TOYVIEW_Unpress_Key_1.png", {205, 238}, 0, none, true, one},
      {"key 5", room->pianoKeys[4], "TOYVIEW_Unpress_Key_5.png", {394 - 8, 238}, 0, none, true, one},
      {"key 8", room->pianoKeys[7], "TOYVIEW_Unpress_Key_8.png", {538 - 14, 238}, 0, none, true, one},
      {"key 9", room->pianoKeys[8], "TOYVIEW_Unpress_Key_9.png", {570, 236}, 0, none, true, one},
      {"key toy", room->keySkeleton, "key.json", {387, 214}, 6, none, false, one},
      {"drum layer", room->drumLayer, "", {0, 0}, 5, none, false, one},
      {"big drum", room->bigDrum, "Drum_Big.png", {245, 265 - 50}, 0, none, true, one},
      {"big flash", room->bigDrumFlash, "Drum_Particles.png", {248, 332 - 50}, 0, none, false, one},
      {"small drum", room->smallDrum, "Drum_Small.png", {524, 261 - 50}, 0, none, true, one},
      {"small flash", room->smallDrumFlash, "Drum_Particles.png", {528, 330 - 50}, 0, none, false, one},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(row.node, nullptr);
    if (*row.image) {
      EXPECT_EQ(imageOf(row.node), row.image);
    }
    // The ball sprite takes its place from its physics body, so its {0, 0} in the table is not
    // compared.
    if (row.node != room->ballSprite) {
      EXPECT_EQ(row.node->getPosition(), row.position);
    }
    EXPECT_EQ(row.node->getLocalZOrder(), row.z);
    EXPECT_EQ(row.node->getTag(), row.tag);
    EXPECT_EQ(row.node->isVisible(), row.visible);
    EXPECT_FLOAT_EQ(row.node->getScaleX(), row.scale.x);
    EXPECT_FLOAT_EQ(row.node->getScaleY(), row.scale.y);
  }

  // Z 5 draws in the order added: the buttons, then the toys' carriers.
  std::vector<engine::Node*> toyZ;
  for (engine::Node* child : room->getChildren()) {
    if (child->getLocalZOrder() == 5) toyZ.push_back(child);
  }
  // The ball and its shadow at z 4 and the key toy at z 6 are left out by the filter. An equal z
  // leaves only the order of adding to decide what covers what, so adding a toy earlier in the
  // build would fail here.
  EXPECT_EQ(toyZ, (std::vector<engine::Node*>{room->ballButton, room->drumButton, room->trainButton,
                                              room->stackerButton, room->keyButton, room->pianoButton,
                                              room->trackSprite, room->trainLayer, room->stackerLayer,
                                              room->pianoLayer, room->drumLayer}));
  EXPECT_EQ(room->trackSprite->getAnchorPoint(), (Vec2{0, 0.5f}));
  EXPECT_EQ(playing(room->trainSkeleton), "Train");
  EXPECT_EQ(playing(room->keySkeleton), "Key");
  for (SkeletonAnimation* decor : {room->hangingSkeleton, room->dogSkeleton, room->caterpillarSkeleton}) {
    EXPECT_EQ(playing(decor), "Idle");
  }
  // The sparkles start fully transparent, each with one action already running on it.
  for (engine::Sprite* sparkle : room->sparkleSprites) {
    EXPECT_EQ(sparkle->getOpacity(), 0);
    EXPECT_EQ(sparkle->getNumberOfRunningActions(), 1u);
  }
  EXPECT_EQ(room->getChildByTag(ToyView::kBallTag), room->ballSprite);

  // The key toy's shadow copy: the same files, unscaled, in its setup pose.
  auto* copy = room->keySkeleton->getChildByTag<SkeletonAnimation>(SkeletonAnimation::kDropShadowTag);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getSkeletonFile(), "key.json");
  EXPECT_TRUE(copy->isDropShadow());
  EXPECT_EQ(copy->getLocalZOrder(), -1);
  EXPECT_EQ(copy->getPosition(), (Vec2{5, 5}));
  EXPECT_EQ(copy->getAnchorPoint(), (Vec2{0.5f, 0}));
  // No track is set on the copy, while the key toy itself plays "Key".
  EXPECT_EQ(copy->getCurrent(0), nullptr);

  // Every toy closed.
  EXPECT_FALSE(room->ballOpen || room->drumOpen || room->trainOpen || room->stackerOpen || room->keyOpen ||
               room->pianoOpen);
  EXPECT_EQ(room->heldRing, 0);
  // 0 holds only until the stacker is first opened; opening sets it to 1.
  EXPECT_EQ(room->nextRing, 0);
  EXPECT_EQ(room->mouseJoint, nullptr);
  EXPECT_EQ(room->voiceEffectId, 0u);
  // The baby's clips are listed once.
  EXPECT_TRUE(harness.log().has("Toys_Clap1,0.62"));
}

// Box2D works in metres and the room in points, at 32 points to the metre, so lengths read from
// the world are multiplied by 32 before they are compared.
TEST_F(ToyViewTest, TheBallWorldIsABoxWithASlopingTopAndTheHiddenBallFallsToTheFloor) {
  ASSERT_NE(enter(), nullptr);
  b2World* world = room->physicsWorld.get();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetGravity(), (b2Vec2{0, -65}));
  EXPECT_TRUE(world->GetAllowSleeping());
  EXPECT_TRUE(world->GetContinuousPhysics());
  ASSERT_NE(room->groundBody, nullptr);
  EXPECT_EQ(room->groundBody->GetType(), b2_staticBody);
  EXPECT_EQ(room->groundBody->GetPosition(), (b2Vec2{0, 0}));

  // Points: floor, top (rising 80 to the right), left and right sides.
  using Edge = std::pair<std::pair<float, float>, std::pair<float, float>>;
  // Box2D puts a new fixture at the head of the list, so a set is used to make the order of
  // creation irrelevant. The direction of an edge still counts, since its start and end are stored
  // as they come.
  std::set<Edge> edges;
  for (b2Fixture* f = room->groundBody->GetFixtureList(); f; f = f->GetNext()) {
    // The cast below is valid only for an edge shape, so another type has to end the test here.
    ASSERT_EQ(f->GetType(), b2Shape::e_edge);
    auto* edge = static_cast<b2EdgeShape*>(f->GetShape());
    EXPECT_FALSE(edge->m_oneSided);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    EXPECT_FLOAT_EQ(f->GetDensity(), 0);
    edges.insert(
        {{edge->m_vertex1.x * 32, edge->m_vertex1.y * 32}, {edge->m_vertex2.x * 32, edge->m_vertex2.y * 32}});
  }
  // Exact comparison works because 32 is a power of two: dividing by it and multiplying back loses
  // nothing. The left side runs up to 1104, 80 above the left end of the top edge, and the right
  // side meets the top at 1104.
  EXPECT_EQ(edges, (std::set<Edge>{{{0, 200}, {768, 200}},
                                   {{0, 1024}, {768, 1104}},
                                   {{0, 200}, {0, 1104}},
                                   {{768, 200}, {768, 1104}}}));

  ASSERT_NE(room->ballBody, nullptr);
  EXPECT_EQ(room->ballBody->GetType(), b2_dynamicBody);
  EXPECT_TRUE(room->ballBody->IsBullet());
  // The body carries a pointer to its sprite, which ties the two together.
  EXPECT_EQ(room->ballBody->GetUserData().pointer, reinterpret_cast<uintptr_t>(room->ballSprite));
  EXPECT_NEAR(room->ballBody->GetPosition().x * 32, 650, 1e-3);
  EXPECT_NEAR(room->ballBody->GetPosition().y * 32, 512, 1e-3);
  ASSERT_EQ(room->ballFixture, room->ballBody->GetFixtureList());
  ASSERT_EQ(room->ballFixture->GetType(), b2Shape::e_circle);
  EXPECT_FLOAT_EQ(room->ballFixture->GetShape()->m_radius, 50.0f / 32);
  EXPECT_FLOAT_EQ(room->ballFixture->GetDensity(), 0.5f);
  EXPECT_FLOAT_EQ(room->ballFixture->GetFriction(), 1.0f);
  EXPECT_FLOAT_EQ(room->ballFixture->GetRestitution(), 0.65f);
  // Equal negative groups never collide in Box2D. The ground has group 0, so for ball and ground
  // the category and mask bits decide, and the ball lands on the floor.
  const b2Filter filter = room->ballFixture->GetFilterData();
  EXPECT_EQ(filter.groupIndex, -10);
  EXPECT_EQ(filter.categoryBits, 0x0001);
  EXPECT_EQ(filter.maskBits, 0xFFFF);

  // Stepped from the first frame: hidden, the ball drops to the floor line
  // and stays there, its sprite and shadow following it. (It does not fall
  // asleep: one frame of gravity, 65 / 60 m/s, is above Box2D's restitution
  // threshold of 1 m/s, so it keeps hopping a third of a point.)
  harness.step();
  // One step is enough to show that the world runs while the ball is still hidden.
  EXPECT_LT(room->ballBody->GetPosition().y * 32, 512);
  runUntil(6.0);
  EXPECT_FALSE(room->ballSprite->isVisible());
  EXPECT_LT(room->ballBody->GetLinearVelocity().Length(), 1.0f);
  const b2Vec2 rest = room->ballBody->GetPosition();
  // The centre rests one radius above the floor line, 200 + 50 = 250. The tolerance of one point
  // leaves room for the small hops.
  EXPECT_NEAR(rest.y * 32, 200 + 50, 1.0);
  EXPECT_NEAR(room->ballSprite->getPositionX(), rest.x * 32, 1e-3);
  EXPECT_NEAR(room->ballSprite->getPositionY(), rest.y * 32, 1e-3);
  // Box2D angles are radians and grow counterclockwise, node rotation is degrees and grows
  // clockwise. Hence the minus sign and the factor 180 / pi.
  EXPECT_NEAR(room->ballSprite->getRotation(), -room->ballBody->GetAngle() * 57.29578f, 1e-3);
  EXPECT_EQ(room->ballShadow->getPosition(), (Vec2{room->ballSprite->getPositionX(), 200}));
  // The shadow shrinks as the ball rises: at height 250 its scale is about 1.3 - 0.244 = 1.056, at
  // 512 it is 0.8.
  EXPECT_NEAR(room->ballShadow->getScaleX(), 1.3f - room->ballSprite->getPositionY() / 1024, 1e-5);
  EXPECT_NEAR(room->ballShadow->getScaleY(), room->ballShadow->getScaleX(), 1e-6);
}

// Follows one timeline: the intro voice at 1.0 s, input at 2.0 s, then the end of the claps and
// the start of listening. The clip lengths are read from the skeleton, so a new animation export
// moves the expected times with it.
TEST_F(ToyViewTest, InputComesOnAtTwoSecondsWhileTheBabyClapsToTheIntro) {
  ASSERT_NE(enter(), nullptr);
  EXPECT_FALSE(inputOn());
  SkeletonAnimation* baby = room->baby->skeleton;
  const float clap1 = GetAnimationDuration(baby, "Toys_Clap1");
  const float clap2 = GetAnimationDuration(baby, "Toys_Clap2");
  const float clap3 = GetAnimationDuration(baby, "Toys_Clap3");
  // One product checks the three lengths together: a clip of length zero would make it 0 and the
  // timing checks below meaningless.
  ASSERT_GT(clap1 * clap2 * clap3, 0);

  runUntil(1.0);
  const std::vector<double> intro =
      timesOf("effect", "play \"TV_THERE ARE LOTS OF TOYS AROUD FOR VAZ GIVE HIM 1 BY 1.mp3\"");
  ASSERT_EQ(intro.size(), 1u);
  EXPECT_NEAR(intro[0], 1.0, 1e-6);
  EXPECT_EQ(room->voiceEffectId, 0u) << "the intro's id is not kept";
  EXPECT_EQ(hostCount("stopListnening"), 1u);
  EXPECT_TRUE(room->getKeyListener() != nullptr);

  // Nothing answers before 2.0 s: neither a toy button nor the back key.
  runUntil(1.95);
  EXPECT_FALSE(inputOn());
  // The step after these two brings the clock to about 1.967 s, still short of 2.0, so both inputs
  // fall in the time when they must be ignored.
  press(ToyView::kDrumButtonTag);
  harness.back();
  harness.step();
  EXPECT_FALSE(room->drumOpen);
  EXPECT_EQ(runningName(), "ToyView");

  runUntil(2.0);
  EXPECT_TRUE(inputOn());
  EXPECT_FALSE(room->isScheduled(kTouchEnableKey)) << "a second switch-on is still pending";

  // The clap chain: one clip after the other, the clap sound during the
  // second, idle after the third and listening 2.0 s later.
  runUntil(2.5);
  // The text stops before the clip's number, so one search finds the three claps in the order they
  // were added. By 2.5 s the third must have started.
  const std::vector<double> starts = timesOf("skeleton", "add \"Toy_Baby.json\" track=0 \"Toys_Clap");
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0], 1.0 + 1 / 60.0, 1e-6);
  // A clip can follow only on a frame, so each start may be off by up to one frame of 1/60 s.
  EXPECT_NEAR(starts[1], starts[0] + clap1, 1 / 60.0);
  EXPECT_NEAR(starts[2], starts[1] + clap2, 1 / 60.0);
  const std::vector<double> clap = timesOf("effect", "play \"Toy_Toys_Clap2.mp3\"");
  ASSERT_EQ(clap.size(), 1u);
  EXPECT_NEAR(clap[0], starts[1], 1e-6);
  // Summed from the first start and the clip lengths, not from the traced later starts. Lost
  // frames add up, and the 0.05 s on both sides below allows three of them.
  const double clapsEnd = starts[0] + clap1 + clap2 + clap3;
  runUntil(clapsEnd + 2.0 - 0.05);
  EXPECT_EQ(hostCount("startListening"), 0u);
  runUntil(clapsEnd + 2.0 + 0.05);
  EXPECT_EQ(hostCount("startListening"), 1u);
  // rfind() gives 0 only when the name begins with "Toys_Clap", so any other result means that a
  // different clip has taken over.
  EXPECT_NE(playing(baby).rfind("Toys_Clap", 0), 0u) << "the idle cycle did not start";

  // Still on at 5.2 s, when the intro's own request would have been due.
  runUntil(5.5);
  EXPECT_TRUE(inputOn());
  harness.back();
  harness.step();
  // The back key sent before 2.0 s was dropped, not kept: the scene changes only after this second
  // one.
  EXPECT_EQ(runningName(), "Level_New");
}

// Both ways out are used twice before the next step. The single stopAll shows that the second
// request is ignored once leaving has begun.
TEST_F(ToyViewTest, HomePlaysTheTapSoundAndBackDoesNot) {
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "back");
    // The first round ends in another scene, so the director is reset before the room is entered
    // again. ready() clears the trace, which keeps the counts of the two rounds apart.
    engine::Director::getInstance()->reset();
    ASSERT_NE(ready(), nullptr);
    if (home) {
      harness.tap(onScreen(room->homeItem, Vec2{44, 44}));
      harness.tap(onScreen(room->homeItem, Vec2{44, 44}));
    } else {
      harness.back();
      harness.back();
    }
    EXPECT_EQ(harness.trace().count("effect", "stopAll"), 1u);
    EXPECT_EQ(plays("Other button.mp3"), home ? 1u : 0u);
    // The new scene is running only after the next frame.
    harness.step();
    EXPECT_EQ(runningName(), "Level_New");
  }
}

// A package without two of the room's files and with a baby lacking its
// clap and smile clips: the room is built all the same and the reactions
// end in idle and listening.
TEST_F(ToyViewTest, MissingFilesLeaveEmptyNodesAndMissingClipsZeroLengthSteps) {
  namespace fs = std::filesystem;
  // Toy_Baby.json is left out because a changed one is written in its place. The folder holds
  // links, so writing through an existing link would change the package's own file.
  const fs::path dir = packageWithout({"TOYVIEW_Crown.png", "Dog.json", "Toy_Baby.json"});
  nlohmann::json baby;
  // Read from the package itself, as the copy has no such file at this point.
  std::ifstream(fs::path(BABYCARE_DEFAULT_ASSETS) / "Toy_Baby.json") >> baby;
  for (const char* clip : {"Toys_Clap1", "Toys_Clap2", "Toys_Clap3", "Smile"}) baby["animations"].erase(clip);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // room loads it.
  std::ofstream(dir / "Toy_Baby.json") << baby.dump();

  ASSERT_NE(enter(), nullptr);
  ASSERT_NE(room->crownSprite, nullptr);
  // The node exists without a picture, so code that places or scales it needs no null check.
  EXPECT_EQ(room->crownSprite->getTexture(), nullptr);
  ASSERT_NE(room->dogSkeleton, nullptr);
  EXPECT_EQ(room->dogSkeleton->getSkeleton(), nullptr);
  EXPECT_GT(harness.log().assertCount() + harness.log().count("missing"), 0u);

  // The intro's clap chain takes no time: idle at once, listening 2.0 s later.
  runUntil(1.0 + 2 / 60.0);
  EXPECT_NE(playing(room->baby->skeleton), "");
  // Listening is due about 2.0 s after the empty chain, near 3.02 s, so 3.1 is just past it.
  runUntil(3.1);
  EXPECT_EQ(hostCount("startListening"), 1u);

  // The piano button's smile reaction: "Down" only, then idle and listening.
  harness.trace().clear();
  press(ToyView::kPianoButtonTag);
  harness.step();
  EXPECT_EQ(playing(room->baby->skeleton), "Down");
  // The missing "Smile" takes no time, so the reaction is over when "Down" ends; 0.05 s covers the
  // frames in between.
  harness.advance(GetAnimationDuration(room->baby->skeleton, "Down") + 0.05);
  EXPECT_EQ(hostCount("startListening"), 1u);
  // The smile's sound does not depend on its clip and is played even though the clip is missing.
  EXPECT_TRUE(harness.trace().has("effect", "play \"Toy_Smile.mp3\""));
}

}  // namespace
