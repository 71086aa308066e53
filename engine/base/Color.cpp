/*
 * Defines the named colours and converts between 8-bit channels and float channels in 0..1.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};

namespace {
// Clamping first keeps the cast within 0..255; 0.5 gives 127.5, which lround takes away from zero
// to 128.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color4B Color4F::toColor4B() const {
  return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

Color4F Color4F::fromColor3B(Color3B c, uint8_t opacity) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, opacity / 255.0f};
}

}  // namespace engine
