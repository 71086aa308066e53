#include "engine/skeleton/AttachmentTimeline.h"

#include <utility>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

namespace engine {

AttachmentTimeline::AttachmentTimeline(int slotIndex) : slotIndex_(slotIndex) {}

void AttachmentTimeline::addKey(float time, std::string name) {
  addKeyTime(time);
  names_.push_back(std::move(name));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
  if (names_.empty() || slotIndex_ < 0 || slotIndex_ >= skeleton.getSlotCount()) return;
  int index = findKey(time);
  if (index < 0) return;
  const std::string& name = names_[static_cast<size_t>(index)];
  skeleton.getSlot(slotIndex_)
      .setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex_, name));
}

}  // namespace engine
