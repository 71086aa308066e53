/*
 * Stores what a skeleton file describes in plain vectors and finds entries by name with linear
 * scans. Bones and slots are checked and numbered as they are added, which lets Skeleton index its
 * arrays by those numbers without checking again. Bones therefore have to be added before the
 * slots that refer to them. The find functions return pointers into the vectors.
 */
#include "engine/skeleton/SkeletonData.h"

#include <utility>

namespace engine {

namespace {

template <typename T>
int indexByName(const std::vector<T>& items, std::string_view name) {
  // The first match wins when names repeat. The cost grows with the list, so callers with many
  // lookups do better to keep their own index, as the JSON reader does.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

RefPtr<SkeletonData> SkeletonData::create() {
  return RefPtr<SkeletonData>::adopt(new SkeletonData());
}

void SkeletonData::setHeader(std::string hash, float width, float height) {
  hash_ = std::move(hash);
  width_ = width;
  height_ = height;
}

const BoneData* SkeletonData::findBone(std::string_view name) const {
  int index = findBoneIndex(name);
  return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

int SkeletonData::findBoneIndex(std::string_view name) const {
  return indexByName(bones_, name);
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
  int index = findSlotIndex(name);
  return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

int SkeletonData::findSlotIndex(std::string_view name) const {
  return indexByName(slots_, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
  for (const Skin& skin : skins_) {
    if (skin.getName() == name) return &skin;
  }
  return nullptr;
}

const Skin* SkeletonData::getDefaultSkin() const {
  return findSkin("default");
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
  int index = indexByName(events_, name);
  return index < 0 ? nullptr : &events_[static_cast<size_t>(index)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const Animation& animation : animations_) {
    if (animation.getName() == name) return &animation;
  }
  return nullptr;
}

bool SkeletonData::addBone(BoneData bone) {
  bone.index = static_cast<int>(bones_.size());
  // The new index is set first, so this also refuses a bone that names itself as parent. The third
  // bone gets index 2 and may have parent -1, 0 or 1.
  if (bone.parent < -1 || bone.parent >= bone.index) return false;
  bones_.push_back(std::move(bone));
  return true;
}

bool SkeletonData::addSlot(SlotData slot) {
  if (slot.bone < 0 || slot.bone >= static_cast<int>(bones_.size())) return false;
  slot.index = static_cast<int>(slots_.size());
  slots_.push_back(std::move(slot));
  return true;
}

void SkeletonData::addSkin(Skin skin) {
  skins_.push_back(std::move(skin));
}

void SkeletonData::addEvent(EventData event) {
  events_.push_back(std::move(event));
}

void SkeletonData::addAnimation(Animation animation) {
  animations_.push_back(std::move(animation));
}

float GetAnimationDuration(const SkeletonData* data, std::string_view name) {
  // Null data and an unknown name both end as a null animation, and so as duration 0.
  const Animation* animation = data ? data->findAnimation(name) : nullptr;
  return animation ? animation->getDuration() : 0;
}

}  // namespace engine
