/*
 * Plays the dress-up scene through the game fixture on simulated time and checks what a player
 * would see and hear. A test enters the scene, moves the clock to a given moment, taps buttons at
 * their screen positions, then compares slot alphas, eye textures, node state and the recorded
 * trace with the expected tables. Random draws are queued before the tap that uses them, so the
 * queue order has to match the order in which the scene draws. Event times are measured from the
 * entry frame or from the tap. A second entry within one test resets the director first, which
 * makes pointers taken from the earlier scene stale.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "activities/DressupView.h"
#include "app/GameGlobals.h"
#include "app/SceneCatalogue.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/FileUtils.h"
#include "game/GameFixture.h"

namespace {

using engine::Vec2;
using gametest::GameFixture;
using Names = std::vector<std::string>;

// The unit for timing tolerances: an event may be seen a frame later than its due time because the
// clock moves in whole steps.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kPrompt = "DV_LET'S DRESS HIM UP WITH LOVELY THINGS .mp3";

// The slots an outfit change may touch: every slot holding one of the
// clothing parts, and the body, hair, ear and leg slots.
const char* const kClothingParts[] = {"cap_",         "Leg_Cloth",     "Body_Cloth",
                                      "Body2_Cloth",  "L_Hand_Cloth",  "L_Hand2_Cloth",
                                      "R_Hand_Cloth", "R_Hand2_Cloth", "Goggle"};
// These are matched by whole name, unlike the clothing parts, which match anywhere in a slot name.
// "Hair", "Body_Default" and "Hair_6" belong to no body set or outfit row below, so an outfit that
// leaves one of them shown fails the comparison.
const Names kBodySlots = {"Tail_Cloth5",
                          "Body_Cloth_Back_9",
                          "Body2",
                          "Hair",
                          "Hair_Cloth_1_2_3_4",
                          "BackHairR",
                          "BackHairL",
                          "Body",
                          "Body_Default",
                          "DefaultDress_R1",
                          "DefaultDress_L1",
                          "R_Leg",
                          "L_Leg",
                          "Left Ear",
                          "Right Ear",
                          "Hair_1",
                          "Hair_2",
                          "Hair_3",
                          "Hair_4",
                          "Hair_5",
                          "Hair_6"};

// The body sets, as the outfit table gives them.
const Names kSetA = {"Hair_Cloth_1_2_3_4",
                     "BackHairR",
                     "BackHairL",
                     "Body",
                     "DefaultDress_R1",
                     "DefaultDress_L1",
                     "Left Ear",
                     "Right Ear",
                     "Hair_1",
                     "Hair_2",
                     "Hair_3",
                     "Hair_4",
                     "Hair_5"};
// Set A without the hair cloth, the back hair and the ears.
const Names kSetB = {"Body",   "DefaultDress_R1", "DefaultDress_L1", "Hair_1",
                     "Hair_2", "Hair_3",          "Hair_4",          "Hair_5"};
// Set A without the hair cloth alone; back hair and ears stay, which sets outfit 7 apart from
// outfits 5 and 6.
const Names kSetB7 = {"BackHairR", "BackHairL", "Body",   "DefaultDress_R1", "DefaultDress_L1", "Left Ear",
                      "Right Ear", "Hair_1",    "Hair_2", "Hair_3",          "Hair_4",          "Hair_5"};
// Uses "Body2" with its own two legs in place of "Body" and the default dress pair, so a switch
// between outfits 7 and 8 has to swap the whole body.
const Names kSetC = {"Body2", "R_Leg", "L_Leg", "Hair_1", "Hair_2", "Hair_3", "Hair_4", "Hair_5"};

// One row of expected results. The slots shown after a change must equal the union of `wears` and
// the body set, with nothing over and nothing missing.
struct OutfitCase {
  int outfit;
  // Clothing, goggle and extra slots.
  Names wears;
  // Points at one of the shared sets above, which live as long as the program. The tests
  // dereference it without a check, so a new row must always name a set.
  const Names* bodySet;
};

// Rows stand in outfit order, so outfit n is at index n - 1; the tests rely on this when they use
// index 0 for outfit 1 and index 8 for outfit 9. Slot names must be spelled as the skeleton has
// them, such as "cap_09_Front" beside "cap_9_back". Outfit 7 is the one row without a goggle.
const OutfitCase kOutfits[] = {
    {1,
     {"L_Leg_Cloth1", "R_Leg_Cloth1", "L_Hand_Cloth1", "R_Hand_Cloth1", "Body2_Cloth1", "Body_Cloth1",
      "cap_1_Front", "01Goggle"},
     &kSetA},
    {2,
     {"L_Leg_Cloth2", "R_Leg_Cloth2", "L_Hand_Cloth2", "R_Hand_Cloth2", "Body2_Cloth2", "Body_Cloth2",
      "cap_2_Front", "cap_2_back", "02Goggle"},
     &kSetA},
    {3,
     {"L_Leg_Cloth3", "R_Leg_Cloth3", "L_Hand_Cloth3", "L_Hand2_Cloth3", "R_Hand_Cloth3", "R_Hand2_Cloth3",
      "Body_Cloth3", "cap_3_Front", "cap_3_back", "03Goggle"},
     &kSetA},
    {4,
     {"L_Leg_Cloth4", "R_Leg_Cloth4", "L_Hand_Cloth4", "L_Hand2_Cloth4", "R_Hand_Cloth4", "R_Hand2_Cloth4",
      "Body_Cloth4", "cap_4_Front", "04Goggle"},
     &kSetA},
    {5,
     {"L_Hand_Cloth5", "R_Hand_Cloth5", "Body_Cloth5", "cap_5_back", "cap_5_Front", "05Goggle",
      "Tail_Cloth5"},
     &kSetB},
    {6,
     {"L_Hand_Cloth6", "R_Hand_Cloth6", "Body_Cloth6", "Body2_Cloth6", "cap_6_back", "cap_6_Front",
      "06Goggle"},
     &kSetB},
    {7,
     {"L_Hand_Cloth7", "R_Hand_Cloth7", "Body_Cloth7", "Body2_Cloth7", "cap_7_Front", "Body_Cloth_Back_9"},
     &kSetB7},
    {8, {"Body_Cloth8", "Body2_Cloth8", "cap_8_back", "cap_8_Front", "08Goggle"}, &kSetC},
    {9, {"Body_Cloth9", "Body2_Cloth9", "cap_9_back", "cap_09_Front", "09Goggle"}, &kSetC},
    {10, {"Body_Cloth10", "Body2_Cloth10", "cap_10_back", "cap_10_Front", "10Goggle"}, &kSetC},
    {11, {"Body_Cloth11", "Body2_Cloth11", "cap_11_Front", "11Goggle"}, &kSetC},
    {12, {"Body_Cloth12", "Body2_Cloth12", "cap_12_Front", "12Goggle"}, &kSetC},
    {13, {"Body_Cloth13", "Body2_Cloth13", "cap_13_back", "cap_13_Front", "13Goggle"}, &kSetC},
    {14, {"Body_Cloth14", "Body2_Cloth14", "cap_14_back", "cap_14_Front", "14Goggle"}, &kSetC},
    {15, {"Body_Cloth15", "Body2_Cloth15", "cap_15_back", "cap_15_Front", "15Goggle"}, &kSetC},
    {16, {"Body_Cloth16", "Body2_Cloth16", "cap_16_Front", "16Goggle"}, &kSetC},
};

// Joins two lists into a set, so the order of the slots and a name given twice do not affect a
// comparison.
std::set<std::string> setOf(const Names& a, const Names& b) {
  std::set<std::string> out(a.begin(), a.end());
  out.insert(b.begin(), b.end());
  return out;
}

// Holds the scene under test and the means to read it. The helpers read the live view on every
// call instead of caching nodes, because a test may enter the scene several times.
class DressupViewTest : public GameFixture {
 protected:
  // Set in the constructor, so the global has its value before enter() creates the scene, and
  // again for every test, since gtest builds a new fixture object for each one.
  DressupViewTest() { WhichLevelToPlay = 5; }

  // Enters the scene and takes the entry time before any further frame is run here; until() counts
  // from that moment. Callers check the result for null before they go on.
  DressupView* enter() {
    start(DressupView::createScene());
    entry = harness.now();
    view = running<DressupView>();
    return view;
  }
  /// Runs frames until `seconds` after the entry frame.
  void until(double seconds) {
    while (harness.now() < entry + seconds - 1e-9) harness.step();
  }
  /// Entered, input on and the entry's own listening call made (5.0 s).
  DressupView* ready() {
    if (!enter()) return nullptr;
    // Half a second past the listening call at 5.0 s. With the trace cleared after it, a test that
    // counts "startListening" sees only the calls its own taps cause.
    until(5.5);
    harness.trace().clear();
    return view;
  }

  /// Where a node of the layer is on the screen.
  Vec2 at(const engine::Node* node) const { return onScreen(view, node->getPosition()); }
  /// Taps a button and lets its 0.3 s bounce run out.
  void press(engine::Node* button, int times = 1) {
    // The wait has to outlast the bounce, because a bouncing button lets a tap through to what
    // lies behind it. Without it, a run of 16 taps would not count 16 steps.
    for (int i = 0; i < times; ++i) {
      harness.tap(at(button));
      harness.advance(0.35);
    }
  }

  // Read through the view each time, since a new entry brings a new baby and a new skeleton.
  SkeletonAnimation* skeleton() const { return view->baby->skeleton; }
  float alpha(const std::string& slot) const {
    engine::Slot* s = skeleton()->findSlot(slot);
    // A missing slot gives -1, which no real alpha equals, so a misspelt name fails the check
    // instead of passing as hidden or shown.
    return s ? s->getColor().a : -1.0f;
  }
  /// The shown slots among those an outfit change touches.
  std::set<std::string> shownClothing() const {
    // Walks all slots of the skeleton, keeps those an outfit change may touch and returns the
    // names of the visible ones. Looking at the skeleton rather than at the expected names is what
    // reveals slots left on by mistake.
    std::set<std::string> shown;
    engine::Skeleton* instance = skeleton()->getSkeleton();
    for (int i = 0; i < instance->getSlotCount(); ++i) {
      const engine::Slot& slot = instance->getSlot(i);
      const std::string& name = slot.getData().name;
      bool touched = false;
      for (const char* part : kClothingParts) touched = touched || name.find(part) != std::string::npos;
      for (const std::string& body : kBodySlots) touched = touched || name == body;
      // Shown means an alpha of exactly 1; a half-faded slot counts as hidden. Slots outside the
      // touched group are ignored even when they are visible.
      if (touched && slot.getColor().a == 1.0f) shown.insert(name);
    }
    return shown;
  }
  // Narrows shownClothing() to goggles. More than one name in the result means that an earlier
  // goggle was not switched off.
  std::set<std::string> shownGoggles() const {
    std::set<std::string> shown;
    for (const std::string& name : shownClothing()) {
      if (name.find("Goggle") != std::string::npos) shown.insert(name);
    }
    return shown;
  }
  /// The image on an eye slot ("" when it shows no picture of its own).
  std::string eyeImage(const char* slot) const {
    // The slot itself must exist, since only its attachment and texture are checked. An attachment
    // that is not a region, or a region whose texture has another type, gives the empty string.
    auto* region = dynamic_cast<engine::RegionAttachment*>(skeleton()->findSlot(slot)->getAttachment());
    auto* texture = region ? dynamic_cast<engine::Texture*>(region->getTexture()) : nullptr;
    return texture ? texture->getName() : "";
  }
  /// The animations queued or set on the baby's track 0 since the trace was cleared.
  Names clips() {
    // Picks animation names out of the trace text and keeps their order. Entries that neither add
    // nor set an animation, and entries for other tracks, are skipped.
    Names out;
    for (const std::string& d : traced("skeleton")) {
      if (d.rfind("add ", 0) != 0 && d.rfind("set ", 0) != 0) continue;
      const size_t name = d.find("\" track=0 \"");
      if (name == std::string::npos) continue;
      // The searched text, from its first quote to the quote that opens the name, is 11 characters
      // long, so `from` lands on the first letter. For a detail containing `" track=0 "DressUp1"`
      // the result is DressUp1.
      const size_t from = name + 11;
      out.push_back(d.substr(from, d.find('"', from) - from));
    }
    return out;
  }
  // Looks at direct children of the layer only and keeps their order, which lets a test tell the
  // second burst from the first.
  std::vector<engine::ParticleSystem*> bursts() const {
    std::vector<engine::ParticleSystem*> out;
    for (engine::Node* child : view->getChildren()) {
      if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(system);
    }
    return out;
  }

  // Not owned: the running scene holds it. It is null until enter() runs, and a director reset
  // makes the old value stale.
  DressupView* view = nullptr;
  double entry = 0;
};

// Follows the entry on its timeline: outfit and lens on the first frame, toy and prompt at 1.0 s,
// input at 2.0 s, listening at 5.0 s. The checks must stay in time order because the clock only
// moves forward.
TEST_F(DressupViewTest, EntryDressesTheBabyLocksInputAndPromptsThenListens) {
  ASSERT_NE(enter(), nullptr);
  EXPECT_TRUE(isDressupView);
  EXPECT_EQ(hostMethods(), (Names{"mainScreenFalse", "hideMore"})) << "no screen view";
  EXPECT_FALSE(inputOn());
  EXPECT_FLOAT_EQ(view->getScaleY(), 0.8f);
  // The background undoes the layer's vertical scale: 0.8 times 1.25 is 1, so the picture keeps
  // its full height.
  EXPECT_FLOAT_EQ(view->backgroundSprite->getScaleY(), 1.25f);
  EXPECT_EQ(view->baby->getPosition(), (Vec2{0, -44}));
  EXPECT_EQ(view->baby->getLocalZOrder(), 2);
  EXPECT_EQ(view->homeMenu->getPosition(), (Vec2{75, 960 + 88}));
  EXPECT_FLOAT_EQ(view->homeItem->getScaleX(), 1.2f);
  // Positions are written as a base and a shift: the home menu moves up by 88, the bottom buttons
  // down by 88, the baby and the toy down by 44.
  EXPECT_EQ(view->dressButton->getPosition(), (Vec2{209, 86 - 88}));
  EXPECT_EQ(view->lensButton->getLocalZOrder(), 5);
  EXPECT_EQ(view->cornerToy->getPosition(), (Vec2{81, 403 - 44}));
  EXPECT_EQ(view->praiseVoices.size(), 22u);
  EXPECT_EQ(view->praiseVoices[5], "DV_GREAT HE IS NICE AND READY  YOU DID A BRILLIANT JOB THNK YOU.mp3");

  // Outfit 1, goggle 1 and lens 1 from the first frame.
  harness.step();
  EXPECT_EQ(shownClothing(), setOf(kOutfits[0].wears, kSetA));
  EXPECT_EQ(eyeImage("L_EyeBall"), "Dressup_EyeLance_1.png");
  EXPECT_EQ(eyeImage("R_EyeBall"), "Dressup_EyeLance_1.png");
  EXPECT_EQ(view->outfitNumber, 1);
  EXPECT_EQ(view->goggleNumber, 1);
  EXPECT_EQ(view->lensNumber, 1);

  // Before 2.0 s neither a button, the home button nor the back key does anything.
  until(0.9);
  EXPECT_FLOAT_EQ(view->cornerToy->getScaleX(), 0) << "the toy pops in from 1.0 s";
  until(1.5);
  // Three kinds of input are tried while input is still locked: a button, the home item and the
  // back key. The step afterwards gives a scene change the chance to show up.
  harness.tap(at(view->dressButton));
  harness.tap(onScreen(view->homeItem));
  harness.back();
  harness.step();
  EXPECT_EQ(view->outfitNumber, 1);
  EXPECT_EQ(runningName(), "DressupView");
  // The two checks around this point bracket the unlock between 1.95 s and 2.0 s.
  until(1.95);
  EXPECT_FALSE(inputOn());
  until(2.0);
  EXPECT_TRUE(inputOn());
  EXPECT_FLOAT_EQ(view->cornerToy->getScaleX(), 1.0f);

  until(6.0);
  // The trace has not been cleared since the entry, so one entry in the list also proves that the
  // prompt was not repeated in the first 6 seconds.
  const std::vector<double> prompt = timesOf("effect", std::string("play \"") + kPrompt);
  ASSERT_EQ(prompt.size(), 1u);
  EXPECT_NEAR(prompt[0] - entry, 1.0, kFrame);
  const std::vector<double> listen = timesOf("host", "startListening");
  ASSERT_EQ(listen.size(), 1u);
  EXPECT_NEAR(listen[0] - entry, 5.0, kFrame);
  EXPECT_EQ(hostCount("stopListnening"), 0u);
  // Entry may write to the store only under names containing "Spine" or starting with "10 after a
  // quote; any other write fails here and is printed.
  for (const std::string& write : traced("store")) {
    EXPECT_TRUE(write.find("Spine") != std::string::npos || write.find("\"10") != std::string::npos) << write;
  }

  // The home button leaves with the tap sound.
  harness.trace().clear();
  harness.tap(onScreen(view->homeItem));
  EXPECT_TRUE(harness.trace().has("effect", "play \"Other button.mp3\""));
  EXPECT_TRUE(runUntilScene("Level_New", 0.1));
}

// Taps one button a given number of times and checks its counter and what the baby then wears. The
// numbers of taps reach the end of each cycle and go past it.
TEST_F(DressupViewTest, EachButtonCountsForwardAndWraps) {
  struct Case {
    const char* button;
    int taps;
    int counter;
    const char* shows;  // the goggle slot or lens image ("": no goggle)
  };
  // Counters start at 1, so n taps give 1 + n before wrapping. Outfits and goggles wrap after 16:
  // 16 taps lead back to 1 and 17 to 2. Lenses wrap after 10, so 15 taps give 16, which is 6. The
  // goggle count is not the slot number throughout: count 7 shows "08Goggle" and count 16 shows
  // none.
  const Case cases[] = {
      {"dress", 1, 2, "02Goggle"},
      {"dress", 15, 16, "16Goggle"},
      {"dress", 16, 1, "01Goggle"},
      {"dress", 17, 2, "02Goggle"},
      {"goggles", 1, 2, "02Goggle"},
      {"goggles", 6, 7, "08Goggle"},
      {"goggles", 15, 16, ""},
      {"goggles", 16, 1, "01Goggle"},
      {"goggles", 17, 2, "02Goggle"},
      {"lens", 1, 2, "Dressup_EyeLance_2.png"},
      {"lens", 9, 10, "Dressup_EyeLance_10.png"},
      {"lens", 10, 1, "Dressup_EyeLance_1.png"},
      {"lens", 15, 6, "Dressup_EyeLance_6.png"},
      {"lens", 16, 7, "Dressup_EyeLance_7.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.taps));
    // Starts every row from a new scene, so the counters are at 1 again and no burst or bounce is
    // left from the row before.
    engine::Director::getInstance()->reset();
    ASSERT_NE(ready(), nullptr);
    const std::string button = c.button;
    engine::Sprite* sprite = button == "dress"     ? view->dressButton
                             : button == "goggles" ? view->gogglesButton
                                                   : view->lensButton;
    // Points into the view just entered and is valid only until the next row resets the director.
    int* counter = button == "dress"     ? &view->outfitNumber
                   : button == "goggles" ? &view->goggleNumber
                                         : &view->lensNumber;
    press(sprite, c.taps);
    EXPECT_EQ(*counter, c.counter);
    if (button == "lens") {
      EXPECT_EQ(eyeImage("L_EyeBall"), c.shows);
      EXPECT_EQ(eyeImage("R_EyeBall"), c.shows);
      EXPECT_EQ(view->outfitNumber, 1);
    } else {
      // An empty string in the table stands for an empty set, so the row "goggles" with 15 taps
      // demands that no goggle at all is shown.
      EXPECT_EQ(shownGoggles(), *c.shows ? std::set<std::string>{c.shows} : std::set<std::string>{});
    }
    // One sound per tap confirms that no tap was lost to a button still bouncing.
    EXPECT_EQ(harness.trace().count("effect", "play \"particle 1.mp3\""), static_cast<size_t>(c.taps));
  }
}

// Tries all 256 ordered pairs of outfits, a repeated outfit included, so a slot that one outfit
// turns on and another forgets to turn off is found whatever the order.
TEST_F(DressupViewTest, AnOutfitShowsExactlyItsClothingGoggleBodySetAndExtraWhateverCameBefore) {
  ASSERT_NE(enter(), nullptr);
  for (const OutfitCase& before : kOutfits) {
    for (const OutfitCase& c : kOutfits) {
      SCOPED_TRACE("outfit " + std::to_string(c.outfit) + " after " + std::to_string(before.outfit));
      view->DressupMyBaby(before.outfit);
      // Puts on a goggle other than the one just worn before the second change: after outfit 5 the
      // call gets 6, and after outfit 16 it wraps to 1. The next outfit has to remove this goggle
      // too.
      view->GogglesMyBaby(before.outfit % 16 + 1);
      view->DressupMyBaby(c.outfit);
      // Compared with no frame in between, so the change must be complete when the call returns.
      EXPECT_EQ(shownClothing(), setOf(c.wears, *c.bodySet));
    }
  }
  // Outside 1..16 only the clearing step runs.
  for (int n : {0, 17, -3}) {
    // Dresses the baby first; without it there would be nothing on for the clearing step to
    // remove, and the check would prove little.
    view->DressupMyBaby(5);
    view->DressupMyBaby(n);
    EXPECT_TRUE(shownClothing().empty()) << n;
  }
}

// The outfit's goggle and the goggle counter are separate. Outfit 7 has no goggle of its own and
// hides the chosen one, yet the counter stays where it was.
TEST_F(DressupViewTest, OutfitSevenHidesTheChosenGoggleAndTheNextGoggleTapShowsGoggleSix) {
  ASSERT_NE(ready(), nullptr);
  press(view->gogglesButton, 4);
  EXPECT_EQ(shownGoggles(), std::set<std::string>{"05Goggle"});
  // Six taps take the outfit from 1 to 7, passing outfits 2 to 6 with their own goggles on the
  // way.
  press(view->dressButton, 6);
  EXPECT_EQ(view->outfitNumber, 7);
  EXPECT_TRUE(shownGoggles().empty());
  // Still 5 from the four goggle taps, which is why one more tap shows goggle 6 and not goggle 2
  // or 8.
  EXPECT_EQ(view->goggleNumber, 5);
  press(view->gogglesButton);
  EXPECT_EQ(shownGoggles(), std::set<std::string>{"06Goggle"});
  EXPECT_EQ(alpha("Body_Cloth7"), 1.0f) << "a goggle change leaves the outfit alone";
}

// Runs the change for several values of the first draw, each with and without praise, and checks
// clip, sound, busy time and listening. Durations are read from the skeleton, so new animation
// data moves the expected times along with it.
TEST_F(DressupViewTest, AChangeReactsByTheDrawnNumberWithItsClipSoundMarkerAndListening) {
  struct Case {
    uint32_t r;
    Names clips;
    const char* sound;  // null: none
    float marker;       // seconds the background stays busy
    float listenAt;     // seconds after the tap
  };
  // Used only while the first scene lives. All lengths are measured before the loop below, whose
  // first reset removes this skeleton.
  SkeletonAnimation* probe = nullptr;
  auto length = [&](const char* name) { return GetAnimationDuration(probe, name); };
  {
    ASSERT_NE(enter(), nullptr);
    probe = skeleton();
  }
  const float j1 = length("Jump_Happy1"), j2 = length("Jump_Happy2"), j3 = length("Jump_Happy3");
  // One missing clip of length 0 makes the product 0, so this single check covers all three.
  ASSERT_GT(j1 * j2 * j3, 0);
  std::vector<Case> cases;
  for (uint32_t r = 0; r < 5; ++r) {
    const std::string clip = "DressUp" + std::to_string(r + 1);
    const float d = length(clip.c_str());
    // Clips between 1 and 2 seconds keep the later time windows sensible; a clip of length 0 would
    // make the checks meaningless.
    ASSERT_GE(d, 1.0f);
    ASSERT_LE(d, 2.0f);
    // For a clip of length d the background stays busy for d + 0.1 and listening starts at d +
    // 1.0. A clip of 1.5 s gives 1.6 and 2.5.
    cases.push_back({r, {clip}, nullptr, d + 0.1f, d + 1.0f});
  }
  cases.push_back({5,
                   {"Jump_Happy1", "Jump_Happy2", "Jump_Happy3"},
                   "Dressup_Jump_Happy2.mp3",
                   j1 + j2 + j3,
                   j1 + j2 + j3 + 1.0f});
  cases.push_back({6, {}, nullptr, 3.0f, 3.0f});
  // 15 is 7 plus 8 and must act like 7: no clip, and the fixed 3.0 s for both the marker and the
  // listening.
  cases.push_back({7 + 8, {}, nullptr, 3.0f, 3.0f});

  for (const Case& c : cases) {
    for (uint32_t praise : {0u, 1u}) {
      SCOPED_TRACE("r " + std::to_string(c.r) + " praise bit " + std::to_string(praise));
      engine::Director::getInstance()->reset();
      ASSERT_NE(ready(), nullptr);
      // r, the praise bit, its index (27 % 22 = 5), the burst's seed, then
      // a rested plain "Idle" after the reaction.
      engine::queueRandomValues({c.r, praise, 27, 0, 1, 0});
      const double tap = harness.now();
      harness.tap(at(view->dressButton));
      const bool reacts = !c.clips.empty();
      // The count tells the two paths apart: a reaction turns listening off twice, a change
      // without one only once.
      EXPECT_EQ(hostCount("stopListnening"), reacts ? 2u : 1u);
      EXPECT_EQ(harness.trace().has("effect", "DV_GREAT HE IS NICE AND READY  YOU DID"), praise == 0);

      // Brackets the marker's end: running 0.05 s before it is due, and gone 0.05 s after.
      harness.advance(c.marker - 0.05);
      EXPECT_GT(view->backgroundSprite->getNumberOfRunningActions(), 0u);
      harness.advance(0.1);
      EXPECT_EQ(view->backgroundSprite->getNumberOfRunningActions(), 0u);
      // Brings the time since the tap to listenAt + 0.25 s, whatever the marker was: marker - 0.05
      // + 0.1 + listenAt - marker + 0.2.
      harness.advance(c.listenAt - c.marker + 0.2);

      Names played = clips();
      if (reacts) {
        // One more entry than the reaction's own clips is required, because the next line but one
        // reads the idle that follows them.
        ASSERT_GE(played.size(), c.clips.size() + 1);
        EXPECT_EQ(Names(played.begin(), played.begin() + static_cast<long>(c.clips.size())), c.clips);
        EXPECT_EQ(played[c.clips.size()], "Idle") << "the idle follows the reaction";
      } else {
        EXPECT_TRUE(played.empty());
      }
      if (c.r < 5) {
        const std::string sound = "play \"Dressup_DressUp" + std::to_string(c.r + 1) + ".mp3\"";
        EXPECT_TRUE(harness.trace().has("effect", sound)) << sound;
      }
      if (c.sound) {
        const std::vector<double> played = timesOf("effect", std::string("play \"") + c.sound);
        ASSERT_EQ(played.size(), 1u);
        // The jump sound belongs to the second of the three jumps, so it is due when the first one
        // ends.
        EXPECT_NEAR(played[0] - tap, j1, 2 * kFrame);
      }
      const std::vector<double> listen = timesOf("host", "startListening");
      ASSERT_FALSE(listen.empty());
      EXPECT_NEAR(listen.back() - tap, c.listenAt, 2 * kFrame);
      // Drops draws this round did not use; left in the queue they would feed the next scene from
      // its entry on.
      engine::clearQueuedRandomValues();
    }
  }
}

// Two different brakes on reactions: the busy marker, and a listening or lip-sync clip on the
// baby. In both cases the chosen item still changes.
TEST_F(DressupViewTest, TheMarkerAndTheListeningClipsHoldBackReactionsButNotChanges) {
  // While the marker runs: the change, its bounce, effect and burst, nothing more.
  ASSERT_NE(ready(), nullptr);
  engine::queueRandomValues({6, 1});
  // The draw of 6 gives no clip but a marker of 3.0 s. press() uses up 0.35 s of it, so the goggle
  // tap below falls well inside.
  press(view->dressButton);
  ASSERT_GT(view->backgroundSprite->getNumberOfRunningActions(), 0u);
  harness.trace().clear();
  engine::queueRandomValues({0, 0, 0});
  harness.tap(at(view->gogglesButton));
  EXPECT_EQ(view->goggleNumber, 2);
  EXPECT_EQ(hostCount("stopListnening"), 0u);
  const Names effects = traced("effect");
  // Exactly two effects: the stop of the running ones and the burst's sound. A praise voice or a
  // reaction sound would be a third.
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0], "stopAll");
  EXPECT_EQ(effects[1].rfind("play \"particle 1.mp3\"", 0), 0u) << effects[1];
  harness.step();
  EXPECT_TRUE(clips().empty());
  // One burst from the dress tap, still playing after 0.35 s, and one from the goggle tap.
  EXPECT_EQ(bursts().size(), 2u);
  engine::clearQueuedRandomValues();

  // While the baby listens or lip-syncs: listening off and the 3.0 s restart only.
  for (const char* listening : {"Hear1_1", "Hear1_2", "Hear1_3", "Hear1_2_EB", "Lipsing", "Lipsing_EB"}) {
    SCOPED_TRACE(listening);
    engine::Director::getInstance()->reset();
    ASSERT_NE(ready(), nullptr);
    skeleton()->setAnimation(0, listening, true);
    // Lets the clip start before the trace is cleared, so that setting it is not counted as a
    // reaction.
    harness.step();
    harness.trace().clear();
    // A first draw of 0 would pick "DressUp1" with praise if the listening clip did not hold the
    // reaction back.
    engine::queueRandomValues({0, 0, 0});
    harness.tap(at(view->lensButton));
    EXPECT_EQ(view->lensNumber, 2);
    EXPECT_EQ(hostCount("stopListnening"), 1u);
    EXPECT_EQ(harness.trace().count("effect", "play "), 1u) << "no praise";
    // Just past the 3.0 s restart, so the one "startListening" has to come from this tap.
    harness.advance(3.1);
    EXPECT_TRUE(clips().empty());
    EXPECT_EQ(hostCount("startListening"), 1u);
    engine::clearQueuedRandomValues();
  }
}

// Checks the order in which one point is offered to several targets. Three of them are stacked on
// one spot, and repeated taps wear them out from the front.
TEST_F(DressupViewTest, TapsGoToTheFirstFreeButtonThenTheCornerToyThenTheLog) {
  ASSERT_NE(ready(), nullptr);
  // Stacked on the goggles button, the lens button and the toy come after it.
  view->lensButton->setPosition(view->gogglesButton->getPosition());
  view->cornerToy->setPosition(view->gogglesButton->getPosition());
  const Vec2 point = at(view->gogglesButton);
  harness.tap(point);
  EXPECT_EQ(view->goggleNumber, 2);
  EXPECT_EQ(view->lensNumber, 1);
  EXPECT_FALSE(harness.trace().has("log", "[DressupView] POSX*"));
  EXPECT_FALSE(harness.trace().has("effect", "Other button.mp3"));

  // The goggles button bounces: the tap falls through to the lens button.
  harness.step();
  harness.tap(point);
  EXPECT_EQ(view->goggleNumber, 2);
  EXPECT_EQ(view->lensNumber, 2);
  EXPECT_FALSE(harness.trace().has("log", "[DressupView] POSX*"));

  // Both bounce: the corner toy is swapped (toy 7 for a draw of 21) and the point logged.
  harness.step();
  engine::Sprite* oldToy = view->cornerToy;
  // The draw has to be queued before the tap, since the toy is swapped while the tap is handled. A
  // draw of 21 picks toy 7.
  engine::queueRandomValues({21});
  harness.tap(point);
  EXPECT_EQ(view->goggleNumber, 2);
  EXPECT_EQ(view->lensNumber, 2);
  // A new sprite takes the old one's place. The saved pointer is only compared, never followed, as
  // the old toy has left the layer.
  EXPECT_NE(view->cornerToy, oldToy);
  EXPECT_EQ(spriteOf(view, "Common_Toy_1.png"), nullptr);
  EXPECT_EQ(spriteOf(view, "Common_Toy_7.png"), view->cornerToy);
  EXPECT_EQ(view->cornerToy->getPosition(), (Vec2{81, 403 - 44}));
  EXPECT_FLOAT_EQ(view->cornerToy->getScaleX(), 0);
  EXPECT_TRUE(harness.trace().has("effect", "play \"Other button.mp3\""));
  // The log holds the layer point, not the screen point: -2 is the buttons' height of 86 - 88.
  EXPECT_EQ(harness.trace().count("log", "[DressupView] POSX*384.00,POSY*-2.00"), 1u);

  // The new toy's pop-in (0.75 s) blocks it; a miss is logged all the same.
  harness.advance(0.5);
  harness.tap(at(view->cornerToy));
  // Still one sound, from the swap above: at 0.5 s the toy has not finished popping in.
  EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), 1u);
  EXPECT_EQ(harness.trace().count("log", "[DressupView] POSX*81.00,POSY*359.00"), 1u);
  // 0.5 + 0.3 makes 0.8 s, past the 0.75 s of the pop-in, so the next tap counts.
  harness.advance(0.3);
  EXPECT_FLOAT_EQ(view->cornerToy->getScaleX(), 1);
  harness.tap(at(view->cornerToy));
  EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), 2u);

  // A hidden button takes nothing.
  view->dressButton->setVisible(false);
  harness.tap(at(view->dressButton));
  EXPECT_EQ(view->outfitNumber, 1);
}

// A button does not swallow the touch: with the button laid over the tummy, a single tap must both
// change the outfit and tickle the baby.
TEST_F(DressupViewTest, AButtonOverTheBabyAlsoReachesTheBabysTap) {
  ASSERT_NE(ready(), nullptr);
  const Vec2 tummy = view->baby->convertToWorldSpace(view->baby->tummyZone->getPosition());
  // The tummy point is converted to the layer's own coordinates because the button is positioned
  // inside the scaled layer.
  view->dressButton->setPosition(view->convertToNodeSpace(tummy));
  engine::queueRandomValues({0});  // the baby's tummy tickle
  harness.tap(tummy);
  EXPECT_EQ(view->outfitNumber, 2);
  EXPECT_TRUE(harness.trace().has("effect", "play \"Slap Tap.mp3\""));
  EXPECT_TRUE(harness.trace().has("skeleton", "\"Tickling_Tummy\""));
}

// Goes once round all ten lenses. The picture is swapped during a frame and not in the tap, and
// pictures already made are used again.
TEST_F(DressupViewTest, TheLensIsOnBothEyesFromTheNextFrameAndEachPictureIsMadeOnce) {
  ASSERT_NE(ready(), nullptr);
  // Lens 11 stands for the wrap: the tenth tap leads from lens 10 back to lens 1.
  for (int lens = 2; lens <= 11; ++lens) {
    const std::string image = "Dressup_EyeLance_" + std::to_string(lens == 11 ? 1 : lens) + ".png";
    const std::string before = eyeImage("L_EyeBall");
    harness.tap(at(view->lensButton));
    EXPECT_EQ(eyeImage("L_EyeBall"), before) << "not before the next frame";
    harness.step();
    EXPECT_EQ(eyeImage("L_EyeBall"), image);
    EXPECT_EQ(eyeImage("R_EyeBall"), image);
    harness.advance(0.35);
  }
  harness.step(600);
  // Ten lenses times two eyes make 20. The return to lens 1 and the 600 further frames must not
  // add to it.
  EXPECT_EQ(skeleton()->getEyeQuadCount(), 20u) << "one per eye and lens";
}

// A picture that cannot be loaded must not be looked up again on every frame, which 60 frames with
// a single log entry show.
TEST_F(DressupViewTest, ALensPictureThePackageLacksIsAskedForOnceUntilTheLensChanges) {
  ASSERT_NE(ready(), nullptr);
  harness.step();
  // Set directly, because taps wrap after lens 10 and never reach 11.
  view->lensNumber = 11;
  harness.step(60);
  EXPECT_EQ(harness.trace().count("log", "Dressup_EyeLance_11.png"), 1u);
  EXPECT_EQ(eyeImage("L_EyeBall"), "Dressup_EyeLance_1.png") << "the last lens stays on";
  view->lensNumber = 3;
  harness.step();
  EXPECT_EQ(eyeImage("R_EyeBall"), "Dressup_EyeLance_3.png");
  // Having worn lens 3 in between, the scene asks again for the missing picture, so the total
  // count rises to 2 and no further in 60 frames.
  view->lensNumber = 11;
  harness.step(60);
  EXPECT_EQ(harness.trace().count("log", "Dressup_EyeLance_11.png"), 2u);
  // The file helper is shared by the whole program; its record of missing files would otherwise
  // reach later tests.
  engine::FileUtils::instance().clearMissingFiles();
}

// Bursts pile up while they play and remove themselves afterwards. The goggle burst stands at a
// different height from the dress burst, which shows that the second one is the newer.
TEST_F(DressupViewTest, ChangeBurstsGoOnceTheyAreDone) {
  ASSERT_NE(ready(), nullptr);
  harness.tap(at(view->dressButton));
  std::vector<engine::ParticleSystem*> shown = bursts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getPosition(), (Vec2{384, 512}));
  EXPECT_EQ(shown[0]->getLocalZOrder(), DressupView::kBurstZOrder);
  harness.advance(0.35);
  harness.tap(at(view->gogglesButton));
  ASSERT_EQ(bursts().size(), 2u);
  EXPECT_EQ(bursts()[1]->getPosition(), (Vec2{384, 650}));
  harness.advance(3.0);
  EXPECT_TRUE(bursts().empty());
}

// The baby turns its touches off during the triple tap's reaction. If a dress-up reaction cuts
// that short, the step that would turn them on again is lost, so the scene has to do it.
TEST_F(DressupViewTest, AReactionThatCutsTheBabysTripleTapSwitchesTheBabysTouchesBackOn) {
  ASSERT_NE(ready(), nullptr);
  BabyAnimation* baby = view->baby;
  const Vec2 head = baby->convertToWorldSpace(baby->headZone->getPosition());
  engine::queueRandomValues({0, 1, 1, 1, 1, 1});
  for (int i = 0; i < 3; ++i) harness.tap(head);
  harness.step();
  ASSERT_FALSE(baby->touchListener->isEnabled()) << "the triple tap holds the baby's touches";
  // Removes what the triple tap left over, so that the next queue starts with the reaction's own
  // draw.
  engine::clearQueuedRandomValues();

  engine::queueRandomValues({0, 1, 0, 1, 0});  // DressUp1, no praise, then a plain idle
  harness.tap(at(view->dressButton));
  // Waits past the listening time, which is the clip plus 1.0 s.
  harness.advance(GetAnimationDuration(skeleton(), "DressUp1") + 1.2);
  EXPECT_TRUE(baby->touchListener->isEnabled());
  engine::clearQueuedRandomValues();

  // Its taps work again (the first one only clears the triple tap's mark).
  harness.advance(3.0);
  harness.tap(head);
  harness.advance(3.0);
  harness.trace().clear();
  harness.tap(head);
  EXPECT_TRUE(harness.trace().has("skeleton", "\"Touch1\""));
}

// Builds the scene by its catalogue names, plain and with outfit 9, after flags of other scenes
// were left set. The wrong flags would give the baby another form.
TEST_F(DressupViewTest, TheCatalogueBuildsTheDressUpFormAfterOtherFormsAndOutfitNine) {
  for (const char* name : {"dressup", "dressup_outfit_9"}) {
    SCOPED_TRACE(name);
    engine::Director::getInstance()->reset();
    // What earlier rows of the tour leave behind.
    isBathView = isBedView = isDiperView = true;
    const CatalogueEntry* row = findCatalogueEntry(name);
    ASSERT_NE(row, nullptr);
    // Starts the scene without enter(), so `entry` is not set and until() must not be used in this
    // test.
    start(row->build());
    view = running<DressupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(skeleton()->getSkeletonFile(), "DressUp_Baby.json");
    // Building the row has to clear the flags set above; the skeleton file check before this shows
    // the effect on the baby.
    EXPECT_FALSE(isBathView || isBedView || isDiperView);
    harness.step();
    const bool nine = std::string(name) == "dressup_outfit_9";
    EXPECT_EQ(view->outfitNumber, nine ? 9 : 1);
    EXPECT_EQ(view->goggleNumber, nine ? 16 : 1);
    EXPECT_EQ(view->lensNumber, nine ? 5 : 1);
    Names wears = kOutfits[nine ? 8 : 0].wears;
    // Outfit 9 has its own goggle, but this row sets the goggle count to 16, which shows none, so
    // the name is taken out of the expected set.
    if (nine) std::erase(wears, "09Goggle");
    EXPECT_EQ(shownClothing(), setOf(wears, nine ? kSetC : kSetA));
    EXPECT_EQ(eyeImage("L_EyeBall"), nine ? "Dressup_EyeLance_5.png" : "Dressup_EyeLance_1.png");
  }
}

}  // namespace
