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

void AttachmentTimeline::apply(Skeleton& skeleton, float lastTime, float time,
                               std::vector<SkeletonEvent>*) const {
  if (names_.empty() || slotIndex_ < 0 || slotIndex_ >= skeleton.getSlotCount()) return;
  const std::vector<float>& times = getTimes();
  int index = findKey(time);
  if (time >= lastTime) {
    // Only a key reached since the last application changes the slot; on
    // the first one (lastTime -1) that is the key in force at `time`.
    if (index < 0 || times[static_cast<size_t>(index)] <= lastTime) return;
  } else if (index < 0) {
    // Wrapped before the new pass's first key: the pass that ended may
    // still have reached its last key.
    index = getKeyCount() - 1;
    if (times[static_cast<size_t>(index)] <= lastTime) return;
  }
  const std::string& name = names_[static_cast<size_t>(index)];
  skeleton.getSlot(slotIndex_)
      .setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex_, name));
}

}  // namespace engine
