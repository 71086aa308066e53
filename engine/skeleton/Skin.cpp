/*
 * Keeps one list of named attachments per slot index, grown on demand and searched linearly, so
 * storing under a name already present replaces that attachment in place.
 */
#include "engine/skeleton/Skin.h"

#include <utility>

namespace engine {

Skin::Skin(std::string name) : name_(std::move(name)) {}

Skin::~Skin() = default;

void Skin::setAttachment(int slotIndex, std::string name, RefPtr<Attachment> attachment) {
  if (slotIndex < 0) return;
  // Storing for slot 5 in an empty skin makes six lists, the first five empty.
  if (static_cast<size_t>(slotIndex) >= slots_.size()) slots_.resize(static_cast<size_t>(slotIndex) + 1);
  for (Entry& entry : slots_[static_cast<size_t>(slotIndex)]) {
    if (entry.name == name) {
      entry.attachment = std::move(attachment);
      return;
    }
  }
  slots_[static_cast<size_t>(slotIndex)].push_back({std::move(name), std::move(attachment)});
}

Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size()) return nullptr;
  for (const Entry& entry : slots_[static_cast<size_t>(slotIndex)]) {
    if (entry.name == name) return entry.attachment.get();
  }
  return nullptr;
}

const std::vector<Skin::Entry>& Skin::getAttachments(int slotIndex) const {
  // Shared by every out-of-range query, so the returned reference stays valid after the call.
  static const std::vector<Entry> none;
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size()) return none;
  return slots_[static_cast<size_t>(slotIndex)];
}

}  // namespace engine
