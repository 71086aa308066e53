#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Label;
}

/// Fits a label to the width of `box` (points) by shrinking its font: with
/// s the label's font size and w its current content width, the size
/// becomes the whole part of box.width / w * s when that is smaller than s,
/// and at least 1. A label that already fits keeps its size; a label is
/// never enlarged; the box height is not used. A label of width 0 (an empty
/// text) and a null label are left as they are. Works on system-font and
/// TrueType labels alike. Game thread only.
void wrapText(engine::Label* label, const engine::Size& box);
