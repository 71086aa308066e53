#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine {

/// Keys of which attachment one slot shows. A key holds from its time until
/// the next key (attachment changes are always stepped). A key is put on the
/// slot once, when the playback's time reaches or passes it (a playback's
/// first application puts the key in force at its time; a loop that wraps
/// past a key reaches it again), not on every application: whatever the
/// game puts on the slot in between stays until the next key is reached.
/// The name is looked up through the skeleton's skins when the key is
/// applied; an empty name, or one no skin has, leaves the slot showing
/// nothing.
class AttachmentTimeline final : public Timeline {
 public:
  /// A timeline without keys for slot `slotIndex`.
  explicit AttachmentTimeline(int slotIndex);

  /// Index of the keyed slot in the skeleton data.
  int getSlotIndex() const { return slotIndex_; }

  /// Appends a key at `time` seconds showing attachment `name` (empty: none).
  void addKey(float time, std::string name);
  /// The attachment name of key `index` (0 <= index < getKeyCount()).
  const std::string& getName(int index) const { return names_[static_cast<size_t>(index)]; }

  /// Puts the attachment of the last key reached after `lastTime` up to
  /// `time` on the slot (see the class comment); `time` below `lastTime` is
  /// a loop that wrapped. Leaves the slot alone when no key was reached.
  void apply(Skeleton& skeleton, float lastTime, float time,
             std::vector<SkeletonEvent>* events) const override;

 private:
  int slotIndex_;
  std::vector<std::string> names_;
};

}  // namespace engine
