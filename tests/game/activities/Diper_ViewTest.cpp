/*
 * Drives the diaper-changing scene through simulated touches and a stepped clock, then checks the
 * outcome in the view's own fields, in the skeleton's slots and in a time-stamped trace of sounds,
 * clips and host calls. The fixture enters the scene or jumps to a chosen step, and its helpers
 * turn layer coordinates into screen touches. One table describes the steps finished by a press
 * and a short move, and several tests share it; the towel, soiled diaper and clean diaper drags
 * have tests of their own. The step number in count_main and the current selection in touchTarget
 * are the state that nearly every check comes back to. Trace counts depend on when the trace was
 * last cleared, so set-up must come before any counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/Diper_View.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/HintAnimation.h"
#include "common/ParticleSetup.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/GameFixture.h"
#include "game/common/TempAssetDir.h"
#include "screens/Level_New.h"

namespace {

using engine::Vec2;
using gametest::GameFixture;

// Seconds by which a traced event may differ from its expected time.
constexpr double kTolerance = 0.04;
constexpr const char* kEntryPrompt = "TIME TO CHANGE THE DIAPER HELP HIM OUT.mp3";
constexpr const char* kCry = "Diaper_Cry3_2.mp3";
constexpr const char* kTap = "Other button.mp3";
constexpr const char* kBurstSound = "particle 1.mp3";
constexpr const char* kRub = "DV_towel RUB.mp3";
constexpr const char* kBin = "DV_diaper in dustbin.mp3";
constexpr const char* kThanks =
    "HE IS FEELING NICE AND COZY WITH NEW DIAPER YOU DID A GREAT JOB THANK YOU.mp3";

// The diaper skeleton's clip lengths (baby.json).
constexpr double kIdle = 2.0, kPressure = 1.62, kSmell = 1.38, kCryStart = 1.76;

// Holds the entered view and the shorthand the tests are written in. All touch helpers take layer
// coordinates, and all of them need view to be set, so enter() or enterAtStep() has to come first.
class Diper_ViewTest : public GameFixture {
 protected:
  // Returns what the running scene yields as a Diper_View, so a test can assert that it is not
  // null before touching any member.
  Diper_View* enter() {
    start(Diper_View::createScene());
    view = running<Diper_View>();
    return view;
  }
  /// Entered, the 11 s lock waited out, every step before `step` done and
  /// the clean diaper's slide and the last lock over; the trace cleared.
  Diper_View* enterAtStep(int step) {
    // The reset lets a test call this repeatedly in a loop: each case begins with a new scene and
    // the clock checks below start over, so 11.05 means the same moment every time.
    engine::Director::getInstance()->reset();
    enter();
    runUntil(11.05);
    view->skipToStep(step);
    // Must outlast whatever the skipped steps started. The clean diaper's slide back and its lock
    // take about 0.5 s, so 0.6 s leaves the scene at rest with input on.
    harness.advance(0.6);
    harness.trace().clear();
    return view;
  }
  // The layer is squeezed to 0.8 of its height, so layer points and screen points differ and every
  // touch has to be converted first.
  Vec2 screen(const Vec2& layer) const { return onScreen(view, layer); }
  void down(const Vec2& p) { harness.touchDown(screen(p)); }
  void move(const Vec2& p) { harness.touchMove(screen(p)); }
  void up(const Vec2& p) { harness.touchUp(screen(p)); }
  void tap(const Vec2& p) { harness.tap(screen(p)); }

  // A missing slot gives -1, which matches neither the 0 nor the 1 that the tests expect, so a
  // misspelt slot name fails instead of passing as hidden.
  float alpha(const std::string& slot) const {
    engine::Slot* s = view->baby->skeleton->findSlot(slot);
    return s ? s->getColor().a : -1;
  }
  // Track 1 carries the baby's clips. An empty track gives an empty string, so comparing with a
  // clip name fails cleanly instead of dereferencing null.
  std::string track1() const {
    engine::TrackEntry* entry = view->baby->skeleton->getCurrent(1);
    return entry ? entry->getAnimation().getName() : "";
  }
  // Counts plays since the trace was last cleared. The closing quote is part of the search text,
  // so a file name that merely starts the same way is not counted.
  size_t played(const std::string& file) { return timesOf("effect", "play \"" + file + "\"").size(); }
  /// The places of the step bursts fired so far.
  std::vector<Vec2> bursts() const {
    // Burst nodes are picked out of the global particle layer by their z order alone. Callers read
    // back() as the newest burst, which relies on children being listed in the order they were
    // added.
    std::vector<Vec2> out;
    for (engine::Node* child : diper_parti->getChildren()) {
      if (child->getLocalZOrder() == ParticleSetup::kSingleBurstZOrder) out.push_back(child->getPosition());
    }
    return out;
  }
  void expectTimes(std::string_view kind, std::string_view text, const std::vector<double>& expected) {
    const std::vector<double> times = timesOf(kind, text);
    // A fatal assertion here leaves only this helper, not the calling test. It also guards the
    // loop, which indexes expected by the number of times found.
    ASSERT_EQ(times.size(), expected.size()) << text;
    for (size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], expected[i], kTolerance) << text << " #" << i;
  }
  /// Touch points come back through the view and the layer's squeeze.
  static void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
  }
  /// Runs until `seconds` after now.
  void wait(double seconds) { runUntil(harness.now() + seconds); }

  Diper_View* view = nullptr;
};

// The rectangles of the fold steps, in design units.
struct FoldCase {
  int step;
  engine::Rect region;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
  Vec2 burst;
  bool hint;
  Vec2 hintFrom;
  const char* prompt;
  const char* clip;
  const char* sound;
};

// Steps 5, 6 and 7 are absent because they are drags. The order by step matters, since one test
// walks the list and stops after step 3. Other tests write the region centres out as plain
// numbers: step 1 gives (427 + 25, 430 + 20) = (452, 450), and step 11 gives (514, 451). Changing
// a rectangle means updating those points too.
const std::vector<FoldCase>& foldCases() {
  static const std::vector<FoldCase> cases = {
      {1,
       {427, 430, 50, 40},
       {"unfold top copy_Diaper"},
       {"fold top Left_Diaper"},
       {525, 455},
       true,
       {380, 400},
       nullptr,
       nullptr,
       nullptr},
      {2,
       {326, 432, 60, 60},
       {"unfold top copy 2_Diaper"},
       {"fold top Right_Diaper"},
       {290, 451},
       true,
       {400, 423},
       nullptr,
       nullptr,
       nullptr},
      {3,
       {361, 383, 100, 150},
       {"back part_Diaper", "Potty On Diaper"},
       {"fold top Left_Diaper", "fold top Right_Diaper", "Spoiled_Diaper_Diaper", "Clean_Dyper_Diaper"},
       {398, 385},
       true,
       {380, 313},
       nullptr,
       "Cry2_3",
       nullptr},
      {4,
       {329, 309, 150, 100},
       {"back part_Diaper", "Potty On Diaper", "R_Leg_Up_New", "L_Leg_Up_New"},
       {"fold top Left_Diaper", "fold top Right_Diaper", "Spoiled_Diaper_Diaper", "Right leg1_Diaper",
        "Left Leg1_Diaper"},
       {398, 385},
       true,
       {213, 108},
       "AWW CLEAN HIM UP .mp3",
       nullptr,
       nullptr},
      {8,
       {328, 407, 150, 200},
       {"Right leg1_Diaper", "Left Leg1_Diaper"},
       {"R_Leg_Up_New", "L_Leg_Up_New"},
       {406, 416},
       true,
       {400, 290},
       "WRAP THE DIAPER NICELY .mp3",
       nullptr,
       nullptr},
      {9,
       {311, 325, 150, 200},
       {"Clean_Dyper_Diaper"},
       {"back part_Diaper"},
       {411, 431},
       true,
       {220, 400},
       nullptr,
       nullptr,
       nullptr},
      {10,
       {242, 431, 50, 50},
       {"fold top Right_Diaper"},
       {"unfold top copy 2_Diaper"},
       {352, 467},
       true,
       {540, 400},
       nullptr,
       "Idle_Happy_EB",
       "Diaper_Idle_Happy.mp3"},
      {11,
       {489, 426, 50, 50},
       {"fold top Left_Diaper"},
       {"unfold top copy_Diaper"},
       {506, 470},
       false,
       {},
       kThanks,
       "Laugh",
       "Diaper_Laugh.mp3"},
  };
  return cases;
}

Vec2 centre(const engine::Rect& r) {
  return Vec2{r.getMidX(), r.getMidY()};
}

// Checks the state right after entry, then that input is dead until 11 s, and last compares the
// whole recorded timeline at 15 s. The trace is not cleared here, so its times count from the
// start of the scene.
TEST_F(Diper_ViewTest, TheEntryRunsTheIntroAndThePromptsBehindAnElevenSecondLock) {
  ASSERT_NE(enter(), nullptr);
  std::vector<std::string> host = hostMethods();
  EXPECT_EQ(host, (std::vector<std::string>{"sendScreen", "mainScreenFalse", "hideMore", "stopListnening"}));
  EXPECT_TRUE(harness.trace().has("host", "\"Quobbleton : Diper_View\""));
  EXPECT_TRUE(isDiperView);
  EXPECT_EQ(view->count_main, 1);
  EXPECT_EQ(view->bottomOffset, 130);
  ASSERT_NE(diper_parti, nullptr);
  EXPECT_EQ(diper_parti->getParent(), view);
  EXPECT_FLOAT_EQ(view->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(view->background->getScaleY(), 1.3f);
  EXPECT_EQ(view->baby->skeleton->getOpacity(), BabyAnimation::kBusyOpacity);
  EXPECT_EQ(view->cornerToys[0]->getPosition(), (Vec2{735, 789}));
  EXPECT_EQ(view->towelThumb->getPosition(), (Vec2{138, -20}));
  EXPECT_EQ(view->dustbin->getPosition(), (Vec2{704, -10}));
  EXPECT_EQ(view->homeMenu->getPosition(), (Vec2{75, 960 + 88}));
  EXPECT_FLOAT_EQ(view->homeItem->getScaleX(), 1.2f);
  EXPECT_FALSE(view->smellParticles->isVisible());
  EXPECT_FALSE(inputOn());

  // Dead input before 11 s: the toys, a step, home and back do nothing.
  runUntil(6.0);
  const engine::Sprite* toy = view->cornerToys[0];
  tap(toy->getPosition());
  // The centre of step 1's region: the same press would select the step if input were on.
  tap(Vec2{452, 450});
  tap(view->homeMenu->getPosition());
  harness.back();
  harness.step();
  EXPECT_EQ(runningName(), "Diper_View");
  EXPECT_EQ(view->cornerToys[0], toy);
  EXPECT_EQ(view->count_main, 1);
  EXPECT_EQ(played(kTap), 0u);
  EXPECT_TRUE(view->smellParticles->isVisible());

  // Brackets the 11 s lock from both sides. The hint hand has to appear together with the input,
  // not before it.
  runUntil(10.95);
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(view->hintLayer->handSprite->getOpacity(), 0);
  runUntil(11.1);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(view->hintLayer->handSprite->getOpacity(), 255);
  runUntil(15.0);

  // The intro: straining and smelling after one "Idle", then the crying.
  expectTimes("skeleton", "track=1 \"Pressure\" loop=0", {kIdle});
  expectTimes("skeleton", "track=1 \"Smell\" loop=0", {kIdle + kPressure});
  expectTimes("skeleton", "track=1 \"Cry2_1\" loop=0", {kIdle + kPressure + kSmell});
  expectTimes("skeleton", "track=1 \"Cry2_2\" loop=1", {kIdle + kPressure + kSmell + kCryStart});
  expectTimes("effect", "play \"Diaper_Pressure.mp3\"", {kIdle});
  expectTimes("effect", "play \"Diaper_Smell.mp3\"", {kIdle + kPressure});
  // The first cry coincides with the "Cry2_1" clip at 5.0 s and repeats every 3 s. The run stops
  // at 15 s, so the one due at 17 s is not in the list.
  expectTimes("effect", std::string("play \"") + kCry, {5.0, 8.0, 11.0, 14.0});
  // The prompts: the entry line at 1.0 s, stopped at 4.5 s by prompt 1's two lines.
  expectTimes("effect", std::string("play \"") + kEntryPrompt, {1.0});
  expectTimes("effect", "play \"OPEN THE DIAPER CAREFULLY .mp3\"", {4.5});
  expectTimes("effect", "play \"OPEN THE STRAP .mp3\"", {8.6});
  const std::vector<std::string> effects = traced("effect");
  std::string entryId;
  for (const std::string& e : effects) {
    // Cuts the "id=..." part out of the play event, up to " loop". A stop event names only this id
    // and not the file, so the id is the one way to tell which sound was stopped.
    if (e.find(kEntryPrompt) != std::string::npos)
      entryId = e.substr(e.find("id="), e.find(" loop") - e.find("id="));
  }
  std::vector<double> stopped;
  for (const engine::TraceEvent& e : harness.trace().events("effect")) {
    if (e.detail == "stop " + entryId) stopped.push_back(e.time);
  }
  ASSERT_FALSE(stopped.empty());
  EXPECT_NEAR(stopped.front(), 4.5, kTolerance);
  EXPECT_EQ(hostCount("startListening"), 0u);
}

// Tries the centre of every entry in every step from 1 to 12. Step 12 has no entry, so nothing may
// be selected there.
TEST_F(Diper_ViewTest, EachEntryOfTheSelectionTableSelectsOnlyInItsStep) {
  // The table: a design rectangle, or (sprite) the bounding box of the
  // towel, the clean diaper (put where it waits in step 7) or the soiled
  // diaper (hidden under the baby); each probed at one point.
  enum Box { Region, Towel, Clean, Soiled };
  struct Entry {
    int step;
    int target;
    Box box;
    engine::Rect region;
  };
  const Entry entries[] = {
      {1, 1, Region, {427, 430, 50, 40}},
      {2, 2, Region, {326, 432, 60, 60}},
      {3, 3, Region, {361, 383, 100, 150}},
      {4, 4, Region, {329, 309, 150, 100}},
      {8, 5, Region, {328, 407, 150, 200}},
      {9, 6, Region, {311, 325, 150, 200}},
      {10, 7, Region, {242, 431, 50, 50}},
      {11, 8, Region, {489, 426, 50, 50}},
      {5, 101, Towel, {}},
      {7, 102, Clean, {}},
      {6, 103, Soiled, {}},
  };
  ASSERT_NE(enter(), nullptr);
  runUntil(11.05);
  // The towel's thumbnail stands at the same point, so the two boxes overlap and only the step
  // number decides which of them is selected.
  view->cleanDiaper->setPosition(Vec2{138, -20});
  // Sprite boxes are read afresh at each probe, so the expectation follows the sprites if they
  // have moved.
  auto regionOf = [this](const Entry& e) {
    switch (e.box) {
      case Towel:
        return view->towelThumb->getBoundingBox();
      case Clean:
        return view->cleanDiaper->getBoundingBox();
      case Soiled:
        return view->soiledDiaper->getBoundingBox();
      default:
        return e.region;
    }
  };
  for (int step = 1; step <= 12; ++step) {
    for (const Entry& probe : entries) {
      const Vec2 point = centre(regionOf(probe));
      SCOPED_TRACE("step " + std::to_string(step) + ", probing target " + std::to_string(probe.target));
      // Both fields are written directly. Clearing the selection matters because steps 9 to 11
      // keep theirs after the finger lifts, and a leftover would spoil the next probe.
      view->count_main = step;
      view->touchTarget = 0;
      int expected = 0;
      for (const Entry& entry : entries) {
        // The expected target comes from geometry, not from the probed entry, because regions
        // overlap. Target 3's centre (411, 458) also lies in step 8's rectangle, x 328 to 478 and
        // y 407 to 607, so in step 8 that probe must select target 5.
        if (entry.step == step && regionOf(entry).containsPoint(point)) expected = entry.target;
      }
      down(point);
      EXPECT_EQ(view->touchTarget, expected);
      // Nothing is dropped or finished on the way out.
      view->touchTarget = 0;
      up(point);
      harness.step();
    }
  }
}

TEST_F(Diper_ViewTest, FoldStepsNeedAMoveOfOneUnitAndOnlyTheLastThreeOutliveTheirTouch) {
  // Left of every fold region, the leftmost of which starts at x = 242, so a touch here can select
  // no step.
  const Vec2 elsewhere{100, 300};
  for (const FoldCase& c : foldCases()) {
    SCOPED_TRACE(c.step);
    const Vec2 at = centre(c.region);
    // A touch that begins outside and sweeps across the region does nothing.
    enterAtStep(c.step);
    down(elsewhere);
    move(at);
    move(at + Vec2{5, 0});
    up(at);
    EXPECT_EQ(view->count_main, c.step);

    // Half a unit does not finish the step; a whole one then does.
    down(at);
    move(at + Vec2{0.5f, 0});
    EXPECT_EQ(view->count_main, c.step);
    move(at + Vec2{1.5f, 0});
    EXPECT_EQ(view->count_main, c.step + 1);
    up(at);

    // A tap without a move, then a move anywhere in a later touch.
    enterAtStep(c.step);
    tap(at);
    wait(0.3);
    down(elsewhere);
    move(elsewhere + Vec2{5, 0});
    up(elsewhere);
    // Steps 9, 10 and 11 stay selected after the finger lifts, so a later move finishes them even
    // from elsewhere. Steps 1 to 4 and 8 lose the selection with the touch.
    const bool latched = c.step >= 9;
    EXPECT_EQ(view->count_main, latched ? c.step + 1 : c.step);
  }
}

// Runs each fold once and checks it in time order: slots, clip and hint at the move itself, the
// burst by 0.15 s, input back by 0.25 s, and the prompt 0.5 s after the step.
TEST_F(Diper_ViewTest, EachFoldStepSetsItsSlotsBurstHintPromptAndLock) {
  for (const FoldCase& c : foldCases()) {
    SCOPED_TRACE(c.step);
    enterAtStep(c.step);
    down(centre(c.region));
    const double done = harness.now();
    move(centre(c.region) + Vec2{3, 0});
    EXPECT_EQ(view->count_main, c.step + 1);
    EXPECT_EQ(view->touchTarget, 0);
    EXPECT_TRUE(view->homeItem->isVisible());
    for (const char* slot : c.shown) EXPECT_EQ(alpha(slot), 1) << slot;
    for (const char* slot : c.hidden) EXPECT_EQ(alpha(slot), 0) << slot;
    if (c.clip) {
      EXPECT_EQ(track1(), c.clip);
    }
    if (c.sound) {
      EXPECT_EQ(played(c.sound), 1u);
    }
    // The lock starts on the move that finishes the step, while the finger is still down.
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view->hintLayer->isVisible(), c.hint);
    if (c.hint) {
      // The hand is drawn 50 units to the right of the stored point: step 1's (380, 400) puts it
      // at (430, 400).
      EXPECT_EQ(view->hintLayer->handSprite->getPosition(), (c.hintFrom + Vec2{50, 0}));
    }
    up(centre(c.region));

    wait(0.15);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(bursts().back(), c.burst);
    EXPECT_EQ(played(kBurstSound), 1u);
    wait(0.1);
    EXPECT_TRUE(inputOn());
    wait(0.4);
    if (c.prompt) {
      expectTimes("effect", std::string("play \"") + c.prompt, {done + 0.5});
    }
  }
}

// Crying repeats every 3 s as an action on the bed, so 10 s of silence spans several cries that
// would otherwise have been heard, and the bed must have no action left.
TEST_F(Diper_ViewTest, OpeningTheFrontEndsTheCryingAndTheLegsUpShowTheOverlay) {
  enterAtStep(3);
  down(Vec2{411, 458});
  move(Vec2{411, 470});
  up(Vec2{411, 470});
  EXPECT_EQ(view->smellParticles->getLocalZOrder(), 3);
  EXPECT_TRUE(harness.trace().has("effect", "stopAll"));
  wait(10);
  EXPECT_EQ(played(kCry), 0u) << "the crying loop goes on";
  EXPECT_EQ(view->bed->getNumberOfRunningActions(), 0u);

  down(Vec2{404, 359});
  move(Vec2{404, 370});
  up(Vec2{404, 370});
  EXPECT_TRUE(view->image_spoil->isVisible());
  EXPECT_EQ(view->image_spoil->getOpacity(), 255);
}

// Step 5 takes two separate drags: one rubs the overlay away, the next carries the towel to the
// bin. Each move over the overlay takes 5 off its opacity, so 255 becomes 250 at the first.
TEST_F(Diper_ViewTest, TheTowelRubsTheBabyCleanAtOneRubSoundASecondThenGoesIntoTheBin) {
  enterAtStep(5);
  const Vec2 thumb = view->towelThumb->getPosition();
  const Vec2 overlay = view->image_spoil->getPosition();
  down(thumb);
  EXPECT_EQ(view->touchTarget, 101);
  EXPECT_EQ(track1(), "Down");
  EXPECT_EQ(played("Diaper_Yes.mp3"), 1u);
  EXPECT_EQ(played(kTap), 1u);

  move(overlay);
  EXPECT_FALSE(view->towelThumb->isVisible());
  expectNear(view->towel->getPosition(), overlay);
  EXPECT_FALSE(view->hintLayer->isVisible());
  EXPECT_EQ(view->image_spoil->getOpacity(), 250);
  EXPECT_TRUE(harness.log().has("image_spoil->getOpacity()===250"));
  // Nine more moves take 250 down to 205. The first of them repeats the previous point and still
  // counts, so it is the number of moves that matters and not the distance.
  for (int i = 0; i < 9; ++i) move(overlay + Vec2{static_cast<float>(i % 2), 0});
  EXPECT_EQ(view->image_spoil->getOpacity(), 205);
  EXPECT_EQ(played(kRub), 1u) << "one rub sound a second";
  wait(1.05);
  move(overlay);
  EXPECT_EQ(played(kRub), 2u);

  // Let go: the towel goes back to the table, the rubbing done stays.
  up(overlay);
  EXPECT_TRUE(view->towelThumb->isVisible());
  EXPECT_EQ(view->towel->getPosition(), kParkingPoint);
  EXPECT_EQ(view->touchTarget, 0);
  // The move after the pause took the last 5, from 205 to 200. Progress lives in the overlay's
  // opacity, which is why letting go does not lose it.
  EXPECT_EQ(view->image_spoil->getOpacity(), 200);

  // Picked again ("Down" at every pick-up): 40 more moves reach 0, the next
  // one finishes the rubbing and ends the drag.
  down(thumb);
  EXPECT_EQ(played("Diaper_Yes.mp3"), 2u);
  // 40 moves of 5 use up the remaining 200. Reaching 0 does not finish the rubbing by itself; that
  // takes one further move.
  for (int i = 0; i < 40; ++i) move(overlay + Vec2{static_cast<float>(i % 2), 0});
  EXPECT_EQ(view->image_spoil->getOpacity(), 0);
  EXPECT_FALSE(view->flowerParticles->isVisible());
  move(overlay);
  EXPECT_TRUE(view->flowerParticles->isVisible());
  EXPECT_EQ(view->smellParticles->getPosition(), kParkingPoint);
  for (const char* slot :
       {"back part_Diaper", "Potty On Diaper", "unfold top copy_Diaper", "unfold top copy 2_Diaper"})
    EXPECT_EQ(alpha(slot), 0) << slot;
  EXPECT_EQ(alpha("Spoiled Open Diaper_Diaper"), 1);
  // An opacity of 254 on the towel, one below full, is the visible mark that the rubbing is
  // finished.
  EXPECT_EQ(view->towel->getOpacity(), 254);
  EXPECT_EQ(view->towel->getPosition(), kParkingPoint);
  EXPECT_TRUE(view->towelThumb->isVisible());
  EXPECT_EQ(view->touchTarget, 0);
  EXPECT_EQ(track1(), "Idle_Happy_EB");
  EXPECT_EQ(view->count_main, 5);
  EXPECT_TRUE(view->hintLayer->isVisible());
  EXPECT_EQ(view->hintLayer->handSprite->getPosition(), (Vec2{200, 129 - 130}));
  move(view->dustbin->getPosition());
  EXPECT_EQ(view->count_main, 5) << "the drag ended with the rubbing";
  up(view->dustbin->getPosition());
  wait(0.55);
  EXPECT_EQ(played("TRASH THE CLOTH .mp3"), 1u);

  // The second drag, to the bin.
  harness.trace().clear();
  const double dropped = harness.now();
  down(thumb);
  EXPECT_EQ(track1(), "Down");
  move(Vec2{400, 200});
  EXPECT_EQ(view->count_main, 5);
  move(view->dustbin->getPosition());
  // The step advances on the move that reaches the bin, before the finger lifts.
  EXPECT_EQ(view->count_main, 6);
  EXPECT_EQ(view->touchTarget, 0);
  EXPECT_EQ(view->towel->getLocalZOrder(), 9);
  EXPECT_EQ(view->towel->getPosition(), (Vec2{696, 303}));
  EXPECT_FALSE(inputOn());
  up(view->dustbin->getPosition());
  wait(0.6);
  EXPECT_TRUE(inputOn());
  // The towel is set above the bin at y = 303, then sinks to y = 20 while shrinking to nothing.
  // The clean diaper is in its waiting place by the same time, ready for step 7.
  EXPECT_EQ(view->towel->getPosition(), (Vec2{696, 150 - 130}));
  EXPECT_FLOAT_EQ(view->towel->getScaleX(), 0);
  EXPECT_EQ(view->cleanDiaper->getPosition(), (Vec2{138, -20}));
  EXPECT_FALSE(view->towelThumb->isVisible());
  expectTimes("effect", std::string("play \"") + kBin, {dropped + 0.3});
  expectTimes("effect", "play \"THROW THE DIAPER IN THE TRASH .mp3\"", {dropped + 0.5});
  EXPECT_EQ(bursts().back(), (Vec2{700, 150}));
}

// Starting from 7, the moves give 2 and then 0. Subtracting 5 from 2 in an unsigned byte would
// give 253 and make the stain opaque again, so the value has to stop at 0.
TEST_F(Diper_ViewTest, RubbingStopsAtZeroFromAnOpacityThatIsNoMultipleOfFive) {
  enterAtStep(5);
  view->image_spoil->setOpacity(7);
  down(view->towelThumb->getPosition());
  move(view->image_spoil->getPosition());
  EXPECT_EQ(view->image_spoil->getOpacity(), 2);
  move(view->image_spoil->getPosition());
  EXPECT_EQ(view->image_spoil->getOpacity(), 0) << "wrapped round";
  move(view->image_spoil->getPosition());
  EXPECT_EQ(view->towel->getOpacity(), 254) << "the next move finishes the rubbing";
}

// The diaper starts as a slot of the baby's skeleton, with its sprite hidden but already
// selectable. The first move swaps them: the sprite appears and the slot's alpha drops to 0.
// Unlike the towel, it stays where it is let go.
TEST_F(Diper_ViewTest, TheSoiledDiaperStaysWhereItMissesAndIsPickedUpThereAgain) {
  enterAtStep(6);
  EXPECT_FALSE(view->soiledDiaper->isVisible());
  down(Vec2{402, 407});
  EXPECT_EQ(view->touchTarget, 103);
  move(Vec2{500, 250});
  EXPECT_TRUE(view->soiledDiaper->isVisible());
  EXPECT_EQ(view->soiledDiaper->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(view->soiledDiaper->getScaleX(), 0.7f);
  EXPECT_EQ(alpha("Spoiled Open Diaper_Diaper"), 0);
  up(Vec2{500, 250});
  EXPECT_EQ(view->touchTarget, 0);
  expectNear(view->soiledDiaper->getPosition(), Vec2{500, 250});
  EXPECT_EQ(view->count_main, 6);

  // Selection follows the sprite's present box, so the old place under the baby must no longer
  // respond.
  down(Vec2{402, 407});
  EXPECT_EQ(view->touchTarget, 0) << "no longer under the baby";
  up(Vec2{402, 407});
  harness.trace().clear();
  const double dropped = harness.now();
  down(Vec2{500, 250});
  EXPECT_EQ(view->touchTarget, 103);
  move(Vec2{704, -10});
  EXPECT_EQ(view->count_main, 7);
  EXPECT_EQ(track1(), "Idle_Happy_EB");
  EXPECT_EQ(view->soiledDiaper->getPosition(), (Vec2{704, 303}));
  up(Vec2{704, -10});
  wait(0.6);
  EXPECT_EQ(view->soiledDiaper->getPosition(), (Vec2{704, 163 - 130}));
  expectTimes("effect", std::string("play \"") + kBin, {dropped + 0.3});
  expectTimes("effect", "play \"TIME FOR NEW DIAPER .mp3\"", {dropped + 0.5});
  EXPECT_EQ(bursts().back(), (Vec2{700, 150}));
}

// The drop is judged on release, and the first failing corner position decides a miss. Half the
// size is 90 x 70, so a centre at (255, 304) puts the corner at (345, 374), 5 units past (340,
// 369) both ways, while (245, 294) puts it at (335, 364), 5 units short.
TEST_F(Diper_ViewTest, TheCleanDiaperLandsWithOneCornerOnTheBabyAndSlidesBackWhenItMisses) {
  struct Case {
    Vec2 drop;
    bool lands;
  };
  // 180 x 140: centred here its top-right corner just reaches (340, 369), or
  // just fails to.
  for (const Case& c : {Case{{255, 304}, true}, Case{{245, 294}, false}}) {
    SCOPED_TRACE(c.lands);
    enterAtStep(7);
    ASSERT_EQ(view->cleanDiaper->getPosition(), (Vec2{138, -20}));
    down(Vec2{138, -20});
    EXPECT_EQ(view->touchTarget, 102);
    move(c.drop);
    expectNear(view->cleanDiaper->getPosition(), c.drop);
    up(c.drop);
    EXPECT_EQ(view->touchTarget, 0);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(view->count_main, c.lands ? 8 : 7);
    if (c.lands) {
      EXPECT_EQ(view->cleanDiaper->getPosition(), kParkingPoint);
      for (const char* slot : {"back part_Diaper", "unfold top copy_Diaper", "unfold top copy 2_Diaper"})
        EXPECT_EQ(alpha(slot), 1) << slot;
      EXPECT_EQ(track1(), "Yes");
    }
    wait(0.3);
    // At 0.3 s a landing has already given input back, but a miss still holds it while the diaper
    // slides to its waiting place.
    EXPECT_EQ(inputOn(), c.lands) << "a miss keeps input off for 0.5 s";
    wait(0.3);
    EXPECT_TRUE(inputOn());
    if (!c.lands) {
      EXPECT_EQ(view->cleanDiaper->getPosition(), (Vec2{138, -20}));
    }
  }
}

// Brackets the 6 s delay from both sides, then runs on to 30 s to show that no finishing sound
// plays and that the scene does not change by itself.
TEST_F(Diper_ViewTest, TheLastStepThanksAndListensSixSecondsLaterWithoutCelebratingOrLeaving) {
  enterAtStep(11);
  const double done = harness.now();
  down(Vec2{514, 451});
  move(Vec2{520, 451});
  up(Vec2{520, 451});
  EXPECT_EQ(view->count_main, 12);
  EXPECT_EQ(view->baby->skeleton->getOpacity(), 255);
  runUntil(done + 5.95);
  EXPECT_EQ(isdiper_main_done, 0);
  EXPECT_EQ(hostCount("startListening"), 0u);
  runUntil(done + 6.05);
  EXPECT_EQ(isdiper_main_done, 1);
  EXPECT_EQ(hostCount("startListening"), 1u);
  runUntil(done + 30);
  expectTimes("effect", std::string("play \"") + kThanks, {done + 0.5});
  EXPECT_EQ(played("level finish particle.mp3"), 0u);
  EXPECT_FALSE(view->hintLayer->isVisible());
  EXPECT_EQ(runningName(), "Diper_View");

  // Nothing selects any more.
  for (Vec2 p : {Vec2{514, 451}, Vec2{404, 359}, Vec2{138, -20}}) {
    down(p);
    EXPECT_EQ(view->touchTarget, 0);
    up(p);
  }
}

// The queued random number picks the new picture as value modulo 15, plus 1: 4 gives toy 5, 14
// gives 15, 15 wraps to 1 and 29 gives 15 again. The cases cover an early fold, a drag step, a
// step with a held selection and the finished scene.
TEST_F(Diper_ViewTest, ACornerToySwapsInAnyStepAndKeepsTheStepAndItsSelection) {
  struct Case {
    int step;
    size_t toy;
    uint32_t random;
    const char* image;
    Vec2 home;
  };
  const Case cases[] = {
      {1, 0, 4, "Common_Toy_5.png", {715, 789}},
      {5, 1, 14, "Common_Toy_15.png", {64, 859}},
      {9, 2, 15, "Common_Toy_1.png", {25, 643}},
      {12, 0, 29, "Common_Toy_15.png", {715, 789}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    enterAtStep(c.step);
    // Step 9 is selected and waits for a move.
    if (c.step == 9) tap(Vec2{386, 425});
    const int selected = view->touchTarget;
    const size_t taps = played(kTap);
    const engine::Sprite* before = view->cornerToys[c.toy];
    // The position is copied before the swap. Afterwards the old pointer is used only for
    // comparing addresses, since the swap may have released that sprite.
    const Vec2 at = before->getPosition();
    engine::queueRandomValues({c.random});
    down(at);
    EXPECT_NE(view->cornerToys[c.toy], before);
    engine::Sprite* toy = view->cornerToys[c.toy];
    EXPECT_EQ(toy->getTexture()->getName(), c.image);
    EXPECT_EQ(toy->getPosition(), c.home);
    EXPECT_EQ(toy->getParent(), view);
    EXPECT_EQ(view->count_main, c.step);
    EXPECT_EQ(view->touchTarget, selected);
    EXPECT_EQ(played(kTap), taps + 1);
    EXPECT_FALSE(inputOn());
    up(at);
    wait(0.7);
    EXPECT_FALSE(inputOn());
    wait(0.15);
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(toy->getScaleX(), 0.7f);
    // Empties the queue so that no fixed value reaches the next case.
    engine::clearQueuedRandomValues();
  }
}

// Both ways out share the same condition: an action running on the home button blocks them. Only
// the button plays the tap sound, so the back key leaves silently.
TEST_F(Diper_ViewTest, HomeAndBackLeaveForTheActivitySelectUnlessTheHomeButtonIsBusy) {
  struct Case {
    bool byHome;
    bool busy;
  };
  for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.byHome ? "home" : "back") + (c.busy ? " busy" : ""));
    enterAtStep(3);
    // Any running action would make the button busy; a 2 s delay outlasts the two steps taken
    // below.
    if (c.busy) view->homeItem->runAction(engine::DelayTime::create(2));
    if (c.byHome) {
      tap(view->homeMenu->getPosition());
    } else {
      harness.back();
    }
    harness.step(2);
    EXPECT_EQ(runningName(), c.busy ? "Diper_View" : "Level_New");
    EXPECT_EQ(played(kTap), c.byHome && !c.busy ? 1u : 0u);
  }
}

// Creating a scene already points the global at the new layer, while the old scene is still alive.
// The old scene's release therefore has to compare before clearing, or it would wipe out its
// successor's pointer.
TEST_F(Diper_ViewTest, TheReleasedSceneClearsOnlyItsOwnParticleLayer) {
  ASSERT_NE(enter(), nullptr);
  harness.step();
  ParticleSetup* first = diper_parti;
  engine::Scene* next = Diper_View::createScene();
  ParticleSetup* second = diper_parti;
  ASSERT_NE(second, first);
  engine::Director::getInstance()->replaceScene(next);
  harness.step(3);
  EXPECT_EQ(diper_parti, second) << "the old scene's release cleared the new scene's layer";
  // Leaving for a scene of another kind releases the owner of the current layer, and only then
  // does the global become null.
  engine::Director::getInstance()->replaceScene(Level_New::createScene());
  harness.step(3);
  EXPECT_EQ(diper_parti, nullptr);
}

TEST_F(Diper_ViewTest, OpeningTheFrontBeforeTheIntroEndsCancelsTheCrying) {
  // A baby whose intro outlasts the lock: here the lock is lifted at 1.0 s.
  ASSERT_NE(enter(), nullptr);
  // Three folds with 0.25 s waits end at about 1.75 s, before the first "Pressure" clip is due at
  // 2.0 s. Each wait also covers the short lock that follows a fold.
  runUntil(1.0);
  engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
  for (const FoldCase& c : foldCases()) {
    if (c.step > 3) break;
    down(centre(c.region));
    move(centre(c.region) + Vec2{3, 0});
    up(centre(c.region));
    wait(0.25);
  }
  ASSERT_EQ(view->count_main, 4);
  // Well past 5.0 s, when crying would normally begin. The trace has not been cleared, so these
  // checks cover the whole run from entry.
  runUntil(20);
  EXPECT_FALSE(harness.trace().has("skeleton", "\"Pressure\""));
  EXPECT_FALSE(harness.trace().has("skeleton", "\"Cry2_2\""));
  EXPECT_EQ(played(kCry), 0u);
}

TEST_F(Diper_ViewTest, APackageWithoutTheScenesFilesGivesEmptyNodesAndTheStepsStillRun) {
  // Has to be in place before enter(), because the scene looks for its files while it is being
  // built.
  gametest::TempAssetDir empty;
  ASSERT_NE(enter(), nullptr);
  for (engine::Node* node :
       std::vector<engine::Node*>{view->background, view->bed, view->towel, view->image_spoil,
                                  view->smellParticles, view->flowerParticles}) {
    EXPECT_NE(node, nullptr);
  }
  EXPECT_EQ(view->homeItem, nullptr);
  EXPECT_EQ(harness.log().count("missing file \"Diper_View_BG_Bed.png\""), 1u);
  EXPECT_TRUE(harness.log().has("missing file \"shitSmellParticles.plist\""));
  // Every clip reads 0 s: the intro runs through at once.
  runUntil(1.0);
  // With clips of zero length the whole intro collapses, so the crying action is on the bed within
  // 1 s instead of at 5.0 s.
  EXPECT_GT(view->bed->getNumberOfRunningActions(), 0u) << "the crying has not started";
  runUntil(11.05);
  harness.back();
  harness.step();
  EXPECT_EQ(runningName(), "Diper_View") << "no home button, no back key";
  view->skipToStep(12);
  EXPECT_EQ(view->count_main, 12);
  // The 6 s delay after the last step does not depend on any loaded file, so the completion flag
  // is still set.
  runUntil(harness.now() + 6.1);
  EXPECT_EQ(isdiper_main_done, 1);
  engine::FileUtils::instance().clearMissingFiles();
}

}  // namespace
