/*
 * Keeps one complete slot order per key time, so the index from findKey selects it directly;
 * before the first key the skeleton's order stays unchanged.
 */
#include "engine/skeleton/DrawOrderTimeline.h"

#include <utility>

#include "engine/skeleton/Skeleton.h"

namespace engine {

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
  addKeyTime(time);
  orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
  int index = findKey(time);
  if (index < 0) return;
  skeleton.setDrawOrder(orders_[static_cast<size_t>(index)]);
}

}  // namespace engine
