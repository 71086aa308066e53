#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Moves to an absolute position (points, parent space).
class MoveTo final : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
  Vec2 start_, end_;
};

/// Moves by a displacement from where the node is when it starts.
class MoveBy final : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 start_, delta_;
};

/// Scales to absolute x and y scales.
class ScaleTo final : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

/// Multiplies the scales it starts with by the given factors.
class ScaleBy final : public ActionInterval {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleBy(float duration, float sx, float sy) : ActionInterval(duration), factorX_(sx), factorY_(sy) {}
  float startX_ = 1, startY_ = 1, factorX_, factorY_;
};

/// Turns to an absolute rotation (degrees clockwise) the shortest way round;
/// ends exactly at the requested angle.
class RotateTo final : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float start_ = 0, diff_ = 0, end_;
};

/// Turns by an angle (degrees clockwise).
class RotateBy final : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  float start_ = 0, delta_;
};

/// Changes opacity from the current value to a target (0..255).
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  uint8_t start_ = 255, end_;
};

/// Fades to 255 from the current opacity.
class FadeIn final : public FadeTo {
 public:
  static FadeIn* create(float duration);

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades to 0 from the current opacity.
class FadeOut final : public FadeTo {
 public:
  static FadeOut* create(float duration);

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

/// Changes the node's colour to a target colour.
class TintTo final : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
  Color3B start_, end_;
};

/// Blinks `times` times; restores the visibility it started with when it ends
/// or is stopped.
class Blink final : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Blink(float duration, int times) : ActionInterval(duration), times_(times > 0 ? times : 1) {}
  int times_;
  bool originalVisible_ = true;
};

/// Jumps by a displacement in `jumps` parabolic hops of `height` points.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy(float duration, const Vec2& delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
  Vec2 start_, delta_, finish_;
  float height_;
  int jumps_;
};

/// Jumps to an absolute position.
class JumpTo final : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;

 private:
  JumpTo(float duration, const Vec2& position, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), destination_(position) {}
  Vec2 destination_;
};

/// Waits.
class DelayTime final : public ActionInterval {
 public:
  static DelayTime* create(float duration);

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
