#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

class Bone;

/// One slot of a skeleton instance: the colour it draws with and the
/// attachment it currently shows, on its bone.
///
/// The slot holds one reference to its current attachment, which may come
/// from a skin or be one the game made itself; the attachment stays alive at
/// least as long as the slot shows it. Owned by its Skeleton.
class Slot final {
 public:
  /// A slot of `data` on `bone`, with the setup colour and no attachment
  /// (the skeleton sets the setup attachment). Both must outlive the slot.
  Slot(const SlotData& data, Bone& bone);
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  ~Slot();

  /// The slot's setup state (owned by the skeleton data) and its bone.
  const SlotData& getData() const { return *data_; }
  Bone& getBone() const { return *bone_; }

  /// Colour multiplied into the attachment's when drawn, channels 0..1.
  const Color4F& getColor() const { return color_; }
  void setColor(const Color4F& color) { color_ = color; }

  /// The attachment shown, or null for none.
  Attachment* getAttachment() const { return attachment_.get(); }
  /// Shows `attachment` (retained), or nothing for null. Legal at any time
  /// on the main thread; an animation that keys this slot's attachment
  /// replaces it again when applied.
  void setAttachment(Attachment* attachment);

  /// Puts the colour back to the setup colour (the skeleton resets the
  /// attachment, which needs its skins).
  void setColorToSetup() { color_ = data_->color; }

 private:
  const SlotData* data_;
  Bone* bone_;
  Color4F color_;
  RefPtr<Attachment> attachment_;
};

}  // namespace engine
