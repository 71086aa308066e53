#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

/// A frame animation: sprite frames shown one after another, each for the
/// same delay, the whole played `loops` times. Played on a sprite by the
/// Animate action. (The skeleton's clips are engine::Animation; this is the
/// sprite-frame kind.)
class FrameAnimation final : public Ref {
 public:
  /// An empty animation with `delayPerUnit` seconds per frame, played once.
  static FrameAnimation* create(float delayPerUnit = 0);
  /// An animation of `frames` (null entries skipped), `delayPerUnit`
  /// seconds each, played `loops` times (0 is taken as 1).
  static FrameAnimation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                                unsigned loops = 1);

  /// Appends a frame (null ignored).
  void addSpriteFrame(SpriteFrame* frame);
  /// Appends the whole image of `file` (through the TextureCache); false,
  /// logged, when it cannot be loaded (nothing is appended).
  bool addSpriteFrameWithFile(const std::string& file);
  /// The frames in playing order.
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

  /// Seconds each frame shows; a negative or invalid value is taken as 0.
  void setDelayPerUnit(float seconds);
  float getDelayPerUnit() const { return delay_; }
  /// Times the frame list plays; 0 is taken as 1.
  void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
  unsigned getLoops() const { return loops_; }
  /// Seconds of all loops: frames x delay x loops.
  double getDuration() const;

 private:
  explicit FrameAnimation(float delay);

  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
};

}  // namespace engine
