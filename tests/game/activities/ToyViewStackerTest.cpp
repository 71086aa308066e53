#include <gtest/gtest.h>

#include <string>

#include "activities/ToyView.h"
#include "game/activities/ToyViewFixture.h"

namespace {

using engine::Vec2;
using gametest::ToyViewFixture;

constexpr Vec2 kFloor[] = {{100, 246}, {684, 293}, {155, 393}, {564, 208}, {669, 405}};
constexpr Vec2 kPole[] = {{380, 214}, {379, 240}, {379, 265}, {381, 287}, {381, 307}};
// The finger that puts a held ring (60 above it) on the top of the pole.
constexpr Vec2 kOverPole{381, 307 - 60};

class ToyViewStackerTest : public ToyViewFixture {
 protected:
  engine::Sprite* floorRing(int n) const { return room->ringShadows[static_cast<size_t>(n - 1)]; }
  std::string image(int n) const { return floorRing(n)->getTexture()->getName(); }
  static std::string floorImage(int n) { return "TOYVIEW_Scater_Main_Shadow_" + std::to_string(n) + ".png"; }
  static std::string heldImage(int n) { return "TOYVIEW_Scater_Main_" + std::to_string(n) + ".png"; }
  /// Every floor ring at its place with its floor picture, the pole empty.
  void expectFresh() {
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(n);
      EXPECT_TRUE(floorRing(n)->isVisible());
      EXPECT_EQ(floorRing(n)->getPosition(), kFloor[n - 1]);
      EXPECT_EQ(image(n), floorImage(n));
      EXPECT_FALSE(room->rings[static_cast<size_t>(n - 1)]->isVisible());
      EXPECT_FALSE(room->ringFronts[static_cast<size_t>(n - 1)]->isVisible());
    }
    EXPECT_EQ(room->nextRing, 1);
    EXPECT_EQ(room->heldRing, 0);
  }
};

TEST_F(ToyViewStackerTest, RingsGoOnThePoleInOrderAndTheFifthClosesTheStacker) {
  ASSERT_NE(ready(), nullptr);
  press(ToyView::kStackerButtonTag, {0});
  EXPECT_EQ(plays("TV_PYRAMID TOY .mp3"), 1u);
  EXPECT_TRUE(room->stackerOpen);
  EXPECT_TRUE(room->stackerLayer->isVisible());
  expectFresh();

  // Nothing can be picked while the rings fade in.
  harness.advance(0.3);
  downAt(kFloor[0]);
  EXPECT_EQ(room->heldRing, 0);
  upAt(kFloor[0]);
  harness.advance(0.25);

  // A ring out of order stays in the finger over the pole and goes back.
  harness.trace().clear();
  downAt(kFloor[1]);
  EXPECT_EQ(room->heldRing, 2);
  EXPECT_EQ(image(2), heldImage(2));
  EXPECT_EQ(floorRing(2)->getLocalZOrder(), 2);
  EXPECT_EQ(plays("Pyramid Toy popUp.mp3"), 1u);
  EXPECT_TRUE(disableTapAnimation);
  EXPECT_FALSE(room->homeItem->isVisible());
  moveTo(kOverPole);
  EXPECT_EQ(floorRing(2)->getPosition(), (kOverPole + Vec2{0, 60}));
  EXPECT_EQ(room->heldRing, 2);
  EXPECT_EQ(plays("Pyramid Toy Ring Put.mp3"), 0u);
  upAt(kOverPole);
  EXPECT_EQ(room->heldRing, 0);
  EXPECT_EQ(floorRing(2)->getPosition(), kFloor[1]);
  EXPECT_EQ(image(2), floorImage(2));
  EXPECT_EQ(floorRing(2)->getLocalZOrder(), 1);

  SkeletonAnimation* baby = room->baby->skeleton;
  const float down = GetAnimationDuration(baby, "Down");
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    harness.trace().clear();
    downAt(kFloor[n - 1]);
    ASSERT_EQ(room->heldRing, n);
    moveTo(kOverPole);
    const double placed = harness.now();
    // Placed while the finger still moves.
    EXPECT_EQ(room->heldRing, 0);
    EXPECT_EQ(room->nextRing, n + 1);
    EXPECT_EQ(plays("Pyramid Toy Ring Put.mp3"), 1u);
    EXPECT_FALSE(floorRing(n)->isVisible());
    EXPECT_GT(floorRing(n)->getPositionX(), 1e6f);
    for (engine::Sprite* half :
         {room->rings[static_cast<size_t>(n - 1)], room->ringFronts[static_cast<size_t>(n - 1)]}) {
      EXPECT_TRUE(half->isVisible());
      EXPECT_EQ(half->getPosition(), (Vec2{381, 350}));
    }
    upAt(kOverPole);
    harness.advance(1.05);
    EXPECT_EQ(room->rings[static_cast<size_t>(n - 1)]->getPosition(), kPole[n - 1]);
    EXPECT_EQ(room->ringFronts[static_cast<size_t>(n - 1)]->getPosition(), kPole[n - 1]);
    if (n == 5) {
      // Still out; 1.5 s after the fifth ring it closes itself.
      EXPECT_TRUE(room->stackerOpen);
      harness.advance(0.5);
      EXPECT_FALSE(room->stackerOpen);
      EXPECT_FALSE(room->stackerLayer->isVisible());
      EXPECT_EQ(room->nextRing, 1);
    }
    // The baby looks down, then smiles, or claps after the fifth.
    runUntil(placed + down + 0.1);
    EXPECT_EQ(playing(baby), n < 5 ? "Smile" : "Toys_Clap1");
    harness.advance(1.0);
  }

  // Opened again: a fresh stacker.
  press(ToyView::kStackerButtonTag, {1});
  EXPECT_EQ(plays("TV_ARRANGE THE PYRAMID TOY .mp3"), 1u);
  expectFresh();

  // A stacker opened again within the fifth ring's 1.5 s is closed with it.
  harness.advance(0.6);
  for (int n = 1; n <= 5; ++n) {
    downAt(kFloor[n - 1]);
    moveTo(kOverPole);
    upAt(kOverPole);
  }
  harness.advance(0.5);
  press(ToyView::kPianoButtonTag);
  press(ToyView::kStackerButtonTag);
  EXPECT_TRUE(room->stackerOpen);
  harness.advance(1.05);
  EXPECT_FALSE(room->stackerOpen);
}

TEST_F(ToyViewStackerTest, AnotherToysButtonPutsTheHeldRingBackOnTheFloor) {
  ASSERT_NE(ready(), nullptr);
  press(ToyView::kStackerButtonTag);
  harness.advance(0.6);
  downAt(kFloor[0]);
  moveTo(Vec2{400, 500});
  moveTo(kOverPole);
  upAt(kOverPole);
  ASSERT_EQ(room->nextRing, 2);
  downAt(kFloor[2]);
  moveTo(Vec2{250, 600});
  upAt(room->keyButton->getPosition());
  EXPECT_TRUE(room->keyOpen);
  EXPECT_FALSE(room->stackerOpen);
  EXPECT_EQ(room->heldRing, 0);
  press(ToyView::kStackerButtonTag);
  expectFresh();
}

}  // namespace
