#include <gtest/gtest.h>

#include <string>

#include "CommonAssetTest.h"
#include "common/CCAddAnimation.h"
#include "common/CCSetAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/skeleton/TrackEntry.h"

namespace {

using Kind = engine::RecordingAudioEngine::CallKind;

std::string current(engine::SkeletonNode* skeleton, int track) {
  engine::TrackEntry* entry = skeleton->getCurrent(track);
  return entry ? entry->getAnimation().getName() : "";
}

std::string queued(engine::SkeletonNode* skeleton, int track) {
  engine::TrackEntry* entry = skeleton->getCurrent(track);
  return entry && entry->getNext() ? entry->getNext()->getAnimation().getName() : "";
}

class CCAnimationActionsTest : public commontest::CommonAssetTest {};

// Two adds queue one after the other on track 0; a set goes to track 1 and
// leaves track 0 alone. The skeleton given to `create` is driven, not the
// node running the sequence, and the calls go through the skeleton's own
// (virtual) operations, so its drop-shadow copy gets them too.
TEST_F(CCAnimationActionsTest, AddQueuesOnTrackZeroAndSetReplacesTrackOneOnSkeletonAndShadow) {
  SkeletonAnimation* baby = shadowedSkeleton();
  ASSERT_NE(baby, nullptr);
  ASSERT_NE(baby->getDropShadowCopy(), nullptr);
  scene->runAction(engine::Sequence::create(
      CCAddAnimation::create(baby, "Hear1_3", false), CCAddAnimation::create(baby, "Turn", false),
      CCSetAnimation::create(baby, "Idle", true), engine::DelayTime::create(1.0f),
      CCSetAnimation::create(baby, "Yawn", false)));
  harness.step();
  for (engine::SkeletonNode* node : {static_cast<engine::SkeletonNode*>(baby), baby->getDropShadowCopy()}) {
    SCOPED_TRACE(node == baby ? "skeleton" : "shadow");
    EXPECT_EQ(current(node, 0), "Hear1_3");
    EXPECT_EQ(queued(node, 0), "Turn");
    EXPECT_EQ(current(node, 1), "Idle");
  }
  harness.advance(1.05);
  for (engine::SkeletonNode* node : {static_cast<engine::SkeletonNode*>(baby), baby->getDropShadowCopy()}) {
    SCOPED_TRACE(node == baby ? "skeleton" : "shadow");
    EXPECT_EQ(current(node, 0), "Turn");
    EXPECT_EQ(current(node, 1), "Yawn");
  }
  EXPECT_EQ(harness.trace().count("skeleton", "track=1 \"Yawn\""), 2u);
}

// The shape of every baby reaction with an animation the skeleton lacks: its
// length reads 0, so the sound and the wait are zero-length steps and the
// whole sequence runs in the frame that starts it.
TEST_F(CCAnimationActionsTest, MissingAnimationReadsZeroAndTheSequenceGoesStraightOn) {
  sound("Voice.mp3");
  engine::SkeletonNode* baby = skeleton();
  float length = GetAnimationDuration(baby, "Clap");
  EXPECT_EQ(length, 0.0f);
  bool reachedIdle = false;
  baby->runAction(engine::Sequence::create(
      CCAddAnimation::create(baby, "Clap", false), CCSoundAction::create("Voice.mp3", length, 0),
      engine::DelayTime::create(length), engine::CallFunc::create([&] { reachedIdle = true; })));
  harness.step();
  EXPECT_TRUE(reachedIdle);
  EXPECT_EQ(baby->getCurrent(0), nullptr);
  EXPECT_TRUE(harness.log().has("animation not found: Clap"));
  ASSERT_EQ(callTimes(Kind::PlayEffect, 1).size(), 1u);
  EXPECT_EQ(callTimes(Kind::StopEffect, 1), callTimes(Kind::PlayEffect, 1));
  EXPECT_TRUE(audio->playingEffects().empty());
}

// Each action keeps its skeleton alive: here the skeleton leaves the scene
// before a sequence running elsewhere reaches the step that drives it.
TEST_F(CCAnimationActionsTest, TheSkeletonIsRetainedForTheActionsLife) {
  for (bool add : {true, false}) {
    SCOPED_TRACE(add ? "CCAddAnimation" : "CCSetAnimation");
    engine::RefPtr<SkeletonAnimation> baby(shadowedSkeleton());
    ASSERT_NE(baby, nullptr);
    engine::Action* step =
        add ? static_cast<engine::Action*>(CCAddAnimation::create(baby.get(), "Idle", true))
            : CCSetAnimation::create(baby.get(), "Yawn", false);
    scene->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), step, engine::DelayTime::create(0.5f)));
    baby->removeFromParent();
    harness.step();
    EXPECT_EQ(baby->getReferenceCount(), 2u);  // ours and the action's, not the scene's
    harness.advance(0.5);
    EXPECT_EQ(current(baby.get(), add ? 0 : 1), add ? "Idle" : "Yawn");
    EXPECT_EQ(current(baby->getDropShadowCopy(), add ? 0 : 1), add ? "Idle" : "Yawn");
    harness.advance(0.5);
    EXPECT_EQ(baby->getReferenceCount(), 1u);  // the finished action let go
  }
}

// A skeleton that failed to load gives no step, and the sequence skips it.
TEST_F(CCAnimationActionsTest, NullSkeletonGivesNoAction) {
  EXPECT_EQ(CCAddAnimation::create(nullptr, "Idle", true), nullptr);
  EXPECT_EQ(CCSetAnimation::create(nullptr, "Idle", true), nullptr);
}

}  // namespace
