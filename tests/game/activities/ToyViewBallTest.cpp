#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "activities/ToyView.h"
#include "game/activities/ToyViewFixture.h"

namespace {

using engine::Vec2;
using gametest::ToyViewFixture;

// The world steps with the frame's own dt; the harness's frames are a fixed
// 1/60 s.
class ToyViewBallTest : public ToyViewFixture {
 protected:
  Vec2 ballAt() const { return room->ballSprite->getPosition(); }
  b2Vec2 velocity() const { return room->ballBody->GetLinearVelocity(); }
  int joints() const { return room->physicsWorld->GetJointCount(); }
  /// Opens the ball with its body asleep, as a ball come to rest is.
  void openResting() {
    room->ballBody->SetAwake(false);
    press(ToyView::kBallButtonTag);
    harness.step();
  }
};

TEST_F(ToyViewBallTest, OpeningPlacesTheBodyWithoutWakingIt) {
  ASSERT_NE(ready(), nullptr);
  // Closed, the ball lying on the floor is not there for a touch.
  harness.trace().clear();
  downAt(ballAt());
  EXPECT_EQ(room->mouseJoint, nullptr);
  EXPECT_FALSE(room->ballDragging);
  EXPECT_FALSE(disableTapAnimation);
  upAt(ballAt());
  EXPECT_EQ(plays("Other button.mp3"), 0u);

  harness.trace().clear();
  openResting();
  EXPECT_TRUE(room->ballOpen);
  EXPECT_EQ(plays("TV_BOUNCY BALL .mp3"), 1u);
  EXPECT_TRUE(room->ballSprite->isVisible());
  EXPECT_TRUE(room->ballShadow->isVisible());
  EXPECT_FALSE(room->ballBody->IsAwake());
  EXPECT_NEAR(room->ballBody->GetPosition().x * 32, 384, 1e-3);
  EXPECT_NEAR(room->ballBody->GetPosition().y * 32, 900, 1e-3);
  EXPECT_EQ(room->ballBody->GetAngle(), 0);
  EXPECT_NEAR(ballAt().y, 900, 1e-3);
  // It hangs there until it is touched.
  harness.advance(1.0);
  EXPECT_NEAR(ballAt().y, 900, 1e-3);

  harness.trace().clear();
  downAt(ballAt());
  EXPECT_NE(room->mouseJoint, nullptr);
  EXPECT_TRUE(room->ballDragging);
  EXPECT_TRUE(room->ballBody->IsAwake());
  EXPECT_TRUE(disableTapAnimation);
  EXPECT_FALSE(room->homeItem->isVisible());
  EXPECT_EQ(plays("Other button.mp3"), 1u);
  upAt(Vec2{384, 900});
  EXPECT_EQ(room->mouseJoint, nullptr);
  EXPECT_FALSE(room->ballDragging);
  EXPECT_EQ(joints(), 0);
  harness.advance(0.3);
  EXPECT_LT(ballAt().y, 880) << "released, it falls";

  // Closed and opened again while moving, it flies on with its speed.
  room->ballBody->SetLinearVelocity(b2Vec2{6, 12});
  press(ToyView::kDrumButtonTag);
  EXPECT_FALSE(room->ballSprite->isVisible());
  press(ToyView::kBallButtonTag);
  EXPECT_TRUE(room->ballBody->IsAwake());
  EXPECT_EQ(velocity(), (b2Vec2{6, 12}));
  EXPECT_NEAR(room->ballBody->GetPosition().y * 32, 900, 1e-3);
}

TEST_F(ToyViewBallTest, ThereIsNeverMoreThanOneJointAndACancelledDragHoldsOn) {
  ASSERT_NE(ready(), nullptr);
  openResting();
  downAt(ballAt());
  ASSERT_EQ(joints(), 1);
  // The system cancels the drag: the joint stays and the ball hangs there.
  cancelAt(ballAt());
  EXPECT_EQ(joints(), 1);
  EXPECT_TRUE(room->ballDragging);
  EXPECT_FALSE(room->homeItem->isVisible());
  harness.advance(0.5);
  EXPECT_NEAR(ballAt().y, 900, 2);
  // A new grab replaces the old joint.
  downAt(ballAt());
  EXPECT_EQ(joints(), 1);
  EXPECT_NE(room->mouseJoint, nullptr);
  cancelAt(ballAt());
  // The next touch, begun anywhere, pulls the ball and its end lets it go.
  downAt(Vec2{200, 700});
  for (int i = 1; i <= 10; ++i) {
    moveTo(Vec2{384 - 18.0f * i, 900 - 20.0f * i});
    harness.step();
  }
  EXPECT_NEAR(ballAt().x, 384 - 180, 3);
  EXPECT_NEAR(ballAt().y, 900 - 200, 3);
  upAt(Vec2{204, 700});
  EXPECT_EQ(joints(), 0);
  EXPECT_FALSE(room->ballDragging);
  EXPECT_TRUE(room->homeItem->isVisible());
}

TEST_F(ToyViewBallTest, ThrowsKeepTheBallInsideItsBox) {
  struct Throw {
    const char* what;
    Vec2 to;  // where the finger goes from the ball, in 6 frames
  };
  const Throw throws[] = {
      {"up and right, into the high corner", {700, 1100}},
      {"up and left, into the low corner", {40, 1000}},
      {"hard left", {-300, 500}},
      {"hard right", {1100, 450}},
      {"down through the floor", {400, -200}},
      {"straight up", {384, 1300}},
  };
  ASSERT_NE(ready(), nullptr);
  openResting();
  const float r = 50;
  for (const Throw& t : throws) {
    SCOPED_TRACE(t.what);
    const Vec2 from = ballAt();
    downAt(from);
    ASSERT_TRUE(room->ballDragging);
    for (int i = 1; i <= 6; ++i) {
      moveTo(from + (t.to - from) * (i / 6.0f));
      harness.step();
    }
    upAt(t.to);
    // The centre stays in the box: above the floor, inside the sides and
    // below the top, which rises 80 points from left to right.
    float highest = 0;
    for (int frame = 0; frame < 600; ++frame) {
      harness.step();
      const Vec2 c = ballAt();
      highest = std::max(highest, c.y);
      ASSERT_GE(c.x, r - 2) << "frame " << frame;
      ASSERT_LE(c.x, 768 - r + 2) << "frame " << frame;
      ASSERT_GE(c.y, 200 + r - 2) << "frame " << frame;
      ASSERT_LE(c.y, 1024 + 80 * c.x / 768 - r + 2) << "frame " << frame;
    }
    EXPECT_GT(highest, 300) << "it was not thrown";
  }
}

TEST_F(ToyViewBallTest, TheLandingSoundPlaysOncePerLandingFromAboveTheRearmHeight) {
  ASSERT_NE(ready(), nullptr);
  // With both design factors 1 the sound fires below a centre of 0.265 x H
  // and re-arms above 0.28 x H.
  const float landing = 0.265f * 1024, rearm = 0.28f * 1024;
  harness.trace().clear();
  press(ToyView::kBallButtonTag);
  room->ballBody->SetAwake(true);
  size_t landings = 0;
  bool armed = false;
  std::vector<double> expected;
  for (int frame = 0; frame < 600; ++frame) {
    harness.step();
    const float y = ballAt().y;
    if (y > rearm) armed = true;
    if (armed && y < landing - 0.5f) {
      ++landings;
      armed = false;
      expected.push_back(harness.now());
    }
  }
  ASSERT_GE(landings, 2u) << "a drop from 900 bounces back above the re-arm height";
  const std::vector<double> sounds = timesOf("effect", "play \"Ball fall down.mp3\"");
  ASSERT_EQ(sounds.size(), expected.size());
  for (size_t i = 0; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i], expected[i], 1.5 / 60) << i;

  // Dropped from below the re-arm height: no sound; from above it: one.
  struct Drop {
    float from;
    size_t sounds;
  };
  for (const Drop& d : {Drop{rearm - 8, 0}, Drop{rearm + 25, 1}}) {
    SCOPED_TRACE(d.from);
    harness.trace().clear();
    downAt(ballAt());
    moveTo(Vec2{384, d.from});
    harness.step(20);
    upAt(Vec2{384, d.from});
    const float start = ballAt().y;
    EXPECT_NEAR(start, d.from, 3);
    harness.advance(3.0);
    EXPECT_EQ(plays("Ball fall down.mp3"), d.sounds);
  }

  // Closed, the flags freeze: a fall of the hidden ball sounds nothing.
  press(ToyView::kDrumButtonTag);
  const std::array<bool, 2> frozen = room->ballFallSoundFlags;
  harness.trace().clear();
  room->ballBody->SetTransform(b2Vec2{384.0f / 32, 800.0f / 32}, 0);
  room->ballBody->SetAwake(true);
  harness.advance(3.0);
  EXPECT_EQ(plays("Ball fall down.mp3"), 0u);
  EXPECT_EQ(room->ballFallSoundFlags, frozen);
  // Opened again, the first frame at 900 re-arms them.
  press(ToyView::kBallButtonTag);
  harness.step();
  EXPECT_EQ(room->ballFallSoundFlags, (std::array<bool, 2>{false, false}));
}

}  // namespace
