/*
 * Tags the attachment as NonDrawing for the base class and keeps its type name.
 */
#include "engine/skeleton/NonDrawingAttachment.h"

#include <utility>

namespace engine {

NonDrawingAttachment::NonDrawingAttachment(std::string name, std::string typeName)
    : Attachment(std::move(name), AttachmentKind::NonDrawing), typeName_(std::move(typeName)) {}

}  // namespace engine
