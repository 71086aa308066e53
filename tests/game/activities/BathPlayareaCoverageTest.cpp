/*
 * Drives the bath scene through its tool steps on the harness clock and compares spots, sounds,
 * baby clips and host calls with expected values. A typical test puts a tool in hand with pick,
 * marks spots done or undone directly, then runs past the periodic check that ends the step and
 * hands over to the next tool. Running actions on the background act as the prompt lock, so the
 * tests read it by count. Chance is fixed by queuing random values beforehand, and the trace is
 * cleared just before the stretch to be measured, because the counts cover everything recorded
 * since then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/WavInfo.h"
#include "engine/base/Random.h"
#include "game/activities/BathPlayareaFixture.h"

namespace {

using bathtest::Tool;
using engine::Rect;
using engine::Vec2;

class BathPlayareaCoverageTest : public bathtest::BathPlayareaFixture {
 protected:
  /// A work rectangle of 4 x 4 around a screen point (a spot's place).
  static Rect around(Vec2 p) { return Rect{p.x - 2, p.y - 2, 4, 4}; }
  /// A step was completed: the scene's touches went off and no tool is in use.
  bool completed() const { return !bath->getTouchListener()->isEnabled() && !bath->toolInUse; }
  /// Host calls of `method` between game times `from` and `to`.
  size_t hostCallsBetween(const std::string& method, double from, double to) {
    // The margin of 1e-6 lets a call stamped exactly at either bound count despite rounding. The
    // name is searched with a space on both sides, so a longer word that contains it does not
    // match.
    size_t n = 0;
    for (const engine::TraceEvent& e : harness.trace().events("host")) {
      if (e.time >= from - 1e-6 && e.time <= to + 1e-6 &&
          e.detail.find(" " + method + " ") != std::string::npos)
        ++n;
    }
    return n;
  }
};

TEST_F(BathPlayareaCoverageTest, EachToolWorksTheSpotUnderItFrameByFrame) {
  struct Case {
    const char* what;
    Tool tool;
    std::function<CCSkeletonSprite*(BathPlayarea*)> spot;  // the sprite the rule tests
    std::function<void(BathPlayarea*)> before;
    // Per frame: the tested sprite's opacity (or visibility as 0/1), then its drop's (or -1).
    std::vector<std::pair<int, int>> frames;
  };
  auto foam7 = [](BathPlayarea* b) { return b->bodyFoam[7]; };
  // Work moves an opacity by 127 a frame: foam goes 0, 127, 254 under the soap and 254, 127, 0
  // under the shower. The shower's drop gains while its foam fades, so in the third frame, with
  // the foam already at 0, it stays at 254. Dryer and towel hide a drop in the first frame.
  const Case cases[] = {
      {"soap", Tool::Soap, foam7, nullptr, {{127, -1}, {254, -1}, {254, -1}}},
      {"shampoo",
       Tool::Shampoo,
       [](BathPlayarea* b) { return b->headFoam[5]; },
       nullptr,
       {{127, -1}, {254, -1}, {254, -1}}},
      {"shower",
       Tool::Shower,
       foam7,
       [](BathPlayarea* b) { b->bodyFoam[7]->setOpacity(254); },
       {{127, 127}, {0, 254}, {0, 254}}},
      // A drop at 254 goes to 255, not round to 125.
      {"shower over a wet drop",
       Tool::Shower,
       foam7,
       [](BathPlayarea* b) {
         b->bodyFoam[7]->setOpacity(254);
         // 254 + 127 is 381, which eight bits would hold as 381 - 256 = 125; the expected value
         // stops at the top of the range instead.
         b->bodyDrops[7]->setOpacity(254);
       },
       {{127, 255}, {0, 255}, {0, 255}}},
      {"dryer", Tool::Dryer, [](BathPlayarea* b) { return b->headDrops[4]; }, nullptr, {{0, -1}, {0, -1}}},
      {"towel", Tool::Towel, [](BathPlayarea* b) { return b->bodyDrops[6]; }, nullptr, {{0, -1}, {0, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    if (c.before) c.before(bath);
    CCSkeletonSprite* spot = c.spot(bath);
    // The drying tools finish a spot by hiding it, so its visibility is compared rather than its
    // opacity.
    const bool drying = c.tool == Tool::Dryer || c.tool == Tool::Towel;
    CCSkeletonSprite* drop = c.tool == Tool::Shower ? bath->bodyDrops[7] : nullptr;
    CCSkeletonSprite* neighbour = c.tool == Tool::Shampoo ? bath->headFoam[0] : bath->bodyFoam[40];
    const uint8_t neighbourBefore = neighbour->getOpacity();
    pick(c.tool);
    // Set directly after the pick, so the place worked on is the tested spot's and does not depend
    // on where the finger went down.
    bath->workRect = around(worldOf(spot));
    for (const auto& [expected, expectedDrop] : c.frames) {
      harness.step();
      EXPECT_EQ(drying ? int(spot->isVisible()) : int(spot->getOpacity()), expected);
      if (drop) {
        EXPECT_EQ(int(drop->getOpacity()), expectedDrop);
      }
    }
    EXPECT_EQ(neighbour->getOpacity(), neighbourBefore) << "a spot outside the rectangle";
  }
}

TEST_F(BathPlayareaCoverageTest, ASpotIsTestedAtItsPlaceOnTheScreenNotInTheLayer) {
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Soap);
  CCSkeletonSprite* foam = bath->bodyFoam[7];
  harness.step();
  const Vec2 world = worldOf(foam);
  const Vec2 inLayer = bath->convertToNodeSpace(world);
  ASSERT_GT(std::abs(inLayer.y - world.y), 10) << "the squeeze sets the two apart";
  // The layer point is used here as if it were a screen point. The foam must stay at 0, since the
  // squeeze puts that point more than 10 units away from where the foam is seen.
  bath->workRect = around(inLayer);
  harness.step(2);
  EXPECT_EQ(foam->getOpacity(), 0);
  // The place is measured again because two frames have run since the first reading. Two frames of
  // work then give 2 x 127 = 254.
  bath->workRect = around(worldOf(foam));
  harness.step(2);
  EXPECT_EQ(foam->getOpacity(), 254);
}

TEST_F(BathPlayareaCoverageTest, AStepCompletesOnlyAtACheckTickWithEverySpotDone) {
  struct Case {
    Tool tool;
    double interval;
  };
  // With the soap, the check at 2.0 s finds one spot undone. That spot is done from 2.05 s, yet
  // nothing completes at 3.95 s; the next check at 4.0 s ends the step, seen at 4.02 s. For the
  // dryer and the towel the same points are 3.05, 5.95 and 6.02 s.
  for (const Case c : {Case{Tool::Soap, 2.0}, Case{Tool::Shampoo, 2.0}, Case{Tool::Shower, 2.0},
                       Case{Tool::Dryer, 3.0}, Case{Tool::Towel, 3.0}}) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    std::vector<CCSkeletonSprite*> spots = spotsOf(c.tool);
    for (CCSkeletonSprite* s : spots) makeDone(c.tool, s);
    makeUndone(c.tool, spots.back());  // 57 of 58 (10 of 11) are not enough
    pick(c.tool);
    const double picked = harness.now();
    runUntil(picked + c.interval + 0.05);
    EXPECT_FALSE(completed());
    makeDone(c.tool, spots.back());
    runUntil(picked + 2 * c.interval - 0.05);
    EXPECT_FALSE(completed()) << "only the check completes";
    runUntil(picked + 2 * c.interval + 0.02);
    EXPECT_TRUE(completed());
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kIsSoapDoneKey));
  }
}

TEST_F(BathPlayareaCoverageTest, AReleaseCancelsTheCheckAndAMissingSpotCountsAsDone) {
  ASSERT_NE(enter(), nullptr);
  for (CCSkeletonSprite* s : spotsOf(Tool::Soap)) makeDone(Tool::Soap, s);
  // Foam 30 could not be made: its sprite (here still at 0) is not in the table.
  bath->bodyFoam[30]->setOpacity(0);
  // Emptied after the loop above, because makeDone calls into every sprite that spotsOf returns.
  // The sprite was put back to 0 first, so completion cannot come from its old opacity.
  bath->bodyFoam[30] = nullptr;
  pick(Tool::Soap);
  // The first check would fall 2.0 s after the pick. The finger lifts at 1.0 s and the clock runs
  // on to 2.5 s, so a check left scheduled would have completed the step by then.
  harness.advance(1.0);
  lift();
  harness.advance(1.5);
  EXPECT_FALSE(completed()) << "the released tool's check was cancelled";
  pick(Tool::Soap);
  const double picked = harness.now();
  // The second pick counts its 2.0 s from the start, with nothing carried over from the first one.
  runUntil(picked + 1.95);
  EXPECT_FALSE(completed());
  runUntil(picked + 2.02);
  EXPECT_TRUE(completed());
  // A check with no tool in hand does nothing.
  bath->isSoapDone();
}

TEST_F(BathPlayareaCoverageTest, AHandOverTimeline) {
  ASSERT_NE(enter(), nullptr);
  runUntil(7.5);  // past the soap prompt and its listening
  for (CCSkeletonSprite* s : spotsOf(Tool::Soap)) makeDone(Tool::Soap, s);
  pick(Tool::Soap);
  dragTo({400, 300});
  // Ten seconds outlast the wait for the check, so a count of zero at t0 means the completion
  // stopped the lock rather than that it ran out.
  bath->background->runAction(engine::DelayTime::create(10));  // a prompt still playing
  harness.trace().clear();
  // The pick and the drag take no game time, so the soap's 2.0 s check falls at t0, and the later
  // times in this test are measured from there.
  const double t0 = harness.now() + 2.0;
  runUntil(t0);
  ASSERT_TRUE(completed());
  EXPECT_EQ(bath->background->getNumberOfRunningActions(), 0u) << "an ongoing prompt lock ends";
  EXPECT_FALSE(bath->baby->faceDust->isVisible());
  EXPECT_EQ(bath->soaps[2]->getOpacity(), 255);
  ASSERT_FALSE(babyClips().empty());
  EXPECT_EQ(babyClips().back(), "0 Soap1_3");
  EXPECT_FALSE(bath->homeButton->isVisible());

  runUntil(t0 + 0.3);
  EXPECT_EQ(bath->soaps[2]->getPosition(), bath->soaps[1]->getPosition());
  EXPECT_TRUE(bath->homeButton->isVisible()) << "the hand-over";
  runUntil(t0 + 1.28);
  EXPECT_EQ(playCount("IT'S TIME TO SHAMPOO .mp3"), 0u);
  runUntil(t0 + 1.3);
  EXPECT_EQ(playCount("IT'S TIME TO SHAMPOO .mp3"), 1u);
  EXPECT_EQ(bath->background->getNumberOfRunningActions(), 1u);
  runUntil(t0 + 1.7);
  for (size_t n = 1; n <= 3; ++n) EXPECT_NEAR(bath->soaps[n]->getPositionX(), 149 - 300, 1e-3);
  EXPECT_NEAR(bath->shampooThumb->getPositionX(), -170, 1e-3);
  harness.trace().clear();
  runUntil(t0 + 1.82);
  EXPECT_FALSE(babyClips().empty()) << "the idle again at 1.8 s";
  runUntil(t0 + 2.65);
  EXPECT_FALSE(bath->getTouchListener()->isEnabled());
  runUntil(t0 + 2.7);
  EXPECT_NEAR(bath->shampooThumb->getPositionX(), 185, 1e-3);
  EXPECT_NEAR(bath->shampooThumb->getPositionY(), 111, 1e-3);
  EXPECT_TRUE(bath->getTouchListener()->isEnabled());
  // Listening stopped every frame of the prompt, asked for again when it is over.
  EXPECT_GE(hostCallsBetween("stopListnening", t0 + 1.82, t0 + 2.7), 50u);
  // The prompt that began at t0 + 1.3 still holds its lock throughout this window, so the host
  // must not be asked to listen yet.
  EXPECT_EQ(hostCallsBetween("startListening", t0 + 1.82, t0 + 2.7), 0u);
  // The shampoo prompt starts at t0 + 1.3 and its lock lasts 2.0 s, so both the end of the lock
  // and the call to listen fall at t0 + 3.3, inside the narrow window checked here.
  runUntil(t0 + 3.32);
  EXPECT_EQ(bath->background->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hostCallsBetween("startListening", t0 + 3.28, t0 + 3.32), 1u);
  // A window of no width counts just the calls stamped at that instant, which shows that the
  // stopping done on every frame has ended too.
  EXPECT_EQ(hostCallsBetween("stopListnening", t0 + 3.32, t0 + 3.32), 0u);
}

TEST_F(BathPlayareaCoverageTest, EachStepHasItsPromptLockAndListeningAgain) {
  struct Case {
    int step;
    uint32_t draw;
    const char* prompt;  // null: none
    double lock, listen;
  };
  // Step 4 appears twice because its prompt depends on the draw: 1 gives the first text and 0 the
  // second. Steps 0 and 6 have no prompt. The lock and the listening delay are separate values, as
  // in step 2 with 1.12 and 1.15 s.
  const Case cases[] = {
      {1, 0, "IT'S TIME TO SHAMPOO .mp3", 2.0, 2.0},
      {2, 0, "SHOWER HIM UP .mp3", 1.12, 1.15},
      {3, 0, "USE THE DRYER .mp3", 1.5, 1.5},
      {4, 1, "WIPE IT NICELY .mp3", 1.5, 2.0},
      {4, 0, "WIPE HIM UP .mp3", 1.5, 2.0},
      {5, 0, "NOW HE IS FEELING NICE AND FRESH YOU DID A SUPER JOB THANK YOU .mp3", 4.77, 4.77},
      {0, 0, nullptr, 0, 0},
      {6, 0, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    // By 8.0 s the opening soap prompt and its call to listen are over, so neither can be taken
    // for an effect of ToolVocal.
    runUntil(8.0);
    harness.trace().clear();
    engine::clearQueuedRandomValues();
    engine::queueRandomValue(c.draw);
    const double at = harness.now();
    bath->ToolVocal(c.step);
    EXPECT_EQ(hostMethods().front(), "stopListnening");
    // A step without a prompt still stops the listening, but it sets no lock and schedules no call
    // to listen again.
    if (!c.prompt) {
      EXPECT_TRUE(played().empty());
      EXPECT_EQ(bath->background->getNumberOfRunningActions(), 0u);
      EXPECT_FALSE(bath->isScheduled(BathPlayarea::kStartAnimationKey));
      continue;
    }
    EXPECT_EQ(played(), std::vector<std::string>{c.prompt});
    // The package's prompt is no longer than its lock.
    const std::optional<engine::WavInfo> wav =
        engine::WavInfo::parse(engine::FileUtils::instance().getDataFromFile(c.prompt));
    ASSERT_TRUE(wav.has_value());
    // If a recording were longer than its lock, the lock would end while the prompt was still
    // playing.
    EXPECT_LE(wav->duration(), c.lock);
    runUntil(at + c.lock - 0.03);
    EXPECT_EQ(bath->background->getNumberOfRunningActions(), 1u);
    runUntil(at + c.lock + 0.03);
    EXPECT_EQ(bath->background->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hostCallsBetween("startListening", at, at + c.listen - 0.03), 0u);
    runUntil(at + c.listen + 0.03);
    EXPECT_EQ(hostCallsBetween("startListening", at, at + c.listen + 0.03), 1u);
  }
}

// A soap step done by the first check after the soap prompt: that prompt's
// call to listen again is still waiting when the shampoo prompt starts.
TEST_F(BathPlayareaCoverageTest, APromptRightAfterTheSoapPromptStillHasTheHostListenAfterIt) {
  ASSERT_NE(enter(), nullptr);
  runUntil(BathPlayarea::kStartVocalDelay + 0.1);
  // Makes sure the case is really set up: the soap prompt's call must still be pending when the
  // next prompt begins.
  ASSERT_TRUE(bath->isScheduled(BathPlayarea::kStartAnimationKey));
  harness.trace().clear();
  const double at = harness.now();
  bath->ToolVocal(1);
  runUntil(at + 2.03);
  // The two windows meet at 1.97 s. An empty first one shows that the older pending call did not
  // fire early, and a single call in the second shows that the new prompt's 2.0 s delay took
  // effect.
  EXPECT_EQ(hostCallsBetween("startListening", at, at + 1.97), 0u);
  EXPECT_EQ(hostCallsBetween("startListening", at + 1.97, at + 2.03), 1u);
}

TEST_F(BathPlayareaCoverageTest, TheSoapingLoopRunsInsideItsAreaAndEndsOutside) {
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Soap);
  harness.trace().clear();
  dragTo({400, 600});
  harness.step();
  // An opacity of 254 instead of 255 marks the soaping loop as running, on the soap and on the
  // baby's skeleton alike; the difference is hardly visible. It is back at 255 once the loop has
  // ended.
  EXPECT_EQ(bath->soaps[1]->getOpacity(), 254);
  EXPECT_EQ(bath->baby->skeleton->getOpacity(), 254);
  EXPECT_EQ(babyClips(), (std::vector<std::string>{"0 Soap1_1", "0 Soap1_2_EB", "0 Soap1_2"}));
  harness.step(10);
  EXPECT_EQ(babyClips().size(), 3u) << "nothing more while the queue is not empty";

  // Out of the area: once the queue is empty, the loop ends.
  dragTo({100, 300});
  harness.trace().clear();
  // How long the queued clips last depends on the skeleton's data, so the loop steps until a new
  // clip shows up. The limit of 200 steps turns a clip that never comes into a failed comparison
  // instead of an endless run.
  for (int i = 0; i < 200 && babyClips().empty(); ++i) harness.step();
  EXPECT_EQ(babyClips(), (std::vector<std::string>{"0 Soap1_3", "0 Idle_EB"}));
  EXPECT_EQ(bath->soaps[1]->getOpacity(), 255);

  // And in again: it starts anew.
  dragTo({400, 600});
  harness.trace().clear();
  for (int i = 0; i < 200 && babyClips().empty(); ++i) harness.step();
  ASSERT_FALSE(babyClips().empty());
  EXPECT_EQ(babyClips().front(), "0 Soap1_1");
}

TEST_F(BathPlayareaCoverageTest, TheBabysRemarksComeByChanceAndHoldThePromptLock) {
  // The soap's remark: one draw when the soaping queue empties; remainder 2 of 3 without a lock.
  struct SoapCase {
    uint32_t draw;
    bool locked;
    bool remark;
  };
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Soap);
  dragTo({400, 600});
  harness.step();
  // The remainders by 3 are 5 -> 2, 3 -> 0, 4 -> 1 and 2 -> 2. The first and last would both bring
  // the remark, but the last runs under a lock and must stay silent.
  for (const SoapCase c : {SoapCase{5, false, true}, SoapCase{3, false, false}, SoapCase{4, false, false},
                           SoapCase{2, true, false}}) {
    SCOPED_TRACE(c.draw);
    bath->background->stopAllActions();
    if (c.locked) bath->background->runAction(engine::DelayTime::create(1));
    // Emptying the tracks puts the soaping queue at its end, so the next step reaches the draw
    // without waiting for the clips to finish.
    bath->baby->skeleton->clearTracks();
    engine::clearQueuedRandomValues();
    engine::queueRandomValue(c.draw);
    harness.trace().clear();
    harness.step();
    EXPECT_EQ(playCount("Bath_Soap_Shampoo2_2.mp3"), c.remark ? 1u : 0u);
    if (c.remark) {
      // The remark's lock is still there at 2.95 s and gone at 3.05 s.
      harness.advance(2.95);
      EXPECT_EQ(bath->background->getNumberOfRunningActions(), 1u) << "a 3.0 s lock";
      harness.advance(0.1);
      EXPECT_EQ(bath->background->getNumberOfRunningActions(), 0u);
    }
  }

  // The shower's remark: on a move without a lock, an odd draw, then a second draw picks it.
  struct ShowerCase {
    std::vector<uint32_t> draws;
    const char* remark;  // null: none
  };
  engine::Director::getInstance()->reset();
  ASSERT_NE(enter(), nullptr);
  runUntil(8.0);
  pick(Tool::Shower);
  // An even first draw ends the matter. After an odd one, the second draw selects the text: 1
  // gives the first remark and 0 the other.
  for (const ShowerCase& c : {ShowerCase{{0}, nullptr}, ShowerCase{{1, 1}, "THAT WATER IS SO COOL .mp3"},
                              ShowerCase{{1, 0}, "HOO HE LOVES COOL WATER .mp3"}}) {
    SCOPED_TRACE(c.remark ? c.remark : "none");
    // Lifts the lock left by the previous remark. Without this the third case would not draw at
    // all, as the check after this loop shows.
    bath->background->stopAllActions();
    engine::clearQueuedRandomValues();
    for (uint32_t v : c.draws) engine::queueRandomValue(v);
    harness.trace().clear();
    dragTo({300, 700});
    // An empty queue proves that the move took the queued draws, two of them when a remark
    // follows.
    EXPECT_EQ(engine::queuedRandomValues(), 0u);
    const std::vector<std::string> all = played();
    EXPECT_EQ(std::count(all.begin(), all.end(), "THAT WATER IS SO COOL .mp3") +
                  std::count(all.begin(), all.end(), "HOO HE LOVES COOL WATER .mp3"),
              c.remark ? 1 : 0);
    if (c.remark) {
      EXPECT_EQ(playCount(c.remark), 1u);
    }
    EXPECT_EQ(bath->background->getNumberOfRunningActions(), c.remark ? 1u : 0u);
  }
  // Within the 10 s of a remark no move draws again.
  harness.advance(9.9);
  engine::clearQueuedRandomValues();
  // These values would bring a remark if they were drawn. Both are still queued after the move, so
  // the lock is tested before any draw is made.
  engine::queueRandomValues({1, 1});
  dragTo({310, 700});
  EXPECT_EQ(engine::queuedRandomValues(), 2u);
  engine::clearQueuedRandomValues();
}

TEST_F(BathPlayareaCoverageTest, TheTowelsCompletionEndsTheBathWithTheHappyBaby) {
  ASSERT_NE(enter(), nullptr);
  for (CCSkeletonSprite* s : spotsOf(Tool::Towel)) makeDone(Tool::Towel, s);
  pick(Tool::Towel);
  harness.trace().clear();
  // The towel's check comes 3.0 s after the pick, where the soap's comes after 2.0 s.
  const double t0 = harness.now() + 3.0;
  runUntil(t0);
  ASSERT_TRUE(completed());
  ASSERT_FALSE(babyClips().empty());
  EXPECT_EQ(babyClips().back(), "0 Soap_Shampoo3");
  runUntil(t0 + 1.0);
  EXPECT_EQ(babyClips().back(), "0 Idle_Happy");
  EXPECT_EQ(playCount("Bath_Idle_Happy.mp3"), 1u);
  // The closing prompt comes 1.3 s after completion, the same distance as the shampoo prompt after
  // the soap step.
  runUntil(t0 + 1.3);
  EXPECT_EQ(playCount("NOW HE IS FEELING NICE AND FRESH YOU DID A SUPER JOB THANK YOU .mp3"), 1u);
  runUntil(t0 + 2.05);
  EXPECT_FALSE(bath->getTouchListener()->isEnabled());
  runUntil(t0 + 2.12);
  EXPECT_TRUE(bath->getTouchListener()->isEnabled()) << "once the towel thumbnail has left";
  EXPECT_NEAR(bath->towelThumb->getPositionX(), 185 - 300, 1e-3);
  EXPECT_EQ(bath->baby->skeleton->getOpacity(), 255);
  EXPECT_TRUE(bath->isScheduled(BathPlayarea::kStartIdleAnimationKey));
  runUntil(t0 + 3.32);
  EXPECT_FALSE(bath->isScheduled(BathPlayarea::kStartIdleAnimationKey));
  // No tool is left on the table: a touch there does nothing.
  harness.trace().clear();
  harness.tap(screen({185, 41}));
  EXPECT_EQ(playCount("Other button.mp3"), 0u);
}

TEST_F(BathPlayareaCoverageTest, AStepGoesOnWhenTheSkeletonLacksItsAnimations) {
  // The file is left out of the links so that the changed copy below is written as a new file.
  // Writing through a link would alter the generated package that other tests read.
  packageWithout({"Bath_Character.json"});
  std::ifstream in(std::filesystem::path(BABYCARE_DEFAULT_ASSETS) / "Bath_Character.json");
  nlohmann::json skeleton = nlohmann::json::parse(in);
  for (const char* name : {"Soap1_1", "Soap1_2_EB", "Soap1_2", "Soap1_3"}) skeleton["animations"].erase(name);
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before enter loads the scene.
  std::ofstream(package().file("Bath_Character.json")) << skeleton.dump();

  ASSERT_NE(enter(), nullptr);
  pick(Tool::Soap);
  for (CCSkeletonSprite* s : spotsOf(Tool::Soap)) makeDone(Tool::Soap, s);
  // At 127 this foam is one frame of work short of 254. The step can complete at the 2.0 s check
  // only if the soap goes on working without its clips.
  makeUndone(Tool::Soap, bath->bodyFoam[7]);
  dragTo(worldOf(bath->bodyFoam[7]));
  harness.advance(2.05);
  EXPECT_TRUE(harness.log().has("Soap1_2"));
  EXPECT_TRUE(completed());
  runUntil(harness.now() + 1.3);
  EXPECT_EQ(playCount("IT'S TIME TO SHAMPOO .mp3"), 1u);
  engine::FileUtils::instance().clearMissingFiles();
}

}  // namespace
