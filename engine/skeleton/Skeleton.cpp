/*
 * Builds a posable instance from shared SkeletonData and keeps its bones, slots, draw order and
 * skin in step. The constructor creates bones, then slots that refer to them, then applies the
 * setup pose and computes world transforms, which relies on that order. Attachment lookups go
 * through getAttachment, which tries skin_ before the default skin, so both setSkin and the slot
 * reset depend on the current skin. The draw order holds plain pointers into slots_, and the
 * bounding box is measured by walking it with the bones' last world transforms.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine {

namespace {
const char* const kTag = "Skeleton";
}

Skeleton::Skeleton(RefPtr<SkeletonData> data) : data_(std::move(data)) {
  if (!data_) {
    logAssert(kTag, "skeleton built from null data; using empty data");
    data_ = SkeletonData::create();
  }
  // SkeletonData::addBone/addSlot guarantee parents come first and every
  // slot's bone exists.
  const auto& boneData = data_->getBones();
  bones_.reserve(boneData.size());
  for (const BoneData& bone : boneData) {
    // A parent's index is lower than its child's, so the parent is already in bones_ here. Each
    // bone has its own heap object, so the pointer stays valid while the vector is filled.
    Bone* parent = bone.parent >= 0 ? bones_[static_cast<size_t>(bone.parent)].get() : nullptr;
    bones_.push_back(std::make_unique<Bone>(bone, parent));
  }
  const auto& slotData = data_->getSlots();
  slots_.reserve(slotData.size());
  for (const SlotData& slot : slotData) {
    slots_.push_back(std::make_unique<Slot>(slot, *bones_[static_cast<size_t>(slot.bone)]));
  }
  // Local values have to be set first, because the world transforms are computed from them. This
  // call also fills drawOrder_ for the first time.
  setToSetupPose();
  updateWorldTransform();
}

Skeleton::~Skeleton() = default;

Bone* Skeleton::findBone(std::string_view name) const {
  int index = data_->findBoneIndex(name);
  return index < 0 ? nullptr : bones_[static_cast<size_t>(index)].get();
}

Slot* Skeleton::findSlot(std::string_view name) const {
  int index = data_->findSlotIndex(name);
  return index < 0 ? nullptr : slots_[static_cast<size_t>(index)].get();
}

std::vector<Slot*> Skeleton::findSlotsContaining(std::string_view text) const {
  std::vector<Slot*> found;
  for (const auto& slot : slots_) {
    // An empty text is found in every name, so it returns all slots.
    if (slot->getData().name.find(text) != std::string::npos) found.push_back(slot.get());
  }
  return found;
}

bool Skeleton::setDrawOrder(const std::vector<int>& slotIndices) {
  if (slotIndices.empty()) {
    drawOrder_.clear();
    for (const auto& slot : slots_) drawOrder_.push_back(slot.get());
    return true;
  }
  if (slotIndices.size() != slots_.size()) return false;
  // The whole list is checked before drawOrder_ is touched, so a refused list leaves the old order
  // intact. With three slots, {2, 0, 1} passes, while {0, 0, 1} fails at the second 0.
  std::vector<bool> seen(slots_.size(), false);
  for (int index : slotIndices) {
    if (index < 0 || static_cast<size_t>(index) >= slots_.size() || seen[static_cast<size_t>(index)]) {
      return false;
    }
    seen[static_cast<size_t>(index)] = true;
  }
  for (size_t i = 0; i < slotIndices.size(); ++i) {
    drawOrder_[i] = slots_[static_cast<size_t>(slotIndices[i])].get();
  }
  return true;
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = nullptr;
  if (!name.empty()) {
    skin = data_->findSkin(name);
    if (!skin) {
      logAssert(kTag, "skin not found: %.*s", static_cast<int>(name.size()), name.data());
      return false;
    }
  }
  skin_ = skin;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Attachment* current = slots_[i]->getAttachment();
    if (!current) continue;
    // This runs after skin_ has changed and also falls back to the default skin. A slot whose
    // attachment name is in neither skin keeps showing what it has.
    if (Attachment* replacement = getAttachment(static_cast<int>(i), current->getName())) {
      slots_[i]->setAttachment(replacement);
    }
  }
  return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
  if (skin_) {
    if (Attachment* attachment = skin_->getAttachment(slotIndex, name)) return attachment;
  }
  const Skin* defaultSkin = data_->getDefaultSkin();
  return defaultSkin ? defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (const auto& bone : bones_) bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  setDrawOrder({});
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = *slots_[i];
    slot.setColorToSetup();
    const std::string& name = slot.getData().attachmentName;
    slot.setAttachment(name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
  }
}

void Skeleton::updateWorldTransform() {
  // Data order puts parents first, so a parent's world transform is fresh when its children are
  // updated.
  for (const auto& bone : bones_) bone->updateWorldTransform();
}

Rect Skeleton::getBoundingBox() const {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  bool any = false;
  for (const Slot* slot : drawOrder_) {
    const Attachment* attachment = slot->getAttachment();
    if (!attachment || attachment->getKind() != AttachmentKind::Region) continue;
    const auto& region = static_cast<const RegionAttachment&>(*attachment);
    for (const Vec2& corner : region.computeWorldCorners(slot->getBone())) {
      minX = std::min(minX, corner.x);
      minY = std::min(minY, corner.y);
      maxX = std::max(maxX, corner.x);
      maxY = std::max(maxY, corner.y);
    }
    any = true;
  }
  // Without a region the limits are still inverted (minimum above maximum), so they must not be
  // made into a box.
  return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

}  // namespace engine
