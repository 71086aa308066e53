#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

/// Everything a skeleton file describes: bones, slots, skins with their
/// attachments, events and animations. Shared, read-only, by any number of
/// Skeleton instances and AnimationStates, each of which holds a reference;
/// whoever else keeps it (a cache) holds its own. Data with no bones, slots
/// or animations is a valid value: skeletons built from it have nothing to
/// draw and every animation lookup fails cleanly.
///
/// The `add` functions build the data (the readers use them); they are legal
/// only before the data is shared, and an add invalidates pointers to earlier
/// entries of the same kind. Events must be added before the animations
/// whose keys fire them.
class SkeletonData final : public Ref {
 public:
  /// Empty data (no bones, slots, skins, events or animations).
  static RefPtr<SkeletonData> create();

  /// The file's optional `skeleton` header: hash text and the size in
  /// skeleton units the authoring tool measured (0 when absent).
  const std::string& getHash() const { return hash_; }
  float getWidth() const { return width_; }
  float getHeight() const { return height_; }
  void setHeader(std::string hash, float width, float height);

  /// Bones in file order; parents come before their children.
  const std::vector<BoneData>& getBones() const { return bones_; }
  /// The bone called `name`, or null.
  const BoneData* findBone(std::string_view name) const;
  /// Index of the bone called `name`, or -1.
  int findBoneIndex(std::string_view name) const;

  /// Slots in setup draw order (back to front).
  const std::vector<SlotData>& getSlots() const { return slots_; }
  /// The slot called `name`, or null.
  const SlotData* findSlot(std::string_view name) const;
  /// Index of the slot called `name`, or -1.
  int findSlotIndex(std::string_view name) const;

  /// All skins, the default one included.
  const std::vector<Skin>& getSkins() const { return skins_; }
  /// The skin called `name`, or null.
  const Skin* findSkin(std::string_view name) const;
  /// The skin called "default", or null when the file has none.
  const Skin* getDefaultSkin() const;

  /// Declared events, and the one called `name` (or null).
  const std::vector<EventData>& getEvents() const { return events_; }
  const EventData* findEvent(std::string_view name) const;

  /// Animations in file order (iterate to list them).
  const std::vector<Animation>& getAnimations() const { return animations_; }
  /// The animation called `name`, or null.
  const Animation* findAnimation(std::string_view name) const;

  /// Appends a bone; its `index` is set to its position. Refused (false)
  /// unless its parent is -1 or an earlier bone, so parents always come
  /// first.
  bool addBone(BoneData bone);
  /// Appends a slot; its `index` is set to its position. Refused (false)
  /// unless its bone exists.
  bool addSlot(SlotData slot);
  /// Appends a skin ("default" becomes the default skin).
  void addSkin(Skin skin);
  /// Appends an event declaration (before the animations that fire it).
  void addEvent(EventData event);
  /// Appends an animation.
  void addAnimation(Animation animation);

 private:
  SkeletonData() = default;

  std::string hash_;
  float width_ = 0, height_ = 0;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  std::vector<EventData> events_;
  std::vector<Animation> animations_;
};

/// Duration in seconds of the animation called `name` in `data`; 0 when
/// `data` is null or has no such animation.
float GetAnimationDuration(const SkeletonData* data, std::string_view name);

}  // namespace engine
