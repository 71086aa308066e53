/*
 * Pins down the conventions of rectangles, affine transforms and the random source: which edges
 * count, which side of a product acts first, and when queued values give way to the seeded stream.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Geometry, RectContainsItsEdges) {
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.containsPoint({10, 20}));
  EXPECT_TRUE(r.containsPoint({40, 60}));
  EXPECT_FALSE(r.containsPoint({40.01f, 60}));
  EXPECT_FALSE(r.containsPoint({9.99f, 30}));
}

TEST(Geometry, TransformComposesInnerFirstAndInverts) {
  AffineTransform scale{2, 0, 0, 3, 0, 0};
  AffineTransform move = AffineTransform::translation(5, 7);
  AffineTransform both = move * scale;  // scale, then move
  // (1, 1) scales to (2, 3) and then moves to (7, 10); the other order would give (12, 24).
  Vec2 p = both.apply(Vec2{1, 1});
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, 10);
  Vec2 back = both.inverse().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
  // A singular transform inverts to the identity rather than to infinities.
  AffineTransform flat{0, 0, 0, 0, 3, 4};
  EXPECT_EQ(flat.inverse(), AffineTransform::identity());
}

TEST(Random, QueuedValuesComeFirstThenTheSeededStream) {
  engine::seedRandom(42);
  uint32_t a = engine::arc4random();
  engine::seedRandom(42);
  engine::queueRandomValues({7, 4294967295u});
  EXPECT_EQ(engine::arc4random(), 7u);
  EXPECT_DOUBLE_EQ(engine::randomFraction(), 1.0);
  // Two queued values were used without drawing from the stream, so this is still its first value
  // after the seed.
  EXPECT_EQ(engine::arc4random(), a);
  EXPECT_EQ(engine::queuedRandomValues(), 0u);
}

}  // namespace
