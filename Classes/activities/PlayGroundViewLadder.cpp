// The speed ladder of the held rides: the climb at a touch down, the release
// check and the descent after a touch up.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "common/ClipChain.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/skeleton/TrackEntry.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "PlayGroundView";

// The rungs of a ride's ladder; each ride names them in its own way.
enum class Rung {
  IdleToSlow,
  Slow,
  SlowToMid,
  Mid,
  MidToFast,
  Fast,
  FastVariant,
  FastToMid,
  MidToSlow,
  SlowToIdle
};

// The climb: these seven clips, then 251 pairs of Fast and a variant drawn
// for the pair.
constexpr Rung kClimb[] = {Rung::IdleToSlow, Rung::Slow, Rung::SlowToMid, Rung::Mid,
                           Rung::Mid,        Rung::Mid,  Rung::MidToFast};
constexpr int kFastPairs = 251;

// The descent by the rung of the clip that ended; `Rung::Mid` in a descent
// from fast stands for the ride's own number of Mid clips.
struct Descent {
  std::vector<Rung> endedOn;
  std::vector<Rung> clips;
  bool fromFast;
};
const Descent kDescents[] = {
    {{Rung::Fast, Rung::FastVariant},
     {Rung::Fast, Rung::Fast, Rung::FastToMid, Rung::Mid, Rung::MidToSlow, Rung::Slow, Rung::SlowToIdle},
     true},
    {{Rung::MidToFast}, {Rung::Mid, Rung::Mid, Rung::MidToSlow, Rung::Slow, Rung::SlowToIdle}, false},
    {{Rung::Mid}, {Rung::Mid, Rung::MidToSlow, Rung::Slow, Rung::SlowToIdle}, false},
    {{Rung::SlowToMid}, {Rung::MidToSlow, Rung::Slow, Rung::SlowToIdle}, false},
    {{Rung::Slow, Rung::IdleToSlow}, {Rung::Slow, Rung::SlowToIdle}, false},
};

constexpr int kIdlesAfterDescent = 10;

// A time within this of a clip's end counts as its end, as on the tracks.
constexpr double kEndTolerance = 1e-5;

// The helpers below take a row of the scene's held-ride table.

// The clip `rung` names on `ride` (the first variant for FastVariant).
std::string clipName(const auto& ride, Rung rung) {
  switch (rung) {
    case Rung::IdleToSlow:
      return "Idle_to_Slow";
    case Rung::Slow:
      return ride.slow;
    case Rung::SlowToMid:
      return ride.slowToMid;
    case Rung::Mid:
      return ride.mid;
    case Rung::MidToFast:
      return "Mid_to_Fast";
    case Rung::Fast:
      return ride.fast;
    case Rung::FastVariant:
      return ride.variants[0];
    case Rung::FastToMid:
      return ride.fastToMid;
    case Rung::MidToSlow:
      return "Mid_to_Slow";
    case Rung::SlowToIdle:
      return "Slow_to_Idle";
  }
  return "";
}

// "Baby_", the ride's prefix, "_", the clip without its own prefix, ".mp3".
std::string soundName(const auto& ride, const std::string& clip) {
  const std::string prefix = std::string(ride.prefix) + "_";
  const std::string rest = clip.rfind(prefix, 0) == 0 ? clip.substr(prefix.size()) : clip;
  return "Baby_" + prefix + rest + ".mp3";
}

// The rung of the clip called exactly `name` on `ride`, if any.
std::optional<Rung> rungOf(const auto& ride, const std::string& name) {
  for (const char* variant : ride.variants) {
    if (variant && name == variant) return Rung::FastVariant;
  }
  for (Rung rung : {Rung::IdleToSlow, Rung::Slow, Rung::SlowToMid, Rung::Mid, Rung::MidToFast, Rung::Fast,
                    Rung::FastToMid, Rung::MidToSlow, Rung::SlowToIdle}) {
    if (name == clipName(ride, rung)) return rung;
  }
  return std::nullopt;
}

ChainClip withSound(const auto& ride, const std::string& clip) {
  return {clip, soundName(ride, clip)};
}

}  // namespace

void PlayGroundView::CheckHorseAnimationComplete() {
  checkRide(kHeldRides[0]);
}

void PlayGroundView::CheckSeasawAnimationComplete() {
  checkRide(kHeldRides[1]);
}

void PlayGroundView::CheckSwingAnimationComplete() {
  checkRide(kHeldRides[2]);
}

void PlayGroundView::holdRide(const HeldRide& ride) {
  SkeletonAnimation* skeleton = this->*ride.skeleton;
  if (!(this->*ride.open) || !skeleton->getBoundingBox().containsPoint(touchPoint) ||
      skeleton->getOpacity() != kReadyOpacity || rideLeaving_) {
    return;
  }
  unschedule(ride.checkKey);
  AudioEngine::instance().stopAllEffects();
  skeleton->setOpacity(kHeldOpacity);
  skeleton->clearTracks();
  skeleton->stopAllActions();

  std::vector<ChainClip> climb;
  climb.reserve(std::size(kClimb) + 2 * kFastPairs);
  for (Rung rung : kClimb) climb.push_back(withSound(ride, clipName(ride, rung)));
  for (int pair = 0; pair < kFastPairs; ++pair) {
    climb.push_back(withSound(ride, ride.fast));
    const uint32_t r = engine::arc4random();
    climb.push_back(
        withSound(ride, ride.variants[ride.variantDraw == VariantDraw::LowTwoBits ? r & 3 : r % 3]));
  }
  playClipChain(skeleton, climb);
}

bool PlayGroundView::releaseRide(const HeldRide& ride) {
  SkeletonAnimation* skeleton = this->*ride.skeleton;
  if (!(this->*ride.open) || skeleton->getOpacity() != kHeldOpacity) return false;
  // Wherever the finger lifts: a held ride left without its check would
  // climb for minutes with no timeout.
  schedule([this, check = ride.check](float) { (this->*check)(); }, ride.checkKey, 0);
  return skeleton->getBoundingBox().containsPoint(touchPoint);
}

void PlayGroundView::checkRide(const HeldRide& ride) {
  SkeletonAnimation* skeleton = this->*ride.skeleton;
  const TrackEntry* entry = skeleton->getCurrent(0);
  // An empty track (the whole climb played out) counts as any other clip.
  if (entry && entry->getTime() + kEndTolerance < entry->getEndTime()) return;
  const std::string ended = entry ? entry->getAnimation().getName() : "";

  skeleton->setOpacity(kReadyOpacity);
  unschedule(ride.checkKey);
  logDebug(kLogTag, "update %s ", ended.c_str());
  logDebug(kLogTag, "Running Animation = %s", ended.c_str());
  skeleton->clearTrack(0);
  AudioEngine::instance().stopAllEffects();
  skeleton->stopAllActions();

  std::vector<ChainClip> descent;
  const std::optional<Rung> endedOn = rungOf(ride, ended);
  for (const Descent& row : kDescents) {
    if (!endedOn || std::find(row.endedOn.begin(), row.endedOn.end(), *endedOn) == row.endedOn.end())
      continue;
    for (Rung rung : row.clips) {
      const int times = rung == Rung::Mid && row.fromFast ? ride.descentMids : 1;
      for (int i = 0; i < times; ++i) descent.push_back(withSound(ride, clipName(ride, rung)));
    }
    break;
  }
  playClipChain(skeleton, descent);
  for (int i = 0; i < kIdlesAfterDescent; ++i) {
    skeleton->addAnimation(0, engine::arc4random() % 2 == 0 ? ride.idle : ride.idleEB, true, 0);
  }
  runRideTimeout(ride, skeleton);
}
