/*
 * Runs the diaper change as steps counted by `count_main`: 1 to 4 open the soiled diaper and lift
 * the legs, 5 wipes the baby and bins the towel, 6 bins the soiled diaper, 7 lays the clean one on
 * him, 8 to 11 close it, and 12 is the end. A touch begin turns the point and the current step
 * into `touchTarget`; moves then finish a fold step or drag a sprite, and the touch end drops,
 * parks or releases it. Constant tables hold the layout, touch regions, slots, hints and prompts.
 * Each finished step advances `count_main`, clears `touchTarget` and takes a short input lock.
 */
#include "activities/Diper_View.h"

#include <cstdio>
#include <span>
#include <string>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCSetAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "common/HintAnimation.h"
#include "common/InputLock.h"
#include "common/ParticleSetup.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "Diper_View";

// Timers, keyed by the member they call.
constexpr const char* kPresserKey = "presser_animation";
constexpr const char* kCryKey = "cry_aniamtion";
constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr const char* kVocalKey = "vocal_method";
constexpr const char* kStartRecordingKey = "start_recording";

constexpr int kTallBottomOffset = 130;
constexpr float kLayerSqueezeY = 0.8f;
constexpr float kBackgroundStretchY = 1.3f;
constexpr float kTallHomeScale = 1.2f;
constexpr int kParticleLayerZ = 105;
// Equal to `kFirstHintDelay`, so the pointing hand appears as the child gets control. Change both
// together, or the hand will show a gesture that input still ignores.
constexpr float kInputLockAtEntry = 11.0f;
constexpr float kStartVocalDelay = 1.0f;
constexpr float kSmellDelay = 4.0f;
constexpr float kPromptDelay = 0.5f;
constexpr float kRecordingDelay = 6.0f;
constexpr float kStepLock = 0.2f;
constexpr float kToyLock = 0.8f;
constexpr float kMissLock = 0.5f;
// Compared with the distance between two successive points of a move, not with the way covered
// since the touch began. A slow drag finishes a fold step at the first event that covers this
// much.
constexpr float kMinimumFoldMove = 1.0f;
constexpr int kToyCount = 15;

// The baby's clips and the scene's sounds.
constexpr const char* kIdleClip = "Idle";
constexpr const char* kPressureClip = "Pressure";
constexpr const char* kSmellClip = "Smell";
constexpr const char* kCryStartClip = "Cry2_1";
constexpr const char* kCryLoopClip = "Cry2_2";
constexpr const char* kCryEndClip = "Cry2_3";
constexpr const char* kTowelPickClip = "Down";
constexpr const char* kHappyClip = "Idle_Happy_EB";
constexpr const char* kYesClip = "Yes";
constexpr const char* kLaughClip = "Laugh";
constexpr const char* kPressureSound = "Diaper_Pressure.mp3";
constexpr const char* kSmellSound = "Diaper_Smell.mp3";
constexpr const char* kCrySound = "Diaper_Cry3_2.mp3";
// The length given to the cry's sound action. The action repeats forever on `bed`, so this is also
// the interval at which the sound starts again.
constexpr float kCryRestart = 3.0f;
constexpr const char* kYesSound = "Diaper_Yes.mp3";
constexpr const char* kHappySound = "Diaper_Idle_Happy.mp3";
constexpr const char* kLaughSound = "Diaper_Laugh.mp3";
constexpr const char* kRubSound = "DV_towel RUB.mp3";
// The shortest time between two starts of the rub sound; `moveTowel` keeps it with a delay running
// on `panelTable`.
constexpr float kRubSoundSpacing = 1.0f;
constexpr const char* kBinSound = "DV_diaper in dustbin.mp3";
constexpr float kBinSoundDelay = 0.3f;
constexpr float kBinSoundLength = 2.0f;
constexpr const char* kEntryPrompt = "TIME TO CHANGE THE DIAPER HELP HIM OUT.mp3";
constexpr float kFirstPromptDelay = 3.5f;

constexpr const char* kHomeImage = "Main_Screen_menu.png";
constexpr const char* kToyImageFormat = "Common_Toy_%d.png";
constexpr Vec2 kHomeMenuAt{75, 960};

// The towel's rubbing lowers the overlay by this much per move.
constexpr uint8_t kRubStep = 5;
// Where a towel or diaper thrown away starts its fall and how long it takes.
constexpr float kFallTime = 0.5f;
// The clean diaper's travel time, both when it first slides in and when it glides back after a
// miss.
constexpr float kSlideTime = 0.5f;

// The diaper-form slots the steps show and hide.
constexpr const char* kFoldTopLeft = "fold top Left_Diaper";
constexpr const char* kFoldTopRight = "fold top Right_Diaper";
constexpr const char* kUnfoldLeft = "unfold top copy_Diaper";
constexpr const char* kUnfoldRight = "unfold top copy 2_Diaper";
constexpr const char* kBackPart = "back part_Diaper";
constexpr const char* kPottyOn = "Potty On Diaper";
constexpr const char* kSpoiledFront = "Spoiled_Diaper_Diaper";
constexpr const char* kSpoiledOpen = "Spoiled Open Diaper_Diaper";
constexpr const char* kCleanFront = "Clean_Dyper_Diaper";
constexpr const char* kLegUpRight = "R_Leg_Up_New";
constexpr const char* kLegUpLeft = "L_Leg_Up_New";
constexpr const char* kLegDownRight = "Right leg1_Diaper";
constexpr const char* kLegDownLeft = "Left Leg1_Diaper";

// --- The layout, in the order the nodes are made -----------------------------

enum class Kind { Sprite, HomeMenu, CornerToys, Baby, Hint, Particles };
// Where a row stands: a design point; the design point with `bottomOffset`
// taken off y (written y - B); the window centre; parked off screen.
enum class Spot { Design, Lowered, Centre, Parked };

constexpr const char* kBackgroundImage = "Bad_time_View_BG-Ipad.png";
constexpr const char* kSideTableImage = "Diper_View_BG_Left-Side-Table.png";
constexpr const char* kSideDrawerImage = "Diper_View_BG_Right-Side-Drawer.png";
constexpr const char* kBedImage = "Diper_View_BG_Bed.png";
constexpr const char* kPanelTableImage = "Diper_View_BG_panel_table.png";
constexpr const char* kShadowImage = "Bed_TIme_character-shadow.png";
constexpr const char* kBinShadowImage = "Diper_View_Dustbin_Shadow.png";
constexpr const char* kBinImage = "Diper_View_Dustbin_Blue-Open.png";
constexpr const char* kBinFrontImage = "Diper_View_Dustbin_Blue-Open_Bottom.png";
constexpr const char* kTowelThumbImage = "Diper_View_Towel_Thumb.png";
constexpr const char* kTowelImage = "Diper_View_Towle_Usable.png";
constexpr const char* kCleanDiaperImage = "Diper_View_Diper_dyper-Clean.png";
constexpr const char* kPottyImage = "Diper_View_Diper_Potty-on-Diaper.png";
constexpr const char* kSoiledDiaperImage = "Diper_View_Diper_spoil_main.png";
constexpr const char* kSmellList = "shitSmellParticles.plist";
constexpr const char* kFlowerList = "P7_Flower.plist";

// One node of the scene. `kind` decides which fields `buildLayout` reads: `sprite` only for
// sprites, `particles` and `scale` only for particle systems, and `hidden` for both. The home menu
// takes its image and point from the row, the corner toys take their points from `kCornerToys`.
struct LayoutRow {
  Kind kind;
  Sprite* Diper_View::*sprite;
  const char* file;
  Spot place;
  Vec2 at;
  int z;
  bool hidden = false;
  // Particle systems: their member and their scale, times the design factors.
  float scale = 1;
  ParticleSystem* Diper_View::*particles = nullptr;
};

// The z values carry part of the binning effect: `dustbinFront` is at 10, above the `dustbin` at
// 3, so an item falling at a z between them passes behind the front of the bin. `towel` starts at
// 10 and has to be lowered before its fall.
constexpr LayoutRow kLayout[] = {
    {Kind::Sprite, &Diper_View::background, kBackgroundImage, Spot::Centre, {}, 0},
    {Kind::HomeMenu, nullptr, kHomeImage, Spot::Design, kHomeMenuAt, 1000},
    {Kind::Sprite, &Diper_View::sideTable, kSideTableImage, Spot::Design, {60, 724}, 0},
    {Kind::Sprite, &Diper_View::sideDrawer, kSideDrawerImage, Spot::Design, {830, 671}, 0},
    {Kind::CornerToys, nullptr, kToyImageFormat, Spot::Design, {}, 0},
    {Kind::Sprite, &Diper_View::bed, kBedImage, Spot::Design, {391, 477}, 2},
    {Kind::Sprite, &Diper_View::panelTable, kPanelTableImage, Spot::Lowered, {139, 82}, 2},
    {Kind::Baby, nullptr, nullptr, Spot::Design, {0, 0}, 3},
    {Kind::Sprite, &Diper_View::characterShadow, kShadowImage, Spot::Design, {403, 558}, 2},
    {Kind::Sprite, &Diper_View::dustbinShadow, kBinShadowImage, Spot::Lowered, {700, 113}, 3},
    {Kind::Sprite, &Diper_View::dustbin, kBinImage, Spot::Lowered, {704, 120}, 3},
    {Kind::Sprite, &Diper_View::dustbinFront, kBinFrontImage, Spot::Lowered, {704, 120}, 10},
    {Kind::Sprite, &Diper_View::towelThumb, kTowelThumbImage, Spot::Lowered, {138, 110}, 3},
    {Kind::Sprite, &Diper_View::towel, kTowelImage, Spot::Parked, {}, 10},
    {Kind::Sprite, &Diper_View::cleanDiaper, kCleanDiaperImage, Spot::Lowered, {-250, 110}, 5},
    {Kind::Sprite, &Diper_View::image_spoil, kPottyImage, Spot::Design, {405, 397}, 3, true},
    {Kind::Sprite, &Diper_View::soiledDiaper, kSoiledDiaperImage, Spot::Design, {402, 407}, 2, true},
    {Kind::Hint, nullptr, nullptr, Spot::Design, {}, 101},
    {Kind::Particles, {}, kSmellList, Spot::Design, {406, 376}, 2, true, 0.65f, &Diper_View::smellParticles},
    {Kind::Particles, {}, kFlowerList, Spot::Design, {399, 399}, 3, true, 1, &Diper_View::flowerParticles},
};

// The corner toys 1 to 3: where each first stands and where a swapped one
// stands (toy 1 moves 20 units left at its first swap).
struct CornerToy {
  Vec2 first;
  Vec2 home;
};
constexpr CornerToy kCornerToys[] = {
    {{735, 789}, {715, 789}},
    {{64, 859}, {64, 859}},
    {{25, 643}, {25, 643}},
};
constexpr float kToyPopDelay = 1.0f;
// Five steps of 0.15 s make 0.75 s. At entry the toys therefore pop up from 1.0 s to 1.75 s, and a
// swapped toy is at full size just before the 0.8 s `kToyLock` ends.
constexpr float kToyPopStep = 0.15f;
// The wobbling pop-up, as multiples of the design factors.
constexpr Vec2 kToyPopUp[] = {{0.65f, 0.7f}, {0.7f, 0.65f}, {0.65f, 0.7f}, {0.7f, 0.65f}, {0.7f, 0.7f}};

// --- Prompts -----------------------------------------------------------------

// Prompt 1 is two lines on `background`, each lasting its step, with a
// pause between; the others play once and keep their id.
struct VoicePrompt {
  int number;
  const char* file;
  const char* secondFile;
};
// Number 1 is set by `Start_Vocal`, numbers 2, 6 and 7 come from `kFoldSteps`, and 3, 4 and 5 from
// the towel and soiled diaper steps. A number without a row here would only silence the previous
// prompt.
constexpr VoicePrompt kPrompts[] = {
    {1, "OPEN THE DIAPER CAREFULLY .mp3", "OPEN THE STRAP .mp3"},
    {2, "AWW CLEAN HIM UP .mp3", nullptr},
    {3, "TRASH THE CLOTH .mp3", nullptr},
    {4, "THROW THE DIAPER IN THE TRASH .mp3", nullptr},
    {5, "TIME FOR NEW DIAPER .mp3", nullptr},
    {6, "WRAP THE DIAPER NICELY .mp3", nullptr},
    {7, "HE IS FEELING NICE AND COZY WITH NEW DIAPER YOU DID A GREAT JOB THANK YOU.mp3", nullptr},
};
// With the waits before it, prompt 1 ends inside the entry lock: 1.0 s to the entry line, 3.5 s to
// the prompt, then 2.1 + 2.0 + 2.1 s, which is 10.7 s of the 11 s. Longer values would let its
// second line run into the child's first step.
constexpr float kFirstPromptLine = 2.1f;
constexpr float kFirstPromptPause = 2.0f;

// --- Selection -----------------------------------------------------------------

// What a touch begin selects, tested in order: a design rectangle, or (when
// `box` is set) the bounding box of that sprite, hidden or not; each only
// in its step.
struct Selection {
  // In design units and read only when `box` is null; `selectTarget` scales it before the test.
  Rect region;
  Sprite* Diper_View::*box;
  int step;
  int target;
};
// The drag targets lie outside the fold targets 1 to 8, so `foldStepOfTarget` returns null for
// them and `onTouchesMoved` goes on to its drag cases.
constexpr int kTowelTarget = 101;
constexpr int kCleanDiaperTarget = 102;
constexpr int kSoiledDiaperTarget = 103;
// Each step has exactly one row, so at most one region is live at a time. Steps and targets part
// ways after 4, because steps 5 to 7 are the drags: step 8 selects fold target 5, step 11 target
// 8.
constexpr Selection kSelections[] = {
    {{427, 430, 50, 40}, nullptr, 1, 1},
    {{326, 432, 60, 60}, nullptr, 2, 2},
    {{361, 383, 100, 150}, nullptr, 3, 3},
    {{329, 309, 150, 100}, nullptr, 4, 4},
    {{328, 407, 150, 200}, nullptr, 8, 5},
    {{311, 325, 150, 200}, nullptr, 9, 6},
    {{242, 431, 50, 50}, nullptr, 10, 7},
    {{489, 426, 50, 50}, nullptr, 11, 8},
    {{}, &Diper_View::towelThumb, 5, kTowelTarget},
    {{}, &Diper_View::cleanDiaper, 7, kCleanDiaperTarget},
    {{}, &Diper_View::soiledDiaper, 6, kSoiledDiaperTarget},
};

// Where the soiled diaper goes into the bin (no bottom offset) and where
// the clean diaper lands on the baby.
constexpr Rect kBinDrop{643, 29, 50, 100};
// Tested against the clean diaper's whole box when the finger lifts, so touching an edge of this
// area is enough.
constexpr Rect kBabyDrop{340, 369, 200, 200};

// --- Fold steps ---------------------------------------------------------------

// What a fold step does besides its slots, burst, hint, prompt and baby clip.
enum class Extra { None, StopCrying, ShowOverlay, HideFlowers, LastStrap };

// The points are unscaled design points. The fold steps pass them through `designPoint`, the drag
// steps through `lowered`, which also follows the bottom offset.
struct Hint {
  bool shown;
  Vec2 from;
  Vec2 to;
  float moveTime;
};

// A fold step: the step and its target, then what it does once finished
// besides showing and hiding its slots (the tables below); the next step is
// always the one after it and input is off for 0.2 s.
struct FoldStep {
  int step;
  int target;
  Extra extra;
  // The prompt to schedule, or 0 for none. In the same way a null `babyClip` leaves the baby in
  // whatever clip he is playing.
  int prompt;
  const char* babyClip;
  const char* babySound;
  Vec2 burst;
  Hint hint;
};

// The hint and prompt of a row belong to the step that follows it. Row 1, for example, moves the
// hand from x 380 to 320, towards the region that step 2 listens to at x 326 to 386. The last row
// has no hint because nothing follows.
constexpr FoldStep kFoldSteps[] = {
    {1, 1, Extra::None, 0, nullptr, nullptr, {525, 455}, {true, {380, 400}, {320, 400}, 0.5f}},
    {2, 2, Extra::None, 0, nullptr, nullptr, {290, 451}, {true, {400, 423}, {400, 333}, 0.5f}},
    {3, 3, Extra::StopCrying, 0, nullptr, nullptr, {398, 385}, {true, {380, 313}, {380, 413}, 0.5f}},
    {4, 4, Extra::ShowOverlay, 2, nullptr, nullptr, {398, 385}, {true, {213, 108}, {421, 373}, 1.0f}},
    {8, 5, Extra::HideFlowers, 6, nullptr, nullptr, {406, 416}, {true, {400, 290}, {400, 340}, 0.5f}},
    {9, 6, Extra::None, 0, nullptr, nullptr, {411, 431}, {true, {220, 400}, {277, 400}, 0.5f}},
    {10, 7, Extra::None, 0, kHappyClip, kHappySound, {352, 467}, {true, {540, 400}, {500, 400}, 0.5f}},
    {11, 8, Extra::LastStrap, 7, kLaughClip, kLaughSound, {506, 470}, {false, {}, {}, 0}},
};

// The slots each fold step shows, then those it hides.
struct StepSlots {
  // A row may name fewer than five slots; the remaining entries are null and `setStepSlots` skips
  // them.
  int step;
  std::array<const char*, 5> slots;
};

// No step names the same slot here and in `kFoldHidden`, so the order in which the two tables are
// applied does not matter. Keep it so: a slot in both would end up hidden, as that table comes
// second.
constexpr StepSlots kFoldShown[] = {
    {1, {kUnfoldLeft}},
    {2, {kUnfoldRight}},
    {3, {kBackPart, kPottyOn}},
    {4, {kBackPart, kPottyOn, kLegUpRight, kLegUpLeft}},
    {8, {kLegDownRight, kLegDownLeft}},
    {9, {kCleanFront}},
    {10, {kFoldTopRight}},
    {11, {kFoldTopLeft}},
};

// Steps 10 and 11 undo steps 2 and 1: they hide the unfolded strap that the earlier step showed
// and bring back the folded one.
constexpr StepSlots kFoldHidden[] = {
    {1, {kFoldTopLeft}},
    {2, {kFoldTopRight}},
    {3, {kFoldTopLeft, kFoldTopRight, kSpoiledFront, kCleanFront}},
    {4, {kFoldTopLeft, kFoldTopRight, kSpoiledFront, kLegDownRight, kLegDownLeft}},
    {8, {kLegUpRight, kLegUpLeft}},
    {9, {kBackPart}},
    {10, {kUnfoldRight}},
    {11, {kUnfoldLeft}},
};

void setStepSlots(SkeletonNode* skeleton, int step, std::span<const StepSlots> table, bool shown) {
  for (const StepSlots& row : table) {
    if (row.step != step) continue;
    for (const char* slot : row.slots) {
      if (!slot) continue;
      if (shown) {
        ShowSlot(skeleton, slot);
      } else {
        HideSlot(skeleton, slot);
      }
    }
  }
}

// Null for 0 and for the drag targets, which is how `onTouchesMoved` tells a fold from a drag.
const FoldStep* foldStepOfTarget(int target) {
  for (const FoldStep& step : kFoldSteps) {
    if (step.target == target) return &step;
  }
  return nullptr;
}

// Null for steps 5 to 7 and for 12, so `finishFoldStep` does nothing when called with one of them.
const FoldStep* foldStepOfStep(int number) {
  for (const FoldStep& step : kFoldSteps) {
    if (step.step == number) return &step;
  }
  return nullptr;
}

// The first hint, from 11 s on.
constexpr Hint kFirstHint{true, {430, 400}, {493, 400}, 0.5f};
constexpr float kFirstHintDelay = 11.0f;
constexpr float kHintDelay = 0.1f;
constexpr int kHintForever = -1;

// The drag steps' points (y - B where the bin or the table is the target).
constexpr Vec2 kTowelBurst{401, 408};
constexpr Vec2 kBinBurst{700, 150};
constexpr Vec2 kCleanBurst{406, 416};
constexpr Hint kTowelToBinHint{true, {150, 129}, {706, 156}, 1.0f};
constexpr Hint kSoiledToBinHint{true, {411, 350}, {706, 156}, 1.0f};
constexpr Hint kCleanToBabyHint{true, {150, 108}, {421, 373}, 1.0f};
constexpr Hint kLegsDownHint{true, {372, 417}, {372, 317}, 0.5f};
// The tops of both falls are plain design points while the bottoms go through `lowered`. With an
// offset of 130 the end moves down with the bin and the fall becomes that much longer, in the same
// 0.5 s.
constexpr Vec2 kTowelFallFrom{696, 303};
constexpr Vec2 kTowelFallTo{696, 150};
constexpr Vec2 kSoiledFallFrom{704, 303};
constexpr Vec2 kSoiledFallTo{704, 163};
// The table position after the slide. The layout parks the diaper at x -250 and the same y, so it
// comes in horizontally from the left.
constexpr Vec2 kCleanDiaperRest{138, 110};
constexpr float kSoiledDragScale = 0.7f;

// Scales origin and size but takes no bottom offset off, unlike `lowered`. The result can be
// compared with bounding boxes and touch points of the layer.
Rect designRect(const Rect& r) {
  return Rect{r.origin.x * POSX(), r.origin.y * POSY(), r.size.width * POSX(), r.size.height * POSY()};
}

ParticleSystem* particlesOrEmpty(const char* file) {
  // A list the package lacks is logged by the engine; an empty system keeps
  // the steps that show, hide and move it going.
  ParticleSystem* system = ParticleSystem::create(file);
  return system ? system : ParticleSystem::createWithConfig(ParticleEmitterConfig{});
}

// The longest name, for toy 15, has 17 characters and a terminator, well within the 32 bytes;
// `snprintf` would cut a longer one instead of overrunning.
std::string toyImage(int number) {
  char name[32];
  std::snprintf(name, sizeof name, kToyImageFormat, number);
  return name;
}

}  // namespace

Diper_View::~Diper_View() {
  // A newer diaper scene may already have put its own layer there.
  if (diper_parti == particleLayer_) diper_parti = nullptr;
}

// The order counts: `bottomOffset` must be known before `buildLayout` places the lowered rows, and
// the timers, the smell and the first hint use the baby, particles and hint layer that
// `buildLayout` creates.
bool Diper_View::init() {
  bottomOffset = isIphone5 ? kTallBottomOffset : 0;
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenDiperView);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();
  isDiperView = true;
  count_main = 1;

  particleLayer_ = ParticleSetup::create();
  diper_parti = particleLayer_;
  if (particleLayer_) addChild(particleLayer_, kParticleLayerZ);

  buildLayout();

  // Lets one pass of the idle clip play before the intro. The key matters because `stopCrying` and
  // `skipToStep` cancel the intro by it.
  scheduleOnce([this](float) { presser_animation(); }, GetAnimationDuration(baby->skeleton, kIdleClip),
               kPresserKey);
  smellParticles->runAction(Sequence::create(DelayTime::create(kSmellDelay), Show::create()));
  scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelay, kStartVocalKey);
  // The hint layer takes scaled coordinates, so the design points are multiplied here by hand;
  // elsewhere `hintFromTo` gets points that are already scaled.
  hintLayer->OneWayHintAnimation(kFirstHintDelay, kFirstHint.from.x * POSX(), kFirstHint.from.y * POSY(),
                                 kFirstHint.to.x * POSX(), kFirstHint.to.y * POSY(), kHintForever,
                                 kFirstHint.moveTime);
  lockTouches(this, kInputLockAtEntry);

  scheduleEnabledKeyBack();
  bindTouches();
  demoClass::StopAnimation();

  // The squeeze and the stretch are the design y factor's multiples here.
  squeezeForTallScreen(background, kLayerSqueezeY * POSY(), kBackgroundStretchY * POSY());
  return true;
}

// Works in two stages for each row: `place` turns the design point into a position, then `kind`
// decides what is built there and which member keeps the pointer.
void Diper_View::buildLayout() {
  const Size window = Director::getInstance()->getWinSize();
  for (const LayoutRow& row : kLayout) {
    Vec2 at = designPoint(row.at);
    switch (row.place) {
      case Spot::Design:
        break;
      case Spot::Lowered:
        // The offset comes off after scaling, so it is not multiplied by the design factor.
        at.y -= static_cast<float>(bottomOffset);
        break;
      case Spot::Centre:
        at = Vec2{window.width / 2, window.height / 2};
        break;
      case Spot::Parked:
        at = kParkingPoint;
        break;
    }
    switch (row.kind) {
      case Kind::Sprite: {
        Sprite* sprite = createSprite(this, row.file, at, row.z);
        sprite->setVisible(!row.hidden);
        // Writes to whichever member the row names. The node tree holds the sprite; the member is
        // only a way to reach it.
        this->*row.sprite = sprite;
        break;
      }
      case Kind::HomeMenu:
        homeItem = MenuItemImage::create(row.file, row.file, [this](Ref*) { levelMethod(); });
        homeMenu = Menu::create(homeItem);
        homeMenu->setPosition(Vec2{at.x, at.y + 2.0f * static_cast<float>(I5_Width)});
        addChild(homeMenu, row.z);
        if (homeItem) {
          homeItem->setScale(POSX(), POSY());
          // On the tall layout the fixed 1.2 replaces the design factors set just before; the two
          // are not multiplied.
          if (isIphone5) homeItem->setScale(kTallHomeScale, kTallHomeScale);
        }
        setHomeButton(homeItem);
        break;
      case Kind::CornerToys:
        for (size_t i = 0; i < cornerToys.size(); ++i) {
          // Only the home is remembered. Toy 1 is first built at x 735, and its replacement will
          // stand at x 715.
          cornerToyHomes[i] = designPoint(kCornerToys[i].home);
          Sprite* toy =
              createSprite(this, toyImage(static_cast<int>(i) + 1), designPoint(kCornerToys[i].first), row.z);
          toy->setScale(0);
          cornerToys[i] = toy;
          popUp(toy, kToyPopDelay);
        }
        break;
      case Kind::Baby:
        baby = BabyAnimation::create();
        baby->setPosition(at);
        addChild(baby, row.z);
        break;
      case Kind::Hint:
        hintLayer = HintAnimation::create();
        addChild(hintLayer, row.z);
        hintLayer->handSprite->stopAllActions();
        break;
      case Kind::Particles: {
        ParticleSystem* system = particlesOrEmpty(row.file);
        system->setPosition(at);
        system->setScale(row.scale * POSX(), row.scale * POSY());
        system->setVisible(!row.hidden);
        addChild(system, row.z);
        this->*row.particles = system;
        break;
      }
    }
  }
}

// Waits `delay` seconds, then runs through the five scales of `kToyPopUp`, ending at 0.7 of the
// design factors on both axes. Callers set the scale to 0 first so that the toy grows from
// nothing; earlier actions are stopped so that two pop-ups cannot fight over the scale.
void Diper_View::popUp(Sprite* toy, float delay) {
  std::vector<Action*> steps{DelayTime::create(delay)};
  for (const Vec2& scale : kToyPopUp)
    steps.push_back(ScaleTo::create(kToyPopStep, scale.x * POSX(), scale.y * POSY()));
  toy->stopAllActions();
  toy->runAction(Sequence::create(steps));
}

// --- Intro and prompts -----------------------------------------------------------

void Diper_View::presser_animation() {
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  const float pressure = GetAnimationDuration(skeleton, kPressureClip);
  const float smell = GetAnimationDuration(skeleton, kSmellClip);
  // Two sequences run side by side on the skeleton, this one for the clips and the next for their
  // sounds. Both use the same clip lengths, so the smell sound starts together with the smell
  // clip. Setting a clip takes no time itself, hence the delay after each.
  skeleton->runAction(
      Sequence::create(CCSetAnimation::create(skeleton, kPressureClip, false), DelayTime::create(pressure),
                       CCSetAnimation::create(skeleton, kSmellClip, false), DelayTime::create(smell)));
  skeleton->runAction(Sequence::create(CCSoundAction::create(kPressureSound, pressure, 0),
                                       CCSoundAction::create(kSmellSound, smell, 0)));
  // Starts the crying when both clips are over: clips of 2 s and 3 s would give 5 s.
  scheduleOnce([this](float) { cry_aniamtion(); }, pressure + smell, kCryKey);
}

// Plays the opening cry once, then leaves the second clip looping. The sound runs separately on
// `bed`, so ending the crying means stopping the actions of both nodes, as `stopCrying` does.
void Diper_View::cry_aniamtion() {
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  skeleton->runAction(Sequence::create(CCSetAnimation::create(skeleton, kCryStartClip, false),
                                       DelayTime::create(GetAnimationDuration(skeleton, kCryStartClip)),
                                       CCSetAnimation::create(skeleton, kCryLoopClip, true),
                                       DelayTime::create(GetAnimationDuration(skeleton, kCryLoopClip))));
  bed->stopAllActions();
  bed->runAction(RepeatForever::create(Sequence::create({CCSoundAction::create(kCrySound, kCryRestart, 0)})));
}

// Keeps the id of the entry line so that `vocal_method`, 3.5 s later, can cut it off if it is
// still playing.
void Diper_View::Start_Vocal() {
  voiceEffectId = playOnce(kEntryPrompt);
  promptNumber = 1;
  scheduleOnce([this](float) { vocal_method(); }, kFirstPromptDelay, kVocalKey);
}

// Stops the voice whose id was kept last, then looks up `promptNumber` and plays its row. Callers
// choose the number and the delay; this method only runs from the `kVocalKey` timer.
void Diper_View::vocal_method() {
  AudioEngine::instance().stopEffect(voiceEffectId);
  for (const VoicePrompt& prompt : kPrompts) {
    if (prompt.number != promptNumber) continue;
    if (prompt.secondFile) {
      // The two lines run as an action and leave `voiceEffectId` as it was, so the next prompt
      // cannot stop them through that id.
      background->runAction(Sequence::create(CCSoundAction::create(prompt.file, kFirstPromptLine, 0),
                                             DelayTime::create(kFirstPromptPause),
                                             CCSoundAction::create(prompt.secondFile, kFirstPromptLine, 0)));
    } else {
      voiceEffectId = playOnce(prompt.file);
    }
    return;
  }
}

// --- Input -----------------------------------------------------------------------

void Diper_View::Touch_Enable() {
  setAllInputEnabled(true);
}

void Diper_View::Touch_Disable() {
  setAllInputEnabled(false);
}

void Diper_View::levelMethod() {
  leaveForActivitySelect(true);
}

// Needs the home item to exist and ignores other keys. It leaves by the same route as
// `levelMethod`, with the other flag.
void Diper_View::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::KEY_BACK && homeItem) leaveForActivitySelect(false);
}

// All three points start equal, so a touch begins with no movement. A hit on a corner toy ends the
// handling, which keeps one tap from both swapping a toy and selecting a step. `touchTarget` is
// not cleared here: a fold-up or strap target (6 to 8) from an earlier touch survives into this
// one.
bool Diper_View::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  previousPoint = touchPoint;
  movePoint = touchPoint;
  logDebug(kLogTag, "count_main==%d", count_main);
  if (swapCornerToy()) return true;
  selectTarget();
  return true;
}

bool Diper_View::swapCornerToy() {
  for (size_t i = 0; i < cornerToys.size(); ++i) {
    if (!cornerToys[i]->getBoundingBox().containsPoint(touchPoint)) continue;
    TapSound();
    touchOff(kToyLock);
    // Gives 1 to 15: a random value of 29 leaves 14 and picks toy 15. The same picture can come up
    // twice in a row.
    const int number = static_cast<int>(engine::arc4random() % kToyCount) + 1;
    // The old sprite leaves the tree here, so the array entry must be replaced before anything
    // reads it again; the next touch tests its bounding box.
    removeChild(cornerToys[i], true);
    Sprite* toy = createSprite(this, toyImage(number), cornerToyHomes[i], 0);
    cornerToys[i] = toy;
    toy->setScale(0);
    popUp(toy, 0);
    return true;
  }
  return false;
}

// Looks only at the row of the current step and stores its target. In step 3, for instance, a
// touch at (400, 450) in design units lies within x 361 to 461 and y 383 to 533 and selects target
// 3. A touch that misses leaves `touchTarget` as it was.
void Diper_View::selectTarget() {
  for (const Selection& entry : kSelections) {
    if (entry.step != count_main) continue;
    // A bounding box is already in the layer's units, while a table rectangle still has to be
    // scaled.
    const Rect region = entry.box ? (this->*entry.box)->getBoundingBox() : designRect(entry.region);
    if (!region.containsPoint(touchPoint)) continue;
    TapSound();
    touchTarget = entry.target;
    if (touchTarget == kTowelTarget) babyPlays(kTowelPickClip, kYesSound);
    return;
  }
}

void Diper_View::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  // Converted to the layer's space like the current point, so that the distance below compares
  // like with like.
  previousPoint = convertToNodeSpace(touch->getPreviousLocation());
  movePoint = touchPoint;
  const float distance = previousPoint.distance(movePoint);
  logDebug(kLogTag, "distance===%f", static_cast<double>(distance));
  // Stays hidden while the finger moves. The touch end shows it again, and so do the steps that
  // finish in the middle of a drag.
  if (homeItem) homeItem->setVisible(false);

  if (const FoldStep* step = foldStepOfTarget(touchTarget)) {
    // The strap and front steps check their step; the later ones were
    // selected in theirs and may be finished by a later touch.
    if (step->step <= 4 && count_main != step->step) return;
    hintLayer->setVisible(false);
    // A move from (430, 440) to (433, 444) covers 5 units and finishes the step; one below 1 unit
    // only hides the hand.
    if (distance >= kMinimumFoldMove) finishFoldStep(step->step);
    return;
  }
  switch (touchTarget) {
    case kTowelTarget:
      moveTowel();
      break;
    case kCleanDiaperTarget:
      // Just follows the finger. The drop is judged at the touch end, whereas the towel and the
      // soiled diaper are tested against the bin on every move.
      cleanDiaper->setPosition(touchPoint);
      hintLayer->setVisible(false);
      break;
    case kSoiledDiaperTarget:
      moveSoiledDiaper();
      break;
    default:
      break;
  }
}

void Diper_View::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  logReleasePoint(kLogTag, touchPoint);
  showHome();
  switch (touchTarget) {
    case kTowelTarget:
      parkTowel();
      break;
    case kCleanDiaperTarget:
      dropCleanDiaper();
      break;
    case kSoiledDiaperTarget:
      // It stays where the finger left it and can be picked up there.
      touchTarget = 0;
      break;
    default:
      // The strap and front steps and the legs going down need the moving
      // touch that selected them; the fold-up and the straps do not.
      if (touchTarget >= 1 && touchTarget <= 5) touchTarget = 0;
      break;
  }
}

// Runs 6 s after the last strap: marks the diaper activity as done and restarts the animation that
// `init` stopped.
void Diper_View::start_recording() {
  isdiper_main_done = 1;
  demoClass::StartAnimation();
}

// --- Steps' shared effects ---------------------------------------------------------

void Diper_View::finishFoldStep(int number) {
  const FoldStep* found = foldStepOfStep(number);
  // A step without a row leaves everything unchanged, `count_main` included; `skipToStep` relies
  // on that to notice that it is stuck.
  if (!found) return;
  const FoldStep& step = *found;
  // Done here and not left to the touch end, because the lock taken below can swallow the end of
  // the touch in progress.
  showHome();
  touchTarget = 0;
  // Moves on before any effect runs. Step 4 leads to 5, the towel, and step 11 to 12, for which no
  // selection exists.
  count_main = step.step + 1;
  SkeletonAnimation* skeleton = baby->skeleton;
  setStepSlots(skeleton, step.step, kFoldShown, true);
  setStepSlots(skeleton, step.step, kFoldHidden, false);
  switch (step.extra) {
    case Extra::None:
      break;
    case Extra::StopCrying:
      // Plays its own closing clip, so the row of this step must have no `babyClip`: `babyPlays`
      // would replace the closing clip at once.
      stopCrying();
      break;
    case Extra::ShowOverlay:
      image_spoil->setVisible(true);
      break;
    case Extra::HideFlowers:
      flowerParticles->setVisible(false);
      break;
    case Extra::LastStrap:
      break;
  }
  if (step.babyClip) babyPlays(step.babyClip, step.babySound);
  if (step.extra == Extra::LastStrap) {
    skeleton->setOpacity(255);
    scheduleOnce([this](float) { start_recording(); }, kRecordingDelay, kStartRecordingKey);
  }
  if (step.prompt) selectPrompt(step.prompt);
  burstAt(step.burst.x, step.burst.y);
  if (step.hint.shown) {
    hintFromTo(designPoint(step.hint.from), designPoint(step.hint.to), step.hint.moveTime);
  }
  touchOff(kStepLock);
}

void Diper_View::stopCrying() {
  smellParticles->setLocalZOrder(3);
  // The intro may still be pending when the child is quicker than it: the
  // crying must not start after the front is open.
  unschedule(kPresserKey);
  unschedule(kCryKey);
  // The repeat has to go before the sounds are stopped, or `bed` would start the cry again within
  // 3 s.
  bed->stopAllActions();
  AudioEngine::instance().stopAllEffects();
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  skeleton->setAnimation(1, kCryEndClip, false);
  baby->cancelIdleAnimation();
  // The pending return to idle is cancelled first; an older one could otherwise cut the closing
  // clip short.
  baby->scheduleIdleAnimation(GetAnimationDuration(skeleton, kCryEndClip));
}

void Diper_View::showHome() {
  if (homeItem) homeItem->setVisible(true);
}

void Diper_View::touchOff(float seconds) {
  lockTouches(this, seconds);
}

// Takes a design point. The shared particle layer may be absent, and then the burst is simply left
// out.
void Diper_View::burstAt(float x, float y) {
  if (diper_parti) diper_parti->ResetParticle(false, designPoint(x, y), 0);
}

// Expects points already scaled. The hand's running actions are stopped so that the previous
// gesture does not go on beside the new one, and the layer is made visible because the drags hide
// it.
void Diper_View::hintFromTo(const Vec2& from, const Vec2& to, float moveTime) {
  hintLayer->handSprite->stopAllActions();
  hintLayer->setVisible(true);
  hintLayer->OneWayHintAnimation(kHintDelay, from.x, from.y, to.x, to.y, kHintForever, moveTime);
}

// Keeps a single pending prompt. If two steps finish within 0.5 s, the first timer is dropped and
// only the later prompt is heard.
void Diper_View::selectPrompt(int number) {
  promptNumber = number;
  unschedule(kVocalKey);
  scheduleOnce([this](float) { vocal_method(); }, kPromptDelay, kVocalKey);
}

// Interrupts whatever the baby is doing, plays one clip with its sound and books the return to
// idle for the end of that clip. Stopping the actions matters as much as clearing the tracks: a
// clip sequence still running would switch the animation later.
void Diper_View::babyPlays(const char* animation, const char* sound) {
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  skeleton->setAnimation(1, animation, false);
  playOnce(sound);
  baby->cancelIdleAnimation();
  baby->scheduleIdleAnimation(GetAnimationDuration(skeleton, animation));
}

// Falls and shrinks at the same time, ending at scale 0. The item is not removed, so its pointer
// stays usable and nothing is left to see.
void Diper_View::dropInBin(Sprite* item, const Vec2& top, const Vec2& bottom) {
  item->stopAllActions();
  item->setPosition(top);
  item->runAction(Spawn::create(EaseBackInOut::create(MoveTo::create(kFallTime, bottom)),
                                EaseBackInOut::create(ScaleTo::create(kFallTime, 0))));
}

// --- Drag steps ----------------------------------------------------------------------

Vec2 Diper_View::lowered(const Vec2& design) const {
  // With a y factor of 1 and an offset of 130, design y 150 becomes 20; without the offset it
  // stays 150.
  const Vec2 at = designPoint(design);
  return Vec2{at.x, at.y - static_cast<float>(bottomOffset)};
}

void Diper_View::binSound() {
  // `bed` serves again as a carrier for sound. The 0.3 s wait puts the sound inside the 0.5 s
  // fall, and any earlier sound action there is dropped.
  bed->stopAllActions();
  bed->runAction(Sequence::create(DelayTime::create(kBinSoundDelay),
                                  CCSoundAction::create(kBinSound, kBinSoundLength, 0)));
}

// Handles both towel drags of step 5, told apart by the towel's own opacity: 255 while there is
// rubbing to do, 254 once the baby is clean. In the second drag the hand stays visible, pointing
// to the bin.
void Diper_View::moveTowel() {
  towelThumb->setVisible(false);
  towel->setPosition(touchPoint);
  if (towel->getOpacity() == 255) hintLayer->setVisible(false);
  if (towel->getBoundingBox().intersectsRect(image_spoil->getBoundingBox())) {
    // `panelTable` acts as a timer here: while its delay runs, further moves over the baby make no
    // new rub sound.
    if (panelTable->getNumberOfRunningActions() == 0) {
      playOnce(kRubSound);
      panelTable->runAction(DelayTime::create(kRubSoundSpacing));
    }
    // Starting from 255, 51 overlapping moves of 5 bring the overlay to 0, and the next
    // overlapping move calls `rubbedClean`.
    const uint8_t opacity = image_spoil->getOpacity();
    if (opacity != 0) {
      // Clamped: a start that is not a multiple of the step must not wrap.
      image_spoil->setOpacity(opacity > kRubStep ? static_cast<uint8_t>(opacity - kRubStep) : 0);
      logDebug(kLogTag, "image_spoil->getOpacity()===%d", image_spoil->getOpacity());
    } else {
      rubbedClean();
    }
  }
  if (image_spoil->getOpacity() != 0) return;
  // Reached only once the overlay is gone, so a towel taken to the bin too early has no effect.
  // After `rubbedClean` has parked the towel, this test fails for the same move, and a second drag
  // is needed.
  if (towel->getBoundingBox().intersectsRect(dustbin->getBoundingBox())) towelInBin();
}

void Diper_View::rubbedClean() {
  flowerParticles->setVisible(true);
  image_spoil->setOpacity(0);
  smellParticles->setPosition(kParkingPoint);
  SkeletonAnimation* skeleton = baby->skeleton;
  for (const char* slot : {kBackPart, kPottyOn, kUnfoldLeft, kUnfoldRight}) HideSlot(skeleton, slot);
  ShowSlot(skeleton, kSpoiledOpen);
  // From here on the work is for the first call only. Later moves across the baby repeat the
  // harmless part above and stop here, so the prompt, burst and clip are not started again.
  if (towel->getOpacity() != 255) return;
  // The rubbing is done: this drag ends and the towel waits on its table to
  // be thrown away.
  towelThumb->setVisible(true);
  towel->setPosition(kParkingPoint);
  // `count_main` stays at 5, so touching the towel on the table selects the same target again for
  // the trip to the bin.
  touchTarget = 0;
  hintFromTo(lowered(kTowelToBinHint.from), lowered(kTowelToBinHint.to), kTowelToBinHint.moveTime);
  selectPrompt(3);
  burstAt(kTowelBurst.x, kTowelBurst.y);
  babyPlays(kHappyClip, kHappySound);
  // Hardly visible; it serves as the mark that the rubbing is finished.
  towel->setOpacity(254);
}

void Diper_View::towelInBin() {
  showHome();
  touchTarget = 0;
  count_main = 6;
  // One below `dustbinFront` at 10, so the towel falls behind the front of the bin.
  towel->setLocalZOrder(9);
  burstAt(kBinBurst.x, kBinBurst.y);
  selectPrompt(4);
  hintFromTo(lowered(kSoiledToBinHint.from), lowered(kSoiledToBinHint.to), kSoiledToBinHint.moveTime);
  // The clean diaper comes to the table now, although it can be picked up only in step 7, after
  // the soiled one is in the bin.
  cleanDiaper->stopAllActions();
  cleanDiaper->runAction(EaseBackInOut::create(MoveTo::create(kSlideTime, lowered(kCleanDiaperRest))));
  binSound();
  dropInBin(towel, designPoint(kTowelFallFrom), lowered(kTowelFallTo));
  touchOff(kStepLock);
}

// Ends a towel drag that did not reach the bin. The wear on the overlay and the towel's opacity
// are kept, so the next drag goes on where this one stopped.
void Diper_View::parkTowel() {
  towelThumb->setVisible(true);
  towel->setPosition(kParkingPoint);
  touchTarget = 0;
}

void Diper_View::moveSoiledDiaper() {
  soiledDiaper->setPosition(touchPoint);
  soiledDiaper->setVisible(true);
  soiledDiaper->setLocalZOrder(3);
  hintLayer->setVisible(false);
  // The open soiled diaper was part of the baby's skeleton until now; the dragged sprite takes its
  // place, so the slot must disappear with the first move.
  HideSlot(baby->skeleton, kSpoiledOpen);
  // Set before the bin test, because the bounding box used there shrinks with the scale.
  soiledDiaper->setScale(kSoiledDragScale * POSX(), kSoiledDragScale * POSY());
  if (soiledDiaper->getBoundingBox().intersectsRect(designRect(kBinDrop))) soiledDiaperInBin();
}

void Diper_View::soiledDiaperInBin() {
  showHome();
  touchOff(kStepLock);
  burstAt(kBinBurst.x, kBinBurst.y);
  touchTarget = 0;
  binSound();
  selectPrompt(5);
  hintFromTo(lowered(kCleanToBabyHint.from), lowered(kCleanToBabyHint.to), kCleanToBabyHint.moveTime);
  dropInBin(soiledDiaper, designPoint(kSoiledFallFrom), lowered(kSoiledFallTo));
  babyPlays(kHappyClip, kHappySound);
  // Makes the clean diaper selectable. The item itself stays at scale 0 in the bin.
  count_main = 7;
}

void Diper_View::dropCleanDiaper() {
  // Input goes off before the drop is judged; both outcomes then take a timed lock, 0.5 s for a
  // miss and 0.2 s for a hit.
  Touch_Disable();
  if (!cleanDiaper->getBoundingBox().intersectsRect(designRect(kBabyDrop))) {
    // As long as the glide home, so the diaper is back on the table before it can be picked up
    // again.
    touchOff(kMissLock);
    cleanDiaper->stopAllActions();
    cleanDiaper->runAction(MoveTo::create(kSlideTime, lowered(kCleanDiaperRest)));
    touchTarget = 0;
    return;
  }
  touchOff(kStepLock);
  SkeletonAnimation* skeleton = baby->skeleton;
  // `rubbedClean` hid these slots. From here the skeleton shows the open diaper under the baby,
  // and the dragged sprite is parked.
  for (const char* slot : {kBackPart, kUnfoldLeft, kUnfoldRight}) ShowSlot(skeleton, slot);
  burstAt(kCleanBurst.x, kCleanBurst.y);
  count_main = 8;
  cleanDiaper->setPosition(kParkingPoint);
  hintFromTo(designPoint(kLegsDownHint.from), designPoint(kLegsDownHint.to), kLegsDownHint.moveTime);
  babyPlays(kYesClip, kYesSound);
  touchTarget = 0;
}

// --- The catalogue's later states ----------------------------------------------------

void Diper_View::dragTo(int target, const Vec2& point) {
  // Stands in for one move event: it sets the state a real touch would have left and runs the
  // matching drag, which may finish the step.
  touchTarget = target;
  touchPoint = point;
  if (target == kTowelTarget) moveTowel();
  if (target == kSoiledDiaperTarget) moveSoiledDiaper();
}

// Plays the steps through the same methods the touches use, so slots, overlay and positions end as
// they would in play. It stops at `step`, or at 12 when a larger number is asked for; a step
// already reached changes nothing but the cancelled intro timers.
void Diper_View::skipToStep(int step) {
  // The intro is over by the time a child reaches the first step.
  for (const char* key : {kPresserKey, kCryKey, kStartVocalKey, kVocalKey}) unschedule(key);
  while (count_main < step && count_main < 12) {
    const int before = count_main;
    switch (count_main) {
      case 5:
        // Rubbed clean, then (a second drag) into the bin.
        image_spoil->setOpacity(0);
        // The overlay is already at 0 and the towel lies on it, so this call goes straight to
        // `rubbedClean`; the next one meets the bin and moves on to step 6.
        dragTo(kTowelTarget, image_spoil->getPosition());
        dragTo(kTowelTarget, dustbin->getPosition());
        break;
      case 6:
        // The middle of the drop area, (668, 79) in design units, so the diaper's box is sure to
        // meet it.
        dragTo(kSoiledDiaperTarget, designPoint(Vec2{kBinDrop.getMidX(), kBinDrop.getMidY()}));
        break;
      case 7:
        // The slide from the towel's drop would still run after entry.
        cleanDiaper->stopAllActions();
        touchTarget = kCleanDiaperTarget;
        // The middle of the area, (440, 469) in design units, which makes `dropCleanDiaper` take
        // its hit branch.
        cleanDiaper->setPosition(designPoint(Vec2{kBabyDrop.getMidX(), kBabyDrop.getMidY()}));
        dropCleanDiaper();
        break;
      default:
        finishFoldStep(count_main);
        break;
    }
    // A package without the pictures the drops are tested on.
    if (count_main == before) return;
  }
}
