#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

/// Keys of one slot's colour (red, green, blue and alpha, 0..1). The value
/// replaces the slot's colour; each channel moves along the key's curve.
class ColorTimeline final : public Timeline {
 public:
  /// A timeline without keys for slot `slotIndex`.
  explicit ColorTimeline(int slotIndex);

  /// Index of the keyed slot in the skeleton data.
  int getSlotIndex() const { return slotIndex_; }

  /// Appends a key at `time` seconds; `curve` leads from this key to the next.
  void addKey(float time, const Color4F& color, const Curve& curve);

  /// Sets the slot's colour to the value at `time`.
  void apply(Skeleton& skeleton, float lastTime, float time,
             std::vector<SkeletonEvent>* events) const override;

 private:
  struct Key {
    Color4F color;
    Curve curve;
  };

  int slotIndex_;
  std::vector<Key> keys_;
};

}  // namespace engine
