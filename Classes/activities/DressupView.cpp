/*
 * Runs the dressing room: lays out the scene from tables, turns taps into outfit, goggle and lens
 * changes, and lets the baby react to them. A release goes through `kButtons` first; the matching
 * entry steps its counter, applies the item and may start a reaction, and a release that no button
 * takes is tried on the corner toy. Outfits and goggles are switched at once by hiding and showing
 * skeleton slots, while the lens counter is picked up by `update`. Running actions serve as busy
 * flags for the buttons, the toy and, through `backgroundSprite`, the reactions. A reaction must
 * go through `cutBaby` first, so that no older sequence restarts idling or listening in the middle
 * of its clip.
 */
#include "activities/DressupView.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "app/GameGlobals.h"
#include "bridge/demoClass.h"
#include "common/CCAddAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "DressupView";

// Timer keys: the members they call.
constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr const char* kStartAnimationKey = "startAnimationDressup";

// Also the delay of the corner toy's first pop-in, so the toy starts to appear as the prompt
// starts.
constexpr float kEntryVoiceDelay = 1.0f;
constexpr float kInputLock = 2.0f;
constexpr float kListenAfterPrompt = 4.0f;
// Marker length when no reaction clip follows. The same sequence turns listening back on at its
// end.
constexpr float kMarker = 3.0f;
constexpr float kListenAfterIdle = 1.0f;
// Keeps the marker running 0.1 s past the clip, so it ends after the switch to idle but before
// listening resumes.
constexpr float kDressUpMarkerTail = 0.1f;

constexpr const char* kEntryPrompt = "DV_LET'S DRESS HIM UP WITH LOVELY THINGS .mp3";
constexpr const char* kTapButtonSound = "TapButton.mp3";
constexpr const char* kChangeSound = "particle 1.mp3";
constexpr const char* kBurstParticles = "ToolCompleteParticle.plist";

// In the order the list holds them (index 0 first).
constexpr std::array<const char*, DressupView::kPraiseCount> kPraiseVoices{
    "DV_AMAZING.mp3",
    "DV_AWW THATS REALLY NICE.mp3",
    "DV_BEAUTIFUL.mp3",
    "DV_BRILLIANT.mp3",
    "DV_COOL.mp3",
    "DV_GREAT HE IS NICE AND READY  YOU DID A BRILLIANT JOB THNK YOU.mp3",
    "DV_GREAT.mp3",
    "DV_HE IS FEELING VERY GOOD YOU DRESSED HIM WELL THANK YOU.mp3",
    "DV_IT'S TIME TO DRES HIM UP.mp3",
    "DV_IT'S TIME TO DRESS UP .mp3",
    "DV_LOOKS AWESOME .mp3",
    "DV_LOOKS NICE .mp3",
    "DV_LOOKS SO NICE .mp3",
    "DV_MARVELOUS.mp3",
    "DV_SO CUITE.mp3",
    "DV_SO CUTE.mp3",
    "DV_TERRIFIC.mp3",
    "DV_THAT IS HIS FAVORITE.mp3",
    "DV_THAT'S LOVELY .mp3",
    "DV_THAT'S SUPER COO .mp3",
    "DV_VERY GOOD .mp3",
    "DV_VERY NICE .mp3",
};

// --- Layout (design points; `lift` is added in multiples of I5_Width) ----

constexpr const char* kBackgroundImage = "Dressup_BG.png";
constexpr const char* kHomeImage = "Main_Screen_menu.png";
constexpr Vec2 kHomeMenuPosition{75, 960};
constexpr int kHomeMenuLift = 2;
// Used in place of the two design factors on the tall screen, not multiplied with them.
constexpr float kTallHomeScale = 1.2f;
// Above the change bursts at z 500, so a burst does not cover the home button.
constexpr int kHomeMenuZ = 1000;
constexpr int kBabyZ = 2;

// One row of the node table: `buildNodes` creates the sprite and stores it through the member
// pointer, so a new fixed sprite needs a member and a row but no further code.
struct SpriteSpec {
  Sprite* DressupView::*node;
  const char* image;
  Vec2 position;
  int lift;
  int z;
};

constexpr const char* kCornerToyFormat = "Common_Toy_%d.png";
constexpr Vec2 kCornerToyPosition{81, 403};
// Shared by the first toy and each replacement, so a swapped toy lands where the old one stood.
constexpr int kCornerToyLift = -1;
// Pictures are numbered from 1, so images 1 to 15 must exist for `kCornerToyFormat`.
constexpr uint32_t kCornerToyCount = 15;

// After the background and the home menu, in this order.
constexpr SpriteSpec kSprites[] = {
    {&DressupView::dressingTable, "Dressup_Dressing-Table.png", {746, 531}, 0, 0},
    {&DressupView::cornerToy, "Common_Toy_1.png", kCornerToyPosition, kCornerToyLift, 0},
    {&DressupView::dressButton, "Dress_Button.png", {209, 86}, -2, 5},
    {&DressupView::gogglesButton, "Goggles_Button.png", {384, 86}, -2, 5},
    {&DressupView::lensButton, "EyeLance_Button.png", {559, 86}, -2, 5},
};

// The corner toy's pop-in after its delay: scale targets as multiples of
// the design factors.
constexpr std::array<Vec2, 5> kPopIn{{{0.95f, 1}, {1, 0.95f}, {0.95f, 1}, {1, 0.95f}, {1, 1}}};
// Five steps of 0.15 s make a pop-in of 0.75 s. With the entry delay of 1.0 s the first toy takes
// no tap until 1.75 s; a replacement takes none for 0.75 s.
constexpr float kPopInStep = 0.15f;

constexpr float kBounceStep = 0.15f;
constexpr float kBounceScale = 0.9f;

// --- Buttons, in the order the tap dispatch tests them -------------------

struct ButtonSpec {
  // The sprite that is hit-tested, and below it the scene counter a tap on it advances.
  Sprite* DressupView::*button;
  int DressupView::*counter;
  // The first value the counter may not keep. With 17 it runs 1 to 16, then returns to 1.
  int wrap;
  // Null: nothing now (the lens shows from the next frame's update).
  void (DressupView::*apply)(int);
  // Where the particle burst appears, in design points without a lift.
  Vec2 burst;
};

// The goggles button has 16 states for 15 goggles, the last one showing none. An outfit also shows
// its own goggle without changing `goggleNumber`, so the next goggles tap continues from the old
// number, not from the goggle on view.
constexpr ButtonSpec kButtons[] = {
    {&DressupView::dressButton,
     &DressupView::outfitNumber,
     DressupView::kOutfitWrap,
     &DressupView::DressupMyBaby,
     {384, 512}},
    {&DressupView::gogglesButton,
     &DressupView::goggleNumber,
     DressupView::kGoggleWrap,
     &DressupView::GogglesMyBaby,
     {384, 650}},
    {&DressupView::lensButton, &DressupView::lensNumber, DressupView::kLensWrap, nullptr, {384, 650}},
};

// --- Reactions -----------------------------------------------------------

// While track 0 plays one of these the baby is listening or lip-syncing and
// gets no reaction.
constexpr const char* kListeningAnimations[] = {"Hear1_1",    "Hear1_2", "Hear1_3",
                                                "Hear1_2_EB", "Lipsing", "Lipsing_EB"};
// r = arc4random() & 7: 0..4 the clip "DressUp<r + 1>", 5 the jump, 6 and 7 none.
constexpr uint32_t kReactionMask = 7;
// Five of the eight equally likely values give a clip, one the jump and two nothing. A larger
// count here would overlap `kJumpReaction`, because the clip range is tested first.
constexpr uint32_t kDressUpReactions = 5;
constexpr uint32_t kJumpReaction = 5;
constexpr const char* kDressUpFormat = "DressUp%d";
constexpr const char* kDressUpSoundFormat = "Dressup_DressUp%d.mp3";
// Played in this order as one jump. `playJumpReaction` indexes the three entries directly, so
// changing their number means changing its sequences too.
constexpr const char* kJumpClips[] = {"Jump_Happy1", "Jump_Happy2", "Jump_Happy3"};
constexpr const char* kJumpSound = "Dressup_Jump_Happy2.mp3";

// --- Outfits, goggles and lenses ----------------------------------------

// The clearing step: every clothing slot, then these slots by name.
constexpr const char* kClearedSlots[] = {"Tail_Cloth5",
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

// Each value is a column of `kBodySets`. `kBodySetCount` sizes the rows and has to stay last.
enum BodySet { kSetA, kSetB, kSetB7, kSetC, kBodySetCount };

// Which slots of the body, default dress, hair, ears and legs each set
// shows; the others stay hidden.
struct BodySlot {
  const char* slot;
  // Indexed by `BodySet`, so the order of the flags must follow the enum.
  std::array<bool, kBodySetCount> shown;  // A, B, B7, C
};
// True shows a slot; false does nothing, as hiding is left to `kClearedSlots`. Every slot named
// here must therefore be listed there too, or it would stay visible after a change to another set.
// B7 is B with the back hair and the ears added.
constexpr BodySlot kBodySets[] = {
    {"Hair", {false, false, false, false}},
    {"Hair_Cloth_1_2_3_4", {true, false, false, false}},
    {"BackHairR", {true, false, true, false}},
    {"BackHairL", {true, false, true, false}},
    {"Body", {true, true, true, false}},
    {"Body2", {false, false, false, true}},
    {"Body_Default", {false, false, false, false}},
    {"DefaultDress_R1", {true, true, true, false}},
    {"DefaultDress_L1", {true, true, true, false}},
    {"R_Leg", {false, false, false, true}},
    {"L_Leg", {false, false, false, true}},
    {"Left Ear", {true, false, true, false}},
    {"Right Ear", {true, false, true, false}},
    {"Hair_1", {true, true, true, true}},
    {"Hair_2", {true, true, true, true}},
    {"Hair_3", {true, true, true, true}},
    {"Hair_4", {true, true, true, true}},
    {"Hair_5", {true, true, true, true}},
    {"Hair_6", {false, false, false, false}},
};

// Outfit 3 fills all nine clothing places; shorter lists leave the rest null, and `DressupMyBaby`
// skips those. The table's length limits the accepted numbers, but the button wraps at
// `kOutfitWrap`, so the two must grow together.
struct Outfit {
  // Leg, hand, body and cap slots; unused places are null.
  std::array<const char*, 9> clothing;
  // Null: none.
  const char* goggle;
  // Picks the column of `kBodySets`.
  BodySet bodySet;
  // One more slot to show, or null. Both slots used here are also in `kClearedSlots`, which is
  // what takes them off again at the next change.
  const char* extra;
};

// Outfit n is entry n - 1.
constexpr Outfit kOutfits[] = {
    {{"L_Leg_Cloth1", "R_Leg_Cloth1", "L_Hand_Cloth1", "R_Hand_Cloth1", "Body2_Cloth1", "Body_Cloth1",
      "cap_1_Front"},
     "01Goggle",
     kSetA,
     nullptr},
    {{"L_Leg_Cloth2", "R_Leg_Cloth2", "L_Hand_Cloth2", "R_Hand_Cloth2", "Body2_Cloth2", "Body_Cloth2",
      "cap_2_Front", "cap_2_back"},
     "02Goggle",
     kSetA,
     nullptr},
    {{"L_Leg_Cloth3", "R_Leg_Cloth3", "L_Hand_Cloth3", "L_Hand2_Cloth3", "R_Hand_Cloth3", "R_Hand2_Cloth3",
      "Body_Cloth3", "cap_3_Front", "cap_3_back"},
     "03Goggle",
     kSetA,
     nullptr},
    {{"L_Leg_Cloth4", "R_Leg_Cloth4", "L_Hand_Cloth4", "L_Hand2_Cloth4", "R_Hand_Cloth4", "R_Hand2_Cloth4",
      "Body_Cloth4", "cap_4_Front"},
     "04Goggle",
     kSetA,
     nullptr},
    {{"L_Hand_Cloth5", "R_Hand_Cloth5", "Body_Cloth5", "cap_5_back", "cap_5_Front"},
     "05Goggle",
     kSetB,
     "Tail_Cloth5"},
    {{"L_Hand_Cloth6", "R_Hand_Cloth6", "Body_Cloth6", "Body2_Cloth6", "cap_6_back", "cap_6_Front"},
     "06Goggle",
     kSetB,
     nullptr},
    {{"L_Hand_Cloth7", "R_Hand_Cloth7", "Body_Cloth7", "Body2_Cloth7", "cap_7_Front"},
     nullptr,
     kSetB7,
     "Body_Cloth_Back_9"},
    {{"Body_Cloth8", "Body2_Cloth8", "cap_8_back", "cap_8_Front"}, "08Goggle", kSetC, nullptr},
    {{"Body_Cloth9", "Body2_Cloth9", "cap_9_back", "cap_09_Front"}, "09Goggle", kSetC, nullptr},
    {{"Body_Cloth10", "Body2_Cloth10", "cap_10_back", "cap_10_Front"}, "10Goggle", kSetC, nullptr},
    {{"Body_Cloth11", "Body2_Cloth11", "cap_11_Front"}, "11Goggle", kSetC, nullptr},
    {{"Body_Cloth12", "Body2_Cloth12", "cap_12_Front"}, "12Goggle", kSetC, nullptr},
    {{"Body_Cloth13", "Body2_Cloth13", "cap_13_back", "cap_13_Front"}, "13Goggle", kSetC, nullptr},
    {{"Body_Cloth14", "Body2_Cloth14", "cap_14_back", "cap_14_Front"}, "14Goggle", kSetC, nullptr},
    {{"Body_Cloth15", "Body2_Cloth15", "cap_15_back", "cap_15_Front"}, "15Goggle", kSetC, nullptr},
    {{"Body_Cloth16", "Body2_Cloth16", "cap_16_Front"}, "16Goggle", kSetC, nullptr},
};

// Goggle n (1..15) is entry n - 1: the goggles of the outfits that have one,
// in outfit order.
constexpr const char* kGoggles[] = {"01Goggle", "02Goggle", "03Goggle", "04Goggle", "05Goggle",
                                    "06Goggle", "08Goggle", "09Goggle", "10Goggle", "11Goggle",
                                    "12Goggle", "13Goggle", "14Goggle", "15Goggle", "16Goggle"};
// Part of every name in `kGoggles`, so hiding by this text clears whichever goggle is on,
// including one put on by an outfit.
constexpr const char* kGoggleMatch = "Goggle";

constexpr const char* kLensFormat = "Dressup_EyeLance_%d.png";
constexpr const char* kEyeSlots[] = {"L_EyeBall", "R_EyeBall"};

// Fills a format holding exactly one `%d`. The result is cut at 63 characters, which the short
// names used here do not reach.
std::string formatted(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// A design point lifted by `lift` times I5_Width (unscaled points).
Vec2 liftedPoint(const Vec2& design, int lift) {
  // The lift is added after the design point has been scaled, so a lift of -2 lowers the point by
  // exactly two `I5_Width` whatever the design factors are.
  Vec2 point = designPoint(design);
  point.y += static_cast<float>(lift * I5_Width);
  return point;
}

}  // namespace

// Builds in dependency order: the toy must exist before its pop-in, and the baby with its skeleton
// before the first outfit and goggle go on. The two item methods do not set the counters, so these
// are set beside them.
bool DressupView::init() {
  isDressupView = true;
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  buildNodes();
  popInCornerToy(kEntryVoiceDelay);
  praiseVoices.assign(kPraiseVoices.begin(), kPraiseVoices.end());

  baby = BabyAnimation::create();
  // Lowered by one `I5_Width`, the same shift as the corner toy's lift of -1.
  baby->setPosition(Vec2{0, -static_cast<float>(I5_Width)});
  addChild(baby, kBabyZ);

  scheduleOnce([this](float) { Start_Vocal(); }, kEntryVoiceDelay, kStartVocalKey);
  lockTouches(this, kInputLock);
  scheduleEnabledKeyBack();

  bindTouches();
  scheduleUpdate();

  // The outfit goes first because it clears and shows goggles as well; the later goggle call has
  // the last word. With the counters at 1, the first tap on a button gives item 2.
  DressupMyBaby(1);
  outfitNumber = 1;
  GogglesMyBaby(1);
  goggleNumber = 1;
  // Differs from the initial 0 in `resolvedLens_`, which makes the first `update` load lens 1.
  lensNumber = 1;

  squeezeForTallScreen(backgroundSprite);
  return true;
}

// The background is centred on the real window, not on a design point; the other nodes use scaled
// design points plus their lift.
void DressupView::buildNodes() {
  const Size window = Director::getInstance()->getWinSize();
  backgroundSprite = createSprite(this, kBackgroundImage, Vec2{window.width / 2, window.height / 2}, 0);

  // The same picture serves both states, so the button does not change its look while pressed.
  homeItem = MenuItemImage::create(kHomeImage, kHomeImage, [this](Ref*) { levelMethod(); });
  // A picture that cannot be loaded (logged) leaves an empty menu: no home
  // button, the back key still leaves.
  homeMenu = Menu::create(homeItem);
  if (homeItem) {
    homeItem->setPosition(Vec2::ZERO);
    if (isIphone5) {
      homeItem->setScale(kTallHomeScale);
    } else {
      homeItem->setScale(POSX(), POSY());
    }
  }
  // The menu carries the position and the item sits at its origin, so moving the button means
  // moving the menu.
  homeMenu->setPosition(liftedPoint(kHomeMenuPosition, kHomeMenuLift));
  addChild(homeMenu, kHomeMenuZ);
  setHomeButton(homeItem);

  for (const SpriteSpec& spec : kSprites) {
    this->*spec.node = createSprite(this, spec.image, liftedPoint(spec.position, spec.lift), spec.z);
  }
}

// Starts from scale 0 and ends at the design factors, wobbling between narrow and low on the way.
// The sequence includes the delay, so the toy counts as busy from this call until the last step is
// done.
void DressupView::popInCornerToy(float delay) {
  cornerToy->setScale(0);
  std::vector<Action*> steps{DelayTime::create(delay)};
  for (const Vec2& target : kPopIn)
    steps.push_back(ScaleTo::create(kPopInStep, target.x * POSX(), target.y * POSY()));
  cornerToy->runAction(Sequence::create(steps));
}

// Loading happens once per lens number, but the texture is put on both eyes again every frame. A
// lens tap from 3 to 4 just changes the counter; the next frame sees 4 against 3, resolves the new
// image and applies it.
void DressupView::update(float) {
  if (lensNumber != resolvedLens_) {
    // The texture cache keeps no failures: a missing image is asked for (and
    // logged) once per lens, not twice a frame.
    resolvedLens_ = lensNumber;
    lensImage_ = formatted(kLensFormat, lensNumber);
    lensLoaded_ = TextureCache::getInstance().addImage(lensImage_) != nullptr;
  }
  if (!lensLoaded_) return;
  for (const char* slot : kEyeSlots) baby->skeleton->EyeRotation_setTexture(lensImage_, slot, 0, 0);
}

bool DressupView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  return true;
}

void DressupView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
}

// A button takes the release if the point is inside its box, it is not bouncing and it is visible.
// One that fails is skipped without ending the search, so a release on a bouncing button still
// reaches the later buttons and the toy.
void DressupView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  for (const ButtonSpec& spec : kButtons) {
    Sprite* button = this->*spec.button;
    if (!button->getBoundingBox().containsPoint(touchPoint) || button->getNumberOfRunningActions() > 0 ||
        !button->isVisible()) {
      continue;
    }
    // A reference, so the step changes the scene's own member. From outfit 16 the counter reaches
    // 17, equals the wrap and becomes 1.
    int& counter = this->*spec.counter;
    if (++counter == spec.wrap) counter = 1;

    button->stopAllActions();
    button->setScale(POSX(), POSY());
    // Two steps of 0.15 s, down to 0.9 and back. While they run, the test at the top of the loop
    // rejects this button.
    button->runAction(
        Sequence::create(ScaleTo::create(kBounceStep, kBounceScale * POSX(), kBounceScale * POSY()),
                         ScaleTo::create(kBounceStep, POSX(), POSY())));
    // Silences an earlier praise or reaction sound. It has to come before the change sound, which
    // it would otherwise cut off as well.
    AudioEngine::instance().stopAllEffects();
    playOnce(kChangeSound);
    if (spec.apply) (this->*spec.apply)(counter);
    // The item has already changed by now. During a marker or a reaction the baby simply wears it
    // without starting another reaction.
    if (backgroundSprite->getNumberOfRunningActions() == 0) DressupRandomAnimation();

    // A missing particle list is logged by the engine and gives no burst.
    if (ParticleSystem* burst = ParticleSystem::create(kBurstParticles)) {
      burst->setPosition(designPoint(spec.burst));
      burst->setScale(POSX(), POSY());
      // Gone once its last particle dies; left in place, every change would
      // leave one more finished system in the layer.
      burst->setAutoRemoveOnFinish(true);
      addChild(burst, kBurstZOrder);
    }
    // One release changes at most one category, and a change skips both the toy and the release
    // log.
    return;
  }
  tapCornerToy();
  logReleasePoint(kLogTag, touchPoint);
}

// Swaps the toy for a newly created sprite. The pop-in started at the end blocks further taps
// until it has finished.
void DressupView::tapCornerToy() {
  if (!cornerToy->getBoundingBox().containsPoint(touchPoint) || cornerToy->getNumberOfRunningActions() > 0)
    return;
  TapSound();
  // The member does not keep the sprite alive, so after this `cornerToy` must not be used until
  // the new sprite is stored in it below.
  cornerToy->removeFromParent();
  // The remainder is 0 to 14, so the picture is 1 to 15. The picture just removed can come up
  // again.
  const int n = static_cast<int>(engine::arc4random() % kCornerToyCount) + 1;
  cornerToy =
      createSprite(this, formatted(kCornerToyFormat, n), liftedPoint(kCornerToyPosition, kCornerToyLift), 0);
  cornerToy->stopAllActions();
  popInCornerToy(0);
}

void DressupView::onKeyReleased(KeyCode key, Event* event) {
  ActivityScene::onKeyReleased(key, event);
}

// Works in two passes, hide all and then show, so the result does not depend on what was worn
// before. For `n` = 7 it shows five clothing slots, no goggle, the B7 body set and
// `Body_Cloth_Back_9`. An `n` outside the table returns after the first pass.
void DressupView::DressupMyBaby(int n) {
  SkeletonAnimation* skeleton = baby->skeleton;
  for (const char* part : BabyAnimation::kClothingSlotParts) HideSlotSubStr(skeleton, part);
  for (const char* slot : kClearedSlots) HideSlot(skeleton, slot);
  if (n < 1 || n > static_cast<int>(std::size(kOutfits))) return;

  const Outfit& outfit = kOutfits[n - 1];
  for (const char* slot : outfit.clothing) {
    if (slot) ShowSlot(skeleton, slot);
  }
  if (outfit.goggle) ShowSlot(skeleton, outfit.goggle);
  // Outfit 5 uses set B, so this shows `Body`, both default dress slots and `Hair_1` to `Hair_5`;
  // back hair, ears and legs stay hidden.
  for (const BodySlot& body : kBodySets) {
    if (body.shown[outfit.bodySet]) ShowSlot(skeleton, body.slot);
  }
  if (outfit.extra) ShowSlot(skeleton, outfit.extra);
}

// Outfit 7 has no goggle, so from 7 on the numbers run one behind the slot names: 7 shows
// `08Goggle` and 15 shows `16Goggle`.
void DressupView::GogglesMyBaby(int n) {
  HideSlotSubStr(baby->skeleton, kGoggleMatch);
  if (n >= 1 && n <= static_cast<int>(std::size(kGoggles))) ShowSlot(baby->skeleton, kGoggles[n - 1]);
}

// Sets the 3.0 s marker first, as the fallback for every path without a clip. If the baby is
// listening, or the draw gives 6 or 7, that marker stands and turns listening back on. A chosen
// reaction drops it in `cutBaby` and sets its own marker and restart.
void DressupView::DressupRandomAnimation() {
  stopAnimationDressup();
  backgroundSprite->runAction(
      Sequence::create(DelayTime::create(kMarker), CallFunc::create([this] { startAnimationDressup(); })));

  SkeletonAnimation* skeleton = baby->skeleton;
  // With nothing playing there is no current track entry to read a name from, so this must come
  // before `getCurrent(0)`.
  if (!getRunningAnimation(skeleton)) return;
  const std::string& playing = skeleton->getCurrent(0)->getAnimation().getName();
  for (const char* name : kListeningAnimations) {
    if (playing == name) return;
  }

  const uint32_t r = engine::arc4random() & kReactionMask;
  if (r < kDressUpReactions) {
    cutBaby();
    playDressUpReaction(static_cast<int>(r) + 1);
  } else if (r == kJumpReaction) {
    cutBaby();
    playJumpReaction();
  }
  // Drawn separately from the reaction, so a praise can also come without a clip. The remainder
  // needs a filled list, which `init` provides.
  if ((engine::arc4random() & 1) == 0) playOnce(praiseVoices[engine::arc4random() % praiseVoices.size()]);
}

// Clears the way for a reaction. Stopping the background's actions also drops the 3.0 s restart of
// listening, which could otherwise fire during a longer clip. Both reactions then set a new
// marker, so they must call this before adding their own actions.
void DressupView::cutBaby() {
  backgroundSprite->stopAllActions();
  baby->stop_Animation();
  baby->skeleton->stopAllActions();
  baby->skeleton->clearTracks();
  // The baby's own triple-tap reaction switches its listener off until its
  // closing step, which stopping the skeleton's actions has just dropped.
  baby->Touch_Enable();
}

// Takes clips 1 to 5. For a clip of 2.0 s, idling starts at 2.0 s, the marker ends at 2.1 s and
// listening resumes at 3.0 s.
void DressupView::playDressUpReaction(int k) {
  SkeletonAnimation* skeleton = baby->skeleton;
  const std::string animation = formatted(kDressUpFormat, k);
  const float d = GetAnimationDuration(skeleton, animation);
  // `cutBaby` has emptied track 0, so the queued clip starts at once and does not wait behind
  // another.
  skeleton->addAnimation(0, animation, false, 0);
  skeleton->runAction(Sequence::create(
      DelayTime::create(d), CallFunc::create([this] { IdleAnimationDressup(); }),
      DelayTime::create(kListenAfterIdle), CallFunc::create([this] { startAnimationDressup(); })));
  // Runs on the skeleton beside the sequence above, so the `stopAllActions` in `cutBaby` ends both
  // together.
  skeleton->runAction(CCSoundAction::create(formatted(kDressUpSoundFormat, k), d, 0));
  backgroundSprite->runAction(Sequence::create(DelayTime::create(d), DelayTime::create(kDressUpMarkerTail)));
}

// Chains three clips by their measured lengths. With lengths of 1, 2 and 1 s they start at 0, 1
// and 3 s, idling follows at 4 s and listening at 5 s.
void DressupView::playJumpReaction() {
  SkeletonAnimation* skeleton = baby->skeleton;
  float d[std::size(kJumpClips)];
  for (size_t i = 0; i < std::size(kJumpClips); ++i) d[i] = GetAnimationDuration(skeleton, kJumpClips[i]);
  skeleton->runAction(Sequence::create({
      CCAddAnimation::create(skeleton, kJumpClips[0], false),
      DelayTime::create(d[0]),
      CCAddAnimation::create(skeleton, kJumpClips[1], false),
      DelayTime::create(d[1]),
      CCAddAnimation::create(skeleton, kJumpClips[2], false),
      DelayTime::create(d[2]),
      CallFunc::create([this] { IdleAnimationDressup(); }),
      DelayTime::create(kListenAfterIdle),
      CallFunc::create([this] { startAnimationDressup(); }),
  }));
  // The sound belongs to the middle clip: it waits out the first and is given the length of the
  // second.
  skeleton->runAction(Sequence::create(DelayTime::create(d[0]), CCSoundAction::create(kJumpSound, d[1], 0),
                                       DelayTime::create(d[2])));
  // The marker lasts as long as the three clips together, without the extra tail of the dress-up
  // clips.
  backgroundSprite->runAction(
      Sequence::create(DelayTime::create(d[0]), DelayTime::create(d[1]), DelayTime::create(d[2])));
}

void DressupView::startAnimationDressup() {
  baby->start_Animation();
}

void DressupView::stopAnimationDressup() {
  baby->stop_Animation();
}

void DressupView::IdleAnimationDressup() {
  baby->IdleAnimation();
}

void DressupView::Start_Vocal() {
  playOnce(kEntryPrompt);
  scheduleOnce([this](float) { startAnimationDressup(); }, kListenAfterPrompt, kStartAnimationKey);
}

void DressupView::Touch_Disable() {
  setAllInputEnabled(false);
}

void DressupView::Touch_Enable() {
  setAllInputEnabled(true);
}

void DressupView::levelMethod() {
  leaveForActivitySelect(true);
}

void DressupView::Tap_Sound() {
  playOnce(kTapButtonSound);
}

void DressupView::Entry_Sound() {}
