/*
 * Builds the playground scene and starts everything that moves in it before the child touches
 * anything. `init` has `buildNodes` walk a constant table row by row, make each node, store it in
 * the member the row points to and hang it under its parent. `startDrifting` then gives the stored
 * clouds and birds their endless flights. The baby is created after the table's nodes, and a timer
 * later runs `Start_Vocal`, which plays the entry voice while input and voice listening are held
 * off for a while.
 */
#include "activities/PlayGroundView.h"

#include <vector>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr const char* kEntryVoice =
    "ODV_SAME IS HAVING A GREAT TIME AT THE PLAY AREA LET'S PLAY WITH HIM.mp3";

// How a node of the table is made.
enum class Made { Image, Particle, Skeleton, Layer, Clouds, Birds };
// What the node starts doing.
enum class Motion { None, Sway, Breathing };

// A scale: (x, y), times the design factors when `byFactors`.
struct Scaling {
  float x = 1, y = 1;
  // With the default, a row's scale is relative: {0.6f, 0.6f} becomes 0.6 * POSX() by 0.6 *
  // POSY(). Set it false when the numbers are to reach setScale unchanged.
  bool byFactors = true;
};
constexpr Scaling kFactors{};
constexpr Scaling kUnscaled{1, 1, false};
// The negative x flips the picture left to right; the size is still 0.2 of the design factors on
// both axes.
constexpr Scaling kMirroredSun{-0.2f, 0.2f};
constexpr Scaling kShadowScale{0.6f, 0.9f, false};
constexpr Scaling kSmallRide{0.6f, 0.6f};

// Stands for the window's centre in the position column.
constexpr Vec2 kWindowCentre{-1, -1};

// One row of the scene's node table: at most one of the member pointers is
// set (none for the sky particle, clouds and birds, which have their own).
struct NodeRow {
  // Decides which member pointer `buildNodes` writes through. That pointer is not checked, so an
  // Image row must set `sprite`, a Skeleton row `skeleton` and a Layer row `layer`.
  Made made;
  const char* file = nullptr;
  Sprite* PlayGroundView::*sprite = nullptr;
  SkeletonAnimation* PlayGroundView::*skeleton = nullptr;
  Layer* PlayGroundView::*layer = nullptr;
  // Null: the scene's own layer.
  Layer* PlayGroundView::*parent = nullptr;
  // Orders a node among the children of its own parent only: the horse skeleton's 3 ranks it
  // inside `horseLayer`, not against the buttons of the scene.
  int z = 0;
  // A design point; the lift is added to y in multiples of `I5_Width` points.
  Vec2 position{};
  int lift = 0;
  // While this is false `anchor` is ignored and the node keeps the anchor it was created with, so
  // the (0, 0) default below is not applied by accident.
  bool anchored = false;
  Vec2 anchor{};
  Scaling scale = kFactors;
  // Skeletons: the data scale and the clip looped on track 0.
  float dataScale = 1;
  // Skeleton rows must name a clip, since `buildNodes` hands this to setAnimation without a check.
  const char* loop = nullptr;
  bool hidden = false;
  // Opacity 0 on a node that stays visible, unlike `hidden`, so a change of opacity alone is
  // enough to show it.
  bool transparent = false;
  Motion motion = Motion::None;
};

using V = PlayGroundView;

// In drawing order among nodes of equal z.
const NodeRow kNodeTable[] = {
    {.made = Made::Image, .file = "Playground_Bg.png", .sprite = &V::background, .position = kWindowCentre},
    {.made = Made::Image,
     .file = "Tap-And-Hold.png",
     .sprite = &V::holdHint,
     .z = PlayGroundView::kHintZOrder,
     .position = kWindowCentre,
     .transparent = true},
    {.made = Made::Particle, .file = "SkyParticle.plist", .position = {512, 1250}},
    {.made = Made::Image,
     .file = "Main_Screen_menu.png",
     .sprite = &V::homeButton,
     .z = PlayGroundView::kHomeZOrder,
     .position = {75, 960},
     .lift = 2},
    {.made = Made::Clouds, .file = "Playground_Cloud1.png"},
    {.made = Made::Skeleton,
     .file = "sun",
     .skeleton = &V::sunSkeleton,
     .position = {153, 850},
     .anchored = true,
     .anchor = {0.5f, 0},
     .scale = kMirroredSun,
     .loop = "Idle"},
    {.made = Made::Birds, .file = "Bird"},
    {.made = Made::Image,
     .file = "Playground_G_1.png",
     .sprite = &V::grass1,
     .z = PlayGroundView::kGrassZOrder,
     .position = {-5, 155},
     .anchored = true,
     .anchor = {0, 0.5f},
     .motion = Motion::Sway},
    {.made = Made::Image,
     .file = "Playground_G_2.png",
     .sprite = &V::grass2,
     .z = PlayGroundView::kGrassZOrder,
     .position = {-5, 104},
     .anchored = true,
     .anchor = {0, 0.5f},
     .motion = Motion::Sway},
    {.made = Made::Image,
     .file = "Playground_PinkTree.png",
     .sprite = &V::pinkTree,
     .position = {66, 380},
     .anchored = true,
     .anchor = {0.5f, 0},
     .motion = Motion::Breathing},
    {.made = Made::Image,
     .file = "Playground_Tree2.png",
     .sprite = &V::tree2,
     .position = {680, 452},
     .anchored = true,
     .anchor = {0.5f, 0},
     .motion = Motion::Breathing},
    {.made = Made::Image,
     .file = "Playground_Stone.png",
     .sprite = &V::stone,
     .position = {724, 365},
     .anchored = true,
     .anchor = {0.5f, 0}},
    {.made = Made::Image,
     .file = "Button_HorseRide.png",
     .sprite = &V::horseButton,
     .z = PlayGroundView::kButtonZOrder,
     .position = {173, 113},
     .lift = -2},
    {.made = Made::Image,
     .file = "Button_SeaSaw.png",
     .sprite = &V::seesawButton,
     .z = PlayGroundView::kButtonZOrder,
     .position = {314, 113},
     .lift = -2},
    {.made = Made::Image,
     .file = "Button_Slide.png",
     .sprite = &V::slideButton,
     .z = PlayGroundView::kButtonZOrder,
     .position = {595, 113},
     .lift = -2},
    {.made = Made::Image,
     .file = "Button_Swing.png",
     .sprite = &V::swingButton,
     .z = PlayGroundView::kButtonZOrder,
     .position = {453, 113},
     .lift = -2},
    {.made = Made::Layer,
     .layer = &V::horseLayer,
     .z = PlayGroundView::kRideLayerZOrder,
     .scale = kUnscaled,
     .hidden = true},
    {.made = Made::Layer,
     .layer = &V::seesawLayer,
     .z = PlayGroundView::kRideLayerZOrder,
     .scale = kUnscaled,
     .hidden = true},
    // The anchor of the swing and slide layers is the pivot of their scale-in.
    {.made = Made::Layer,
     .layer = &V::swingLayer,
     .z = PlayGroundView::kRideLayerZOrder,
     .anchored = true,
     .anchor = {0.5f, 0.2f},
     .scale = kUnscaled,
     .hidden = true},
    {.made = Made::Layer,
     .layer = &V::slideLayer,
     .z = PlayGroundView::kRideLayerZOrder,
     .anchored = true,
     .anchor = {0.5f, 0.2f},
     .scale = kUnscaled,
     .hidden = true},
    {.made = Made::Image,
     .file = "CharacterShadow.png",
     .sprite = &V::slideShadow,
     .parent = &V::slideLayer,
     .position = {560, 231},
     .scale = kShadowScale,
     .hidden = true},
    {.made = Made::Skeleton,
     .file = "PlayGround_Horse",
     .skeleton = &V::horseSkeleton,
     .parent = &V::horseLayer,
     .z = 3,
     .position = {384, 208},
     .dataScale = 0.75f,
     .loop = "Playground_Horse_Normal"},
    {.made = Made::Skeleton,
     .file = "Playground_Seasaw",
     .skeleton = &V::seesawSkeleton,
     .parent = &V::seesawLayer,
     .position = {228, 236},
     .dataScale = 0.75f,
     .loop = "Playground_Seasaw_Normal"},
    {.made = Made::Image,
     .file = "SwingFrame.png",
     .sprite = &V::swingFrame,
     .parent = &V::swingLayer,
     .position = {390, 529}},
    {.made = Made::Skeleton,
     .file = "Playground_Swing_Slide",
     .skeleton = &V::swingSkeleton,
     .parent = &V::swingLayer,
     .position = {397, 303},
     .scale = kSmallRide,
     .dataScale = 0.75f,
     .loop = "Playground_Swing_Normal"},
    {.made = Made::Image,
     .file = "PLaygroundView_SLider.png",
     .sprite = &V::slideFrame,
     .parent = &V::slideLayer,
     .position = {377, 591}},
    {.made = Made::Skeleton,
     .file = "Playground_Swing_Slide",
     .skeleton = &V::slideSkeleton,
     .parent = &V::slideLayer,
     .position = {381, 466},
     .scale = kSmallRide,
     .dataScale = 0.75f,
     .loop = "Playground_Sliding"},
};

// Each cloud repeats for ever: wait, move to x 1400, jump back to its start.
struct CloudRow {
  Vec2 start;
  float wait;
  // Covers the whole way from `start` to x 1400, so it sets the speed: the first cloud crosses
  // 1700 design points in 25 s (68 a second), the fourth 2200 in 35 s (about 63).
  float moveTime;
};
// Indexed by the position in `clouds`, both when placing and when moving them, so there must be at
// least as many rows as the array has elements.
constexpr CloudRow kClouds[] = {
    {{-300, 950}, 0, 25}, {{-500, 880}, 2, 27},  {{-600, 900}, 6, 30},
    {{-800, 920}, 8, 35}, {{-900, 870}, 10, 32},
};
constexpr float kCloudEndX = 1400;

// Each bird repeats for ever from entry: fly to `endX`, then back in 0.001 s.
struct BirdRow {
  Vec2 start;
  float endX;
};
// One row per element of `birds`. Each flight is 1300 design points long (-300 to 1000, -350 to
// 950), so with the shared flight time the three keep their distances from each other.
constexpr BirdRow kBirds[] = {{{-300, 910}, 1000}, {{-350, 880}, 950}, {{-300, 850}, 1000}};
constexpr float kBirdFlight = 14;
constexpr float kBirdReturn = 0.001f;
// Multiplied by POSXY() and given to the skeleton's loader, so the birds get their size from the
// data scale and not from setScale.
constexpr float kBirdDataScale = 0.72f;
constexpr const char* kBirdSkin = "default";
constexpr const char* kBirdClip = "Fly";

// The grass sways through these angles, each step 1.5 to 3 s long (drawn
// once per step when the sway is built).
constexpr float kSwayAngles[] = {-2, 2, -2, 2, 0};
constexpr float kSwayShortest = 1.5f, kSwayLongest = 3.0f;
constexpr float kBreathTime = 1.5f, kBreathY = 0.98f;

constexpr float kHomeTallScale = 1.2f;

// Turns a row into a position in its parent. The centre marker is matched by value, so (-1, -1)
// cannot serve as a real design point, and a centred row ignores its lift.
Vec2 placed(const NodeRow& row) {
  if (row.position == kWindowCentre) {
    const Size window = Director::getInstance()->getWinSize();
    return Vec2{window.width / 2, window.height / 2};
  }
  // The lift is added after the design factors are applied, so it is not scaled by them: -2 lowers
  // a button by exactly 2 * I5_Width.
  return designPoint(row.position) + Vec2{0, static_cast<float>(row.lift * I5_Width)};
}

void scaleBy(Node* node, const Scaling& scale) {
  const float px = scale.byFactors ? POSX() : 1, py = scale.byFactors ? POSY() : 1;
  node->setScale(scale.x * px, scale.y * py);
}

// The skeleton data and its atlas must share one base name: "sun" loads sun.json and sun.atlas.
SkeletonAnimation* skeletonOf(const char* name, float dataScale) {
  const std::string file = name;
  return SkeletonAnimation::createWithFile(file + ".json", file + ".atlas", dataScale);
}

// Each call draws its own five durations, so the two grass strips do not move in step. One cycle
// lasts between 7.5 and 15 s and ends at angle 0, where the next begins without a jump.
Action* sway() {
  std::vector<Action*> steps;
  for (float angle : kSwayAngles)
    steps.push_back(RotateTo::create(randomBetween(kSwayShortest, kSwayLongest), angle));
  return RepeatForever::create(Sequence::create(steps));
}

// The scales are absolute, not relative to the node's current one, so this suits only rows that
// use `kFactors`; another scale would be lost in the first step. The trees are anchored at their
// foot, so the 2 % squash moves the crown and leaves the base in place. A cycle takes 3 s.
Action* breathing() {
  const float px = POSX(), py = POSY();
  return RepeatForever::create(Sequence::create(ScaleTo::create(kBreathTime, px, kBreathY * py),
                                                ScaleTo::create(kBreathTime, px, py)));
}

}  // namespace

bool PlayGroundView::init() {
  demoClass::StopAnimation();
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();

  buildNodes();
  // Must follow `buildNodes`, which is what fills `homeButton`.
  setHomeButton(homeButton);

  baby = BabyAnimation::create();
  baby->setPosition(Vec2::ZERO);
  // Shares z 3 with the ride layers and is added after them, so the baby is drawn over a ride
  // layer when both are visible.
  addChild(baby, kBabyZOrder);
  // Goes through `baby`, so it cannot move above the creation. Listening stays off from here until
  // `Start_Vocal` turns it on again.
  stopAnimationGround();

  scheduleOnce([this](float) { Start_Vocal(); }, kEntryDelay, kStartVocalKey);
  scheduleEnabledKeyBack();
  bindTouches();
  squeezeForTallScreen(background);
  return true;
}

void PlayGroundView::buildNodes() {
  for (const NodeRow& row : kNodeTable) {
    // The parent is read from a member that an earlier row has filled. A ride layer's row must
    // therefore stand above the rows of its children, or the pointer is still null when addChild
    // is called on it.
    Node* parent = row.parent ? static_cast<Node*>(this->*row.parent) : this;
    Node* node = nullptr;
    switch (row.made) {
      case Made::Image: {
        Sprite* sprite = spriteOrEmpty(row.file);
        this->*row.sprite = sprite;
        node = sprite;
        break;
      }
      case Made::Particle:
        // A list the package lacks gives no node (logged by the engine).
        node = ParticleSystem::create(row.file);
        if (!node) continue;
        break;
      case Made::Skeleton: {
        SkeletonAnimation* skeleton = skeletonOf(row.file, row.dataScale);
        skeleton->setAnimation(0, row.loop, true);
        this->*row.skeleton = skeleton;
        node = skeleton;
        break;
      }
      case Made::Layer: {
        Layer* layer = Layer::create();
        this->*row.layer = layer;
        node = layer;
        break;
      }
      // One row makes all the clouds. They are placed, scaled and added to the scene here, and
      // `continue` skips the shared steps below because `node` is null; of the row only `file` and
      // `z` count.
      case Made::Clouds:
        for (size_t i = 0; i < clouds.size(); ++i) {
          clouds[i] = spriteOrEmpty(row.file);
          clouds[i]->setPosition(designPoint(kClouds[i].start));
          scaleBy(clouds[i], kFactors);
          addChild(clouds[i], row.z);
        }
        continue;
      case Made::Birds:
        for (size_t i = 0; i < birds.size(); ++i) {
          birds[i] = skeletonOf(row.file, kBirdDataScale * POSXY());
          if (Skeleton* skeleton = birds[i]->getSkeleton()) {
            skeleton->setSkin(kBirdSkin);
            // A new skin's attachments show only once the slots are reset to the setup pose, so
            // this has to follow setSkin.
            birds[i]->setSlotsToSetupPose();
          }
          birds[i]->setAnimation(0, kBirdClip, true);
          // Gives each bird a slightly different wing beat: a random fraction of 0.5 plays the
          // clip at 0.9 of its normal speed. The flight itself is not affected.
          birds[i]->setTimeScale(0.8f + 0.2f * static_cast<float>(randomFraction()));
          birds[i]->setPosition(designPoint(kBirds[i].start));
          addChild(birds[i], row.z);
        }
        continue;
    }
    if (row.made != Made::Layer) node->setPosition(placed(row));
    if (row.anchored) node->setAnchorPoint(row.anchor);
    scaleBy(node, row.scale);
    if (row.hidden) node->setVisible(false);
    if (row.transparent) node->setOpacity(0);
    if (row.motion == Motion::Sway) node->runAction(sway());
    if (row.motion == Motion::Breathing) node->runAction(breathing());
    parent->addChild(node, row.z);
  }
  // Replaces the scale the loop has just set, so on this layout the button is 1.2 on both axes
  // whatever the design factors are. Placed before the loop it would meet a null pointer.
  if (isIphone5) homeButton->setScale(kHomeTallScale);
  // Needs the clouds and birds the loop has stored, so it comes last.
  startDrifting();
}

void PlayGroundView::startDrifting() {
  for (size_t i = 0; i < clouds.size(); ++i) {
    const CloudRow& cloud = kClouds[i];
    const Vec2 start = designPoint(cloud.start);
    std::vector<Action*> cycle;
    // The wait is part of the repeated cycle, so it returns on every lap: the fifth cloud takes 10
    // + 32 = 42 s each time. The first cloud has no wait and gets no delay step.
    if (cloud.wait > 0) cycle.push_back(DelayTime::create(cloud.wait));
    // Keeps the start's y, which is already scaled, so the cloud moves level; only the end x still
    // needs its factor.
    cycle.push_back(MoveTo::create(cloud.moveTime, Vec2{kCloudEndX * POSX(), start.y}));
    cycle.push_back(Place::create(start));
    clouds[i]->runAction(RepeatForever::create(Sequence::create(cycle)));
  }
  for (size_t i = 0; i < birds.size(); ++i) {
    const Vec2 start = designPoint(kBirds[i].start);
    birds[i]->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(kBirdFlight, Vec2{kBirds[i].endX * POSX(), start.y}),
                         MoveTo::create(kBirdReturn, start))));
  }
}

// Runs 1 s after entry, so input comes back at 5 s and listening at 6.5 s. The two delays are
// separate actions that run side by side on this layer; stopping the layer's actions before they
// end would drop the unlock and the restart of listening.
void PlayGroundView::Start_Vocal() {
  stopAnimationGround();
  playOnce(kEntryVoice);
  Touch_Disable();
  runAction(
      Sequence::create(DelayTime::create(kEntryInputOff), CallFunc::create([this] { Touch_Enable(); })));
  runAction(Sequence::create(DelayTime::create(kEntryListenDelay),
                             CallFunc::create([this] { startAnimationGround(); })));
}

void PlayGroundView::stopAnimationGround() {
  baby->stop_Animation();
}

void PlayGroundView::startAnimationGround() {
  baby->start_Animation();
}

void PlayGroundView::Touch_Enable() {
  setAllInputEnabled(true);
}

// Whoever calls this must also arrange a later `Touch_Enable`, as `Start_Vocal` does with its
// delayed action, since the child cannot end the lock by touching, not even on the home button.
void PlayGroundView::Touch_Disable() {
  setAllInputEnabled(false);
}
