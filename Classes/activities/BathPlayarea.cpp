/*
 * Builds the bathroom from tables of placements, tools and spots, and prepares the foam and drop
 * sprites that the washing steps work on. `init` sets the order: the room, then the baby, whose
 * skeleton the spot sprites need, then the tools and the spots, and only then the per-frame
 * update. Both spot set-ups fill fixed arrays and record the last index used, which later loops
 * such as `DropAnimationStart` take as their inclusive end. The background also serves as the
 * timer of the first voice prompt.
 */
#include "activities/BathPlayarea.h"

#include <cstdio>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCSkeletonSprite.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "BathPlayarea";

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kFoot{0.5f, 0};

// A sprite of the room: design point (x, y + lifts * W), its anchor and
// local z. Scale (POSX, POSY).
struct Placement {
  const char* image;
  float x, y;
  // Whole multiples of `I5_Width` added to y; a negative count moves the sprite down.
  int lifts;
  Vec2 anchor;
  int z;
};

// The lift is added before the conversion, so it scales like any design length: the soap's y of
// 136 with -2 lifts becomes the design y 136 - 2W.
Vec2 designPointWithLift(float x, float y, int lifts) {
  return designPoint(x, y + static_cast<float>(lifts * I5_Width));
}

// The sprite of `p` (at design x `x`), added to `layer`.
Sprite* place(Node* layer, const Placement& p, float x) {
  Sprite* sprite = createSprite(layer, p.image, designPointWithLift(x, p.y, p.lifts), p.z);
  // Changing the anchor leaves the position alone and shifts the picture around it: with `kFoot`
  // the middle of the bottom edge lands on the design point.
  sprite->setAnchorPoint(p.anchor);
  return sprite;
}

Sprite* place(Node* layer, const Placement& p) {
  return place(layer, p, p.x);
}

constexpr const char* kBackgroundImage = "Bathview_bg.png";
constexpr Placement kWindow{"BathWindow.png", 169, 840, 2, kCentre, 0};
constexpr Placement kHome{"Main_Screen_menu.png", 75, 960, 1, kCentre, 25};
constexpr float kTallHomeScale = 1.2f;

// The candle row, k = 0, 1, 2: each candle's shadow, the candle, the
// flame's glow and the flame, the last two anchored at their foot.
struct CandleSpec {
  float candleX;
  float flameX;
};
constexpr std::array<CandleSpec, 3> kCandles{{{116, 121}, {161, 166}, {205, 210}}};
// The x of 0 in these four rows is not used; `buildRoom` passes each candle's or flame's own x to
// `place`.
constexpr Placement kCandleShadow{"Candle_Shadow.png", 0, 745, 2, kCentre, 1};
constexpr Placement kCandle{"Bath_candle.png", 0, 808, 2, kCentre, 1};
constexpr Placement kFlameShadow{"Flame_Shadow.png", 0, 822, 2, kFoot, 1};
constexpr Placement kFlame{"Bath_Candle_Flame.png", 0, 835, 2, kFoot, 1};
constexpr float kFlameRock = 5.0f;
constexpr float kFlameRockHalf = 0.5f;

constexpr Placement kCornerToy{"Common_Toy_1.png", 60, 369, -2, kCentre, 1};
constexpr int kBabyZ = 2;
constexpr Placement kDuck{"Duck.png", 377, 177, -2, kFoot, 3};
constexpr Placement kTable{"PanelTable.png", 174, 101, -2, kCentre, 3};

// The soap's three layers, n = 1 to 3: added at z 4, then at local z 3 + n;
// they slide from off screen onto the table.
constexpr const char* kSoapImageFormat = "Bath_Soap_%d.png";
// The image is null because each layer's file name is formatted from its number, so this row must
// not go to `place`; only its position, lifts and z are read.
constexpr Placement kSoapStart{nullptr, -170, 136, -2, kCentre, 4};
constexpr float kSoapRestX = 149;
constexpr float kSoapSlideDelay = 1.0f;
constexpr float kSoapSlide = 1.0f;

// A later tool: its thumbnail, the piece that follows the finger and the
// particle system the piece carries (placed at (w - 50, h - 65) of the
// piece's own size, at that local z).
struct ToolSpec {
  // Pointers to members let one loop in `buildSoapsAndTools` fill different fields of the layer. A
  // null `particles` means the tool carries no system, and the two fields after it are then not
  // read.
  Sprite* BathPlayarea::*thumb;
  Placement thumbAt;
  Sprite* BathPlayarea::*tool;
  Placement toolAt;
  ParticleSystem* BathPlayarea::*particles;
  const char* particleFile;
  int particleZ;
};
// Measured from the top right corner of the piece: a piece of 200 by 300 gets its particles at
// (150, 235).
constexpr Vec2 kParticleInset{50, 65};
// A particle z of 1 draws the water in front of the shower head, while -1 draws the hot air behind
// the dryer.
const ToolSpec kTools[] = {
    {&BathPlayarea::shampooThumb,
     {"Shampoo_Thumb.png", -170, 199, -2, kCentre, 3},
     &BathPlayarea::shampooTool,
     {"Bath_shampoo.png", -170, 199, -2, kCentre, 3},
     nullptr,
     nullptr,
     0},
    {&BathPlayarea::showerThumb,
     {"Shower_Thumb.png", -170, 199, -2, kCentre, 3},
     &BathPlayarea::showerTool,
     {"Shower_Usable.png", -512, 384, -2, {0.55f, 0.95f}, 5},
     &BathPlayarea::showerParticles,
     "ShowerParticle.plist",
     1},
    {&BathPlayarea::dryerThumb,
     {"Bath_Dryer_Thumb.png", -170, 199, -2, kCentre, 3},
     &BathPlayarea::dryerTool,
     {"Bath_Dryer_Move.png", -512, 384, -2, {0.2f, 0.3f}, 5},
     &BathPlayarea::dryerParticles,
     "Dryer.plist",
     -1},
    // The towel's thumbnail stands 70 lower than the other three.
    {&BathPlayarea::towelThumb,
     {"Towel_Thumb.png", -170, 129, -2, kCentre, 3},
     &BathPlayarea::towelTool,
     {"Towle_Usable.png", -512, 384, -2, kCentre, 5},
     nullptr,
     nullptr,
     0},
};

constexpr const char* kTubBubblesFile = "BubleTub.plist";
// Puts the bubbles at 40 percent of the width: a window 1000 wide gives x 400.
constexpr float kTubBubblesXDivisor = 2.5f;
constexpr int kTubBubblesZ = 100;

constexpr const char* kEntryVoice = "Wuuuu Zir looks messy.mp3";

constexpr const char* kFoamImage = "BathFoam.png";
constexpr const char* kDropImage = "Drop.png";

// Spots 0 to 26 and 55 to 57 sit on "bone5", which also carries the face
// smudge; foam and drop share the bone, not always the offset.
constexpr float kS = 0.3f;
constexpr float kT = -0.05f;
constexpr Vec2 kScale{kS, kS};
constexpr Vec2 kThin{kT, kT};
// A row's position is its spot number, which also indexes `bodyDrops` and `bodyFoam`. Its parity
// matters as well, since `setSoapBubble` hides the drops of odd spots and `DropAnimationStart`
// animates the even ones. Inserting a row therefore flips the role of every row after it;
// appending one leaves the others as they are.
constexpr BathPlayarea::BodySpot kBodySpots[] = {
    {"bone5", {-60, 50}, kScale, {-50, 50}, kScale},
    {"bone5", {-60, 90}, kScale, {-50, 80}, kScale},
    {"bone5", {-20, 105}, kScale, {-20, 105}, kScale},
    {"bone5", {20, 105}, kScale, {20, 105}, kScale},
    {"bone5", {60, 95}, kScale, {60, 95}, kScale},
    {"bone5", {80, 55}, kScale, {80, 55}, kScale},
    {"bone5", {40, 55}, kScale, {40, 55}, kScale},
    {"bone5", {0, 65}, kScale, {0, 65}, kScale},
    {"bone5", {-20, 45}, kScale, {-20, 45}, kScale},
    {"bone5", {-80, -30}, kScale, {-80, -30}, kScale},
    {"bone5", {-60, -50}, kScale, {-60, -50}, kScale},
    {"bone5", {45, -60}, kScale, {45, -60}, kScale},
    {"bone5", {75, -40}, kThin, {75, -40}, kThin},
    {"bone5", {95, -10}, kScale, {95, -10}, kScale},
    {"bone5", {-40, -70}, kThin, {-40, -70}, kThin},
    {"bone5", {-15, -80}, kThin, {-15, -80}, kThin},
    {"bone5", {15, -80}, {-0.02f, -0.02f}, {15, -80}, {-0.02f, -0.02f}},
    {"bone5", {0, 20}, kThin, {0, 20}, kThin},
    {"bone5", {0, -10}, kThin, {0, -10}, kThin},
    {"bone5", {20, 40}, kScale, {20, 40}, kScale},
    {"bone5", {-30, 80}, kScale, {-30, 80}, kScale},
    {"bone5", {-50, 120}, kScale, {-50, 100}, kScale},
    {"bone5", {10, 120}, kScale, {10, 100}, kScale},
    {"bone5", {40, 120}, kScale, {40, 100}, kScale},
    {"bone5", {40, 70}, kScale, {40, 70}, kScale},
    {"bone5", {80, 70}, kScale, {80, 70}, kScale},
    {"bone5", {90, 30}, kScale, {90, 30}, kScale},
    {"bone96", {-20, 10}, kScale, {-20, 10}, kScale},
    {"bone96", {-20, -10}, kScale, {-20, -10}, kScale},
    {"bone96", {10, 10}, kScale, {10, 10}, kScale},
    {"bone96", {10, -10}, kScale, {10, -10}, kScale},
    {"bone96", {40, 10}, kScale, {40, 10}, kScale},
    {"bone96", {50, 0}, kScale, {50, 0}, kScale},
    {"bone93", {-5, -20}, kScale, {-5, -20}, kScale},
    {"bone93", {10, 10}, kScale, {10, 10}, kScale},
    {"bone92", {10, 0}, kScale, {10, 0}, kScale},
    {"bone102", {20, 0}, kScale, {20, 0}, kScale},
    {"bone102", {50, 0}, kScale, {50, 0}, kScale},
    {"bone102", {85, 0}, kScale, {85, 0}, kScale},
    {"bone102", {100, 0}, kScale, {100, 0}, kScale},
    {"bone102", {120, -30}, kScale, {120, -30}, kScale},
    {"11", {0, 0}, kScale, {0, 0}, kScale},
    {"14", {-10, 0}, kScale, {-10, 0}, kScale},
    {"14", {-10, 30}, kScale, {-10, 30}, kScale},
    {"bone3", {-10, 20}, kScale, {-10, 20}, kScale},
    {"bone3", {20, 20}, kScale, {20, 20}, kScale},
    {"bone101", {-20, 0}, kScale, {-20, 0}, kScale},
    {"bone101", {-10, 30}, kScale, {-10, 30}, kScale},
    {"bone101", {10, 60}, kScale, {10, 60}, kScale},
    {"bone101", {40, 70}, kScale, {40, 60}, kScale},
    {"bone101", {40, 40}, kScale, {40, 40}, kScale},
    {"bone101", {20, 20}, kScale, {20, 20}, kScale},
    {"bone101", {20, -10}, kScale, {20, -10}, kScale},
    {"bone98", {20, 0}, kScale, {20, 0}, kScale},
    {"bone98", {40, 0}, kScale, {40, 0}, kScale},
    {"bone5", {-100, 0}, kScale, {-90, 10}, {0.2f, 0}},
    {"bone5", {-100, 40}, kScale, {-70, 40}, {0, 0}},
    {"bone5", {-100, 70}, kScale, {-70, 70}, {0, 0}},
};
static_assert(std::size(kBodySpots) == 58);

// An arch over "bone5", from its left side over the top to its right side.
constexpr Vec2 kHeadSpots[] = {{-100, 0}, {-100, 40}, {-100, 70}, {-90, 110}, {-60, 140}, {-20, 150},
                               {20, 150}, {65, 140},  {95, 110},  {110, 70},  {110, 20}};
static_assert(std::size(kHeadSpots) == 11);
// The set-up loops index the fixed arrays by spot number without a bounds test, so this check is
// what keeps 58 spots within 70 slots and 11 within 20.
static_assert(std::size(kBodySpots) <= BathPlayarea::kBodySpotSlots &&
              std::size(kHeadSpots) <= BathPlayarea::kHeadSpotSlots);

// The twinkle of a drop: in, then out over 1.5 s plus up to 1.5 s more.
constexpr float kDropFadeIn = 0.2f;
constexpr double kDropFadeOutLeast = 1.5;
constexpr double kDropFadeOutSpread = 1.5;
// Turns a 32-bit draw into a fraction from 0 to just under 1. It is a double because a float would
// round the largest draws up to 2^32.
constexpr double kTwoTo32 = 4294967296.0;

// A bone sprite of `image` on the baby's skeleton with the follow switches
// of a drop (no rotation) or a foam blob (all three); null, logged, when it
// cannot be made.
CCSkeletonSprite* makeSpotSprite(const char* image, SkeletonNode* skeleton, bool followRotation,
                                 const char* what, int index) {
  CCSkeletonSprite* sprite = CCSkeletonSprite::create(image, skeleton);
  if (!sprite) {
    // Null is a legal entry in the spot arrays: `attachSpot`, the opacity steps and the twinkle
    // each skip it, so a missing picture does not stop the scene from being built.
    logAssert(kLogTag, "%s %d: \"%s\" could not be made; the spot counts as done", what, index, image);
    return nullptr;
  }
  sprite->CanUpdateRotation(followRotation);
  sprite->CanUpdatePosition(true);
  sprite->CanUpdateScaling(true);
  return sprite;
}

void attachSpot(CCSkeletonSprite* sprite, const char* bone, const Vec2& offset, const Vec2& scale) {
  if (sprite) sprite->AttachBone(bone, offset.x, offset.y, scale.x, scale.y, 0);
}

}  // namespace

// The view is of static data, so it stays valid after any layer is gone, and its index is the spot
// number used by the sprite arrays.
std::span<const BathPlayarea::BodySpot> BathPlayarea::bodySpots() {
  return kBodySpots;
}

std::span<const Vec2> BathPlayarea::headSpots() {
  return kHeadSpots;
}

// The order matters: `setSoapBubble` and `setShampooBubble` read `baby->skeleton`, the voice delay
// and the squeeze need `background`, and `Touch_Enable` and `Touch_Disable` need the listener made
// by `bindTouches`.
bool BathPlayarea::init() {
  isBathView = true;
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenBathPlayarea);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();
  logDebug(kLogTag, "1");

  buildRoom();

  isToyView = false;
  isBathView = true;
  logDebug(kLogTag, "4");
  baby = BabyAnimation::create();
  addChild(baby, kBabyZ);
  // Given in the layer's own units, without the design conversion that `place` applies to the
  // lifts.
  baby->setPositionY(-2.0f * static_cast<float>(I5_Width));

  duck = place(this, kDuck);
  panelTable = place(this, kTable);

  // A cancelled touch is bound too: it releases the tool in hand.
  bindTouches(true);

  buildSoapsAndTools();
  setSoapBubble();
  setShampooBubble();
  scheduleUpdate();

  playOnce(kEntryVoice);
  // Running the delay on the background also holds the prompt lock from entry until `Start_Vocal`
  // 5.9 s later, so the entry voice is covered by it.
  background->runAction(
      Sequence::create(DelayTime::create(kStartVocalDelay), CallFunc::create([this] { Start_Vocal(); })));

  const Size window = Director::getInstance()->getWinSize();
  tubBubbles = addParticles(this, kTubBubblesFile,
                            Vec2{window.width / kTubBubblesXDivisor, window.height / 2}, kTubBubblesZ);
  logDebug(kLogTag, "8");

  // The listener exists from here on but stays off, so a back press in the first second does
  // nothing.
  scheduleEnabledKeyBack(true);
  // Both values are passed because the base's default for the layer is 0.8, while this class hides
  // that constant with its own 0.85. The background ends at 0.85 * 1.25 = 1.0625 of its unscaled
  // height.
  squeezeForTallScreen(background, kTallLayerScaleY, kTallBackgroundScaleY);
  return true;
}

void BathPlayarea::buildRoom() {
  const Size window = Director::getInstance()->getWinSize();
  background = createSprite(this, kBackgroundImage, Vec2{window.width / 2, window.height / 2}, 0);
  bathWindow = place(this, kWindow);
  homeButton = place(this, kHome);
  // This button is a plain sprite that takes no presses itself, so the layer has to hit-test it;
  // registering it lets the base use it as the home lock.
  setHomeButton(homeButton);
  logDebug(kLogTag, "2");
  // This replaces both axis scales, so the 1.2 is the final scale, not a factor on top of the
  // design scale.
  if (isIphone5) homeButton->setScale(kTallHomeScale);

  for (size_t k = 0; k < kCandles.size(); ++k) {
    // The four sprites share z 1, so the order of adding decides what covers what: shadow, candle,
    // glow, then the flame on top.
    candleShadows[k] = place(this, kCandleShadow, kCandles[k].candleX);
    candles[k] = place(this, kCandle, kCandles[k].candleX);
    flameShadows[k] = place(this, kFlameShadow, kCandles[k].flameX);
    candleFlames[k] = place(this, kFlame, kCandles[k].flameX);
    // The two turns cancel out, so the flame does not drift however often the loop repeats: it
    // leans from 0 to -5 degrees and back in one second.
    candleFlames[k]->runAction(RepeatForever::create(Sequence::create(
        RotateBy::create(kFlameRockHalf, -kFlameRock), RotateBy::create(kFlameRockHalf, kFlameRock))));
  }
  logDebug(kLogTag, "3");

  cornerToy = place(this, kCornerToy);
}

void BathPlayarea::buildSoapsAndTools() {
  // The rest has the same y as the start, so the slide is purely horizontal, from x -170 to 149.
  const Vec2 soapRest = designPointWithLift(kSoapRestX, kSoapStart.y, kSoapStart.lifts);
  // Counting from 1 makes the array index match the number in the file name and leaves `soaps[0]`
  // null.
  for (int n = 1; n <= 3; ++n) {
    char image[32];
    // The formatted name takes 15 characters and the terminator, well within the 32 bytes.
    std::snprintf(image, sizeof image, kSoapImageFormat, n);
    Sprite* soap = createSprite(
        this, image, designPointWithLift(kSoapStart.x, kSoapStart.y, kSoapStart.lifts), kSoapStart.z);
    // Gives z 4, 5 and 6, so soap 2, the one that is dragged, lies between the other two layers.
    soap->setLocalZOrder(3 + n);
    soap->setScale(POSXY());
    // The easing draws back a little before it starts and overshoots before it settles. The soap
    // comes to rest about 2 s after its actions start, and since a pick needs a piece without
    // running actions, it cannot be taken before then.
    soap->runAction(Sequence::create(DelayTime::create(kSoapSlideDelay),
                                     EaseBackInOut::create(MoveTo::create(kSoapSlide, soapRest))));
    soaps[static_cast<size_t>(n)] = soap;
  }

  for (const ToolSpec& spec : kTools) {
    this->*spec.thumb = place(this, spec.thumbAt);
    this->*spec.tool = place(this, spec.toolAt);
    if (!spec.particles) continue;
    Sprite* tool = this->*spec.tool;
    // The content size is the unscaled size, which is the space a child's position is given in, so
    // the tool's own scale must not be applied here.
    const Size size = tool->getContentSize();
    this->*spec.particles =
        addParticles(tool, spec.particleFile,
                     Vec2{size.width - kParticleInset.x, size.height - kParticleInset.y}, spec.particleZ);
  }
}

// The null of a file that cannot be read goes straight into the caller's member, so code using
// `showerParticles`, `dryerParticles` or `tubBubbles` has to test it.
ParticleSystem* BathPlayarea::addParticles(Node* parent, const char* file, const Vec2& at, int z) {
  ParticleSystem* system = ParticleSystem::create(file);
  if (!system) {
    logAssert(kLogTag, "particles \"%s\" could not be read; left out", file);
    return nullptr;
  }
  system->setPosition(at);
  parent->addChild(system, z);
  // Restarts the emission at once, also for tools that still wait off screen.
  system->resetSystem();
  return system;
}

// Works in passes: all sprites are made, then all drops are attached, then all foam, and last the
// starting opacities are set. The head spots attach in the opposite order, foam before drops.
void BathPlayarea::setSoapBubble() {
  SkeletonNode* skeleton = baby->skeleton;
  const int spots = static_cast<int>(std::size(kBodySpots));
  for (int i = 0; i < spots; ++i) {
    bodyDrops[static_cast<size_t>(i)] = makeSpotSprite(kDropImage, skeleton, false, "body drop", i);
    bodyFoam[static_cast<size_t>(i)] = makeSpotSprite(kFoamImage, skeleton, true, "body foam", i);
  }
  // An inclusive index, not a count: 58 spots give 57. It must be set before the last loop below,
  // which runs up to it.
  lastBodySpot = spots - 1;
  for (int i = 0; i < spots; ++i) {
    const BodySpot& spot = kBodySpots[i];
    attachSpot(bodyDrops[static_cast<size_t>(i)], spot.bone, spot.dropOffset, spot.dropScale);
  }
  for (int i = 0; i < spots; ++i) {
    const BodySpot& spot = kBodySpots[i];
    attachSpot(bodyFoam[static_cast<size_t>(i)], spot.bone, spot.foamOffset, spot.foamScale);
  }
  for (int i = 0; i <= lastBodySpot; ++i) {
    if (CCSkeletonSprite* drop = bodyDrops[static_cast<size_t>(i)]) {
      // Visibility is separate from opacity, so a later fade does not bring these back: of the 58
      // body drops the 29 at odd indexes stay hidden.
      if (i % 2 == 1) drop->setVisible(false);
      drop->setOpacity(0);
    }
    if (CCSkeletonSprite* foam = bodyFoam[static_cast<size_t>(i)]) foam->setOpacity(0);
  }
}

void BathPlayarea::setShampooBubble() {
  SkeletonNode* skeleton = baby->skeleton;
  const int spots = static_cast<int>(std::size(kHeadSpots));
  for (int j = 0; j < spots; ++j) {
    CCSkeletonSprite* drop = makeSpotSprite(kDropImage, skeleton, false, "head drop", j);
    CCSkeletonSprite* foam = makeSpotSprite(kFoamImage, skeleton, true, "head foam", j);
    if (foam) foam->setOpacity(0);
    if (drop) {
      drop->setOpacity(0);
      if (j % 2 == 1) drop->setVisible(false);
    }
    headDrops[static_cast<size_t>(j)] = drop;
    headFoam[static_cast<size_t>(j)] = foam;
  }
  // Also inclusive: 11 spots give 10. Until this is set the value is 0, and a loop up to it would
  // reach only the first spot.
  lastHeadSpot = spots - 1;
  const Vec2 scale{kHeadSpotScale, kHeadSpotScale};
  for (int j = 0; j < spots; ++j)
    attachSpot(headFoam[static_cast<size_t>(j)], kHeadSpotBone, kHeadSpots[j], scale);
  for (int j = 0; j < spots; ++j)
    attachSpot(headDrops[static_cast<size_t>(j)], kHeadSpotBone, kHeadSpots[j], scale);
}

void BathPlayarea::DropAnimationStart() {
  auto twinkle = [](CCSkeletonSprite* drop) {
    if (!drop) return;
    // Clears an earlier twinkle, so a second call restarts the loop instead of running two fades
    // on the same drop.
    drop->stopAllActions();
    const double r = engine::arc4random();
    // A draw of 2^31 gives 1.5 + 1.5 * 0.5 = 2.25 s. With a different length for each drop, the
    // drops fall out of step with one another.
    const auto fadeOut = static_cast<float>(kDropFadeOutLeast + kDropFadeOutSpread * r / kTwoTo32);
    drop->runAction(
        RepeatForever::create(Sequence::create(FadeIn::create(kDropFadeIn), FadeOut::create(fadeOut))));
  };
  // Steps by 2 because the odd body drops are hidden.
  for (int i = 0; i <= lastBodySpot; i += 2) twinkle(bodyDrops[static_cast<size_t>(i)]);
  // Goes through the odd head drops too, although `setShampooBubble` hid them, so each head drop
  // that exists uses up one random draw.
  for (int j = 0; j <= lastHeadSpot; ++j) twinkle(headDrops[static_cast<size_t>(j)]);
}

// Scales the origin and the size alike and adds no lift: with both factors at 2, `kSoapingArea`
// becomes origin (326, 922) and size 960 by 760.
Rect BathPlayarea::designRect(const Rect& r) {
  return Rect{POSX() * r.origin.x, POSY() * r.origin.y, POSX() * r.size.width, POSY() * r.size.height};
}

// Valid only after `init` has called `bindTouches`; before that the listener is null.
void BathPlayarea::Touch_Enable() {
  getTouchListener()->setEnabled(true);
}

void BathPlayarea::Touch_Disable() {
  getTouchListener()->setEnabled(false);
}

// Does nothing while no listener is installed. It does not cancel a pending `EnabledKeyBack`, so a
// call within the first second after entry is undone when that timer fires.
void BathPlayarea::DisabledKeyBack() {
  if (getKeyListener()) getKeyListener()->setEnabled(false);
}
