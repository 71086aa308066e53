/*
 * Plays a sound and starts a particle system when a timer fires. `ResetParticle` only stores what
 * to play and books one of two timers, each with its own key, so a single burst and a celebration
 * can be pending together. The single timer reads the stored file and position when it fires,
 * while the celebration timer walks a fixed table by a counter.
 */
#include "common/ParticleSetup.h"

#include <array>
#include <cstdio>

#include "app/GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr const char* kSingleTimerKey = "ResetTimer";
constexpr const char* kCelebrationTimerKey = "ResetTimer1";
constexpr const char* kToolCompleteParticle = "ToolCompleteParticle.plist";
constexpr const char* kSingleBurstSound = "particle 1.mp3";
constexpr const char* kCelebrationSound = "level finish particle.mp3";
constexpr const char* kCelebrationFileFormat = "sparkel%d.plist";
constexpr float kCelebrationInterval = 0.5f;
// The timer runs repeat + 1 times; the fourth burst unschedules it first.
constexpr unsigned kCelebrationRepeat = 4;

struct CelebrationBurst {
  int number;
  Vec2 designPoint;
};

constexpr std::array<CelebrationBurst, 4> kCelebration{{
    {1, {134, 836}},
    {2, {556, 605}},
    {3, {209, 296}},
    {4, {621, 122}},
}};

void playBurstSound(const char* file) {
  AudioEngine::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

ParticleSetup::~ParticleSetup() = default;

bool ParticleSetup::init() {
  return true;
}

void ParticleSetup::ResetParticle(bool celebrate, Vec2 position, float delay) {
  burstCounter_ = 1;
  if (celebrate) {
    // The first burst comes after `delay`, the others one interval apart: a delay of 1 s gives
    // bursts at 1.0, 1.5, 2.0 and 2.5 s.
    schedule([this](float dt) { ResetTimer1(dt); }, kCelebrationTimerKey, kCelebrationInterval,
             kCelebrationRepeat, delay);
    return;
  }
  particleFile_ = kToolCompleteParticle;
  burstPosition_ = position;
  scheduleOnce([this](float dt) { ResetTimer(dt); }, delay, kSingleTimerKey);
}

void ParticleSetup::ResetParticle(const char* file, Vec2 position, float delay) {
  // A `std::string` must not be assigned from a null pointer, so null is stored as an empty name.
  particleFile_ = file ? file : "";
  burstPosition_ = position;
  scheduleOnce([this](float dt) { ResetTimer(dt); }, delay, kSingleTimerKey);
}

void ParticleSetup::ResetTimer(float) {
  playBurstSound(kSingleBurstSound);
  ParticleSystem* system = ParticleSystem::create(particleFile_);
  if (!system) return;
  system->setScaleX(POSX());
  system->setScaleY(POSY());
  system->setPosition(burstPosition_);
  addChild(system, kSingleBurstZOrder);
  system->resetSystem();
}

void ParticleSetup::ResetTimer1(float) {
  int n = burstCounter_;
  if (n < 1 || n > static_cast<int>(kCelebration.size())) {
    logDebug("ParticleSetup", "celebration burst %d is not in the table; the celebration ends", n);
    unschedule(kCelebrationTimerKey);
    return;
  }
  // The counter starts at 1 and the table at 0, so counter 4 reads entry 3; the range check above
  // must stay ahead of this.
  const CelebrationBurst& burst = kCelebration[static_cast<size_t>(n - 1)];
  playBurstSound(kCelebrationSound);
  char file[32];
  std::snprintf(file, sizeof file, kCelebrationFileFormat, burst.number);
  if (ParticleSystem* system = ParticleSystem::create(file)) {
    system->setScaleX(POSX());
    system->setScaleY(POSY());
    // With both factors at 2, the first burst's design point (134, 836) lands at (268, 1672).
    system->setPosition(POSX() * burst.designPoint.x, POSY() * burst.designPoint.y);
    addChild(system, kCelebrationZOrder);
    system->resetSystem();
  }
  // Checked outside the block above, so the celebration also ends when the last particle list
  // cannot be read.
  if (n == static_cast<int>(kCelebration.size())) unschedule(kCelebrationTimerKey);
  ++burstCounter_;
}
