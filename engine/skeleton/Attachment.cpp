/*
 * Hands over an attachment's name and kind, both fixed from construction on.
 */
#include "engine/skeleton/Attachment.h"

#include <utility>

namespace engine {

Attachment::Attachment(std::string name, AttachmentKind kind) : name_(std::move(name)), kind_(kind) {}

Attachment::~Attachment() = default;

}  // namespace engine
