#pragma once

#include <string>

namespace engine {

/// The setup pose of one bone, as read from a skeleton file.
///
/// Bones form a tree: every bone but the root names a parent that comes
/// earlier in the skeleton's bone list, so walking the list in order visits
/// parents before their children. Positions and lengths are in skeleton
/// units after the reader's scale; angles are degrees counter-clockwise, as
/// in the file (the scene graph's node rotation turns clockwise).
struct BoneData {
  /// Position in the skeleton's bone list.
  int index = 0;
  /// Unique within the skeleton.
  std::string name;
  /// Index of the parent bone, or -1 for the root.
  int parent = -1;
  /// Length along the bone's x axis (drawn by tools; no effect on the pose).
  float length = 0;
  /// Position in the parent bone's space.
  float x = 0;
  float y = 0;
  /// Turn relative to the parent, degrees counter-clockwise.
  float rotation = 0;
  /// Scale along the bone's own x and y axes.
  float scaleX = 1;
  float scaleY = 1;
  /// Extra turn of the bone's x and y axes, degrees counter-clockwise; a
  /// shear makes the axes non-perpendicular.
  float shearX = 0;
  float shearY = 0;
};

}  // namespace engine
