/*
 * Samples keyed bone values and writes them to the bone's local fields, combined with its setup
 * pose. Key times live in the base class and values in keys_, matched by index, so addKey must
 * append to both. Since apply starts from the setup pose and not the current value, applying the
 * same time twice gives the same result.
 */
#include "engine/skeleton/BoneTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

BoneTimeline::BoneTimeline(BoneProperty property, int boneIndex)
    : property_(property), boneIndex_(boneIndex) {}

void BoneTimeline::addKey(float time, float x, float y, const Curve& curve) {
  addKeyTime(time);
  keys_.push_back({x, y, curve});
}

void BoneTimeline::reserveKeys(size_t count) {
  reserveKeyTimes(count);
  keys_.reserve(count);
}

void BoneTimeline::valueAt(float time, float& x, float& y) const {
  if (keys_.empty()) {
    x = y = 0;
    return;
  }
  // Before the first key findKey gives a negative index; it is raised to 0 so that the first key's
  // value is used.
  int index = std::max(findKey(time), 0);
  const Key& key = keys_[static_cast<size_t>(index)];
  if (static_cast<size_t>(index) + 1 >= keys_.size() || time < getTimes()[static_cast<size_t>(index)]) {
    x = key.x;
    y = key.y;
    return;
  }
  const Key& next = keys_[static_cast<size_t>(index) + 1];
  float t = key.curve.apply(keyProgress(index, time));
  float dx = next.x - key.x;
  // Picks the shorter turn: from 170 to -170, dx is -340, which rounds to -1 full turn, so dx
  // becomes 20 and the angle passes through 180.
  if (property_ == BoneProperty::Rotate) dx -= 360 * std::round(dx / 360);
  x = key.x + dx * t;
  y = key.y + (next.y - key.y) * t;
}

void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*) const {
  if (keys_.empty() || boneIndex_ < 0 || boneIndex_ >= skeleton.getBoneCount()) return;
  // Ahead of the first key the bone keeps whatever value it already has.
  if (time < getTimes().front()) return;
  float x, y;
  valueAt(time, x, y);
  Bone& bone = skeleton.getBone(boneIndex_);
  const BoneData& setup = bone.getData();
  switch (property_) {
    case BoneProperty::Rotate:
      bone.setRotation(setup.rotation + x);
      break;
    case BoneProperty::Translate:
      bone.setX(setup.x + x);
      bone.setY(setup.y + y);
      break;
    case BoneProperty::Scale:
      bone.setScaleX(setup.scaleX * x);
      bone.setScaleY(setup.scaleY * y);
      break;
    case BoneProperty::Shear:
      bone.setShearX(setup.shearX + x);
      bone.setShearY(setup.shearY + y);
      break;
  }
}

}  // namespace engine
