#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "bridge/demoClass.h"
#include "common/CCAddAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// The host's mailbox, polled in this order every frame.
struct VoiceEvent {
  const char* key;
  void (BabyAnimation::*handler)();
};
constexpr VoiceEvent kVoiceEvents[] = {
    {"TalkingEventStartTalking", &BabyAnimation::TalkingEventStartTalking},
    {"TalkingEventEndTalking", &BabyAnimation::TalkingEventEndTalking},
    {"TalkingEventPlayTalking", &BabyAnimation::TalkingEventPlayTalking},
    {"TalkingEventPlayEndedTalking", &BabyAnimation::TalkingEventPlayEndedTalking},
};

// A clip that opens a loop, and the two clips drawn for each of the
// following `kLoopClips` places (even draw, odd draw).
struct ClipLoop {
  const char* opening;
  const char* even;
  const char* odd;
};
constexpr ClipLoop kListening{"Hear1_1", "Hear1_2", "Hear1_2_EB"};
constexpr ClipLoop kLipSync{"Hear1_3", "Lipsing", "Lipsing_EB"};
constexpr int kLoopClips = 51;

constexpr const char* kQuietAnswerInCare = "Hear1_3";
constexpr const char* kQuietAnswer = "Hear1_3_2";
constexpr uint32_t kTiredChance = 5;

// The diaper scene keeps the baby out of the voice cycle until its main
// sequence is done.
bool diaperLocked() {
  return isDiperView && isdiper_main_done == 0;
}

void queueLoop(SkeletonAnimation* skeleton, const ClipLoop& loop) {
  skeleton->addAnimation(0, loop.opening, false, 0);
  for (int i = 0; i < kLoopClips; ++i) {
    skeleton->addAnimation(0, engine::arc4random() % 2 == 0 ? loop.even : loop.odd, false, 0);
  }
}

}  // namespace

void BabyAnimation::update(float) {
  if (music == 0) demoClass::StopSound();
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  for (const VoiceEvent& event : kVoiceEvents) {
    if (!store.getBoolForKey(event.key, false)) continue;
    store.setBoolForKey(event.key, false);
    store.flush();
    (this->*event.handler)();
  }
}

void BabyAnimation::TalkingEventStartTalking() {
  if (diaperLocked() || !skeleton) return;
  engine::AudioEngine::instance().stopAllEffects();
  ListenAnimation();
}

void BabyAnimation::TalkingEventEndTalking() {}

void BabyAnimation::TalkingEventPlayTalking() {
  if (diaperLocked() || !skeleton) return;
  SpeakingAnimation();
}

void BabyAnimation::TalkingEventPlayEndedTalking() {
  if (diaperLocked() || !skeleton || music == 0) return;
  if (isTired() && engine::arc4random() % kTiredChance == 0) {
    stop_Animation();
    playTired();
    return;
  }
  skeleton->stopAllActions();
  IdleAnimation();
}

void BabyAnimation::ListenAnimation() {
  skeleton->stopAllActions();
  skeleton->clearTracks();
  queueLoop(skeleton, kListening);
}

void BabyAnimation::SpeakingAnimation() {
  skeleton->stopAllActions();
  skeleton->clearTracks();
  if (music == 1) {
    queueLoop(skeleton, kLipSync);
    return;
  }
  const char* answer = isBathView || isDiperView || isBedView ? kQuietAnswerInCare : kQuietAnswer;
  // Unlike the other reactions, the answer is queued by the sequence's own
  // first step, a frame later, and plays without a sound.
  skeleton->runAction(engine::Sequence::create({
      CCAddAnimation::create(skeleton, answer, false),
      engine::DelayTime::create(GetAnimationDuration(skeleton, answer)),
      engine::CallFunc::create([this] { IdleAnimation(); }),
      engine::CallFunc::create([this] { start_Animation(); }),
  }));
}

void BabyAnimation::start_Animation() {
  if (isDiperView) {
    if (isdiper_main_done == 1) demoClass::StartAnimation();
    return;
  }
  if (!isBedView) demoClass::StartAnimation();
}

void BabyAnimation::stop_Animation() {
  demoClass::StopAnimation();
}
