#pragma once

#include "engine/base/Geometry.h"
#include "engine/skeleton/BoneData.h"

namespace engine {

/// One bone of a skeleton instance: its local values as animated (or as the
/// game set them) and its world transform in skeleton space.
///
/// The world transform is a 2×2 matrix [a b; c d] plus a position: a point
/// (x, y) in the bone's space lands at (a·x + b·y + worldX, c·x + d·y +
/// worldY) in skeleton space. Its columns are the bone's x and y axes, which
/// carry the parent chain's rotation, scale and shear. World values change
/// only in `Skeleton::updateWorldTransform()`; local values take effect
/// there. Owned by its Skeleton; angles are degrees counter-clockwise (the
/// scene graph's node rotation turns clockwise).
class Bone final {
 public:
  /// A bone in the setup pose of `data`; `parent` is null for the root. Both
  /// must outlive the bone (the skeleton guarantees this).
  Bone(const BoneData& data, Bone* parent);
  Bone(const Bone&) = delete;
  Bone& operator=(const Bone&) = delete;

  /// The setup pose this bone was made from (owned by the skeleton data).
  const BoneData& getData() const { return *data_; }
  /// The parent bone, or null for the root.
  Bone* getParent() const { return parent_; }

  /// Local position in the parent's space, skeleton units.
  float getX() const { return x_; }
  float getY() const { return y_; }
  void setX(float x) { x_ = x; }
  void setY(float y) { y_ = y; }
  /// Local rotation relative to the parent, degrees counter-clockwise, as
  /// animated.
  float getRotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  /// Local scale along the bone's own axes.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  /// Local shear of the x and y axes, degrees counter-clockwise.
  float getShearX() const { return shearX_; }
  float getShearY() const { return shearY_; }
  void setShearX(float degrees) { shearX_ = degrees; }
  void setShearY(float degrees) { shearY_ = degrees; }

  /// Puts the local values back to the setup pose (world values follow at
  /// the next world transform update).
  void setToSetupPose();
  /// Recomputes the world transform from the local values and the parent's
  /// world transform, which must be up to date.
  void updateWorldTransform();

  /// World matrix entries (see the class comment).
  float getA() const { return a_; }
  float getB() const { return b_; }
  float getC() const { return c_; }
  float getD() const { return d_; }
  /// Position of the bone's origin in skeleton space.
  float getWorldX() const { return worldX_; }
  float getWorldY() const { return worldY_; }
  /// Direction of the bone's x axis in skeleton space, degrees
  /// counter-clockwise from +x.
  float getWorldRotation() const;
  /// Lengths of the bone's x and y axes in skeleton space (always >= 0).
  float getWorldScaleX() const;
  float getWorldScaleY() const;
  /// Maps a point in the bone's space to skeleton space.
  Vec2 localToWorld(Vec2 local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
  }

 private:
  const BoneData* data_;
  Bone* parent_;
  float x_ = 0, y_ = 0, rotation_ = 0;
  float scaleX_ = 1, scaleY_ = 1, shearX_ = 0, shearY_ = 0;
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1;
  float worldX_ = 0, worldY_ = 0;
};

}  // namespace engine
