#pragma once

#include <string>

#include "Manifest.h"

namespace assetgen {

/// The skeleton file of `entry` in the JSON layout the engine reads:
/// `skeleton` with the width and height, the bones (the root at the
/// origin, the others relative to their parents), the slots in draw
/// order each showing the region attachment of its own name, the default
/// skin placing each attachment at its centre relative to its bone with the
/// picture's pixel size, and the animations, each motion a key at 0 (the
/// setup pose), one at half the duration (the peak) and one at the
/// duration (the setup pose again). The same entry gives the same text.
std::string skeletonJsonText(const SkeletonEntry& entry);

}  // namespace assetgen
