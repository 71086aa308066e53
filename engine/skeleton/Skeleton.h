#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

/// One posable instance of a SkeletonData: bones, slots, draw order and the
/// current skin.
///
/// The instance holds a reference to its data, so data shared with a cache
/// or other instances stays alive while the instance uses it and is never
/// freed from under its other owners; data created just for this instance
/// (its only reference handed over) goes with the instance.
///
/// Each frame: an AnimationState applies its tracks (setting local values,
/// slot colours, attachments and draw order), then `updateWorldTransform()`
/// recomputes every bone's world transform in skeleton space. Nothing resets
/// to the setup pose on its own. Skeleton space is the space of the node
/// that shows the skeleton; y points up and angles are degrees
/// counter-clockwise. Main thread only; copying is disabled.
class Skeleton final {
 public:
  /// An instance of `data` in its setup pose with world transforms computed.
  /// Null data is taken as empty data (and logged).
  explicit Skeleton(RefPtr<SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;
  ~Skeleton();

  /// The data the instance was built from.
  const SkeletonData& getData() const { return *data_; }

  /// Bones in data order (parents first); 0 <= index < getBoneCount().
  int getBoneCount() const { return static_cast<int>(bones_.size()); }
  Bone& getBone(int index) const { return *bones_[static_cast<size_t>(index)]; }
  /// The first bone, or null for empty data.
  Bone* getRootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }
  /// The bone called `name`, or null.
  Bone* findBone(std::string_view name) const;

  /// Slots in data order; 0 <= index < getSlotCount().
  int getSlotCount() const { return static_cast<int>(slots_.size()); }
  Slot& getSlot(int index) const { return *slots_[static_cast<size_t>(index)]; }
  /// The slot called `name`, or null.
  Slot* findSlot(std::string_view name) const;
  /// Every slot whose name contains `text`, in data order.
  std::vector<Slot*> findSlotsContaining(std::string_view text) const;

  /// Slots from back to front, as drawn.
  const std::vector<Slot*>& getDrawOrder() const { return drawOrder_; }
  /// Sets the draw order from slot indices, back to front; an empty list
  /// restores the setup order. A list that is not a permutation of the slot
  /// indices is refused (false) and changes nothing.
  bool setDrawOrder(const std::vector<int>& slotIndices);

  /// The current skin, or null when only the default skin is used.
  const Skin* getSkin() const { return skin_; }
  /// Makes the skin called `name` current (an empty name: none, default skin
  /// only). Slots showing an attachment switch to the new skin's attachment
  /// of the same name where it has one. An unknown name is logged and
  /// changes nothing (false).
  bool setSkin(std::string_view name);
  /// The attachment called `name` for slot `slotIndex`: from the current
  /// skin, else from the default skin, else null.
  Attachment* getAttachment(int slotIndex, std::string_view name) const;

  /// Bones and slots back to the setup pose (draw order included).
  void setToSetupPose();
  /// Every bone's local values back to the setup pose.
  void setBonesToSetupPose();
  /// Every slot's colour and attachment, and the draw order, back to setup.
  void setSlotsToSetupPose();

  /// Recomputes every bone's world transform from its local values, parents
  /// first. Call after changing or applying local values and before reading
  /// world values or drawing.
  void updateWorldTransform();

  /// The axis-aligned box, in skeleton space, of the corners of every region
  /// attachment the slots currently show (as of the last world transform
  /// update); Rect::ZERO when none shows one.
  Rect getBoundingBox() const;

 private:
  RefPtr<SkeletonData> data_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Slot*> drawOrder_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine
