#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine {

/// The game's random source, standing in for the platform C library's
/// `arc4random`: uniformly distributed 32-bit values from a seedable
/// generator. Tests and runner scripts can queue exact values, which are
/// returned first, in order. Game thread only.
uint32_t arc4random();

/// `arc4random() / 4294967295.0`: a fraction in [0, 1], the way the game forms one.
double randomFraction();

/// A random duration or distance between `least` and `most`:
/// least + (most - least) * r, with r the random fraction above (one draw).
float randomBetween(float least, float most);

/// Restarts the generator from `seed` (queued values are kept).
void seedRandom(uint64_t seed);

/// Queues exact values for the next calls of `arc4random`.
void queueRandomValues(std::initializer_list<uint32_t> values);
void queueRandomValue(uint32_t value);
/// Number of queued values not yet consumed.
std::size_t queuedRandomValues();
/// Drops every queued value.
void clearQueuedRandomValues();

}  // namespace engine
