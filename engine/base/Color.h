#pragma once

#include <cstdint>

namespace engine {

/// An opaque 8-bit colour.
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;

  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B YELLOW;
  static const Color3B GRAY;
};

/// An 8-bit colour with alpha.
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

/// A colour with float channels in 0..1.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
  Color4F operator*(const Color4F& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color4B toColor4B() const;
  static Color4F fromColor3B(Color3B c, uint8_t opacity = 255);
};

}  // namespace engine
