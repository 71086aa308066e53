#pragma once

#include <string>

#include "engine/skeleton/Attachment.h"

namespace engine {

/// An attachment of a type the runtime loads but never draws (mesh, linked
/// mesh, bounding box, path, point, clipping, or any type it does not know).
/// It keeps its place in the skin, so slots and attachment keys that name it
/// resolve to it, show nothing and add nothing to bounding boxes.
class NonDrawingAttachment final : public Attachment {
 public:
  /// Creates an attachment named `name` of the file's type `typeName` ("mesh").
  NonDrawingAttachment(std::string name, std::string typeName);

  /// The type as written in the skeleton file, for diagnostics.
  const std::string& getTypeName() const { return typeName_; }

 private:
  std::string typeName_;
};

}  // namespace engine
