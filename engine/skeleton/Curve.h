#pragma once

namespace engine {

/// How a timeline moves from one key to the next: straight (linear), holding
/// the first key's value until the next key (stepped), or along a cubic
/// bezier through (0, 0), (cx1, cy1), (cx2, cy2), (1, 1), where x is the
/// fraction of the time between the keys and y the fraction of the change in
/// value. The file writes a bezier as [cx1, cy1, cx2, cy2]; control x values
/// outside 0..1 make x non-monotonic, which is evaluated without fault but
/// has no well-defined meaning.
class Curve {
 public:
  /// The three ways of moving between keys.
  enum class Type { Linear, Stepped, Bezier };

  /// Linear (the default).
  constexpr Curve() = default;
  /// Factories for each type; a bezier takes its two control points.
  static constexpr Curve linear() { return Curve(); }
  static constexpr Curve stepped() { return Curve(Type::Stepped, 0, 0, 1, 1); }
  static constexpr Curve bezier(float cx1, float cy1, float cx2, float cy2) {
    return Curve(Type::Bezier, cx1, cy1, cx2, cy2);
  }

  /// Which of the three this curve is.
  Type getType() const { return type_; }
  /// Control points of a bezier (0, 0, 1, 1 for the other types).
  float getCx1() const { return cx1_; }
  float getCy1() const { return cy1_; }
  float getCx2() const { return cx2_; }
  float getCy2() const { return cy2_; }

  /// Maps the fraction `progress` (clamped to 0..1) of the time between two
  /// keys to the fraction of the change in value reached: progress itself
  /// for linear, 0 for stepped, y at the point where x equals progress for a
  /// bezier.
  float apply(float progress) const;

 private:
  constexpr Curve(Type type, float cx1, float cy1, float cx2, float cy2)
      : type_(type), cx1_(cx1), cy1_(cy1), cx2_(cx2), cy2_(cy2) {}

  Type type_ = Type::Linear;
  float cx1_ = 0, cy1_ = 0, cx2_ = 1, cy2_ = 1;
};

}  // namespace engine
