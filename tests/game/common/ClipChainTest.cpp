#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonAssetTest.h"
#include "common/ClipChain.h"
#include "engine/skeleton/AnimationState.h"

namespace {

using Kind = engine::RecordingAudioEngine::CallKind;

class ClipChainTest : public commontest::CommonAssetTest {
 protected:
  // Game times of `file`'s first play and of the stop of that effect.
  std::pair<double, double> heard(const std::string& file) const {
    for (const auto& call : audio->calls()) {
      if (call.kind != Kind::PlayEffect || call.file != file) continue;
      const std::vector<double> stops = callTimes(Kind::StopEffect, call.id);
      return {call.time, stops.empty() ? -1 : stops.front()};
    }
    return {-1, -1};
  }
  std::string current(engine::SkeletonNode* node) const {
    const engine::TrackEntry* entry = node->getCurrent(0);
    return entry ? entry->getAnimation().getName() : "";
  }
};

// Clips of 0.5, 0.75 (silent) and 1.0 s, and one the skeleton lacks: each
// clip starts when the one before ends, and each sound lasts its clip.
TEST_F(ClipChainTest, ClipsFollowEachOtherWithTheirSoundsBeside) {
  wav("Turn.wav", 3.0);
  wav("Hear.wav", 3.0);
  wav("Gone.wav", 3.0);
  engine::SkeletonNode* node = skeleton();
  ASSERT_NE(node, nullptr);
  const double t0 = harness.now();
  const float length = playClipChain(
      node, {{"Turn", "Turn.wav"}, {"Yawn", ""}, {"Hear1_3", "Hear.wav"}, {"NoSuchClip", "Gone.wav"}});
  EXPECT_FLOAT_EQ(length, 2.25f);

  struct Sample {
    double at;
    const char* clip;
  };
  for (const Sample& sample : {Sample{0.25, "Turn"}, Sample{0.9, "Yawn"}, Sample{1.75, "Hear1_3"}}) {
    while (harness.now() < t0 + sample.at) harness.step();
    EXPECT_EQ(current(node), sample.clip) << "at " << sample.at;
  }
  harness.advance(1.0);

  // Each sound stops as its clip ends; the first starts with the chain's
  // first step, in the next frame.
  const double frame = testsupport::EngineHarness::kFrame;
  struct Heard {
    const char* file;
    double on, off;
  };
  for (const Heard& h :
       {Heard{"Turn.wav", frame, 0.5}, Heard{"Hear.wav", 1.25, 2.25}, Heard{"Gone.wav", 2.25, 2.25}}) {
    auto [on, off] = heard(h.file);
    EXPECT_NEAR(on - t0, h.on, 1e-4) << h.file;
    EXPECT_NEAR(off - t0, h.off, 1e-4) << h.file;
  }
}

TEST_F(ClipChainTest, RunsTheSoundsOnTheNodeItIsGiven) {
  wav("Turn.wav", 3.0);
  engine::SkeletonNode* node = skeleton();
  engine::Node* runner = engine::Node::create();
  scene->addChild(runner);
  playClipChain(node, {{"Turn", "Turn.wav"}}, runner);
  EXPECT_EQ(runner->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(playClipChain(nullptr, {{"Turn", "Turn.wav"}}), 0.0f);
}

}  // namespace
