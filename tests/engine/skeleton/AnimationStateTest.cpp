/*
 * Plays small skeleton animations frame by frame and compares what the tracks, bones and slots
 * show with written-out timelines. Two tables of cases share one player, which advances the state,
 * applies it to the skeleton, makes the calls due on that frame and then appends a description to
 * a string. The first table follows which entry is current and how far it has run, the second
 * which attachment a slot shows. The remaining tests cover entry timing, track layering, missing
 * names, events and empty data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimationState;
using engine::Skeleton;
using engine::TrackEntry;

// Kept as a double so that the frame counts worked out from entry times stay close to whole
// numbers.
constexpr double kFrame = 1.0 / 60;

// Durations in frames at 1/60 s: walk 3, jump 3, idle 2, pose 0, wave 6.
const char* const kTrackJson = R"({
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root" } ],
  "events": { "tap": {}, "step": { "int": 7 } },
  "animations": {
    "walk": { "bones": { "b": {
      "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.05, "angle": 30 } ],
      "translate": [ { "time": 0, "x": 0 }, { "time": 0.05, "x": 3 } ] } } },
    "jump": { "bones": { "b": { "translate": [ { "time": 0, "y": 0 }, { "time": 0.05, "y": 6 } ] } } },
    "idle": { "bones": { "b": { "scale": [ { "time": 0 }, { "time": 0.0333333, "x": 2 } ] } } },
    "pose": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 45 } ] } } },
    "wave": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 90 }, { "time": 0.1, "angle": 90 } ] } } },
    "steps": {
      "bones": { "b": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.05, "angle": 0 } ] } },
      "events": [ { "time": 0, "name": "tap" }, { "time": 0.025, "name": "step" } ] }
  }
})";

// A failed read is reported with the reader's message, but the pointer is still returned: a fatal
// ASSERT cannot be used in a function that returns a value.
engine::RefPtr<engine::SkeletonData> trackData() {
  engine::SkeletonJsonReader reader;
  auto data = reader.readText(kTrackJson, "tracks");
  EXPECT_TRUE(data) << reader.getError();
  return data;
}

/// "name frames" for the current entry of track 0, or "-" when it is empty.
std::string describe(const AnimationState& state) {
  const TrackEntry* entry = state.getCurrent(0);
  if (!entry) return "-";
  double frames = entry->getTime() / kFrame;
  char text[64];
  // Entry times are sums of 1/60 steps and may miss a whole frame by a little. A time of 2.99999
  // frames prints as "3", while 2.5 prints as "2.500", so a real timing error stays visible in the
  // text.
  if (std::fabs(frames - std::round(frames)) < 1e-4) {
    std::snprintf(text, sizeof text, "%s %ld", entry->getAnimation().getName().c_str(), std::lround(frames));
  } else {
    std::snprintf(text, sizeof text, "%s %.3f", entry->getAnimation().getName().c_str(), frames);
  }
  return text;
}

using Op = std::function<void(AnimationState&)>;

// These helpers return the call instead of making it, so a table row can say on which frame it
// happens. The lambda copies the name pointer, not the text, which is fine for the string literals
// used in the tables.
Op set(const char* name, bool loop) {
  return [=](AnimationState& s) { EXPECT_TRUE(s.setAnimation(0, name, loop)) << name; };
}
// The delay is written in frames and turned into seconds here: -1 becomes -1/60 s.
Op add(const char* name, bool loop, double delayFrames) {
  return [=](AnimationState& s) {
    EXPECT_TRUE(s.addAnimation(0, name, loop, static_cast<float>(delayFrames * kFrame))) << name;
  };
}
// Both ways of starting an animation must return null; the timeline of the case then shows that
// the current entry went on undisturbed.
Op missing(const char* name) {
  return [=](AnimationState& s) {
    EXPECT_EQ(s.setAnimation(0, name, true), nullptr);
    EXPECT_EQ(s.addAnimation(0, name, true, 0), nullptr);
  };
}
Op clearAll() {
  return [](AnimationState& s) { s.clearTracks(); };
}
Op timeScale(float scale) {
  return [=](AnimationState& s) { s.setTimeScale(scale); };
}

// The call is made once that many updates have run, 0 meaning before the first. Calls with the
// same number run in the order they are listed, which matters when one entry is queued behind
// another.
struct Call {
  int afterUpdates;
  Op op;
};

struct TrackCase {
  const char* title;
  std::vector<Call> calls;
  /// Track 0 after the calls at frame 0, then after each update (and the
  /// calls made after it), joined with " | ".
  std::string expected;
  /// Optional check of the pose once all frames have run.
  std::function<void(const Skeleton&)> check = {};
};

// A new entry takes over on the update after the current one has reached the delay, and it starts
// at 0. A positive delay counts from the start of the current entry; zero or less counts from the
// end of its pass. Behind the three-frame jump, -1 gives 3 - 1 = 2, so "jump 2" is followed by
// "walk 0". A looping entry's time is not wrapped, which is why "walk 4" can follow "walk 3".
const TrackCase kTrackCases[] = {
    {"add behind a loop, queued before it has played once",
     {{0, set("walk", true)}, {0, add("jump", false, 0)}},
     "walk 0 | walk 1 | walk 2 | walk 3 | jump 0 | jump 1 | jump 2 | jump 3 | -"},
    {"add behind a loop that has played once already takes over at the next update",
     {{0, set("walk", true)}, {4, add("jump", false, 0)}},
     "walk 0 | walk 1 | walk 2 | walk 3 | walk 4 | jump 0 | jump 1 | jump 2 | jump 3 | -"},
    {"add behind a non-looping entry",
     {{0, set("jump", false)}, {0, add("walk", true, 0)}},
     "jump 0 | jump 1 | jump 2 | jump 3 | walk 0 | walk 1 | walk 2 | walk 3 | walk 4"},
    {"a negative delay counts back from the end",
     {{0, set("jump", false)}, {0, add("walk", true, -1)}},
     "jump 0 | jump 1 | jump 2 | walk 0 | walk 1"},
    {"add on an empty track is current at once",
     {{0, add("jump", false, 30)}},
     "jump 0 | jump 1 | jump 2 | jump 3 | -"},
    {"a positive delay past the end holds the ended entry",
     {{0, set("jump", false)}, {0, add("walk", true, 5)}},
     "jump 0 | jump 1 | jump 2 | jump 3 | jump 4 | jump 5 | walk 0 | walk 1"},
    {"a positive delay inside the entry cuts it short",
     {{0, set("walk", true)}, {0, add("jump", false, 1)}},
     "walk 0 | walk 1 | jump 0 | jump 1"},
    {"queued entries chain",
     {{0, set("jump", false)}, {0, add("idle", false, 0)}, {0, add("jump", false, 0)}},
     "jump 0 | jump 1 | jump 2 | jump 3 | idle 0 | idle 1 | idle 2 | jump 0 | jump 1 | jump 2 | jump 3 | -"},
    {"set drops the queue",
     {{0, set("jump", false)}, {0, add("walk", true, 0)}, {1, set("idle", false)}},
     "jump 0 | idle 0 | idle 1 | idle 2 | - | -"},
    {"an ended entry stays current for exactly one more update",
     {{0, set("jump", false)}},
     "jump 0 | jump 1 | jump 2 | jump 3 | - | -",
     [](const Skeleton& s) { EXPECT_FLOAT_EQ(s.findBone("b")->getY(), 6); }},
    {"a zero-length entry is applied once",
     {{0, set("pose", false)}},
     "pose 0 | pose 1 | -",
     [](const Skeleton& s) { EXPECT_FLOAT_EQ(s.findBone("b")->getRotation(), 45); }},
    {"clear all keeps the pose",
     {{0, set("walk", true)}, {2, clearAll()}},
     "walk 0 | walk 1 | - | -",
     [](const Skeleton& s) {
       // Cleared two frames into the three-frame walk: 30 * 2/3 = 20 degrees and 3 * 2/3 = 2 in x.
       // The update that follows the clearing must leave both as they are.
       EXPECT_NEAR(s.findBone("b")->getRotation(), 20, 1e-3);
       EXPECT_NEAR(s.findBone("b")->getX(), 2, 1e-4);
     }},
    {"time scale multiplies dt",
     {{0, timeScale(2)}, {0, set("walk", true)}},
     "walk 0 | walk 2 | walk 4 | walk 6"},
    {"a missing name changes nothing",
     {{0, set("walk", true)}, {1, missing("nope")}},
     "walk 0 | walk 1 | walk 2 | walk 3"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. A failing case is then printed by its title instead of as raw bytes.
void PrintTo(const TrackCase& c, std::ostream* out) {
  *out << c.title;
}

class TrackRules : public testing::TestWithParam<TrackCase> {};

/// Plays as many frames as `expected` shows ("x | y | ..." for frame 0, then
/// after each update), making the calls due after each frame's update, then
/// calling `afterCalls(frame)`, then appending `describe()`.
std::string playFrames(AnimationState& state, Skeleton& skeleton, const std::vector<Call>& calls,
                       const std::string& expected, const std::function<void(int)>& afterCalls,
                       const std::function<std::string()>& describeFrame) {
  int frames = 0;
  // One bar separates two frames, so the number of bars is the number of updates: "a | b | c" asks
  // for two. A wrong expectation therefore also changes how long the case runs.
  for (char ch : expected) frames += ch == '|';
  std::string actual;
  for (int frame = 0; frame <= frames; ++frame) {
    // Frame 0 is described before time has moved or a pose has been applied, so a slot still shows
    // its setup attachment there.
    if (frame > 0) {
      // The order matters: update moves the entry times, apply writes the pose for those times
      // into the bones, and the world transforms are then worked out from that pose.
      state.update(kFrame);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
    // Calls come after the update, so one made on frame 2 is visible in that frame's text but gets
    // its first time step on frame 3.
    for (const Call& call : calls) {
      if (call.afterUpdates == frame) call.op(state);
    }
    // Runs before the description is taken, so an image placed on this frame already shows in its
    // text.
    afterCalls(frame);
    actual += (frame > 0 ? " | " : "") + describeFrame();
  }
  return actual;
}

TEST_P(TrackRules, FrameByFrameAtSixtyHertz) {
  const TrackCase& c = GetParam();
  // Captures the log for the whole case, since the case with an unknown name makes the engine
  // write a message.
  testsupport::LogCapture log;
  auto data = trackData();
  Skeleton skeleton(data);
  AnimationState state(data);
  std::string actual = playFrames(
      state, skeleton, c.calls, c.expected, [](int) {}, [&] { return describe(state); });
  EXPECT_EQ(actual, c.expected) << c.title;
  // The skeleton now holds the pose of the last update, which is what the optional check looks at.
  if (c.check) c.check(skeleton);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackRules, testing::ValuesIn(kTrackCases));

// Slot s shows "a" in the setup pose; "img" stands for a picture the game
// puts on the slot itself. Durations (set by a bone key) in frames at 1/60 s:
// hold 3.6, late 6, tail 6.6.
const char* const kAttachmentJson = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
  "skins": { "default": { "s": {
    "a": { "width": 1, "height": 1 }, "b": { "width": 2, "height": 2 }, "img": { "width": 3, "height": 3 } } } },
  "animations": {
    "hold": {
      "slots": { "s": { "attachment": [ { "time": 0, "name": "b" } ] } },
      "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.06, "angle": 0 } ] } } },
    "late": {
      "slots": { "s": { "attachment": [ { "time": 0.04, "name": "b" } ] } },
      "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.1, "angle": 0 } ] } } },
    "tail": {
      "slots": { "s": { "attachment": [ { "time": 0.105, "name": "b" } ] } },
      "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.11, "angle": 0 } ] } } }
  }
})";

struct AttachmentKeyCase {
  const char* title;
  std::vector<Call> calls;
  /// Frames after whose update (and calls) the game puts "img" on slot s.
  std::vector<int> placeImage;
  /// What slot s shows at frame 0, then after each update.
  std::string expected;
};

void PrintTo(const AttachmentKeyCase& c, std::ostream* out) {
  *out << c.title;
}

const AttachmentKeyCase kAttachmentKeyCases[] = {
    {"an image placed after the only key stays",
     {{0, set("hold", false)}},
     {2},
     "a | b | img | img | img | img | img"},
    {"a key reached later replaces the image", {{0, set("late", false)}}, {1}, "a | img | img | b | b"},
    {"a loop wrapping to the key puts the key's attachment back",
     {{0, set("hold", true)}},
     {2, 5},
     "a | b | img | img | b | img | img | img | b"},
    {"a loop that wraps past its only key in one update still shows it",
     {{0, set("tail", true)}},
     {},
     "a | a | a | a | a | a | a | b"},
    {"a new entry applies its first key",
     {{0, set("hold", false)}, {3, set("hold", false)}},
     {2},
     "a | b | img | img | b"},
    {"a queued entry applies its first key when it takes over",
     {{0, set("hold", false)}, {0, add("hold", false, 0)}},
     {2},
     "a | b | img | img | img | b | b"},
    {"no time passing reaches no key",
     {{0, set("hold", true)}, {2, timeScale(0)}},
     {2},
     "a | b | img | img | img | img | img"},
};

class AttachmentKeys : public testing::TestWithParam<AttachmentKeyCase> {};

TEST_P(AttachmentKeys, AreAppliedWhenReachedNotOnEveryUpdate) {
  const AttachmentKeyCase& c = GetParam();
  engine::SkeletonJsonReader reader;
  auto data = reader.readText(kAttachmentJson, "attachment keys");
  // Fatal here, because the skeleton and the state below are built from this data.
  ASSERT_TRUE(data) << reader.getError();
  Skeleton skeleton(data);
  AnimationState state(data);
  engine::Slot& slot = *skeleton.findSlot("s");
  auto place = [&](int frame) {
    for (int at : c.placeImage) {
      // Sets the slot directly, bypassing the animation state, as a game would. The state is not
      // told, so the image lasts until a key is next reached.
      if (at == frame) slot.setAttachment(skeleton.getAttachment(slot.getData().index, "img"));
    }
  };
  // An empty slot reads "-", so a lost attachment shows up as a text difference instead of a null
  // dereference.
  auto shown = [&] { return slot.getAttachment() ? slot.getAttachment()->getName() : std::string("-"); };
  EXPECT_EQ(playFrames(state, skeleton, c.calls, c.expected, place, shown), c.expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachmentKeys, testing::ValuesIn(kAttachmentKeyCases));

TEST(AnimationState, EntryExposesItsTimingAndQueue) {
  auto data = trackData();
  AnimationState state(data);
  TrackEntry* walk = state.setAnimation(0, "walk", true);
  // A negative delay is resolved when the entry is queued: walk lasts 0.05 s, so -0.01 is stored
  // as 0.05 - 0.01 = 0.04, the value getDelay returns below.
  TrackEntry* jump = state.addAnimation(0, "jump", false, -0.01f);
  ASSERT_TRUE(walk && jump);
  EXPECT_EQ(state.getCurrent(0), walk);
  EXPECT_EQ(walk->getNext(), jump);
  EXPECT_TRUE(walk->getLoop());
  EXPECT_FALSE(jump->getLoop());
  EXPECT_EQ(walk->getDelay(), 0);
  EXPECT_NEAR(jump->getDelay(), 0.04, 1e-6);
  EXPECT_NEAR(walk->getEndTime(), 0.05, 1e-6);
  // Compares addresses: the entry refers to the animation inside the shared data, not to a copy.
  EXPECT_EQ(&jump->getAnimation(), data->findAnimation("jump"));
  // Stays below the 0.04 at which jump would take over, so walk is still the current entry when
  // its time is read.
  state.update(0.02);
  EXPECT_NEAR(walk->getTime(), 0.02, 1e-9);
  // A track that was never used and a negative index both read as empty.
  EXPECT_EQ(state.getCurrent(1), nullptr);
  EXPECT_EQ(state.getCurrent(-1), nullptr);
}

TEST(AnimationState, HigherTracksApplyOverLowerOnesAndUnkeyedValuesPersist) {
  auto data = trackData();
  Skeleton skeleton(data);
  AnimationState state(data);
  engine::Bone& bone = *skeleton.findBone("b");
  bone.setScaleY(3);  // keyed by nothing that plays here
  state.setAnimation(0, "walk", true);
  state.setAnimation(1, "wave", false);
  state.update(kFrame);
  state.apply(skeleton);
  // One frame into walk, track 0 alone would give 10 degrees; wave holds 90 throughout.
  EXPECT_FLOAT_EQ(bone.getRotation(), 90);  // track 1 wins
  EXPECT_NEAR(bone.getX(), 1, 1e-4);        // only track 0 keys x
  EXPECT_FLOAT_EQ(bone.getScaleY(), 3);

  state.clearTrack(1);
  state.update(kFrame);
  state.apply(skeleton);
  // With track 1 gone, walk shows through again at its second frame: 30 * 2/3 = 20. It kept
  // running underneath while wave covered its rotation.
  EXPECT_NEAR(bone.getRotation(), 20, 1e-3);
  ASSERT_NE(state.getCurrent(0), nullptr);
  EXPECT_EQ(state.getCurrent(1), nullptr);

  state.setAnimation(0, "idle", false);  // keys scale only: rotation and x stay
  state.update(kFrame);
  state.apply(skeleton);
  // Rotation and x keep what walk last wrote, although walk has been replaced: values the new
  // entry has no keys for are not reset to the setup pose.
  EXPECT_NEAR(bone.getRotation(), 20, 1e-3);
  EXPECT_NEAR(bone.getX(), 2, 1e-4);
  // One frame into the two-frame idle, halfway between scale 1 and 2.
  EXPECT_NEAR(bone.getScaleX(), 1.5, 1e-4);
}

TEST(AnimationState, MissingNameIsLoggedAndReadsDurationZero) {
  testsupport::LogCapture log;
  auto data = trackData();
  AnimationState state(data);
  EXPECT_EQ(state.setAnimation(0, "nope", false), nullptr);
  EXPECT_EQ(state.getCurrent(0), nullptr);
  EXPECT_EQ(log.count("animation not found: nope"), 1u);
  // Zero is the answer for an unknown name as well as for null data, so a caller cannot tell these
  // from an animation of zero length by the duration alone.
  EXPECT_EQ(engine::GetAnimationDuration(data.get(), "nope"), 0);
  EXPECT_NEAR(engine::GetAnimationDuration(data.get(), "wave"), 0.1, 1e-6);
  EXPECT_EQ(engine::GetAnimationDuration(nullptr, "wave"), 0);
}

TEST(AnimationState, LoopingEventsFireOncePerPassAndTheListenerMayChangeTracks) {
  auto data = trackData();
  Skeleton skeleton(data);
  AnimationState state(data);
  std::vector<std::string> fired;
  int frame = 0;
  // Captures the outer frame counter by reference, so each record carries the number of the update
  // during which the event arrived.
  state.setEventListener([&](int track, const engine::SkeletonEvent& event) {
    fired.push_back(std::to_string(frame) + ":" + std::to_string(track) + ":" + event.data->name + ":" +
                    std::to_string(event.intValue));
  });
  state.setAnimation(0, "steps", true);
  // Reuses the outer variable on purpose: a loop-local counter would leave the listener recording
  // 0.
  for (frame = 1; frame <= 6; ++frame) {
    state.update(kFrame);
    state.apply(skeleton);
  }
  // A pass lasts three frames, with "tap" at 0 and "step" at 1.5. The first update covers 0 to 1
  // and fires "tap", the second crosses 1.5. The third lands on the end and fires nothing; the
  // "tap" of the next pass waits for update 4. The 7 is the default value given in the event's
  // definition.
  EXPECT_EQ(fired, (std::vector<std::string>{"1:0:tap:0", "2:0:step:7", "4:0:tap:0", "5:0:step:7"}));

  // The seventh update begins the third pass, so "tap" fires and the listener empties the tracks
  // while the state is still delivering events. The second round of update and apply then runs
  // with nothing playing.
  state.setEventListener([&](int, const engine::SkeletonEvent&) { state.clearTracks(); });
  state.update(kFrame);
  state.apply(skeleton);
  state.update(kFrame);
  state.apply(skeleton);
  EXPECT_EQ(state.getCurrent(0), nullptr);
}

// Data without bones or animations must get through the same sequence of calls as a real skeleton,
// ending in a null root bone and a zero box.
TEST(AnimationState, EmptyDataIsValid) {
  testsupport::LogCapture log;
  auto empty = engine::SkeletonData::create();
  Skeleton skeleton(empty);
  AnimationState state(empty);
  EXPECT_EQ(state.setAnimation(0, "idle", true), nullptr);
  state.update(kFrame);
  state.apply(skeleton);
  skeleton.updateWorldTransform();
  EXPECT_EQ(skeleton.getBoneCount(), 0);
  EXPECT_EQ(skeleton.getRootBone(), nullptr);
  EXPECT_EQ(skeleton.getBoundingBox(), engine::Rect::ZERO);
}

}  // namespace
