// The toy room's ring stacker: five rings scattered on the floor that go on
// the pole in order, largest (ring 1) first.
#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

// Ring n: its place on the pole (back and front half) and on the floor.
struct RingPlace {
  Vec2 pole;
  Vec2 floor;
};
constexpr RingPlace kRingPlaces[] = {
    {{380, 214}, {100, 246}}, {{379, 240}, {684, 293}}, {{379, 265}, {155, 393}},
    {{381, 287}, {564, 208}}, {{381, 307}, {669, 405}},
};
constexpr const char* kRingImage = "TOYVIEW_Scater_Main_%d.png";
constexpr const char* kRingFrontImage = "TOYVIEW_Scater_Main_%d_Front.png";
constexpr const char* kFloorRingImage = "TOYVIEW_Scater_Main_Shadow_%d.png";
constexpr const char* kStackerShadowImage = "TOYVIEW_Scater_Shadow.png";
constexpr Vec2 kStackerShadowPosition{378, 179};
constexpr const char* kStackerBaseImage = "TOYVIEW_Scater_Base.png";
constexpr Vec2 kStackerBasePosition{382, 254};

// A voice line by a random number modulo 5.
constexpr const char* kStackerVoices[] = {
    "TV_PYRAMID TOY .mp3", "TV_ARRANGE THE PYRAMID TOY .mp3", "TV_LET'S HAVE FUN WITH THE PYRAMID TOY .mp3",
    "TV_PUT THE RINGS IN THE CORRECT ORDER .mp3", "TV_WHAT A CUTE TOY .mp3"};
constexpr float kRingFadeIn = 0.5f;
constexpr const char* kPickSound = "Pyramid Toy popUp.mp3";
constexpr const char* kPutSound = "Pyramid Toy Ring Put.mp3";
constexpr int kHeldRingZ = 2;
constexpr int kFloorRingZ = 1;
// The held ring rides this far above the finger (design units), on the
// phone layouts and elsewhere.
constexpr float kPhoneLift = 60;
constexpr float kOtherLift = 20;
// A placed ring's floor ring waits out of reach, and its halves slide down
// the pole from above it.
constexpr Vec2 kPlacedFloorRing{3000000, 3000000};
constexpr Vec2 kPoleTop{381, 350};
constexpr float kSlideTime = 1.0f;
constexpr int kRingCount = 5;
constexpr float kSelfCloseDelay = 1.5f;

}  // namespace

void ToyView::buildStacker() {
  stackerLayer = createToyLayer();
  auto ringSprite = [this](const std::string& image, const Vec2& from, const Vec2& place) {
    Sprite* sprite = createSprite(stackerLayer, image, designPoint(from), 0);
    sprite->setPosition(designPoint(place));
    sprite->setVisible(false);
    return sprite;
  };
  for (int n = 1; n <= kRingCount; ++n) {
    rings[n - 1] = ringSprite(numberedName(kRingImage, n), kFarOff, kRingPlaces[n - 1].pole);
  }
  stackerShadow = createSprite(stackerLayer, kStackerShadowImage, designPoint(kStackerShadowPosition), 0);
  stackerBase = createSprite(stackerLayer, kStackerBaseImage, designPoint(kStackerBasePosition), 0);
  for (int n = 1; n <= kRingCount; ++n) {
    const Vec2& pole = kRingPlaces[n - 1].pole;
    ringFronts[n - 1] = ringSprite(numberedName(kRingFrontImage, n), pole, pole);
  }
  for (int n = 1; n <= kRingCount; ++n) {
    ringShadows[n - 1] = ringSprite(numberedName(kFloorRingImage, n), kFarOff, kRingPlaces[n - 1].floor);
  }
  stackerOpen = false;
}

void ToyView::Open_Stacker() {
  playVoiceLine(voiceEffectId, kStackerVoices[engine::arc4random() % 5]);
  nextRing = 1;
  heldRing = 0;
  stackerOpen = true;
  stackerLayer->setVisible(true);
  // The fade-in is also the time in which a ring cannot be picked.
  for (Sprite* ring : ringShadows) {
    ring->setVisible(true);
    ring->runAction(FadeIn::create(kRingFadeIn));
  }
}

void ToyView::Close_Stacker() {
  stackerOpen = false;
  stackerLayer->setVisible(false);
  for (int n = 1; n <= kRingCount; ++n) {
    rings[n - 1]->setVisible(false);
    rings[n - 1]->setPosition(designPoint(kRingPlaces[n - 1].pole));
    ringFronts[n - 1]->setPosition(rings[n - 1]->getPosition());
  }
  for (int n = 1; n <= kRingCount; ++n) {
    ringShadows[n - 1]->setVisible(false);
    ringFronts[n - 1]->setVisible(false);
  }
  for (int n = 1; n <= kRingCount; ++n) {
    ringShadows[n - 1]->setPosition(designPoint(kRingPlaces[n - 1].floor));
    ringShadows[n - 1]->setTexture(numberedName(kFloorRingImage, n));
  }
  nextRing = 1;
  heldRing = 0;
}

void ToyView::pickRings() {
  // Every free ring under the finger is picked in turn; the last one is held.
  for (int n = 1; n <= kRingCount; ++n) {
    Sprite* ring = ringShadows[n - 1];
    if (!ring->getBoundingBox().containsPoint(touchPoint) || ring->getNumberOfRunningActions() > 0) continue;
    ring->setTexture(numberedName(kRingImage, n));
    disableTapAnimation = true;
    playOnce(kPickSound);
    ringReturnPoint = ring->getPosition();
    heldRing = n;
    stackerLayer->reorderChild(ring, kHeldRingZ);
    setHomeItemVisible(false);
  }
}

bool ToyView::dragRing() {
  Sprite* ring = ringShadows[heldRing - 1];
  const float lift = isIphone5 || isIphone ? kPhoneLift : kOtherLift;
  ring->setPosition(touchPoint.x, touchPoint.y + POSY() * lift);
  // Every ring is dropped on the top of the pole, where the fifth sits.
  const bool overPole = ring->getBoundingBox().intersectsRect(ringFronts[kRingCount - 1]->getBoundingBox());
  if (!ring->isVisible() || !overPole || heldRing != nextRing) return false;
  placeHeldRing();
  return true;
}

void ToyView::placeHeldRing() {
  const int n = heldRing;
  playOnce(kPutSound);
  ringShadows[n - 1]->setVisible(false);
  ringShadows[n - 1]->setPosition(designPoint(kPlacedFloorRing));
  for (Sprite* half : {rings[n - 1], ringFronts[n - 1]}) {
    half->setVisible(true);
    half->setPosition(designPoint(kPoleTop));
    half->runAction(MoveTo::create(kSlideTime, designPoint(kRingPlaces[n - 1].pole)));
  }
  heldRing = 0;
  ++nextRing;
  if (nextRing == kRingCount + 1) {
    stackerLayer->runAction(
        Sequence::create(DelayTime::create(kSelfCloseDelay), CallFunc::create([this] { Close_Stacker(); })));
    playReaction(Reaction::ClapAfterDown);
  } else {
    playReaction(Reaction::Smile);
  }
}

void ToyView::returnRing() {
  Sprite* ring = ringShadows[heldRing - 1];
  ring->setTexture(numberedName(kFloorRingImage, heldRing));
  stackerLayer->reorderChild(ring, kFloorRingZ);
  ring->setPosition(ringReturnPoint);
  heldRing = 0;
}
