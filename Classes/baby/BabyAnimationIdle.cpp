#include <iterator>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"

namespace {

constexpr int kTiredAbove = 180;
constexpr int kRestedSeconds = 25;
// One plain-idle draw in this many turns into a tired animation for a rested baby.
constexpr uint32_t kOccasionalTiredChance = 6;
constexpr float kListenAgainDelay = 1.0f;
constexpr const char* kIdleAnimationKey = "IdleAnimation";

// Chosen by a random number modulo the count.
constexpr const char* kTiredAnimations[] = {"Idle_Sad", "Sad", "Sleepy", "Yawn", "Touch4"};
constexpr const char* kSleepyAnimations[] = {"Yawn", "Tired", "Sleepy"};

// The slots a swipe turn hides; each idle shows them again in the default form.
constexpr const char* kLegSlots[] = {"R_Leg", "L_Leg"};

}  // namespace

void BabyAnimation::timer() {
  ++awakeSeconds;
}

bool BabyAnimation::isTired() const {
  return awakeSeconds > kTiredAbove;
}

std::string BabyAnimation::getRandomTiredAnimation(SkeletonAnimation*) {
  awakeSeconds = kRestedSeconds;
  return kTiredAnimations[engine::arc4random() % std::size(kTiredAnimations)];
}

void BabyAnimation::IdleAnimation() {
  if (!skeleton) return;
  const bool restless = engine::arc4random() % 2 == 0 && WhichLevelToPlay != 0;
  if (restless && isTired()) {
    const std::string name = kSleepyAnimations[engine::arc4random() % std::size(kSleepyAnimations)];
    stop_Animation();
    skeleton->clearTracks();
    playReaction({{name, reactionSound(name)}}, {.touchOn = false}, true);
    awakeSeconds = kRestedSeconds;
    return;
  }
  if (restless && engine::arc4random() % kOccasionalTiredChance == 0) {
    playTired();
  } else {
    const std::string name = idleAnimations[engine::arc4random() % idleAnimations.size()];
    skeleton->clearTracks();
    playReaction({{name, reactionSound(name)}}, {.listen = false, .touchOn = false}, true);
  }
  if (!isToyView && !isBathView && !isDiperView && !isBedView) {
    for (const char* slot : kLegSlots) ShowSlot(skeleton, slot);
  }
}

void BabyAnimation::playTired() {
  skeleton->stopAllActions();
  skeleton->clearTracks();
  const std::string name = getRandomTiredAnimation(skeleton);
  // This stops every action of the skeleton, also the reaction sequence that
  // may have called it as its idle step, whose remaining steps (listening
  // again, the listener back on) then never run: they run here instead.
  playReaction({{name, reactionSound(name)}}, {.pause = kListenAgainDelay});
}

void BabyAnimation::scheduleIdleAnimation(float delay) {
  scheduleOnce([this](float) { IdleAnimation(); }, delay, kIdleAnimationKey);
}

void BabyAnimation::cancelIdleAnimation() {
  unschedule(kIdleAnimationKey);
}

void BabyAnimation::HideSlotInner() {
  skeleton->setSlotsToSetupPose();
  hideSceneSlots();
}
