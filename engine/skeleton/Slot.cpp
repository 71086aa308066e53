/*
 * Holds a slot's current colour and attachment; showing the same attachment again changes nothing.
 */
#include "engine/skeleton/Slot.h"

namespace engine {

Slot::Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone), color_(data.color) {}

Slot::~Slot() = default;

void Slot::setAttachment(Attachment* attachment) {
  if (attachment_.get() != attachment) attachment_ = attachment;
}

}  // namespace engine
