#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CommonAssetTest.h"
#include "common/CCSoundAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

namespace {

using engine::RecordingAudioEngine;
using Kind = engine::RecordingAudioEngine::CallKind;

class CCSoundActionTest : public commontest::CommonAssetTest {
 protected:
  CCSoundActionTest() {
    sound("Loop.mp3");       // no header: 1 s
    wav("Voice.wav", 5.0);   // longer than the action
    wav("Short.wav", 0.99);  // shorter, ending between two frames
    node = engine::Node::create();
    scene->addChild(node);
  }
  engine::Node* node = nullptr;
};

// The effect lasts exactly as long as the step: alone, inside a sequence,
// cut short by stopping the node's actions, and for a one-shot file shorter
// than the step (it ends by itself; the stop at the end finds it ended).
TEST_F(CCSoundActionTest, EffectPlaysAndStopsWithTheStep) {
  struct Case {
    const char* name;
    const char* file;
    int loop;
    bool inSequence;                // after a 1 s delay, followed by a call-back
    std::optional<double> stopAll;  // stop the node's actions at this time
    double play, stop;              // expected, seconds after runAction
    double audibleUntil;            // the recording backend's view
  };
  const Case cases[] = {
      {"alone, looping", "Loop.mp3", 1, false, std::nullopt, 0.0, 2.5, 2.5},
      {"in a sequence", "Voice.wav", 0, true, std::nullopt, 1.0, 3.5, 3.5},
      {"node stopped mid-step", "Voice.wav", 0, true, 2.0, 1.0, 2.0, 2.0},
      {"one-shot shorter than the step", "Short.wav", 0, false, std::nullopt, 0.0, 2.5, 0.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio->clearCalls();
    double callbackAt = -1;
    engine::RefPtr<CCSoundAction> step(CCSoundAction::create(c.file, 2.5f, c.loop));
    ASSERT_NE(step.get(), nullptr);
    double t0 = harness.now();
    if (c.inSequence) {
      node->runAction(
          engine::Sequence::create(engine::DelayTime::create(1.0f), step.get(),
                                   engine::CallFunc::create([&] { callbackAt = harness.now(); })));
    } else {
      node->runAction(step.get());
    }
    while (harness.now() - t0 < 4.0 - 1e-9) {
      harness.step();
      double t = harness.now() - t0;
      if (c.stopAll && std::abs(t - *c.stopAll) < 1e-9) node->stopAllActions();
      bool audible = t >= c.play - 1e-9 && t < c.audibleUntil - 1e-9;
      ASSERT_EQ(audio->playingEffects().size(), audible ? 1u : 0u) << "at " << t;
    }
    unsigned id = step->getID();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(callTimes(Kind::PlayEffect, id).size(), 1u);
    EXPECT_NEAR(callTimes(Kind::PlayEffect, id)[0] - t0, c.play, 1e-9);
    ASSERT_FALSE(callTimes(Kind::StopEffect, id).empty());
    EXPECT_NEAR(callTimes(Kind::StopEffect, id)[0] - t0, c.stop, 1e-9);
    if (c.inSequence && !c.stopAll) {
      EXPECT_NEAR(callbackAt - t0, c.stop, 1e-9);
    }
    if (c.stopAll) {
      EXPECT_LT(callbackAt, 0);
    }
    const auto& play = audio->calls()[1];  // after the stop of the previous id
    EXPECT_EQ(play.kind, Kind::PlayEffect);
    EXPECT_EQ(play.file, c.file);
    EXPECT_EQ(play.loop, c.loop != 0);
    EXPECT_EQ(play.pitch, 1.0f);
    EXPECT_EQ(play.pan, 0.0f);
    EXPECT_EQ(play.gain, 1.0f);
  }
}

// Repeated for ever, the step restarts every 2.5 s with a new effect: never
// two at once. Each start first stops the id of its previous start (0 at the
// first, then effects already stopped); since ids are never reused, those
// stops cannot reach anyone else's effect, here a looping one of the scene.
TEST_F(CCSoundActionTest, RepeatForeverKeepsOneEffectAndStaleStopsHitNothingElse) {
  unsigned other = engine::AudioEngine::instance().playEffect("Loop.mp3", true);
  ASSERT_NE(other, 0u);
  audio->clearCalls();
  CCSoundAction* step = CCSoundAction::create("Voice.wav", 2.5f, 0);
  double t0 = harness.now();
  node->runAction(engine::RepeatForever::create(step));
  ASSERT_EQ(audio->calls().size(), 2u);
  EXPECT_EQ(audio->calls()[0].kind, Kind::StopEffect);
  EXPECT_EQ(audio->calls()[0].id, 0u);

  std::vector<unsigned> seen;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    std::vector<unsigned> playing = audio->playingEffects();
    ASSERT_EQ(playing.size(), 2u) << "frame " << frame;
    ASSERT_EQ(playing[0], other);
    if (seen.empty() || seen.back() != playing[1]) seen.push_back(playing[1]);
    harness.step();
  }
  ASSERT_EQ(seen.size(), 4u);  // started at 0, 2.5, 5 and 7.5 s
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(callTimes(Kind::PlayEffect, seen[i])[0] - t0, 2.5 * static_cast<double>(i), 1e-9);
    if (i > 0) {
      EXPECT_GT(seen[i], seen[i - 1]);
    }
  }
  node->stopAllActions();
  EXPECT_EQ(audio->playingEffects(), std::vector<unsigned>{other});
}

// A zero-length step (the length of a missing animation) plays and stops its
// effect in the frame that reaches it, and the sequence goes on in that frame.
TEST_F(CCSoundActionTest, ZeroLengthStepPlaysAndStopsInOneFrame) {
  int frame = 0;
  int callbackFrame = -1;
  engine::RefPtr<CCSoundAction> step(CCSoundAction::create("Voice.wav", 0.0f, 1));
  node->runAction(
      engine::Sequence::create(step.get(), engine::CallFunc::create([&] { callbackFrame = frame; })));
  frame = 1;
  harness.step();
  EXPECT_EQ(callbackFrame, 1);
  EXPECT_TRUE(audio->playingEffects().empty());
  std::vector<double> plays = callTimes(Kind::PlayEffect, step->getID());
  std::vector<double> stops = callTimes(Kind::StopEffect, step->getID());
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(plays[0], stops[0]);
}

}  // namespace
