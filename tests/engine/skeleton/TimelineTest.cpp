/*
 * Pins how animation keys pose a skeleton: a table of rotation cases covers the curve kinds,
 * looping and times outside the keys, and a second test covers the other properties. Both build
 * their data from the JSON below and apply an animation to a Skeleton at a chosen time. Rotation,
 * translation and shear keys add to the bone's setup value, while scale keys multiply it, so the
 * expected numbers combine key and setup.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace {

using engine::Skeleton;

// Bone b's setup: x 5, rotation 10, scale (2, 1).
const char* const kTimelineJson = R"({
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 5, "rotation": 10, "scaleX": 2 } ],
  "slots": [
    { "name": "s0", "bone": "b", "attachment": "a" },
    { "name": "s1", "bone": "b" },
    { "name": "s2", "bone": "b" }
  ],
  "skins": { "default": { "s0": { "a": { "width": 10, "height": 10 }, "b": { "width": 20, "height": 20 } } } },
  "animations": {
    "linear": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 100 } ] } } },
    "stepped": { "bones": { "b": { "rotate": [
      { "time": 0, "angle": 0, "curve": "stepped" }, { "time": 1, "angle": 100 } ] } } },
    "bezier": { "bones": { "b": { "rotate": [
      { "time": 0, "angle": 0, "curve": [0.1, 0.8, 0.3, 0.9] }, { "time": 1, "angle": 100 } ] } } },
    "wrap": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 170 }, { "time": 1, "angle": -170 } ] } } },
    "late": { "bones": { "b": { "rotate": [ { "time": 0.5, "angle": 45 } ] } } },
    "kinds": {
      "bones": { "b": {
        "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 10, "y": -20 } ],
        "scale": [ { "time": 0 }, { "time": 1, "x": 3, "y": 0.5 } ],
        "shear": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 20, "y": 40 } ] } },
      "slots": { "s0": {
        "color": [ { "time": 0, "color": "ff000080" }, { "time": 1, "color": "0000ffff" } ],
        "attachment": [ { "time": 0, "name": "a" }, { "time": 0.5, "name": null }, { "time": 0.75, "name": "b" } ] } },
      "drawOrder": [ { "time": 0.5, "offsets": [ { "slot": "s0", "offset": 2 } ] }, { "time": 0.75 } ]
    }
  }
})";

// Uses EXPECT because a function that returns a value can't use ASSERT. The data outlives the
// local reader.
engine::RefPtr<engine::SkeletonData> timelineData() {
  engine::SkeletonJsonReader reader;
  auto data = reader.readText(kTimelineJson, "timelines");
  EXPECT_TRUE(data) << reader.getError();
  return data;
}

struct RotationCase {
  const char* animation;
  double time;
  bool loop;
  /// Bone b's rotation after applying, starting from a marker value of 33.
  float expected;
};

// Prints the time as well, since several rows share an animation.
void PrintTo(const RotationCase& c, std::ostream* out) {
  *out << c.animation << " at " << c.time;
}

// Expected values are the setup rotation of 10 plus the key's angle: linear at 0.25 gives 10 + 25
// = 35. The bezier row gives 10 + 76.25, and wrap gives 10 + 170 + 0.25 * 20 = 185.
const RotationCase kRotationCases[] = {
    {"linear", 0.25, false, 35},
    {"linear", 1.5, false, 110},  // holds the last key
    {"linear", 1.25, true, 35},   // looping wraps
    {"stepped", 0.5, false, 10},
    {"stepped", 1, false, 110},
    // x(0.5) = 0.375 (cx1 + cx2) + 0.125 = 0.275; y(0.5) = 0.375 (cy1 + cy2) + 0.125 = 0.7625.
    {"bezier", 0.275, false, 86.25f},
    {"bezier", 0, false, 10},
    {"bezier", 1, false, 110},
    {"wrap", 0.25, false, 185},  // 170 to -170 goes the short way, through 180
    {"late", 0.25, false, 33},   // before the first key: left alone
    {"late", 0.5, false, 55},
};

class RotationCurves : public testing::TestWithParam<RotationCase> {};

TEST_P(RotationCurves, InterpolateBetweenKeys) {
  const RotationCase& c = GetParam();
  auto data = timelineData();
  Skeleton skeleton(data);
  // A marker unlike the setup value of 10, so "left alone" can be told from "reset to setup".
  skeleton.findBone("b")->setRotation(33);
  data->findAnimation(c.animation)->apply(skeleton, -1, c.time, c.loop, nullptr);
  EXPECT_NEAR(skeleton.findBone("b")->getRotation(), c.expected, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotationCurves, testing::ValuesIn(kRotationCases));

// Applies one animation three times to the same skeleton, so the later steps also show that
// earlier results are replaced.
TEST(Timelines, EachKindSetsItsPropertyFromTheSetupPose) {
  auto data = timelineData();
  Skeleton skeleton(data);
  const engine::Animation& kinds = *data->findAnimation("kinds");
  EXPECT_FLOAT_EQ(kinds.getDuration(), 1);

  // Halfway between the keys: x is 5 + 5, and y is 0 - 10. A scale key without values counts as 1,
  // so x scale is 2 * (1 + 3) / 2 = 4 and y scale is 0.75.
  kinds.apply(skeleton, -1, 0.5, false, nullptr);
  const engine::Bone& b = *skeleton.findBone("b");
  EXPECT_FLOAT_EQ(b.getX(), 10);
  EXPECT_FLOAT_EQ(b.getY(), -10);
  EXPECT_FLOAT_EQ(b.getScaleX(), 4);
  EXPECT_FLOAT_EQ(b.getScaleY(), 0.75f);
  EXPECT_FLOAT_EQ(b.getShearX(), 10);
  EXPECT_FLOAT_EQ(b.getShearY(), 20);
  EXPECT_FLOAT_EQ(b.getRotation(), 10);  // not keyed

  engine::Slot& s0 = *skeleton.findSlot("s0");
  EXPECT_NEAR(s0.getColor().r, 0.5f, 1e-6);
  EXPECT_NEAR(s0.getColor().g, 0, 1e-6);
  EXPECT_NEAR(s0.getColor().b, 0.5f, 1e-6);
  EXPECT_NEAR(s0.getColor().a, (128 / 255.0f + 1) / 2, 1e-6);

  auto drawOrderNames = [&] {
    std::string names;
    for (const engine::Slot* slot : skeleton.getDrawOrder()) names += slot->getData().name + " ";
    return names;
  };
  // A key takes effect at its exact time: the null name at 0.5 hides the slot, and the offset of 2
  // moves s0 from first to third while the others close up.
  EXPECT_EQ(s0.getAttachment(), nullptr);
  EXPECT_EQ(drawOrderNames(), "s1 s2 s0 ");

  // Time goes backwards here, and the slot gets the attachment in force at 0.25, from the key at
  // 0.
  kinds.apply(skeleton, 0.5, 0.25, false, nullptr);
  ASSERT_NE(s0.getAttachment(), nullptr);
  EXPECT_EQ(s0.getAttachment()->getName(), "a");

  // Past 0.75, where the draw order key has no offsets and so restores the setup order.
  kinds.apply(skeleton, 0.25, 0.8, false, nullptr);
  ASSERT_NE(s0.getAttachment(), nullptr);
  EXPECT_EQ(s0.getAttachment()->getName(), "b");
  EXPECT_EQ(drawOrderNames(), "s0 s1 s2 ");
}

}  // namespace
