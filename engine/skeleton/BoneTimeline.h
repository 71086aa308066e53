#pragma once

#include <vector>

#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

/// Which bone property a BoneTimeline keys, and how its key values combine
/// with the bone's setup pose (the file's meaning of the keys):
enum class BoneProperty {
  /// rotation = setup rotation + angle (degrees counter-clockwise); between
  /// keys the angle turns the shorter way round.
  Rotate,
  /// x, y = setup x, y + key x, y (skeleton units after the reader's scale).
  Translate,
  /// scaleX, scaleY = setup scaleX, scaleY × key x, y.
  Scale,
  /// shearX, shearY = setup shearX, shearY + key x, y (degrees).
  Shear,
};

/// Keys of one property of one bone: rotate, translate, scale or shear.
class BoneTimeline final : public Timeline {
 public:
  /// A timeline without keys for bone `boneIndex`.
  BoneTimeline(BoneProperty property, int boneIndex);

  /// The keyed property, and the keyed bone's index in the skeleton data.
  BoneProperty getProperty() const { return property_; }
  int getBoneIndex() const { return boneIndex_; }

  /// Appends a key at `time` seconds; `curve` leads from this key to the
  /// next. For Rotate, `x` is the angle and `y` is unused.
  void addKey(float time, float x, float y, const Curve& curve);
  /// Makes room for `count` keys, so a reader adds them without regrowing.
  void reserveKeys(size_t count);

  /// Sets the bone's property from its setup pose and the value at `time`.
  void apply(Skeleton& skeleton, float lastTime, float time,
             std::vector<SkeletonEvent>* events) const override;

 private:
  struct Key {
    float x, y;
    Curve curve;
  };

  /// The key values at `time` (before the first key: the first key's).
  void valueAt(float time, float& x, float& y) const;

  BoneProperty property_;
  int boneIndex_;
  std::vector<Key> keys_;
};

}  // namespace engine
