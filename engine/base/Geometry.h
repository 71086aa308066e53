#pragma once

#include <cmath>

namespace engine {

/// A point or vector in points (design units unless a function says otherwise).
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2& o) const = default;

  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  /// Angle of the vector in radians, counter-clockwise from +x.
  float angle() const { return std::atan2(y, x); }

  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
};

/// A width and height in points.
struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const = default;
  constexpr Size operator*(float s) const { return {width * s, height * s}; }

  static const Size ZERO;
};

/// An axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect& o) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }

  /// True when `p` lies inside or on an edge.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  /// True when the two rectangles overlap or touch.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  /// Smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const;

  static const Rect ZERO;
};

/// A 2D affine transform mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// `this` after `inner`: (this * inner)(p) == this(inner(p)).
  AffineTransform operator*(const AffineTransform& inner) const;
  /// The inverse; a singular transform gives the identity.
  AffineTransform inverse() const;
  /// Axis-aligned box of `r` transformed.
  Rect apply(const Rect& r) const;
  bool operator==(const AffineTransform& o) const = default;
};

/// Degrees to radians and back.
constexpr float degreesToRadians(float deg) {
  return deg * 0.01745329252f;
}
constexpr float radiansToDegrees(float rad) {
  return rad * 57.29577951f;
}

}  // namespace engine
