/*
 * Turns a bone's local pose into its world matrix. The constructor and setToSetupPose fill only
 * the local fields, so world values stay stale until updateWorldTransform combines them with the
 * parent's world matrix. That makes order matter: a parent must be updated before its children.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

namespace engine {

Bone::Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) {
  setToSetupPose();
}

void Bone::setToSetupPose() {
  x_ = data_->x;
  y_ = data_->y;
  rotation_ = data_->rotation;
  scaleX_ = data_->scaleX;
  scaleY_ = data_->scaleY;
  shearX_ = data_->shearX;
  shearY_ = data_->shearY;
}

void Bone::updateWorldTransform() {
  // The local matrix's columns are the bone's axes: x turned by
  // rotation + shearX, y by rotation + 90 + shearY, each with its scale.
  float xAxis = degreesToRadians(rotation_ + shearX_);
  float yAxis = degreesToRadians(rotation_ + 90 + shearY_);
  float la = std::cos(xAxis) * scaleX_;
  float lc = std::sin(xAxis) * scaleX_;
  float lb = std::cos(yAxis) * scaleY_;
  float ld = std::sin(yAxis) * scaleY_;
  if (!parent_) {
    a_ = la;
    b_ = lb;
    c_ = lc;
    d_ = ld;
    worldX_ = x_;
    worldY_ = y_;
    return;
  }
  const Bone& p = *parent_;
  // Parent matrix times local matrix. With a parent turned 90 degrees (a 0, b -1, c 1, d 0) and an
  // unturned child of scale 1, the child's entries come out as 0, -1, 1, 0 too.
  a_ = p.a_ * la + p.b_ * lc;
  b_ = p.a_ * lb + p.b_ * ld;
  c_ = p.c_ * la + p.d_ * lc;
  d_ = p.c_ * lb + p.d_ * ld;
  worldX_ = p.a_ * x_ + p.b_ * y_ + p.worldX_;
  worldY_ = p.c_ * x_ + p.d_ * y_ + p.worldY_;
}

float Bone::getWorldRotation() const {
  return radiansToDegrees(std::atan2(c_, a_));
}

float Bone::getWorldScaleX() const {
  return std::hypot(a_, c_);
}

float Bone::getWorldScaleY() const {
  return std::hypot(b_, d_);
}

}  // namespace engine
