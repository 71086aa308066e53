#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {

/// The setup state of one slot: a place on a bone that shows at most one
/// attachment at a time. The skeleton's slot list is the setup draw order,
/// first drawn first (at the back).
struct SlotData {
  /// Position in the skeleton's slot list.
  int index = 0;
  /// Unique within the skeleton.
  std::string name;
  /// Index of the bone the slot's attachment follows.
  int bone = 0;
  /// Setup colour (file form "RRGGBBAA"), channels 0..1.
  Color4F color;
  /// Name of the attachment shown in the setup pose, looked up through the
  /// skins; empty for none.
  std::string attachmentName;
};

}  // namespace engine
