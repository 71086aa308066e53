/*
 * Plays the kitchen scene on simulated time: picking a food from the panel, dragging it to the
 * baby's mouth, the reactions, and taps on the kitchen objects. Tests speak in layer points, which
 * the fixture turns into screen touches, and then read node state and the trace of sounds,
 * skeleton calls and host calls. A pick locks the next one for a second, so tests that pick
 * several times let time pass in between. Draws are queued shortly before their use, in the order
 * burst, reaction, praise, idle. Expected times are built from the clip lengths of the baby's
 * skeleton.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/FoodView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Slot.h"
#include "game/GameFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using gametest::GameFixture;

// Random draws: a burst seeds itself with one; the baby's idle takes two
// (the parity, then the animation: 0, 0 is "Idle").
constexpr double kFrame = 1.0 / 60.0;
// Within a frame or two of a due time.
constexpr double kSlack = 2.5 * kFrame;

// Layer points.
constexpr Vec2 kMouthCentre{381.5f, 542.5f};
// A release here returns the food: its box, 110 wide, begins at x 545, far from the mouth that
// ends at 389.
constexpr Vec2 kAway{600, 600};
constexpr Vec2 kDoor{123, 350};
// Above the line y 422 that divides the lights from the door; a tap on 422 itself counts for
// neither.
constexpr Vec2 kLights{100, 440};
// Not the kettle's own position, which is (92, 590), but a point inside its picture.
constexpr Vec2 kKettle{92, 540};
constexpr Vec2 kCup{193, 520};
constexpr Vec2 kFrame1{431, 920};
constexpr Vec2 kFrame2{619, 920};
constexpr Vec2 kChimney{85, 971};

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
  // Points pass through the layer's scale to the screen and back, so they are compared with a
  // small tolerance instead of exactly.
  if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f)
    return ::testing::AssertionSuccess();
  // Both points are printed, as the plain failure of a boolean check would not tell how far apart
  // they are.
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

/// A traced skeleton call: "set", "add" or "clear", and the animation.
struct TrackCall {
  // Seconds on the harness clock, comparable with harness.now() and `entry`.
  double time;
  std::string verb;
  // Stays empty for a call that names no track, such as "clear".
  std::string animation;
};

// Gives the tests words for a player's actions (pick, drag, release, feed) and for reading the
// trace as times and spans. Helpers that look things up need a running scene, so enter() comes
// first.
class FoodViewTest : public GameFixture {
 protected:
  // Takes the entry time before any further frame is run here; until() and the expected times
  // count from it.
  FoodView* enter() {
    start(FoodView::createScene());
    entry = harness.now();
    food = running<FoodView>();
    return food;
  }
  /// Runs frames until `seconds` after the entry frame.
  void until(double seconds) { runUntil(entry + seconds); }
  double sinceEntry() const { return harness.now() - entry; }

  /// The screen point of a point of the layer.
  Vec2 at(const Vec2& layerPoint) const { return onScreen(food, layerPoint); }
  /// Puts a finger down on thumb `n`.
  void pick(int n, int id = 0) { harness.touchDown(at(food->thumbs[n]->getPosition()), id); }
  /// Moves the finger so that the held food stands at `foodAt`.
  void dragFoodTo(const Vec2& foodAt, int id = 0) { harness.touchMove(at(foodAt - Vec2{0, 60}), id); }
  // The held food rides 60 above the finger, so the finger goes 60 below the wanted place: food at
  // (500, 300) means a touch at (500, 240).
  void releaseAt(const Vec2& foodAt, int id = 0) { harness.touchUp(at(foodAt - Vec2{0, 60}), id); }
  /// Picks food `n`, feeds it and lifts the finger.
  void feed(int n) {
    // The food is eaten during the move, not at the release. Lifting the finger afterwards only
    // ends the touch, so that the next pick starts with none down.
    pick(n);
    dragFoodTo(kMouthCentre);
    releaseAt(kMouthCentre);
  }
  /// A tap at a layer point.
  void tapAt(const Vec2& layerPoint) { harness.tap(at(layerPoint)); }

  // Reads the duration from the running baby, so expected times follow the animation data.
  float length(const std::string& animation) const {
    return GetAnimationDuration(food->baby->skeleton, animation);
  }

  // Turns the skeleton's trace into verb and animation, in the order of the calls. Reads only what
  // was recorded since the last clear.
  std::vector<TrackCall> trackCalls() {
    std::vector<TrackCall> calls;
    for (const engine::TraceEvent& e : harness.trace().events("skeleton")) {
      TrackCall call{e.time, e.detail.substr(0, e.detail.find(' ')), ""};
      // The name is the first quoted text after "track=". For a detail that starts with "add" and
      // contains `track=0 "Eat1"`, the verb is add and the animation Eat1.
      const size_t track = e.detail.find("track=");
      if (track != std::string::npos) {
        const size_t open = e.detail.find('"', track);
        call.animation = e.detail.substr(open + 1, e.detail.find('"', open + 1) - open - 1);
      }
      calls.push_back(call);
    }
    return calls;
  }
  /// Times the skeleton was given `animation` by `verb`.
  std::vector<double> trackTimes(const std::string& verb, const std::string& animation) {
    // The verb matters: clips that wait in the queue appear as "add", while the idle that ends a
    // sequence appears as "set".
    std::vector<double> times;
    for (const TrackCall& call : trackCalls()) {
      if (call.verb == verb && call.animation == animation) times.push_back(call.time);
    }
    return times;
  }
  /// When the first play of `file` since the trace was cleared started and
  /// stopped (-1: not stopped).
  std::pair<double, double> soundSpan(const std::string& file) {
    // Follows one play of a sound by its id. A file played twice has two ids, and the stop of the
    // other one must not be taken for this one's end.
    double start = -1, stop = -1;
    std::string id;
    for (const engine::TraceEvent& e : harness.trace().events("effect")) {
      // An empty id means that no play was found yet; once it is set, later plays of the same file
      // are passed over.
      if (id.empty() && e.detail.rfind("play \"" + file + "\"", 0) == 0) {
        start = e.time;
        // Takes the text after "id=" up to the next space, or to the end of the detail if there is
        // none.
        const size_t from = e.detail.find("id=") + 3;
        id = e.detail.substr(from, e.detail.find(' ', from) - from);
      } else if (!id.empty() && stop < 0 && e.detail == "stop id=" + id) {
        stop = e.time;
      }
    }
    // Both values stay -1 for a sound that never played, so a test can check silence with a start
    // below 0.
    return {start, stop};
  }
  // The closing quote is part of the search, so a file whose name merely begins the same does not
  // count.
  bool played(const std::string& file) { return harness.trace().has("effect", "play \"" + file + "\""); }
  std::vector<double> listening() { return timesOf("host", "startListening"); }
  // Counts particle systems that are direct children of the layer, finished ones too as long as
  // they have not removed themselves.
  size_t bursts() const {
    size_t n = 0;
    for (engine::Node* child : food->getChildren())
      n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    return n;
  }

  // Belongs to the running scene; null until enter() has run.
  FoodView* food = nullptr;
  double entry = 0;
};

// Follows the first seconds on the timeline: thumbs, voice, the baby's slide, the back key, the
// hint hand, then the intro and the first listening. Unlike these, input is open from the start.
TEST_F(FoodViewTest, TheEntryRunsItsTimelineWithInputOn) {
  ASSERT_NE(enter(), nullptr);
  EXPECT_TRUE(isFoodView);
  std::vector<std::string> host = hostMethods();
  EXPECT_EQ(host, (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
  std::vector<std::string> preloads;
  for (const auto& call : audio->calls()) {
    // Counts only preloads that succeeded, so a file missing from the package shows up as a gap in
    // the list.
    if (call.kind == engine::RecordingAudioEngine::CallKind::PreloadEffect && call.ok)
      preloads.push_back(call.file);
  }
  EXPECT_EQ(preloads, (std::vector<std::string>{"Dressup_Eat4_Burp.mp3", "Dressup_Eat3_Hmm.mp3",
                                                "Dressup_Eat3_Not_Happy.mp3", "Dressup_Eat3_Wow.mp3",
                                                "DV_GOOD CHOCIE .mp3", "DV_THAT'S RIGHT .mp3",
                                                "DV_THAT'S RIGHT HE LOVES IT .mp3", "DV_YUMMY .mp3"}));
  // The background's 1.25 cancels the layer's 0.8, so it keeps its full height.
  EXPECT_FLOAT_EQ(food->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(food->background->getScaleY(), 1.25f);
  EXPECT_FLOAT_EQ(food->homeButton->getScaleX(), 1.2f);
  EXPECT_EQ(food->homeButton->getPosition(), (Vec2{75, 960 + 88}));
  EXPECT_EQ(food->thumbs[1]->getPosition(), (Vec2{168, 89 - 88}));
  // The baby starts to the right and slides in; x has to be 0 by 0.71 s.
  EXPECT_FLOAT_EQ(food->baby->getPositionX(), 500);
  EXPECT_TRUE(inputOn());

  until(0.19);
  EXPECT_FLOAT_EQ(food->thumbs[1]->getScaleX(), 0);
  EXPECT_FALSE(food->thumbs[5]->isVisible());
  until(0.42);
  for (int n = 1; n <= 4; ++n) EXPECT_FLOAT_EQ(food->thumbs[n]->getScaleX(), 1) << n;
  EXPECT_FALSE(played("DV_HE IS VERY HUNGRY LET'S GIVE HIM SOME YUMMY FOOD.mp3"));
  until(0.51);
  EXPECT_NEAR(soundSpan("DV_HE IS VERY HUNGRY LET'S GIVE HIM SOME YUMMY FOOD.mp3").first, entry + 0.5,
              kSlack);
  until(0.71);
  EXPECT_FLOAT_EQ(food->baby->getPositionX(), 0);
  until(0.95);
  // Pressed before the key is armed at 1.0 s; the step after it would show a scene change.
  harness.back();
  harness.step();
  EXPECT_EQ(runningName(), "FoodView") << "no back key before 1.0 s";
  until(1.48);
  // Still beyond the 768 wide screen just before 1.5 s; the next check, just after it, finds the
  // hand at its first swing point.
  EXPECT_GT(food->hintHand->getPositionX(), 768) << "off screen";
  until(1.52);
  EXPECT_TRUE(near(food->hintHand->getPosition(), Vec2{221, 166}));

  // The intro: four clips, each sound lasting its clip, then the idle and,
  // 3.5 s later, listening.
  const double hungry = length("Hungry"), idle = length("Idle"), blink = length("Idle_EB"),
               hungry2 = length("Hungry2");
  // If one of the four clips were missing, its length of 0 would make the product 0.
  ASSERT_GT(hungry * idle * blink * hungry2, 0);
  engine::queueRandomValues({0, 0});  // the idle: "Idle"
  until(hungry + idle + blink + hungry2 + 0.1);
  std::vector<std::string> queued;
  for (const TrackCall& call : trackCalls()) {
    // Keeps what was queued at the entry itself and leaves out animations added later.
    if (call.verb == "add" && call.time < entry + 0.1) queued.push_back(call.animation);
  }
  EXPECT_EQ(queued, (std::vector<std::string>{"Hungry", "Idle", "Idle_EB", "Hungry2"}));
  auto [hungryFrom, hungryTo] = soundSpan("Dressup_Hungry.mp3");
  EXPECT_NEAR(hungryFrom, entry, kSlack);
  // The span equals the clip's length, so the sound is stopped with the clip and not left to play
  // out.
  EXPECT_NEAR(hungryTo - hungryFrom, hungry, kSlack);
  auto [hungry2From, hungry2To] = soundSpan("Dressup_Hungry2.mp3");
  // Three clips lie between the two sounds: "Hungry" itself, "Idle" and "Idle_EB".
  EXPECT_NEAR(hungry2From - hungryFrom, hungry + idle + blink, kSlack);
  EXPECT_NEAR(hungry2To - hungry2From, hungry2, kSlack);
  std::vector<double> idles = trackTimes("set", "Idle");
  std::erase_if(idles, [&](double t) { return t < entry + 1; });  // the baby's own at its construction
  ASSERT_EQ(idles.size(), 1u);
  EXPECT_NEAR(idles[0] - hungryFrom, hungry + idle + blink + hungry2, kSlack);
  EXPECT_TRUE(listening().empty());
  // Runs to just past the due time, so that exactly one listening call can have been made.
  until(idles[0] - entry + 3.5 + 0.05);
  ASSERT_EQ(listening().size(), 1u);
  EXPECT_NEAR(listening()[0] - idles[0], 3.5, kSlack);
}

// Objects whose boxes overlap would answer a tap together or hide each other, so no pair of boxes
// may meet and all must lie on the screen.
TEST_F(FoodViewTest, TheLayoutKeepsEveryTappableObjectApart) {
  ASSERT_NE(enter(), nullptr);
  // By now the thumbs have popped in. Earlier their scale is 0 and their boxes have no size.
  until(1.0);
  std::vector<std::pair<std::string, engine::Rect>> boxes = {
      {"home", food->homeButton->getBoundingBox()},
      {"chimney", food->chimney->getBoundingBox()},
      {"kettle", food->kettle->getBoundingBox()},
      {"cup", food->cup->getBoundingBox()},
      {"frame 1", food->pictureFrame1->getBoundingBox()},
      {"frame 2", food->pictureFrame2->getBoundingBox()},
      {"next", food->nextButton->getBoundingBox()},
      {"previous", food->previousButton->getBoundingBox()},
      {"oven", {0, 306, 250, 150}},  // the door and light rectangles
  };
  // Only the first page's thumbs are compared; the second page is hidden and shares their places.
  for (int n = 1; n <= 4; ++n)
    boxes.push_back({"thumb " + std::to_string(n), food->thumbs[n]->getBoundingBox()});
  for (size_t a = 0; a < boxes.size(); ++a) {
    // A box without area would pass the overlap check for the wrong reason.
    EXPECT_GT(boxes[a].second.size.width * boxes[a].second.size.height, 0) << boxes[a].first;
    // Starting at a + 1 compares each pair once and no box with itself.
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      EXPECT_FALSE(boxes[a].second.intersectsRect(boxes[b].second))
          << boxes[a].first << " and " << boxes[b].first << " overlap";
    }
  }
  // On the screen, between its edges.
  for (const auto& [name, box] : boxes) {
    // The box is in layer points, so both corners are converted before they are held against the
    // screen size of 768 by 1024.
    const Vec2 low = at(box.origin), high = at(Vec2{box.getMaxX(), box.getMaxY()});
    EXPECT_GE(low.x, 0) << name;
    EXPECT_GE(low.y, 0) << name;
    EXPECT_LE(high.x, 768) << name;
    EXPECT_LE(high.y, 1024) << name;
  }
}

// Two conditions guard a pick: the thumb must be shown and have finished its pop-in, and a second
// must have passed since the last successful pick.
TEST_F(FoodViewTest, OnlyAVisibleSettledThumbPicksAndAPickLocksTheNextForOneSecond) {
  ASSERT_NE(enter(), nullptr);
  until(0.3);
  pick(1);
  // The refused pick must not start the lock, or the pick at 0.5 s below would fail.
  EXPECT_EQ(food->selectedFood, 0) << "still popping in";
  releaseAt(kAway);

  until(0.5);
  // Thumb 5 shares thumb 1's place on the hidden page: thumb 1 is picked.
  pick(1);
  EXPECT_EQ(food->selectedFood, 1);
  releaseAt(kAway);
  pick(2);
  EXPECT_EQ(food->selectedFood, 0) << "within 1.0 s of the last pick";
  releaseAt(kAway);
  // The lock began with the pick at 0.5 s and ends at 1.5 s.
  until(1.55);
  pick(2);
  EXPECT_EQ(food->selectedFood, 2);
  releaseAt(kAway);

  // Page 2: its thumbs pop in 0.1 s apart, each for 0.3 s.
  until(2.6);
  // Comes 1.05 s after the pick at 1.55 s, with that pick's lock over.
  harness.tap(at(food->nextButton->getPosition()));
  EXPECT_TRUE(played("Other button.mp3"));
  // Turning the page swaps the two groups of four at once, before any pop-in has run.
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(food->thumbs[n]->isVisible(), n > 4) << n;
  EXPECT_FALSE(food->nextButton->isVisible());
  EXPECT_TRUE(food->previousButton->isVisible());
  harness.advance(0.3);
  pick(5);
  EXPECT_EQ(food->selectedFood, 0) << "thumb 5 is still popping in";
  releaseAt(kAway);
  // 0.45 s after the tap thumb 5 is settled while thumb 8, the last to start, is still moving.
  harness.advance(0.15);
  EXPECT_FLOAT_EQ(food->thumbs[5]->getScaleX(), 1);
  EXPECT_GT(food->thumbs[8]->getNumberOfRunningActions(), 0u);
  harness.advance(0.3);
  pick(5);
  EXPECT_EQ(food->selectedFood, 5);
  releaseAt(kAway);

  harness.advance(1.1);
  harness.tap(at(food->previousButton->getPosition()));
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(food->thumbs[n]->isVisible(), n <= 4) << n;
  EXPECT_TRUE(food->nextButton->isVisible());
  EXPECT_FALSE(food->previousButton->isVisible());
  harness.advance(0.5);
  pick(1);
  EXPECT_EQ(food->selectedFood, 1);
}

// Checks everything a pick changes for all eight foods: the flags, what is shown or hidden, the
// baby's open mouth and the sounds.
TEST_F(FoodViewTest, APickHoldsTheFoodOverTheFingerWithTheMouthOpenAndItsNameVoice) {
  // Indexed by food number, so entry 0 is only a filler. Null means the food has no voice, as for
  // foods 3 to 6.
  const char* voices[] = {
      nullptr, "DV_GET HIM A BURGER .mp3", "DV_HE LOVES DONUT .mp3",     nullptr, nullptr, nullptr,
      nullptr, "FV_A CHOCOLATE CAKE .mp3", "DV_VEGETABLES SANDWICH .mp3"};
  ASSERT_NE(enter(), nullptr);
  until(2.0);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    // Foods 5 to 8 are on the hidden page and could not be picked without turning it.
    if (n == 5) food->showPanelPage(2);
    // Long enough for both the lock of the last pick and the pop-in of a page just turned.
    harness.advance(1.1);
    harness.trace().clear();
    pick(n);
    EXPECT_EQ(food->selectedFood, n);
    EXPECT_TRUE(isFoodMoving);
    EXPECT_TRUE(disableTapAnimation);
    EXPECT_FALSE(food->homeButton->isVisible());
    EXPECT_FALSE(food->hintHand->isVisible());
    EXPECT_FALSE(food->panelFoods[n]->isVisible());
    EXPECT_TRUE(food->thumbs[n]->isVisible()) << "the empty thumb stays";
    EXPECT_TRUE(food->dragFoods[n]->isVisible());
    // Picked without moving, the food already stands 60 above its thumb, where the finger is.
    EXPECT_EQ(food->dragFoods[n]->getPosition(), food->thumbs[n]->getPosition() + Vec2(0, 60));
    EXPECT_EQ(food->dragFoods[n]->getLocalZOrder(), 4);
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});
    std::vector<std::string> queue;
    for (const TrackCall& call : trackCalls()) queue.push_back(call.verb + " " + call.animation);
    // One clear, one "Eat1" and 51 times "Eat1_Idle" make 53 calls.
    ASSERT_EQ(queue.size(), 53u);
    EXPECT_EQ(queue[0], "clear ");
    EXPECT_EQ(queue[1], "add Eat1");
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "add Eat1_Idle"), 51);
    EXPECT_GT(length("Eat1") + 51 * length("Eat1_Idle"), 20) << "a slow drag keeps track 0 busy";
    // The cut stops the baby's sounds first; then every other effect stops.
    std::vector<std::string> effects = traced("effect");
    const auto stopAll = std::find(effects.begin(), effects.end(), "stopAll");
    ASSERT_NE(stopAll, effects.end());
    // Drops everything up to and including the first "stopAll", so that only sounds started by the
    // pick remain.
    effects.erase(effects.begin(), stopAll + 1);
    ASSERT_EQ(effects.size(), voices[n] ? 2u : 1u);
    EXPECT_EQ(effects[0].rfind("play \"TapButton.mp3\"", 0), 0u);
    if (voices[n]) {
      EXPECT_EQ(effects[1].rfind(std::string("play \"") + voices[n] + "\"", 0), 0u);
    }
    // Puts the food back; with one still held, the next pick would not start from a clean panel.
    releaseAt(kAway);
  }
}

// Finds the exact edge of the mouth from both sides and then shows that a finished meal leaves the
// rest of the drag without effect.
TEST_F(FoodViewTest, TheFoodIsEatenWhenItsBoxTouchesTheMouthAndTheDragThenDoesNothing) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  struct Case {
    float x;  // the food's centre; its box is 110 wide
    bool eaten;
  };
  // The mouth spans x 374 to 389 at y 535 to 550.
  const Case cases[] = {{318.5f, false}, {319, true}, {444, true}, {444.5f, false}};
  // The box reaches 55 to either side. At x 319 its right edge is 374 and touches the mouth, which
  // counts; at 318.5 it is 373.5 and misses. On the other side 444 gives a left edge of 389, which
  // counts, and 444.5 gives 389.5, which misses.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    harness.advance(1.1);
    pick(1);
    dragFoodTo(Vec2{c.x, 542});
    EXPECT_EQ(food->selectedFood, c.eaten ? 0 : 1);
    // The flag follows the finger and not the food, so it stays set after the meal until the
    // release.
    EXPECT_TRUE(isFoodMoving) << "held or eaten, the finger is down";
    if (c.eaten) {
      EXPECT_FALSE(food->dragFoods[1]->isVisible());
      EXPECT_TRUE(food->panelFoods[1]->isVisible());
      const int eaten = food->eatenCount;
      // Goes over the mouth a second time: a meal must not be counted twice in one drag.
      dragFoodTo(kMouthCentre);
      dragFoodTo(kAway);
      EXPECT_EQ(food->eatenCount, eaten) << "the rest of the drag does nothing";
      EXPECT_FALSE(food->dragFoods[1]->isVisible());
    }
    releaseAt(kAway);
    EXPECT_EQ(food->selectedFood, 0);
    EXPECT_FALSE(isFoodMoving);
  }
  // Two of the four positions touch the mouth.
  EXPECT_EQ(food->eatenCount, 2);
}

// Follows the eaten food on the baby's lips: how it hangs on the bone, its bites, its end, and its
// replacement by the next meal.
TEST_F(FoodViewTest, EatingGluesTheFoodToTheLipsBitesItAwayAndBurstsWithItsPicture) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  pick(2);
  // Cleared after the pick, whose "stopListnening" would otherwise appear in the host calls
  // checked below.
  harness.trace().clear();
  dragFoodTo(kMouthCentre);
  // Holds a reference, so the sprite can still be examined after the next meal has taken it off
  // the skeleton.
  const engine::RefPtr<CCSkeletonSprite> lips = food->lipsFood;
  ASSERT_NE(lips.get(), nullptr);
  EXPECT_EQ(lips->getParent(), food->baby->skeleton);
  EXPECT_EQ(lips->getTag(), FoodView::kLipsFoodTag);
  ASSERT_NE(lips->GetBone(), nullptr);
  EXPECT_EQ(lips->GetBone(), food->baby->skeleton->findBone("Lips"));
  // The food follows the lips' place only; the bone's turning and stretching must not bend the
  // picture.
  EXPECT_TRUE(lips->GetAttachedPosition());
  EXPECT_FALSE(lips->GetAttachedRotation());
  EXPECT_FALSE(lips->GetAttachedScaling());
  EXPECT_EQ(lips->getTexture()->getName(), "FoodView_MainFruit_2.png");
  EXPECT_EQ(hostMethods(), std::vector<std::string>{}) << "no listening yet";
  ASSERT_EQ(bursts(), 1u);
  engine::ParticleSystem* burst = nullptr;
  for (engine::Node* child : food->getChildren()) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) burst = system;
  }
  // The burst is made of the small panel picture, while the lips carry the large one.
  EXPECT_EQ(burst->getTexture()->getName(), "FoodView_PanelFruit_2.png");
  EXPECT_EQ(burst->getPosition(), (Vec2{404, 548}));
  EXPECT_EQ(burst->getLocalZOrder(), 5);

  // Bites every 0.1 s while it shrinks away in 0.5 s.
  harness.advance(0.12);
  EXPECT_EQ(lips->getTexture()->getName(), "FoodView_MainFruit_2_2.png");
  // 0.12 + 0.3 makes 0.42 s, which falls in the fourth picture at one bite every 0.1 s.
  harness.advance(0.3);
  EXPECT_EQ(lips->getTexture()->getName(), "FoodView_MainFruit_2_4.png");
  EXPECT_TRUE(lips->isVisible());
  // Now at 0.52 s, just past the shrinking time of 0.5 s.
  harness.advance(0.1);
  EXPECT_FALSE(lips->isVisible());
  EXPECT_FLOAT_EQ(lips->getScaleX(), 0);
  releaseAt(kAway);

  // The next meal replaces it: one food on the lips, the new one.
  harness.advance(1.0);
  feed(3);
  std::vector<engine::Node*> onLips;
  for (engine::Node* child : food->baby->skeleton->getChildren()) {
    // Counted by tag, so an old food left beside the new one would be found.
    if (child->getTag() == FoodView::kLipsFoodTag) onLips.push_back(child);
  }
  ASSERT_EQ(onLips.size(), 1u);
  EXPECT_EQ(onLips[0], food->lipsFood.get());
  EXPECT_EQ(food->lipsFood->getTexture()->getName(), "FoodView_MainFruit_3.png");
  EXPECT_EQ(lips->getParent(), nullptr) << "the first one left the skeleton";
}

// With more than a second between the meals, the first burst must be gone before the second
// starts.
TEST_F(FoodViewTest, AnEatingBurstRemovesItselfOnceItHasPlayedOut) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  feed(1);
  EXPECT_EQ(bursts(), 1u);
  // Also outlasts the one second lock, without which the second food could not be picked.
  harness.advance(1.2);
  feed(2);
  EXPECT_EQ(bursts(), 1u) << "the first one is gone";
  harness.advance(1.5);
  EXPECT_EQ(bursts(), 0u);
}

// Runs ten meals in one scene, since the burp depends on the number eaten. Per meal it checks
// which draws were taken and the chain of clip, sound, idle and listening.
TEST_F(FoodViewTest, ReactionsFollowTheDrawAndEveryFifthFoodBurps) {
  struct Reaction {
    const char* animation;
    const char* sound;
    // Seconds between the start of the idle and the listening; only "Eat3_Wow" needs 2.0, as a
    // praise voice may follow it.
    double listenAfter;
  };
  const Reaction hmm{"Eat3_Hmm", "Dressup_Eat3_Hmm.mp3", 1.0};
  const Reaction notHappy{"Eat3_Not_Happy", "Dressup_Eat3_Not_Happy.mp3", 1.0};
  const Reaction burp{"Eat4_Burp", "Dressup_Eat4_Burp.mp3", 1.0};
  const Reaction wow{"Eat3_Wow", "Dressup_Eat3_Wow.mp3", 2.0};
  struct Meal {
    std::vector<uint32_t> draws;  // queued after the burst's seed
    // For the fifth and tenth meal this is 1: the burp is fixed, so the queued draw must still be
    // there.
    size_t left;                  // draws the eating does not take
    // Refers to one of the reactions above, which live to the end of the test.
    const Reaction& reaction;
  };
  // After "Eat3_Wow" a praise draw of 6 picks none.
  const Meal meals[] = {
      {{0}, 0, hmm},    {{1}, 0, notHappy}, {{2}, 0, burp}, {{3, 6}, 0, wow},
      {{3}, 1, burp},                                                        // the fifth: a burp, no draw
      {{7, 6}, 0, wow},                                                      // the low two bits
      {{0}, 0, hmm},    {{1}, 0, notHappy}, {{0}, 0, hmm},  {{3}, 1, burp},  // the tenth
  };
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  for (const Meal& meal : meals) {
    // The count is read before the meal, so one is added to name the meal about to be eaten.
    SCOPED_TRACE(std::to_string(food->eatenCount + 1) + " " + meal.reaction.animation);
    harness.advance(1.1);
    pick(1);
    harness.trace().clear();
    engine::clearQueuedRandomValues();
    // The burst takes the first draw as its seed; the reaction's draws must stand behind it.
    engine::queueRandomValue(0);
    for (uint32_t draw : meal.draws) engine::queueRandomValue(draw);
    dragFoodTo(kMouthCentre);
    const double eaten = harness.now();
    // Compared at once, because later frames draw for the idle. In the sixth meal 7 leaves 3 in
    // its low two bits, so "Eat3_Wow" is chosen and the praise draw is taken as well.
    EXPECT_EQ(engine::queuedRandomValues(), meal.left);
    engine::clearQueuedRandomValues();
    engine::queueRandomValues({0, 0});  // the idle: "Idle"
    releaseAt(kAway);
    const double clip = length(meal.reaction.animation);
    // The whole chain: 0.3 s until the reaction, the clip, the wait before listening, and 0.1 s of
    // margin.
    runUntil(eaten + 0.3 + clip + meal.reaction.listenAfter + 0.1);
    const std::vector<double> queued = trackTimes("add", meal.reaction.animation);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NEAR(queued[0] - eaten, 0.3, kSlack);
    auto [from, to] = soundSpan(meal.reaction.sound);
    EXPECT_NEAR(from - eaten, 0.3, kSlack);
    EXPECT_NEAR(to - from, clip, kSlack);
    const std::vector<double> idles = trackTimes("set", "Idle");
    ASSERT_FALSE(idles.empty());
    // The idle is set when the clip ends, so listening is timed from it and not from the meal.
    EXPECT_NEAR(idles[0] - eaten, 0.3 + clip, kSlack);
    ASSERT_EQ(listening().size(), 1u);
    EXPECT_NEAR(listening()[0] - idles[0], meal.reaction.listenAfter, kSlack);
  }
}

// Of the seven values a praise draw can have here, 0 to 3 pick a voice and 4 to 6 pick none.
TEST_F(FoodViewTest, AfterTheWowAPraiseVoiceFollowsFourTimesInSeven) {
  const char* praises[] = {"DV_GOOD CHOCIE .mp3", "DV_THAT'S RIGHT .mp3", "DV_THAT'S RIGHT HE LOVES IT .mp3",
                           "DV_YUMMY .mp3"};
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  for (uint32_t v = 0; v < 7; ++v) {
    SCOPED_TRACE(v);
    harness.advance(1.1);
    // Seven meals in one scene would otherwise reach the fifth, which burps and takes no draw.
    food->eatenCount = 0;  // no fifth meal: every one draws
    pick(1);
    harness.trace().clear();
    engine::clearQueuedRandomValues();
    // In order: the burst's seed, 3 for "Eat3_Wow", the praise draw under test, and two for the
    // idle.
    engine::queueRandomValues({0, 3, v, 0, 0});
    dragFoodTo(kMouthCentre);
    const double eaten = harness.now();
    releaseAt(kAway);
    // The voice starts one clip length after the meal and lasts 2.0 s, so 0.1 s remains to see its
    // stop.
    harness.advance(length("Eat3_Wow") + 2.1);
    for (uint32_t p = 0; p < 4; ++p) {
      auto [from, to] = soundSpan(praises[p]);
      // For every value the other voices must stay silent; for 4 to 6 all four must.
      if (p != v) {
        EXPECT_LT(from, 0) << praises[p];
        continue;
      }
      // It starts 0.3 s before "Eat3_Wow" ends and is cut after 2.0 s.
      EXPECT_NEAR(from - eaten, length("Eat3_Wow"), kSlack);
      EXPECT_NEAR(to - from, 2.0, kSlack);
    }
  }
}

// Checks that a food dropped beside the mouth undoes the pick completely: panel, home button, eyes
// and idle at once, and listening after 2.0 s.
TEST_F(FoodViewTest, AFoodLetGoElsewhereGoesBackAndListeningResumesTwoSecondsLater) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  pick(3);
  dragFoodTo(Vec2{500, 300});
  EXPECT_TRUE(near(food->dragFoods[3]->getPosition(), Vec2{500, 300}));
  harness.trace().clear();
  engine::queueRandomValues({0, 0});  // the idle: "Idle"
  releaseAt(Vec2{500, 300});
  const double released = harness.now();
  EXPECT_EQ(food->selectedFood, 0);
  EXPECT_FALSE(isFoodMoving);
  // Far outside the screen; dragged foods are parked here.
  EXPECT_EQ(food->dragFoods[3]->getPosition(), (Vec2{5644, 4554}));
  // Held foods have order 4; going back to 1 takes it behind again.
  EXPECT_EQ(food->dragFoods[3]->getLocalZOrder(), 1);
  EXPECT_TRUE(food->panelFoods[3]->isVisible());
  EXPECT_TRUE(food->homeButton->isVisible());
  // Both eye slots must show their own picture after the release.
  for (const char* eye : {"L_EyeBall", "R_EyeBall"}) {
    auto* region =
        dynamic_cast<engine::RegionAttachment*>(food->baby->skeleton->findSlot(eye)->getAttachment());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(static_cast<engine::Texture*>(region->getTexture())->getName(), std::string(eye) + ".png");
  }
  std::vector<TrackCall> calls = trackCalls();
  ASSERT_FALSE(calls.empty());
  // The last skeleton call has to be the idle, or the mouth would stay open.
  EXPECT_EQ(calls.back().verb, "set");
  EXPECT_EQ(calls.back().animation, "Idle");
  // Together with the next step this brackets the call between 1.95 s and 2.05 s.
  harness.advance(1.95);
  EXPECT_TRUE(listening().empty());
  harness.advance(0.1);
  ASSERT_EQ(listening().size(), 1u);
  EXPECT_NEAR(listening()[0] - released, 2.0, kSlack);
}

// A release plans listening for 2.0 s later. A new pick in that time has to cancel the plan, or
// the host would listen during the drag.
TEST_F(FoodViewTest, APickCancelsTheListeningALaterReleaseWouldStart) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  pick(1);
  releaseAt(kAway);
  harness.advance(1.1);
  pick(2);
  harness.trace().clear();
  // 1.1 + 1.5 makes 2.6 s since the first release, past its due time.
  harness.advance(1.5);  // past the first release's 2.0 s
  EXPECT_TRUE(listening().empty()) << "the host listens while a food is held";
  releaseAt(kAway);
  harness.advance(2.05);
  // Exactly one: the second release plans its own call and the cancelled one does not come back.
  EXPECT_EQ(listening().size(), 1u);
}

// A held food belongs to the touch id that picked it. The second half covers a holder whose end
// the scene never hears of, which must not block the panel for good.
TEST_F(FoodViewTest, OnlyTheFingerThatPickedMovesOrReturnsTheFood) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  pick(1, 1);
  harness.advance(1.1);
  pick(2, 2);  // a second finger, the lock long over
  EXPECT_EQ(food->selectedFood, 1);
  EXPECT_TRUE(food->panelFoods[2]->isVisible());
  harness.touchMove(at(Vec2{600, 700}), 2);
  // Finger 2 moved, yet the food still stands where the pick by finger 1 put it.
  EXPECT_EQ(food->dragFoods[1]->getPosition(), food->thumbs[1]->getPosition() + Vec2(0, 60));
  harness.touchUp(at(Vec2{600, 700}), 2);
  EXPECT_EQ(food->selectedFood, 1);
  EXPECT_TRUE(isFoodMoving);
  dragFoodTo(Vec2{500, 300}, 1);
  EXPECT_TRUE(near(food->dragFoods[1]->getPosition(), Vec2{500, 300}));
  releaseAt(Vec2{500, 300}, 1);
  EXPECT_EQ(food->selectedFood, 0);
  EXPECT_TRUE(food->panelFoods[1]->isVisible());

  // A holding finger the scene never heard end holds nothing back.
  harness.advance(1.1);
  pick(3, 1);
  engine::Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(1, Vec2{});
  EXPECT_EQ(food->selectedFood, 3) << "a cancelled touch reaches no handler";
  // A new touch far from any thumb, and its release, are enough to return the forgotten food.
  harness.touchDown(at(kAway), 2);
  harness.touchUp(at(kAway), 2);
  EXPECT_EQ(food->selectedFood, 0);
  EXPECT_TRUE(food->panelFoods[3]->isVisible());

  // Nor when the next finger picks another food: the first goes back.
  harness.advance(1.1);
  pick(3, 1);
  engine::Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(1, Vec2{});
  harness.advance(1.1);
  pick(2, 2);
  EXPECT_EQ(food->selectedFood, 2);
  EXPECT_TRUE(food->panelFoods[3]->isVisible());
  // Food 1 was returned earlier and is parked, so equal positions show that food 3 has been put
  // away as well.
  EXPECT_EQ(food->dragFoods[3]->getPosition(), food->dragFoods[1]->getPosition()) << "parked";
}

// Leaving takes the place of returning the food: the release on the home button starts the scene
// change and the panel is left as it is.
TEST_F(FoodViewTest, AFoodReleasedOnTheHomeButtonLeavesAtOnce) {
  ASSERT_NE(enter(), nullptr);
  until(0.5);
  pick(1);
  harness.trace().clear();
  const Vec2 home = food->homeButton->getPosition();
  harness.touchMove(at(home));
  harness.touchUp(at(home));
  EXPECT_FALSE(food->panelFoods[1]->isVisible()) << "the food is not returned";
  std::vector<std::string> effects = traced("effect");
  ASSERT_GE(effects.size(), 2u);
  // Order matters: the stop comes first, so it does not cut off the button's own sound.
  EXPECT_EQ(effects[0], "stopAll");
  EXPECT_EQ(effects[1].rfind("play \"Other button.mp3\"", 0), 0u);
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");
}

// The counterpart to the entry test, where the key was dead before 1.0 s. The key stops all
// effects as the button does but plays no tap sound.
TEST_F(FoodViewTest, TheBackKeyLeavesFromOneSecondOnWithoutTheTapSound) {
  ASSERT_NE(enter(), nullptr);
  until(1.02);
  harness.trace().clear();
  harness.back();
  EXPECT_FALSE(played("Other button.mp3"));
  EXPECT_TRUE(harness.trace().has("effect", "stopAll"));
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");
}

// Taps each kitchen object once and checks that it alone moves, together with the baby's glance
// where one is due.
TEST_F(FoodViewTest, KitchenTapsFireTheFirstMatchOfEachChain) {
  struct Case {
    const char* what;
    Vec2 point;
    Vec2 release;  // offset of the release from the point
    // Decides the glance for the picture frames: an even value makes the baby look up, an odd one
    // does not.
    uint32_t draw;
    const char* moving;  // the object that animates (null: none)
    const char* glance;  // the baby's glance (null: none)
  };
  // The order of the first two rows matters, as the second tap closes the door the first one
  // opened. The last two rows test how far a finger may slide: 10 is still a tap, 11 is not.
  const Case cases[] = {
      {"door opens", kDoor, {}, 0, "ovenDoor", "Left"},
      {"door closes", kDoor, {}, 0, "ovenDoor", nullptr},
      {"lights", kLights, {}, 0, "redLight", "Left"},
      {"y exactly 422", {100, 422}, {}, 0, nullptr, nullptr},
      {"kettle", kKettle, {}, 0, "kettle", nullptr},
      {"cup", kCup, {}, 0, "cup", nullptr},
      {"frame 1, even", kFrame1, {}, 2, "pictureFrame1", "Up"},
      {"frame 2, odd", kFrame2, {}, 1, "pictureFrame2", nullptr},
      {"chimney", kChimney, {}, 0, "chimney", nullptr},
      {"moved 10", kKettle, {10, 0}, 0, "kettle", nullptr},
      {"moved 11", kKettle, {11, 0}, 0, nullptr, nullptr},
  };
  ASSERT_NE(enter(), nullptr);
  // Ties the names in the table to the sprites, so that one loop can check that all the others
  // stay still.
  const std::pair<const char*, engine::Sprite*> objects[] = {
      {"ovenDoor", food->ovenDoor},
      {"redLight", food->redLight},
      {"kettle", food->kettle},
      {"cup", food->cup},
      {"pictureFrame1", food->pictureFrame1},
      {"pictureFrame2", food->pictureFrame2},
      {"chimney", food->chimney},
  };
  until(1.0);
  // The converted point must be exactly 422; rounding to either side would make the boundary row
  // test something else.
  ASSERT_EQ(food->convertToNodeSpace(at(Vec2{100, 422})).y, 422) << "the touch lands on y 422 exactly";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness.advance(1.6);  // every animation is over
    harness.trace().clear();
    engine::clearQueuedRandomValues();
    engine::queueRandomValue(c.draw);
    harness.touchDown(at(c.point));
    harness.touchUp(at(c.point + c.release));
    // The tap sound is heard exactly when an object reacts, so a miss must be silent.
    EXPECT_EQ(played("Other button.mp3"), c.moving != nullptr);
    for (const auto& [name, sprite] : objects) {
      // True for the named object and false for all others, so a tap that sets off two objects
      // fails.
      EXPECT_EQ(sprite->getNumberOfRunningActions() > 0, c.moving && std::string(c.moving) == name) << name;
    }
    if (c.glance) {
      EXPECT_EQ(trackTimes("set", c.glance).size(), 1u);
      EXPECT_EQ(hostMethods(), std::vector<std::string>{"stopListnening"});
      // The glance's sound starts with the clip in the next frame, not in the tap itself.
      harness.step();
      EXPECT_TRUE(played(std::string("Dressup_") + c.glance + ".mp3"));
    } else {
      EXPECT_TRUE(trackCalls().empty());
    }
  }
}

// Watches each object's animation at chosen moments. A second tap during the run must neither
// restart nor reverse it.
TEST_F(FoodViewTest, KitchenObjectsAnimateAsScriptedAndIgnoreTapsMeanwhile) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);

  // The door: four frames in 0.4 s, deaf meanwhile; it stays on the last.
  tapAt(kDoor);
  // The door keeps its state in its opacity: 254 once opened, 255 when closed again.
  EXPECT_EQ(food->ovenDoor->getOpacity(), 254);
  harness.advance(0.2);
  tapAt(kDoor);
  // A tap accepted here would have closed the door and given 255.
  EXPECT_EQ(food->ovenDoor->getOpacity(), 254);
  // 0.2 + 0.25 makes 0.45 s, past the 0.4 s of the door's frames.
  harness.advance(0.25);
  EXPECT_EQ(food->ovenDoor->getTexture()->getName(), "FoodView_Ovan_4.png");
  tapAt(kDoor);
  EXPECT_EQ(food->ovenDoor->getOpacity(), 255);
  harness.advance(0.45);
  EXPECT_EQ(food->ovenDoor->getTexture()->getName(), "FoodView_Ovan_1.png");

  // The lights: blue, green and red come on 0.15 s apart and go off
  // together 1.0 s after the tap; a tap meanwhile does nothing.
  const double tapped = harness.now();
  tapAt(kLights);
  // Reads blue, green and red in the order in which they come on.
  auto lit = [&] {
    return std::vector<bool>{food->blueLight->isVisible(), food->greenLight->isVisible(),
                             food->redLight->isVisible()};
  };
  // The lights come on at 0.15, 0.30 and 0.45 s and go off at 1.0 s, so the moments are chosen
  // between those changes.
  const std::pair<double, std::vector<bool>> steps[] = {
      {0.1, {false, false, false}}, {0.2, {true, false, false}}, {0.35, {true, true, false}},
      {0.5, {true, true, true}},    {0.95, {true, true, true}},  {1.05, {false, false, false}},
  };
  for (const auto& [time, expected] : steps) {
    runUntil(tapped + time);
    EXPECT_EQ(lit(), expected) << time;
    // Taps again while all three are lit; the remaining steps then show that the time to go off
    // has not moved.
    if (time == 0.5) {
      harness.trace().clear();
      tapAt(kLights);
      EXPECT_FALSE(played("Other button.mp3"));
    }
  }

  // The kettle lifts, rocks, comes back and hops.
  tapAt(kKettle);
  const double lifted = harness.now();
  // By now the kettle has risen by 60 from its place at y 590.
  runUntil(lifted + 0.27);
  EXPECT_TRUE(near(food->kettle->getPosition(), Vec2{92, 650}));
  runUntil(lifted + 0.6);
  EXPECT_NE(food->kettle->getRotation(), 0);
  runUntil(lifted + 1.2);
  EXPECT_FLOAT_EQ(food->kettle->getRotation(), 0);
  // On its way down, with the rocking over and strictly between the top and its resting place.
  EXPECT_GT(food->kettle->getPositionY(), 590);
  EXPECT_LT(food->kettle->getPositionY(), 650);
  runUntil(lifted + 1.34);
  EXPECT_GT(food->kettle->getPositionY(), 600) << "the hop";
  // After the hop it must be back exactly where it started, or repeated taps would make it wander.
  runUntil(lifted + 1.45);
  EXPECT_TRUE(near(food->kettle->getPosition(), Vec2{92, 590}));
  EXPECT_EQ(food->kettle->getNumberOfRunningActions(), 0u);

  // The cup hops and squashes; the chimney squashes; each back to its scale.
  tapAt(kCup);
  tapAt(kChimney);
  harness.advance(0.1);
  EXPECT_GT(food->cup->getPositionY(), 491);
  EXPECT_LT(food->chimney->getScaleX(), 1);
  harness.advance(0.7);
  EXPECT_TRUE(near(food->cup->getPosition(), Vec2{193, 491}));
  EXPECT_FLOAT_EQ(food->cup->getScaleX(), 1);
  EXPECT_FLOAT_EQ(food->cup->getScaleY(), 1);
  EXPECT_FLOAT_EQ(food->chimney->getScaleY(), 1);
}

// The kitchen objects are tested in separate chains. Within a chain the first match wins, but a
// match in one does not stop the other.
TEST_F(FoodViewTest, ThePointOfAnObjectOfEachChainFiresBoth) {
  ASSERT_NE(enter(), nullptr);
  until(1.0);
  // The package keeps objects apart; the cup put on the light strip shows
  // that the chains do not exclude each other.
  food->cup->setPosition(Vec2{100, 420});
  harness.trace().clear();
  tapAt(kLights);
  // One tap, two sounds: one from the lights and one from the cup.
  EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), 2u);
  EXPECT_GT(food->redLight->getNumberOfRunningActions(), 0u);
  EXPECT_GT(food->cup->getNumberOfRunningActions(), 0u);
}

// A tap during the intro makes the baby glance. That must drop the queued clips, their sounds and
// the listening planned for the intro's end.
TEST_F(FoodViewTest, AGlanceCutsTheIntroAndItsListening) {
  ASSERT_NE(enter(), nullptr);
  until(0.6);
  harness.trace().clear();
  engine::queueRandomValues({0, 0});  // the idle after the glance: "Idle"
  tapAt(kLights);
  const double glanced = harness.now();
  harness.advance(length("Left") + 0.1);
  auto [from, to] = soundSpan("Dressup_Left.mp3");
  EXPECT_NEAR(from, glanced, kSlack);
  EXPECT_NEAR(to - from, length("Left"), kSlack);
  EXPECT_FALSE(played("Dressup_Hungry2.mp3"));
  // After a glance listening starts as soon as the clip ends, without the wait the intro has.
  ASSERT_EQ(listening().size(), 1u);
  EXPECT_NEAR(listening()[0] - glanced, length("Left"), kSlack);
  // Long enough for the rest of the intro and its listening to have come, had they not been cut.
  harness.advance(10);
  EXPECT_EQ(listening().size(), 1u) << "the intro's own listening was cut";
  EXPECT_FALSE(played("Dressup_Hungry2.mp3"));
}

// The hint hand repeats its way from the panel to the baby until the baby is touched; after that
// it must stay away for the rest of the scene.
TEST_F(FoodViewTest, TheHandSwingsUntilTheBabyIsTouchedAndNeverReturns) {
  ASSERT_NE(enter(), nullptr);
  until(1.55);
  EXPECT_TRUE(food->hintHand->isVisible());
  EXPECT_TRUE(near(food->hintHand->getPosition(), Vec2{221, 166}));
  EXPECT_FLOAT_EQ(food->hintHand->getRotation(), -110);
  // Counted from the start at 1.5 s, with 0.02 s for the frame: the hand arrives after 1.1 s and
  // jumps back after 1.2 s.
  until(1.5 + 1.1 + 0.02);
  EXPECT_TRUE(near(food->hintHand->getPosition(), Vec2{445, 450}));
  EXPECT_FLOAT_EQ(food->hintHand->getRotation(), 0);
  until(1.5 + 1.2 + 0.02);
  EXPECT_TRUE(near(food->hintHand->getPosition(), Vec2{221, 166})) << "the next pass";
  // A touch on the baby's tummy stops it for good.
  harness.touchDown(at(food->baby->tummyZone->getPosition()));
  EXPECT_FALSE(food->hintHand->isVisible());
  // Hidden and also stopped; a loop left running could show the hand again.
  EXPECT_EQ(food->hintHand->getNumberOfRunningActions(), 0u);
  harness.touchUp(at(food->baby->tummyZone->getPosition()));
  harness.advance(5);
  EXPECT_FALSE(food->hintHand->isVisible());
}

// The baby's touches are off during its triple tap reaction, and the reaction's last step turns
// them on. The test first shows that cutting the reaction loses that step, then that a pick makes
// up for it.
TEST_F(FoodViewTest, CuttingTheBabysTripleTapReactionKeepsItsTapsAlive) {
  ASSERT_NE(enter(), nullptr);
  // By now the baby has finished sliding in, so the head's position holds for the taps.
  until(2.0);
  BabyAnimation* baby = food->baby;
  const Vec2 head = at(baby->headZone->getPosition());
  for (int i = 0; i < 3; ++i) harness.tap(head);
  ASSERT_FALSE(baby->touchListener->isEnabled()) << "the triple tap's reaction runs";
  ASSERT_TRUE(disableTapAnimation);
  // Cut as the scene's steps cut it, the reaction never switches the
  // listener on again.
  baby->skeleton->stopAllActions();
  baby->skeleton->clearTracks();
  // Waits much longer than needed to show that the listener does not come back by itself.
  harness.advance(5);
  EXPECT_FALSE(baby->touchListener->isEnabled());

  // A pick cuts the reaction with its closing step that switches the
  // listener on again; the scene does it instead.
  pick(1);
  EXPECT_TRUE(baby->touchListener->isEnabled());
  releaseAt(kAway);
  harness.advance(1.0);
  harness.tap(head);  // ends with disableTapAnimation cleared by the baby
  EXPECT_FALSE(disableTapAnimation);
  harness.advance(3.0);
  // Clears the first tap's traces, so that the one "Touch1" found must come from the tap after it.
  harness.trace().clear();
  harness.tap(head);
  EXPECT_EQ(trackTimes("add", "Touch1").size(), 1u) << "the baby answers taps again";
}

// Runs the scene on a damaged copy of the package. What is missing is logged and left out, while
// counting, eating and the scene itself go on.
TEST_F(FoodViewTest, MissingFilesLeaveTheirPieceOutAndTheSceneGoesOn) {
  // A copy of the package without the cup, food 3's picture, the eating
  // burst and the baby's "Lips" bone.
  testsupport::TempDir package;
  std::filesystem::copy(BABYCARE_DEFAULT_ASSETS, package.path(), std::filesystem::copy_options::recursive);
  for (const char* file : {"FoodView_Cup.png", "FoodView_MainFruit_3.png", "foodEatting.plist"})
    ASSERT_TRUE(std::filesystem::remove(package.file(file))) << file;
  // The bone is taken out of the skeleton's JSON, because a missing bone cannot be produced by
  // removing a file.
  nlohmann::json skeleton = nlohmann::json::parse(std::ifstream(package.file("DressUp_Baby.json")));
  auto& bones = skeleton["bones"];
  const size_t before = bones.size();
  for (auto bone = bones.begin(); bone != bones.end(); ++bone) {
    if ((*bone)["name"] == "Lips") {
      // Erasing invalidates the iterator, so the loop has to end here.
      bones.erase(bone);
      break;
    }
  }
  // Confirms that one bone was removed; had the name not been found, the later checks would run on
  // an intact skeleton.
  ASSERT_EQ(bones.size(), before - 1);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // scene loads it.
  std::ofstream(package.file("DressUp_Baby.json")) << skeleton.dump();
  engine::FileUtils::instance().setSearchPaths({package.path()});

  ASSERT_NE(enter(), nullptr);
  // The sprite exists without a texture, so code that positions or taps the cup still has an
  // object to work on.
  EXPECT_EQ(food->cup->getTexture(), nullptr) << "an empty sprite";
  until(1.0);
  harness.log().clear();
  feed(3);
  // The meal counts although there is neither a picture for the lips nor a burst.
  EXPECT_EQ(food->eatenCount, 1);
  EXPECT_EQ(food->lipsFood.get(), nullptr);
  EXPECT_EQ(harness.findByTag(FoodView::kLipsFoodTag, food->baby->skeleton), nullptr);
  EXPECT_EQ(bursts(), 0u);
  // One log entry per missing file and no repeats.
  EXPECT_EQ(harness.log().count("FoodView_MainFruit_3.png"), 1u);
  EXPECT_EQ(harness.log().count("foodEatting.plist"), 1u);

  harness.advance(1.1);
  harness.log().clear();
  // Food 1 has its picture, so this meal gets as far as looking for the missing bone.
  feed(1);
  ASSERT_NE(food->lipsFood.get(), nullptr);
  EXPECT_EQ(food->lipsFood->GetBone(), nullptr) << "left unattached";
  EXPECT_EQ(harness.log().count("Can not find Bone"), 1u);
  harness.advance(3);
  EXPECT_EQ(runningName(), "FoodView");
  EXPECT_EQ(food->eatenCount, 2);
  // The record of missing files is shared by the whole program and would otherwise affect later
  // tests.
  engine::FileUtils::instance().clearMissingFiles();
}

}  // namespace
