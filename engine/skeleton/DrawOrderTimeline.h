#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine {

/// Keys of the skeleton's draw order. Each key holds, until the next key, a
/// complete order: the slot indices from back to front, or an empty list for
/// the setup order (the slot list itself). Changes are stepped.
class DrawOrderTimeline final : public Timeline {
 public:
  /// A timeline without keys.
  DrawOrderTimeline() = default;

  /// Appends a key at `time` seconds. `order` must be a permutation of the
  /// skeleton's slot indices, or empty for the setup order; the reader
  /// checks this.
  void addKey(float time, std::vector<int> order);
  /// The order of key `index` (0 <= index < getKeyCount()).
  const std::vector<int>& getOrder(int index) const { return orders_[static_cast<size_t>(index)]; }

  /// Sets the skeleton's draw order to the key at or before `time`.
  void apply(Skeleton& skeleton, float lastTime, float time,
             std::vector<SkeletonEvent>* events) const override;

 private:
  std::vector<std::vector<int>> orders_;
};

}  // namespace engine
