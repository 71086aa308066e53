/*
 * Serves 32-bit values from a shared queue first and from the generator once the queue is empty.
 * randomFraction() and randomBetween() draw through arc4random(), so each call uses up one queued
 * value as well.
 */
#include "engine/base/Random.h"

#include <deque>
#include <random>

namespace engine {

namespace {

struct RandomState {
  std::mt19937 generator{1};
  std::deque<uint32_t> queued;
};

RandomState& state() {
  static RandomState s;
  return s;
}

}  // namespace

uint32_t arc4random() {
  RandomState& s = state();
  if (!s.queued.empty()) {
    uint32_t v = s.queued.front();
    s.queued.pop_front();
    return v;
  }
  return static_cast<uint32_t>(s.generator());
}

double randomFraction() {
  return arc4random() / 4294967295.0;
}

float randomBetween(float least, float most) {
  return least + (most - least) * static_cast<float>(randomFraction());
}

void seedRandom(uint64_t seed) {
  // Folds the high half into the low one, since mt19937 seeds from 32 bits: 0x100000002 gives 2 ^
  // 1 = 3.
  state().generator.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

void queueRandomValues(std::initializer_list<uint32_t> values) {
  for (uint32_t v : values) state().queued.push_back(v);
}

void queueRandomValue(uint32_t value) {
  state().queued.push_back(value);
}

size_t queuedRandomValues() {
  return state().queued.size();
}

void clearQueuedRandomValues() {
  state().queued.clear();
}

}  // namespace engine
