/*
 * Blends a slot's colour between the two keys around the given time and overwrites the slot's
 * current colour with it. Times in the base class and colours in keys_ share one index, so both
 * grow together in addKey. Before the first key the slot is left alone.
 */
#include "engine/skeleton/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

namespace engine {

ColorTimeline::ColorTimeline(int slotIndex) : slotIndex_(slotIndex) {}

void ColorTimeline::addKey(float time, const Color4F& color, const Curve& curve) {
  addKeyTime(time);
  keys_.push_back({color, curve});
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
  if (keys_.empty() || slotIndex_ < 0 || slotIndex_ >= skeleton.getSlotCount()) return;
  int index = findKey(time);
  if (index < 0) return;
  const Key& key = keys_[static_cast<size_t>(index)];
  Slot& slot = skeleton.getSlot(slotIndex_);
  // The last key has no successor to blend towards, so its colour holds from then on.
  if (static_cast<size_t>(index) + 1 >= keys_.size()) {
    slot.setColor(key.color);
    return;
  }
  const Color4F& a = key.color;
  const Color4F& b = keys_[static_cast<size_t>(index) + 1].color;
  float t = key.curve.apply(keyProgress(index, time));
  slot.setColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
}

}  // namespace engine
