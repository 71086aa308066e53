#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

/// A named set of attachments, keyed by slot index and attachment name.
///
/// Every skeleton file has at most one skin called "default"; a skeleton
/// looks an attachment up in its current skin first, then in the default
/// skin. The skin holds one reference to each attachment it stores.
class Skin final {
 public:
  /// One attachment of a slot under its name.
  struct Entry {
    std::string name;
    RefPtr<Attachment> attachment;
  };

  /// An empty skin called `name`.
  explicit Skin(std::string name);
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;
  Skin(Skin&&) noexcept = default;
  Skin& operator=(Skin&&) noexcept = default;
  ~Skin();

  /// The skin's name ("default" for the default skin).
  const std::string& getName() const { return name_; }

  /// Stores `attachment` for slot `slotIndex` under `name`, replacing any
  /// attachment stored there before. A negative slot index is ignored.
  void setAttachment(int slotIndex, std::string name, RefPtr<Attachment> attachment);
  /// The attachment of slot `slotIndex` called `name`, or null. The pointer
  /// stays valid while the skin holds it (retain it to keep it longer).
  Attachment* getAttachment(int slotIndex, std::string_view name) const;
  /// Every attachment of slot `slotIndex`, in the order they were stored
  /// (empty for a slot the skin has none for).
  const std::vector<Entry>& getAttachments(int slotIndex) const;

 private:
  std::string name_;
  std::vector<std::vector<Entry>> slots_;
};

}  // namespace engine
