// The toy room's play: the touch routing, one toy out at a time, the baby's
// reactions, the drum, the key toy, the train and the decor taps.
#include <array>
#include <vector>

#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCAddAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "ToyView";
constexpr float kTapDistance = 10;

// One reaction: its clips in order (null after the last), the sound and the
// clip it plays during.
struct ReactionSpec {
  std::array<const char*, 5> clips;
  const char* sound;
  size_t soundClip;
};
constexpr const char* kClapSound = "Toy_Toys_Clap2.mp3";
// In the order of ToyView::Reaction.
constexpr ReactionSpec kReactions[] = {
    {{"Down", "Toys_Clap1", "Toys_Clap2", "Toys_Clap3"}, kClapSound, 2},
    {{"Toys_Clap1", "Toys_Clap2", "Toys_Clap3"}, kClapSound, 1},
    {{"Train1", "Train2", "Toys_Clap1", "Toys_Clap2", "Toys_Clap3"}, kClapSound, 3},
    {{"Down", "Smile"}, "Toy_Smile.mp3", 1},
    {{"Music1", "Music2", "Music2", "Music3"}, "Toy_Music.mp3", 0},
    {{"Laugh"}, "Toy_Laugh.mp3", 0},
};

// The toy buttons in the order a touch end tests them.
struct ToyEntry {
  int tag;
  bool ToyView::*open;
  void (ToyView::*openToy)();
  ToyView::Reaction reaction;
};
constexpr ToyEntry kToys[] = {
    {ToyView::kBallButtonTag, &ToyView::ballOpen, &ToyView::OpenBall, ToyView::Reaction::ClapAfterDown},
    {ToyView::kDrumButtonTag, &ToyView::drumOpen, &ToyView::Open_Drum, ToyView::Reaction::Clap},
    {ToyView::kTrainButtonTag, &ToyView::trainOpen, &ToyView::OpenTrain, ToyView::Reaction::ClapAfterTrain},
    {ToyView::kStackerButtonTag, &ToyView::stackerOpen, &ToyView::Open_Stacker, ToyView::Reaction::Clap},
    {ToyView::kKeyButtonTag, &ToyView::keyOpen, &ToyView::Open_Key, ToyView::Reaction::Clap},
    {ToyView::kPianoButtonTag, &ToyView::pianoOpen, &ToyView::Open_Piano, ToyView::Reaction::Smile},
};

// The laugh cuts in only into these clips of track 0.
constexpr const char* kLaughIdles[] = {"Idle", "Idle_EB", "Left", "Right"};

// Drum: a voice line by the lowest bit of a random number, and per drum the
// sound of a stroke; the flash fades in this time.
constexpr const char* kDrumVoices[] = {"he loves to play the drums.mp3", "lets play drum.mp3"};
constexpr const char* kSmallDrumSound = "Toy_Drum 1.mp3";
constexpr const char* kBigDrumSound = "Toy_Drum 2.mp3";
constexpr float kDrumFlashFade = 0.3f;

// Key toy: one opening in three has a voice line, chosen by a second number.
constexpr const char* kKeyVoices[] = {"TV_WHAT A CUTE TOY .mp3", "TV_I LOVE THIS.mp3"};
constexpr const char* kKeyMoveSound = "Key Move.mp3";
constexpr float kKeyDropHeight = 1500;
constexpr float kKeyMoveTime = 0.3f;
// The held key hangs this far (design units) below the finger.
constexpr float kKeyHang = 285;

// Train: x positions of `trainLayer` in design units, the run's legs.
constexpr const char* kTrainVoice = "TV_HE LOVES THAT TRAIN .mp3";
constexpr const char* kTrainSound = "Train sound.mp3";
constexpr float kTrainOffX = -920;
constexpr float kTrainTurnX = 850;
constexpr float kTrainLegTime = 5.0f;
constexpr float kTrainPlaceTime = 0.001f;
constexpr float kTrainFlipTime = 0.0001f;
constexpr float kTrackTime = 0.3f;

// Decor: the three skeletons in the order they are tested after the crown.
struct DecorSkeleton {
  SkeletonAnimation* ToyView::*skeleton;
  const char* sound;
};
constexpr DecorSkeleton kDecorSkeletons[] = {
    {&ToyView::hangingSkeleton, "wind chimes tap.mp3"},
    {&ToyView::caterpillarSkeleton, "Teddy 2 Tap.mp3"},
    {&ToyView::dogSkeleton, "Taddy 1 Tap.mp3"},
};
constexpr const char* kCrownSound = "Crown Tap.mp3";
struct Jump {
  float time;
  float height;
};
constexpr Jump kCrownJumps[] = {{0.5f, 90}, {0.3f, 30}};
// The heart: design bounds, all excluded.
constexpr const char* kHeartSound = "Green Heart Tap.mp3";
constexpr float kHeartLeft = 521, kHeartRight = 726, kHeartBottom = 747, kHeartTop = 823;
constexpr float kSparkleFadeIn = 0.4f, kSparkleHold = 0.1f, kSparkleFadeOut = 0.3f;

}  // namespace

// --- Touches -----------------------------------------------------------------

bool ToyView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  touchStartPoint = touchPoint;
  if (ballOpen && grabBall()) return true;
  // A drum stroke keeps the rest of the touch from the buttons and the decor.
  if (drumOpen && strikeDrum()) return false;
  if (stackerOpen) pickRings();
  if (pianoOpen && strikePianoKey()) return true;
  if (keyOpen) grabKey();
  return true;
}

void ToyView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  if (stackerOpen && heldRing != 0 && dragRing()) return;
  if (keyOpen && keySkeleton->getOpacity() == kMarkOpacity) {
    keySkeleton->setPosition(touchPoint.x, touchPoint.y - POSY() * kKeyHang);
  }
  if (pianoOpen && slidePianoKey()) return;
  dragBall();
}

void ToyView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  logReleasePoint(kLogTag, touchPoint);
  setHomeItemVisible(true);
  releaseBall();
  if (!openToyAt(touchPoint)) return;
  if (stackerOpen && heldRing != 0) returnRing();
  if (pianoOpen) unpressPianoKeys(0);
  if (keyOpen && keySkeleton->getOpacity() == kMarkOpacity) releaseKey();
  if (touchPoint.distance(touchStartPoint) <= kTapDistance) tapDecor();
}

void ToyView::onTouchesCancelled(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  setHomeItemVisible(true);
  releaseBall();
}

bool ToyView::openToyAt(const Vec2& point) {
  for (const ToyEntry& toy : kToys) {
    Node* button = getChildByTag(toy.tag);
    if (!button || !button->getBoundingBox().containsPoint(point)) continue;
    // The toy's own button while it is out: the rest of the touch end is skipped.
    if (this->*toy.open) return false;
    CloseAllToys();
    AudioEngine::instance().stopAllEffects();
    playReaction(toy.reaction);
    (this->*toy.openToy)();
    TapSound();
  }
  return true;
}

void ToyView::setHomeItemVisible(bool visible) {
  if (homeItem) homeItem->setVisible(visible);
}

void ToyView::CloseAllToys() {
  Close_Drum();
  Close_Piano();
  Close_Key();
  Close_Stacker();
  CloseBall();
  CloseTrain();
}

// --- The baby ------------------------------------------------------------------

void ToyView::playReaction(Reaction reaction) {
  const ReactionSpec& spec = kReactions[static_cast<size_t>(reaction)];
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  baby->stop_Animation();

  // Each clip is queued when the sequence reaches it and lasts its own
  // length; a clip the skeleton lacks lasts 0 s.
  std::vector<Action*> steps;
  float soundDelay = 0, soundLength = 0;
  for (size_t i = 0; i < spec.clips.size() && spec.clips[i]; ++i) {
    const float length = GetAnimationDuration(skeleton, spec.clips[i]);
    steps.push_back(CCAddAnimation::create(skeleton, spec.clips[i], false));
    steps.push_back(DelayTime::create(length));
    if (i < spec.soundClip) soundDelay += length;
    if (i == spec.soundClip) soundLength = length;
  }
  steps.push_back(CallFunc::create([this] { ToyViewIdleAnimation(); }));
  steps.push_back(CallFunc::create([this] { ToyViewStartAnimation(); }));
  skeleton->runAction(Sequence::create(steps));
  skeleton->runAction(
      Sequence::create(DelayTime::create(soundDelay), CCSoundAction::create(spec.sound, soundLength, 0)));
}

void ToyView::LaughAnimation() {
  if ((engine::arc4random() & 1) == 0) return;
  for (const char* idle : kLaughIdles) {
    if (CompareRunningAnimation(baby->skeleton, idle)) {
      playReaction(Reaction::Laugh);
      return;
    }
  }
}

void ToyView::ToyViewIdleAnimation() {
  baby->IdleAnimation();
}

void ToyView::ToyViewStartAnimation() {
  baby->start_Animation();
}

void ToyView::ToyViewStopAnimation() {
  baby->stop_Animation();
}

// --- Drum ----------------------------------------------------------------------

void ToyView::Open_Drum() {
  playVoiceLine(voiceEffectId, kDrumVoices[engine::arc4random() & 1]);
  drumOpen = true;
  drumLayer->setVisible(true);
}

void ToyView::Close_Drum() {
  drumOpen = false;
  drumLayer->setVisible(false);
}

bool ToyView::strikeDrum() {
  // The hidden flashes' boxes are the drums' hit areas.
  const std::pair<Sprite*, const char*> drums[] = {{smallDrumFlash, kSmallDrumSound},
                                                   {bigDrumFlash, kBigDrumSound}};
  for (const auto& [flash, sound] : drums) {
    if (!flash->getBoundingBox().containsPoint(touchPoint)) continue;
    disableTapAnimation = true;
    playOnce(sound);
    flash->stopAllActions();
    flash->setVisible(true);
    flash->setOpacity(255);
    flash->runAction(FadeOut::create(kDrumFlashFade));
    return true;
  }
  return false;
}

// --- Key toy -------------------------------------------------------------------

void ToyView::Open_Key() {
  if (engine::arc4random() % 3 == 0) playVoiceLine(voiceEffectId, kKeyVoices[engine::arc4random() & 1]);
  keySkeleton->setVisible(true);
  const Vec2 rest = keySkeleton->getPosition();
  keySkeleton->setPositionY(rest.y + POSY() * kKeyDropHeight);
  keySkeleton->runAction(EaseBackOut::create(MoveTo::create(kKeyMoveTime, rest)));
  keyOpen = true;
}

void ToyView::Close_Key() {
  // A key closed while held (the finger lifted on another toy's button)
  // would keep its held mark and be dragged by every later move: it is
  // released where it rests, without the move back or the clap.
  if (keySkeleton->getOpacity() == kMarkOpacity) {
    keySkeleton->stopAllActions();
    keySkeleton->clearTracks();
    keySkeleton->addAnimation(0, "Key", true);
    keySkeleton->setOpacity(255);
    keySkeleton->setPosition(designPoint(kKeyRestPoint));
  }
  AudioEngine::instance().stopEffect(keySoundId);
  keySkeleton->setVisible(false);
  keyOpen = false;
}

void ToyView::grabKey() {
  // The drop-in and the move back both keep the key from being grabbed.
  if (!keySkeleton->getBoundingBox().containsPoint(touchPoint) ||
      keySkeleton->getNumberOfRunningActions() > 0) {
    return;
  }
  disableTapAnimation = true;
  setHomeItemVisible(false);
  keySoundId = AudioEngine::instance().playEffect(kKeyMoveSound, true, 1.0f, 0.0f, 1.0f);
  keySkeleton->setOpacity(kMarkOpacity);
  keySkeleton->stopAllActions();
  keySkeleton->clearTracks();
  keySkeleton->addAnimation(0, "Key1", true);
}

void ToyView::releaseKey() {
  AudioEngine::instance().stopEffect(keySoundId);
  keySkeleton->stopAllActions();
  keySkeleton->clearTracks();
  keySkeleton->addAnimation(0, "Key", true);
  keySkeleton->setOpacity(255);
  keySkeleton->runAction(EaseBackOut::create(MoveTo::create(kKeyMoveTime, designPoint(kKeyRestPoint))));
  if (engine::arc4random() % 5 == 0) playReaction(Reaction::Clap);
}

// --- Train ---------------------------------------------------------------------

void ToyView::OpenTrain() {
  playVoiceLine(voiceEffectId, kTrainVoice);
  trainOpen = true;
  trackSprite->setScaleX(0);
  trackSprite->runAction(ScaleTo::create(kTrackTime, POSX(), POSY()));
  trainLayer->setPositionX(POSX() * kTrainOffX);
  trainLayer->setVisible(true);
  const Vec2 off = designPoint(kTrainOffX, 0);
  trainLayer->runAction(Sequence::create(
      {MoveTo::create(kTrainPlaceTime, off), ScaleTo::create(kTrainFlipTime, -1, 1),
       MoveTo::create(kTrainLegTime, designPoint(kTrainTurnX, 0)), ScaleTo::create(kTrainFlipTime, 1, 1),
       MoveTo::create(kTrainLegTime, off), CallFunc::create([this] { StopTrain(); })}));
  trainSoundId = AudioEngine::instance().playEffect(kTrainSound, true, 1.0f, 0.0f, 1.0f);
}

void ToyView::StopTrain() {
  trainOpen = false;
  AudioEngine::instance().stopEffect(trainSoundId);
  trackSprite->runAction(ScaleTo::create(kTrackTime, 0, POSY()));
}

void ToyView::CloseTrain() {
  trainLayer->stopAllActions();
  trainLayer->setPositionX(POSX() * kTrainOffX);
  trackSprite->stopAllActions();
  trackSprite->setScaleX(0);
  trainOpen = false;
  trainLayer->setVisible(false);
  AudioEngine::instance().stopEffect(trainSoundId);
}

// --- Decor ---------------------------------------------------------------------

void ToyView::tapDecor() {
  // The first target that takes the tap reacts; a target still running an
  // action (its last reaction) lets the tap through to the next.
  auto react = [this](const char* sound) {
    LaughAnimation();
    playVoiceLine(decorEffectId, sound);
  };
  auto free = [this](const Node* node) {
    return node->getBoundingBox().containsPoint(touchPoint) && node->getNumberOfRunningActions() == 0;
  };

  if (free(crownSprite)) {
    react(kCrownSound);
    crownSprite->stopAllActions();
    crownSprite->runAction(
        Sequence::create(JumpBy::create(kCrownJumps[0].time, Vec2{}, POSY() * kCrownJumps[0].height, 1),
                         JumpBy::create(kCrownJumps[1].time, Vec2{}, POSY() * kCrownJumps[1].height, 1)));
    return;
  }
  for (const DecorSkeleton& decor : kDecorSkeletons) {
    SkeletonAnimation* skeleton = this->*decor.skeleton;
    if (!free(skeleton)) continue;
    react(decor.sound);
    skeleton->stopAllActions();
    // The delay is the busy marker while "Tap" plays.
    skeleton->runAction(DelayTime::create(GetAnimationDuration(skeleton, "Tap")));
    skeleton->clearTracks();
    skeleton->addAnimation(0, "Tap", false);
    skeleton->addAnimation(0, "Idle", true);
    return;
  }
  const bool inHeart = touchPoint.x > POSX() * kHeartLeft && touchPoint.x < POSX() * kHeartRight &&
                       touchPoint.y > POSY() * kHeartBottom && touchPoint.y < POSY() * kHeartTop;
  // An idle sparkle runs only its turn.
  if (inHeart && sparkleSprites[0]->getNumberOfRunningActions() == 1) {
    react(kHeartSound);
    for (Sprite* sparkle : sparkleSprites) {
      sparkle->runAction(Sequence::create(FadeIn::create(kSparkleFadeIn), DelayTime::create(kSparkleHold),
                                          FadeOut::create(kSparkleFadeOut)));
    }
  }
}
