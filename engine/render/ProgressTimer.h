#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows part of a sprite's picture as a progress bar.
///
/// The bar grows from the midpoint (a fraction of the content size, (0, y)
/// grows rightwards, (1, y) leftwards, (0.5, y) both ways; y alike upwards
/// or downwards) along the axes whose bar change rate is 1; an axis with
/// rate 0 is always shown whole, and rates between mix the two. At
/// percentage p the shown extent along an axis with rate r is
/// e = r * p / 100 + (1 - r), from midpoint * (1 - e) to that plus e.
///
/// The content size is the sprite's; the anchor defaults to the centre. The
/// sprite is not a child: it is drawn through this node's transform, with
/// its picture, flips and colour, faded by this node's displayed opacity
/// times the sprite's own opacity. Only the bar type is drawn.
class ProgressTimer : public Node {
 public:
  enum class Type {
    Radial,  ///< accepted for compatibility, drawn as a bar (logged)
    Bar,
  };

  /// A timer over `sprite` (retained), at 0 %; null for a null sprite.
  static ProgressTimer* create(Sprite* sprite);

  /// Sets the type; Radial is logged and drawn as Bar.
  void setType(Type type);
  Type getType() const { return type_; }
  /// Sets the shown percentage, clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  /// The point the bar grows from, as a fraction of the content size (each
  /// coordinate clamped to 0..1).
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  /// How much each axis follows the percentage (each clamped to 0..1).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return changeRate_; }
  /// Replaces the sprite (null refused); the content size follows it.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }

  /// The part of the content rectangle shown now, in the node's space.
  Rect getVisibleRect() const;

  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  explicit ProgressTimer(Sprite* sprite);

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::Bar;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
};

}  // namespace engine
