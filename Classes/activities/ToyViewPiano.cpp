// The toy room's piano: nine keys that sound when struck or slid over, with
// a burst of notes each time and, on some strikes, the baby's dance.
#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr const char* kPianoBackImage = "TOYVIEW_back.png";
constexpr const char* kPianoTopImage = "TOYVIEW_Up.png";
constexpr Vec2 kPianoPosition{388, 224};
constexpr const char* kUnpressedImage = "TOYVIEW_Unpress_Key_%d.png";
constexpr const char* kPressedImage = "TOYVIEW_Key_%d.png";
constexpr const char* kNoteSound = "TW_Pia Key %d.mp3";
constexpr const char* kNotesBurst = "PianoNotes.plist";
constexpr int kBurstZ = 5;
constexpr int kKeyCount = 9;

// Key k: design x, a fixed offset in points, design y.
struct KeyPlace {
  float x;
  float offset;
  float y;
};
constexpr KeyPlace kKeyPlaces[] = {
    {205, 0, 238},   {250, -2, 238},  {296, -4, 238},  {344, -6, 238}, {394, -8, 238},
    {443, -10, 238}, {491, -12, 238}, {538, -14, 238}, {570, 0, 236},
};

// A voice line by the lowest bit of a random number.
constexpr const char* kPianoVoices[] = {"TV_HE LOVES MUSIC .mp3", "TV_PLAY HIM A SONG .mp3"};
// A strike starts the dance one time in three, unless it is dancing.
constexpr const char* kDanceClips[] = {"Music1", "Music2", "Music3"};

}  // namespace

void ToyView::buildPiano() {
  pianoLayer = createToyLayer();
  pianoBack = createSprite(pianoLayer, kPianoBackImage, designPoint(kPianoPosition), 0);
  for (int k = 1; k <= kKeyCount; ++k) {
    const KeyPlace& place = kKeyPlaces[k - 1];
    Sprite* key = createSprite(pianoLayer, numberedName(kUnpressedImage, k), designPoint(kFarOff), 0);
    key->setPosition(POSX() * place.x + place.offset, POSY() * place.y);
    pianoKeys[k - 1] = key;
  }
  pianoTop = createSprite(pianoLayer, kPianoTopImage, designPoint(kPianoPosition), 0);
}

void ToyView::Open_Piano() {
  pianoLastKey = 1;
  pianoCurrentKey = 1;
  playVoiceLine(voiceEffectId, kPianoVoices[engine::arc4random() & 1]);
  pianoOpen = true;
  pianoLayer->setVisible(true);
  // A key still marked when the piano closed would be skipped by every
  // slide of this visit: the piano comes out with no key marked or pressed.
  for (Sprite* key : pianoKeys) key->setOpacity(255);
  unpressPianoKeys(0);
}

void ToyView::Close_Piano() {
  pianoOpen = false;
  pianoLayer->setVisible(false);
}

void ToyView::soundPianoKey(int k) {
  Sprite* key = pianoKeys[k - 1];
  key->setTexture(numberedName(kPressedImage, k));
  playOnce(numberedName(kNoteSound, k));
  ParticleSystem* burst = ParticleSystem::create(kNotesBurst);
  if (!burst) return;
  burst->setPosition(key->getPosition());
  burst->setScale(POSX(), POSY());
  // Each burst goes when it has finished, or a long slide would pile them up.
  burst->setAutoRemoveOnFinish(true);
  pianoLayer->addChild(burst, kBurstZ);
}

bool ToyView::strikePianoKey() {
  for (int k = 1; k <= kKeyCount; ++k) {
    Sprite* key = pianoKeys[k - 1];
    if (!key->getBoundingBox().containsPoint(touchPoint) || key->getNumberOfRunningActions() > 0) continue;
    disableTapAnimation = true;
    soundPianoKey(k);
    SkeletonAnimation* skeleton = baby->skeleton;
    bool dancing = false;
    for (const char* clip : kDanceClips) dancing = dancing || CompareRunningAnimation(skeleton, clip);
    if (getRunningAnimation(skeleton) && !dancing && engine::arc4random() % 3 == 0) {
      playReaction(Reaction::PianoDance);
    }
    return true;
  }
  return false;
}

bool ToyView::slidePianoKey() {
  // The marked key (the one the slide sounded last) stays silent until
  // another key has sounded.
  for (int k = 1; k <= kKeyCount; ++k) {
    Sprite* key = pianoKeys[k - 1];
    if (!key->getBoundingBox().containsPoint(touchPoint) || key->getNumberOfRunningActions() > 0 ||
        key->getOpacity() != 255) {
      continue;
    }
    soundPianoKey(k);
    key->setOpacity(kMarkOpacity);
    pianoCurrentKey = k;
    if (pianoLastKey != pianoCurrentKey) pianoKeys[pianoLastKey - 1]->setOpacity(255);
    pianoLastKey = k;
    unpressPianoKeys(k);
    return true;
  }
  return false;
}

void ToyView::unpressPianoKeys(int except) {
  for (int k = 1; k <= kKeyCount; ++k) {
    if (k != except) pianoKeys[k - 1]->setTexture(numberedName(kUnpressedImage, k));
  }
}
