/*
 * Builds the bath scene through the fixture's enter(false), or once from the scene catalogue, and
 * checks how it is laid out, moves, sounds and ends. The tests read the scene's public fields and
 * compare them with literal tables, while the harness and fixture supply the clock, the effect
 * trace, the host calls and the log. Time moves on when a test steps or runs the harness, so
 * expected values are tied to seconds since entry or since a stored start time. Queued random
 * values and the list of withheld files are held outside the scene, so the tests that use them
 * clear them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "app/SceneCatalogue.h"
#include "baby/BabyAnimation.h"
#include "common/CCSkeletonSprite.h"
#include "engine/base/Random.h"
#include "engine/skeleton/Bone.h"
#include "engine/storage/FileUtils.h"
#include "game/activities/BathPlayareaFixture.h"

namespace {

using engine::Node;
using engine::Vec2;

// The top of the 32-bit range, 2^32 - 1. Queued as a draw, it pushes a random duration to just
// under its upper limit.
constexpr uint32_t kLargest = 4294967295u;

class BathPlayareaTest : public bathtest::BathPlayareaFixture {
 protected:
  // Gives an empty string for a null sprite or one without a bone, so a comparison fails with a
  // readable mismatch instead of a crash.
  static std::string boneOf(const CCSkeletonSprite* sprite) {
    return sprite && sprite->GetBone() ? sprite->GetBone()->getData().name : "";
  }
  // The closing quote is part of the searched text, so a file whose name merely begins the same
  // way is not counted.
  size_t playCountOf(const std::string& file) {
    return harness.trace().count("effect", "play \"" + file + "\"");
  }
  /// The log lines of the scene's own tag, in order.
  std::vector<std::string> sceneLog() {
    std::vector<std::string> lines;
    for (const engine::LogRecord& r : harness.log().records()) {
      // Other parts log through the same harness, so filtering by tag keeps their lines from
      // upsetting the exact comparison of the scene's own messages.
      if (r.tag == "BathPlayarea") lines.push_back(r.message);
    }
    return lines;
  }
};

TEST_F(BathPlayareaTest, TheRoomStandsWhereTheTableSaysWithTheTallScreenLifts) {
  // Set to the opposite of what is expected below, so the later check proves that entering the
  // scene clears it.
  isToyView = true;
  ASSERT_NE(enter(false), nullptr);
  EXPECT_TRUE(isBathView);
  EXPECT_FALSE(isToyView);
  std::vector<std::string> host = hostCalls();
  // Just the first three host calls are compared. The min matters when there are fewer: resize
  // would otherwise pad the list with empty strings and blur the failure message.
  host.resize(std::min<size_t>(host.size(), 3));
  EXPECT_EQ(host, (std::vector<std::string>{"sendScreen \"Quobbleton : BathPlayarea\"", "mainScreenFalse",
                                            "hideMore"}));
  EXPECT_EQ(sceneLog(), (std::vector<std::string>{"1", "2", "3", "4", "8"}));
  EXPECT_FLOAT_EQ(bath->getScaleY(), 0.85f);
  EXPECT_FLOAT_EQ(bath->background->getScaleY(), 1.25f);
  EXPECT_FLOAT_EQ(bath->homeButton->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(bath->homeButton->getScaleY(), 1.2f);

  // Anchors are fractions of the sprite's size. With the foot anchor, a node's position is its
  // bottom middle, so it rotates about that point.
  const Vec2 centre{0.5f, 0.5f}, foot{0.5f, 0};
  struct Row {
    const char* what;
    Node* node;
    Vec2 at;
    Vec2 anchor;
    int z;
  };
  // Positions are in the parent's space. The jet and the hot air are children of the shower and
  // the dryer, so their small offsets are measured inside those tools, and z -1 draws the hot air
  // behind the dryer. Negative x values are the places where pieces wait at the left before they
  // come in.
  std::vector<Row> rows = {
      {"background", bath->background, {384, 512}, centre, 0},
      {"window", bath->bathWindow, {169, 928}, centre, 0},
      {"home", bath->homeButton, {75, 1004}, centre, 25},
      {"corner toy", bath->cornerToy, {60, 281}, centre, 1},
      {"baby", bath->baby, {0, -88}, centre, 2},
      {"duck", bath->duck, {377, 89}, foot, 3},
      {"table", bath->panelTable, {174, 13}, centre, 3},
      {"soap 1", bath->soaps[1], {-170, 48}, centre, 4},
      {"soap 2", bath->soaps[2], {-170, 48}, centre, 5},
      {"soap 3", bath->soaps[3], {-170, 48}, centre, 6},
      {"shampoo thumb", bath->shampooThumb, {-170, 111}, centre, 3},
      {"shampoo", bath->shampooTool, {-170, 111}, centre, 3},
      {"shower thumb", bath->showerThumb, {-170, 111}, centre, 3},
      {"shower", bath->showerTool, {-512, 296}, {0.55f, 0.95f}, 5},
      {"jet", bath->showerParticles, {150, 155}, centre, 1},
      {"dryer thumb", bath->dryerThumb, {-170, 111}, centre, 3},
      {"dryer", bath->dryerTool, {-512, 296}, {0.2f, 0.3f}, 5},
      {"hot air", bath->dryerParticles, {170, 95}, centre, -1},
      {"towel thumb", bath->towelThumb, {-170, 41}, centre, 3},
      {"towel", bath->towelTool, {-512, 296}, centre, 5},
      {"bubbles", bath->tubBubbles, {307.2f, 512}, centre, 100},
  };
  // A flame stands 5 to the right of its candle: 116 and 121, 161 and 166, 205 and 210. Moving a
  // candle means moving its flame and the flame's shadow by the same amount.
  const float candleX[] = {116, 161, 205}, flameX[] = {121, 166, 210};
  for (size_t k = 0; k < 3; ++k) {
    rows.push_back({"candle shadow", bath->candleShadows[k], {candleX[k], 833}, centre, 1});
    rows.push_back({"candle", bath->candles[k], {candleX[k], 896}, centre, 1});
    rows.push_back({"flame shadow", bath->flameShadows[k], {flameX[k], 910}, foot, 1});
    rows.push_back({"flame", bath->candleFlames[k], {flameX[k], 923}, foot, 1});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(row.node, nullptr);
    EXPECT_NEAR(row.node->getPositionX(), row.at.x, 1e-3);
    EXPECT_NEAR(row.node->getPositionY(), row.at.y, 1e-3);
    // Rows whose node is not a Sprite skip this check, so the anchor written in such a row has no
    // effect.
    if (dynamic_cast<engine::Sprite*>(row.node)) {
      EXPECT_EQ(row.node->getAnchorPoint(), row.anchor);
    }
    EXPECT_EQ(row.node->getLocalZOrder(), row.z);
  }
  EXPECT_EQ(bath->showerParticles->getParent(), bath->showerTool);
  EXPECT_EQ(bath->dryerParticles->getParent(), bath->dryerTool);
  for (const engine::ParticleSystem* system :
       {bath->showerParticles, bath->dryerParticles, bath->tubBubbles}) {
    EXPECT_TRUE(system->isActive());
    EXPECT_FLOAT_EQ(system->getScaleX(), 1);
  }

  // Drawing order: by z, then in the order the elements were added.
  std::vector<Node*> order = {bath->background, bath->bathWindow};
  // The twelve candle parts share z 1, so their order comes purely from the order of adding:
  // shadow, candle, flame shadow and flame of one candle before the next candle begins.
  for (size_t k = 0; k < 3; ++k) {
    for (Node* n : {bath->candleShadows[k], bath->candles[k], bath->flameShadows[k], bath->candleFlames[k]}) {
      order.push_back(n);
    }
  }
  // Ties in z are settled by the order of adding. Soap 2, the shower, the dryer and the towel all
  // have z 5 and are expected in that order, while soap 3 at z 6 follows them although it belongs
  // with the other soaps.
  for (Node* n : std::initializer_list<Node*>{
           bath->cornerToy, bath->baby, bath->duck, bath->panelTable, bath->shampooThumb, bath->shampooTool,
           bath->showerThumb, bath->dryerThumb, bath->towelThumb, bath->soaps[1], bath->soaps[2],
           bath->showerTool, bath->dryerTool, bath->towelTool, bath->soaps[3], bath->homeButton,
           bath->tubBubbles}) {
    order.push_back(n);
  }
  // The child list is read as the drawing order below, so it has to be sorted first.
  bath->sortAllChildren();
  std::vector<Node*> drawn;
  for (Node* child : bath->getChildren()) {
    // Unknown children are skipped here so that the order can be compared on its own. The count
    // check afterwards still fails if the layer holds a child the list does not name: 2 + 12 + 17
    // makes 31.
    if (std::find(order.begin(), order.end(), child) != order.end()) drawn.push_back(child);
  }
  EXPECT_EQ(drawn, order);
  EXPECT_EQ(bath->getChildrenCount(), order.size());

  // Each flame rocks about its foot: -5 degrees in 0.5 s, back in the next 0.5 s.
  runUntil(0.5);
  EXPECT_NEAR(bath->candleFlames[0]->getRotation(), -5, 1e-3);
  runUntil(1.0);
  EXPECT_NEAR(bath->candleFlames[2]->getRotation(), 0, 1e-3);
}

// The soaps travel from x -170 to x 149 between t = 1 s and t = 2 s. Samples shortly after the
// start and shortly before the end lie outside that span, which a plain linear move could not
// produce.
TEST_F(BathPlayareaTest, TheSoapSlidesOntoTheTableFromTheFirstToTheSecondSecond) {
  ASSERT_NE(enter(false), nullptr);
  runUntil(1.0);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(bath->soaps[static_cast<size_t>(n)]->getPosition(), (Vec2{-170, 48}));
  runUntil(1.15);
  EXPECT_LT(bath->soaps[2]->getPositionX(), -170) << "eased back-in-out: it first draws back";
  runUntil(1.85);
  EXPECT_GT(bath->soaps[2]->getPositionX(), 149) << "and overshoots before it rests";
  runUntil(2.0);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(bath->soaps[static_cast<size_t>(n)]->getPosition(), (Vec2{149, 48}));
    // A finished slide must leave no action on the soap, because a piece with a running action
    // counts as busy and cannot be picked up.
    EXPECT_EQ(bath->soaps[static_cast<size_t>(n)]->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(BathPlayareaTest, EveryFoamAndDropSitsOnItsBoneByTheSpotTables) {
  ASSERT_NE(enter(false), nullptr);
  // These are last indices, not counts: 57 stands for 58 body spots and 10 for 11 head spots.
  // Loops over the spots therefore run up to and including them.
  EXPECT_EQ(bath->lastBodySpot, 57);
  EXPECT_EQ(bath->lastHeadSpot, 10);
  const auto body = BathPlayarea::bodySpots();
  const auto head = BathPlayarea::headSpots();
  ASSERT_EQ(body.size(), 58u);
  ASSERT_EQ(head.size(), 11u);

  // Rows of the tables as the bath has them.
  struct Expect {
    // A sample of rows chosen where the tables vary: different bones, negative scales, and foam
    // that sits apart from its drop. Spot 21, for instance, has its foam 20 lower than its drop.
    int spot;
    const char* bone;
    Vec2 drop, foam;
    Vec2 dropScale, foamScale;
  };
  // The usual scale offset. It is added to the bone's world scale and does not multiply it, so a
  // negative entry such as -0.05 shrinks the sprite a little and does not mirror it.
  const Vec2 s{0.3f, 0.3f};
  for (const Expect& e :
       {Expect{3, "bone5", {20, 105}, {20, 105}, s, s},
        Expect{12, "bone5", {75, -40}, {75, -40}, {-0.05f, -0.05f}, {-0.05f, -0.05f}},
        Expect{16, "bone5", {15, -80}, {15, -80}, {-0.02f, -0.02f}, {-0.02f, -0.02f}},
        Expect{21, "bone5", {-50, 120}, {-50, 100}, s, s},
        Expect{40, "bone102", {120, -30}, {120, -30}, s, s}, Expect{41, "11", {0, 0}, {0, 0}, s, s},
        Expect{49, "bone101", {40, 70}, {40, 60}, s, s},
        Expect{55, "bone5", {-100, 0}, {-90, 10}, s, {0.2f, 0}},
        Expect{57, "bone5", {-100, 70}, {-70, 70}, s, {0, 0}}}) {
    SCOPED_TRACE(e.spot);
    const BathPlayarea::BodySpot& row = body[static_cast<size_t>(e.spot)];
    EXPECT_STREQ(row.bone, e.bone);
    EXPECT_EQ(row.dropOffset, e.drop);
    EXPECT_EQ(row.foamOffset, e.foam);
    EXPECT_EQ(row.dropScale, e.dropScale);
    EXPECT_EQ(row.foamScale, e.foamScale);
  }
  EXPECT_EQ(head[0], (Vec2{-100, 0}));
  EXPECT_EQ(head[5], (Vec2{-20, 150}));
  EXPECT_EQ(head[10], (Vec2{110, 20}));

  // Every sprite by its row: bone, offsets, follow switches, invisible,
  // the odd drops hidden; drop i is added just before foam i.
  const auto& children = bath->baby->skeleton->getChildren();
  // The children are held by reference, so the index reflects the skeleton's current list. A
  // sprite that is not in it yields the size of the list.
  auto indexOf = [&](const Node* n) {
    return std::find(children.begin(), children.end(), n) - children.begin();
  };
  // One check serves both kinds of sprite, with the drop flag choosing the differences: foam turns
  // with its bone while a drop keeps its own rotation, and odd drops are hidden.
  auto check = [&](const CCSkeletonSprite* sprite, const char* bone, Vec2 offset, Vec2 scale, bool drop,
                   int i) {
    // A fatal assertion inside a lambda returns from the lambda alone, so a null sprite fails its
    // own spot and the loop goes on to the next.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(boneOf(sprite), bone);
    EXPECT_EQ(sprite->getParent(), bath->baby->skeleton);
    EXPECT_EQ((Vec2{sprite->GetOffsetX(), sprite->GetOffsetY()}), offset);
    EXPECT_EQ(sprite->GetOffsetScaleX(), scale.x);
    EXPECT_EQ(sprite->GetOffsetScaleY(), scale.y);
    EXPECT_EQ(sprite->GetOffsetRotation(), 0);
    EXPECT_EQ(sprite->GetAttachedRotation(), !drop);
    EXPECT_TRUE(sprite->GetAttachedPosition());
    EXPECT_TRUE(sprite->GetAttachedScaling());
    EXPECT_EQ(sprite->getOpacity(), 0);
    // Foam passes for every index, a drop for even ones: foam 3 is visible, drop 3 is not, drop 4
    // is. Opacity is 0 for both at this point, so the flag does not yet show anything on screen.
    EXPECT_EQ(sprite->isVisible(), !drop || i % 2 == 0);
  };
  for (int i = 0; i < 58; ++i) {
    SCOPED_TRACE(testing::Message() << "body spot " << i);
    const BathPlayarea::BodySpot& row = body[static_cast<size_t>(i)];
    check(bath->bodyDrops[static_cast<size_t>(i)], row.bone, row.dropOffset, row.dropScale, true, i);
    check(bath->bodyFoam[static_cast<size_t>(i)], row.bone, row.foamOffset, row.foamScale, false, i);
    EXPECT_EQ(indexOf(bath->bodyFoam[static_cast<size_t>(i)]),
              indexOf(bath->bodyDrops[static_cast<size_t>(i)]) + 1);
  }
  for (int j = 0; j < 11; ++j) {
    SCOPED_TRACE(testing::Message() << "head spot " << j);
    check(bath->headDrops[static_cast<size_t>(j)], "bone5", head[static_cast<size_t>(j)], s, true, j);
    check(bath->headFoam[static_cast<size_t>(j)], "bone5", head[static_cast<size_t>(j)], s, false, j);
    // Head drops must come after the last body foam, so that at equal z the head's sprites are
    // drawn over the body's.
    EXPECT_GT(indexOf(bath->headDrops[static_cast<size_t>(j)]), indexOf(bath->bodyFoam[57]));
  }
  // Slots beyond the last spot have to stay null; code that walks the whole array depends on that
  // to tell used slots from spare ones.
  for (size_t i = 58; i < bath->bodyFoam.size(); ++i) EXPECT_EQ(bath->bodyFoam[i], nullptr);
  for (size_t j = 11; j < bath->headFoam.size(); ++j) EXPECT_EQ(bath->headDrops[j], nullptr);
  // The baby wears only his face smudge.
  ASSERT_NE(bath->baby->faceDust, nullptr);
  EXPECT_TRUE(bath->baby->faceDust->isVisible());
}

TEST_F(BathPlayareaTest, AfterAFrameEverySpotFollowsItsBoneWithCrossedScales) {
  ASSERT_NE(enter(false), nullptr);
  engine::SkeletonNode* skeleton = bath->baby->skeleton;
  // A running animation would write its own values over the bone scales set below, so both actions
  // and tracks are stopped first.
  skeleton->stopAllActions();
  skeleton->clearTracks();
  // Unequal world scales show which axis each sprite takes.
  engine::Bone* head = skeleton->findBone("bone5");
  ASSERT_NE(head, nullptr);
  head->setScaleX(1.5f);
  head->setScaleY(0.8f);
  // One frame lets the bone's world transform be worked out and the sprites follow it; before that
  // they would still show the old scales.
  harness.step();
  const float wsx = head->getWorldScaleX(), wsy = head->getWorldScaleY();
  // Guards the test itself: with nearly equal world scales, a crossed and an uncrossed mapping
  // would give the same numbers and the checks below would prove nothing.
  ASSERT_GT(std::abs(wsx - wsy), 0.5f);

  auto follows = [&](const CCSkeletonSprite* sprite) {
    const engine::Bone* bone = sprite->GetBone();
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(sprite->getPositionX(), bone->getWorldX() + sprite->GetOffsetX(), 1e-3);
    EXPECT_NEAR(sprite->getPositionY(), bone->getWorldY() + sprite->GetOffsetY(), 1e-3);
    // The axes are swapped on purpose: x takes the bone's y scale and the y offset. With world
    // scales 1.5 and 0.8 and an offset of 0.3 on both axes, the sprite ends up 1.1 wide and 1.8
    // high.
    EXPECT_NEAR(sprite->getScaleX(), bone->getWorldScaleY() + sprite->GetOffsetScaleY(), 1e-5);
    EXPECT_NEAR(sprite->getScaleY(), bone->getWorldScaleX() + sprite->GetOffsetScaleX(), 1e-5);
  };
  for (int i = 0; i <= bath->lastBodySpot; ++i) {
    SCOPED_TRACE(i);
    follows(bath->bodyFoam[static_cast<size_t>(i)]);
    follows(bath->bodyDrops[static_cast<size_t>(i)]);
  }
  for (int j = 0; j <= bath->lastHeadSpot; ++j) {
    follows(bath->headFoam[static_cast<size_t>(j)]);
    follows(bath->headDrops[static_cast<size_t>(j)]);
  }
  // Spot 55's foam: x scale from the bone's y scale, y scale from its x scale plus 0.2.
  EXPECT_NEAR(bath->bodyFoam[55]->getScaleX(), wsy, 1e-5);
  EXPECT_NEAR(bath->bodyFoam[55]->getScaleY(), wsx + 0.2f, 1e-5);
  // Foam 56 and 57 show at the bone's own scale, 0.3 less than foam 0 on each axis.
  EXPECT_NEAR(bath->bodyFoam[56]->getScaleX(), bath->bodyFoam[0]->getScaleX() - 0.3f, 1e-5);
  EXPECT_NEAR(bath->bodyFoam[57]->getScaleY(), bath->bodyFoam[0]->getScaleY() - 0.3f, 1e-5);
}

TEST_F(BathPlayareaTest, DropsTwinkleEachWithItsOwnDrawAndTheOddBodyDropsStayStill) {
  ASSERT_NE(enter(false), nullptr);
  harness.step();
  // One draw per blinking drop, in order: body 0, 2, ..., 56, then head 0 to 10.
  std::vector<uint32_t> draws(29 + 11, 0);
  // Slot k below 29 belongs to body drop 2k, and slot 29 + j to head drop j. The two large values
  // therefore slow one drop in each group while their neighbours draw 0.
  draws[1] = kLargest;   // body drop 2
  draws[29] = kLargest;  // head drop 0
  // A value left in the queue would shift every draw after it by one slot.
  engine::clearQueuedRandomValues();
  for (uint32_t v : draws) engine::queueRandomValue(v);
  bath->DropAnimationStart();
  // An empty queue shows that all 40 values were taken. If the odd body drops were skipped and a
  // head drop too, a value would remain here.
  EXPECT_EQ(engine::queuedRandomValues(), 0u);
  const double t0 = harness.now();

  for (int i = 1; i <= bath->lastBodySpot; i += 2) {
    EXPECT_EQ(bath->bodyDrops[static_cast<size_t>(i)]->getNumberOfRunningActions(), 0u) << i;
  }
  // The fade in is over by 0.2 s whatever was drawn, since the draw affects just the fade out.
  runUntil(t0 + 0.2);
  EXPECT_EQ(bath->bodyDrops[0]->getOpacity(), 255);
  EXPECT_EQ(bath->bodyDrops[2]->getOpacity(), 255);
  EXPECT_EQ(bath->headDrops[1]->getOpacity(), 255) << "odd head drops blink too, hidden";
  EXPECT_FALSE(bath->headDrops[1]->isVisible());
  // r = 0: out over 1.5 s; r = 2^32 - 1: out over (just under) 3.0 s.
  runUntil(t0 + 1.7);
  EXPECT_EQ(bath->bodyDrops[0]->getOpacity(), 0);
  EXPECT_EQ(bath->headDrops[2]->getOpacity(), 0);
  // This drop began to fade at 0.2 s and takes about 3.0 s, so at 1.7 s it is halfway: 255 x 0.5
  // is 127.5, within 2 of 128.
  EXPECT_NEAR(bath->bodyDrops[2]->getOpacity(), 128, 2);
  EXPECT_NEAR(bath->headDrops[0]->getOpacity(), 128, 2);
  runUntil(t0 + 1.9);
  EXPECT_EQ(bath->bodyDrops[0]->getOpacity(), 255) << "the next blink";
  runUntil(t0 + 3.2);
  EXPECT_EQ(bath->bodyDrops[2]->getOpacity(), 0);
  for (int i = 1; i <= bath->lastBodySpot; i += 2) {
    EXPECT_EQ(bath->bodyDrops[static_cast<size_t>(i)]->getOpacity(), 0) << i;
    EXPECT_FALSE(bath->bodyDrops[static_cast<size_t>(i)]->isVisible()) << i;
  }
}

TEST_F(BathPlayareaTest, TheEntryVoicePlaysAndTheBackgroundHoldsThePromptLockFor5Point9Seconds) {
  ASSERT_NE(enter(false), nullptr);
  const std::vector<std::string> effects = traced("effect");
  ASSERT_FALSE(effects.empty());
  // The trace ends in an id that can differ between runs, so the line is compared by its
  // beginning; rfind with position 0 succeeds at the very start of the text or not at all.
  EXPECT_EQ(effects.front().rfind("play \"Wuuuu Zir looks messy.mp3\" id=", 0), 0u) << effects.front();
  EXPECT_NE(effects.front().find("loop=0 pitch=1.000 pan=0.000 gain=1.000"), std::string::npos);
  // The samples at 5.88 s and 5.92 s bracket the 5.9 s lock by roughly one frame on each side.
  runUntil(5.88);
  EXPECT_EQ(bath->background->getNumberOfRunningActions(), 1u);
  // The host is kept from listening every frame meanwhile.
  EXPECT_GE(hostCount("stopListnening"), 5.88 * 60);
  EXPECT_EQ(hostCount("startListening"), 0u);
  runUntil(5.92);
  EXPECT_EQ(playCountOf("APPLY SOME SOAP .mp3"), 1u) << "then the soap prompt";
}

TEST_F(BathPlayareaTest, HomeAndBackLeaveForTheActivitySelectScreen) {
  struct Case {
    const char* name;
    bool home;
  };
  for (const Case c : {Case{"home", true}, Case{"back", false}}) {
    SCOPED_TRACE(c.name);
    // The second case needs a fresh scene. The harness clock may already have moved on, which is
    // why the times below are taken from now() and not from zero.
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(false), nullptr);
    runUntil(harness.now() + 0.95);
    harness.back();
    harness.step();
    ASSERT_EQ(runningName(), "BathPlayarea") << "the back key is off for the first second";
    runUntil(harness.now() + 0.1);
    harness.trace().clear();
    // Two presses without a step between them must act as one: a second stopAll or button sound
    // would mean the scene had tried to leave twice.
    for (int press = 0; press < 2; ++press) {
      if (c.home) {
        harness.tap(onScreen(bath->homeButton));
      } else {
        harness.back();
      }
    }
    EXPECT_EQ(harness.trace().count("effect", "stopAll"), 1u);
    EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), c.home ? 1u : 0u);
    harness.step();
    EXPECT_EQ(runningName(), "Level_New");
  }
}

TEST_F(BathPlayareaTest, TheSpotsCatalogueRowShowsEveryFoamAndEveryEvenDrop) {
  const CatalogueEntry* entry = findCatalogueEntry("bath_play_spots");
  ASSERT_NE(entry, nullptr);
  start(entry->build());
  // The scene comes from the catalogue entry and not from enter(), so the fixture's pointer has to
  // be set by hand before the spots are read.
  bath = running<BathPlayarea>();
  ASSERT_NE(bath, nullptr);
  EXPECT_EQ(WhichLevelToPlay, 50);
  for (int i = 0; i <= bath->lastBodySpot; ++i) {
    EXPECT_EQ(bath->bodyFoam[static_cast<size_t>(i)]->getOpacity(), 254);
    // Odd drops stay at 0 here, on the head as well as on the body, while even ones are fully
    // opaque.
    EXPECT_EQ(bath->bodyDrops[static_cast<size_t>(i)]->getOpacity(), i % 2 == 0 ? 255 : 0);
  }
  for (int j = 0; j <= bath->lastHeadSpot; ++j) {
    EXPECT_EQ(bath->headFoam[static_cast<size_t>(j)]->getOpacity(), 254);
    EXPECT_EQ(bath->headDrops[static_cast<size_t>(j)]->getOpacity(), j % 2 == 0 ? 255 : 0);
  }
}

// A package without some of the bath's files and without one of the
// skeleton's spot bones: each is logged and left out, and the bath goes on.
TEST_F(BathPlayareaTest, AMissingFileOrBoneIsLoggedAndLeftOut) {
  // The skeleton file is withheld too, so that the edited copy written below can take its place in
  // the package.
  packageWithout({"BathFoam.png", "Dryer.plist", "Duck.png", "Bath_Character.json"});
  std::ifstream in(std::filesystem::path(BABYCARE_DEFAULT_ASSETS) / "Bath_Character.json");
  nlohmann::json skeleton = nlohmann::json::parse(in);
  auto& bones = skeleton["bones"];
  // Body drop 53 hangs on this bone, while drop 52 hangs on bone101 and must not be affected.
  bones.erase(std::remove_if(bones.begin(), bones.end(), [](const auto& b) { return b["name"] == "bone98"; }),
              bones.end());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the scene loads it.
  std::ofstream(package().file("Bath_Character.json")) << skeleton.dump();

  ASSERT_NE(enter(false), nullptr);
  for (int i = 0; i <= bath->lastBodySpot; ++i) EXPECT_EQ(bath->bodyFoam[static_cast<size_t>(i)], nullptr);
  for (int j = 0; j <= bath->lastHeadSpot; ++j) EXPECT_EQ(bath->headFoam[static_cast<size_t>(j)], nullptr);
  EXPECT_TRUE(harness.log().has("body foam 0: \"BathFoam.png\" could not be made"));
  EXPECT_TRUE(harness.log().has("head foam 10: \"BathFoam.png\" could not be made"));
  EXPECT_EQ(bath->dryerParticles, nullptr);
  EXPECT_TRUE(harness.log().has("particles \"Dryer.plist\" could not be read"));
  ASSERT_NE(bath->duck, nullptr);
  // A missing image has two outcomes: foam slots stay null, but the duck still exists as a sprite
  // of size 0. Code that uses foam must therefore test for null, while the duck pointer can be
  // used.
  EXPECT_EQ(bath->duck->getContentSize().width, 0);
  ASSERT_NE(bath->bodyDrops[53], nullptr);
  EXPECT_EQ(bath->bodyDrops[53]->GetBone(), nullptr);
  EXPECT_EQ(boneOf(bath->bodyDrops[52]), "bone101");
  EXPECT_TRUE(harness.log().has("Can not find Bone"));

  // Starts the twinkle with a boneless drop and null foam in place, then runs past the 5.9 s
  // prompt, so the per-frame following and the timers all meet the gaps.
  bath->DropAnimationStart();
  runUntil(7.0);
  EXPECT_EQ(runningName(), "BathPlayarea");
  // The file utilities are one shared instance, and files left marked as missing would also be
  // missing for the tests that follow.
  engine::FileUtils::instance().clearMissingFiles();
}

}  // namespace
