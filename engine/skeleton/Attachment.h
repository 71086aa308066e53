#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

/// What an attachment is: a textured quad we draw, or a kind we load but do not draw.
enum class AttachmentKind {
  /// A RegionAttachment: one picture from an atlas page (or the game's own texture).
  Region,
  /// A NonDrawingAttachment: mesh, bounding box, path, point, clipping and the like.
  NonDrawing,
};

/// Something a slot can show. Attachments are reference counted: a skin holds
/// one reference to each of its attachments and a slot holds one to the
/// attachment it currently shows, so an attachment stays alive while anything
/// shows it. Attachments the game builds itself (for example an eye picture
/// put on an eye slot) are created with `new` and handed to a
/// `RefPtr::adopt`; whoever holds that RefPtr owns them.
class Attachment : public Ref {
 public:
  /// The attachment's name: the key it is stored under in its skin, which is
  /// the name slots and attachment keys refer to.
  const std::string& getName() const { return name_; }
  /// The attachment's kind; never changes.
  AttachmentKind getKind() const { return kind_; }

 protected:
  ~Attachment() override;

 private:
  // Only the two concrete kinds exist, so code that sees AttachmentKind::Region
  // may treat the attachment as a RegionAttachment.
  friend class RegionAttachment;
  friend class NonDrawingAttachment;
  Attachment(std::string name, AttachmentKind kind);

  std::string name_;
  AttachmentKind kind_;
};

}  // namespace engine
