#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonNode.h"

/// An image sprite glued to one bone of a skeleton: once attached, it copies
/// the bone's position, rotation and scale every frame, each with an offset
/// and each switchable.
///
/// The sprite is a child of its skeleton node (`create` adds it), so its
/// position is in skeleton coordinates and it moves, scales and turns with
/// the node as well. The skeleton is not retained: the sprite lives no
/// longer than its parent, and it follows only while it is that node's
/// child.
///
/// Per frame, once a bone is attached:
/// - follow scaling: x scale = bone world y scale + offset scale y, and
///   y scale = bone world x scale + offset scale x (the axes are crossed);
/// - follow rotation: rotation = offset rotation - the bone's local rotation
///   (relative to its parent bone, as animated);
/// - follow position: position = bone world position + offset.
///
/// Frame order: the follow runs with the frame's timers, which the scheduler
/// runs after every per-frame update, so it always reads the pose the
/// skeleton computed in the same frame, whatever order the skeleton's and
/// other nodes' updates were scheduled in. Until then (the frame it was
/// created or attached in) the sprite keeps its own values.
///
/// Offsets are 0 and all three switches on at creation. Game thread only.
class CCSkeletonSprite : public engine::Sprite {
 public:
  /// A new autoreleased sprite of image `file` whole, added to `skeleton` at
  /// local z 0; null (nothing added) when `initWithFile` fails.
  static CCSkeletonSprite* create(const std::string& file, engine::SkeletonNode* skeleton);
  /// The same showing the part `rect` (pixels, origin top left) of `file`.
  static CCSkeletonSprite* create(const std::string& file, const engine::Rect& rect,
                                  engine::SkeletonNode* skeleton);

  /// Loads `file` through the texture cache and shows it whole, stores the
  /// skeleton and starts the per-frame follow. False when the image cannot
  /// be loaded, when the name is empty ("Invalid filename for sprite" is
  /// logged) or when the skeleton is null.
  virtual bool initWithFile(const std::string& file, engine::SkeletonNode* skeleton);
  /// The same showing the part `rect` of the image.
  virtual bool initWithFile(const std::string& file, const engine::Rect& rect,
                            engine::SkeletonNode* skeleton);

  /// Attaches the sprite to the skeleton's bone called `bone`, keeping the
  /// offsets. A name the skeleton lacks logs "Argument must be non-NULL, Can
  /// not find Bone" and leaves the sprite unattached: it follows nothing and
  /// keeps its last position, rotation and scale.
  void AttachBone(const std::string& bone);
  /// The same, also setting the position offset (skeleton units).
  void AttachBone(const std::string& bone, float x, float y);
  /// The same, also setting the scale offsets and the rotation offset
  /// (degrees).
  void AttachBone(const std::string& bone, float x, float y, float scaleX, float scaleY, float rotation);

  /// The three follow switches (all on at creation).
  void CanUpdateScaling(bool follow) { followScaling_ = follow; }
  void CanUpdateRotation(bool follow) { followRotation_ = follow; }
  void CanUpdatePosition(bool follow) { followPosition_ = follow; }
  bool GetAttachedScaling() const { return followScaling_; }
  bool GetAttachedRotation() const { return followRotation_; }
  bool GetAttachedPosition() const { return followPosition_; }

  /// The attached bone (owned by the skeleton), or null while unattached.
  engine::Bone* GetBone() const { return bone_; }
  /// The skeleton node given at creation.
  engine::SkeletonNode* getSkeletonNode() const { return skeleton_; }

  /// Position offset in skeleton units.
  float GetOffsetX() const { return offsetX_; }
  float GetOffsetY() const { return offsetY_; }
  void SetOffsetPosition(float x, float y);
  /// Scale offsets, added to the bone's world scales.
  float GetOffsetScaleX() const { return offsetScaleX_; }
  float GetOffsetScaleY() const { return offsetScaleY_; }
  void SetOffsetScaleX(float scale) { offsetScaleX_ = scale; }
  void SetOffsetScaleY(float scale) { offsetScaleY_ = scale; }
  /// Rotation offset in degrees.
  float GetOffsetRotation() const { return offsetRotation_; }
  void SetOffsetRotation(float degrees) { offsetRotation_ = degrees; }

  /// A track number and a forced-visibility flag, kept for the sprite's
  /// users; the follow does not read them.
  int GetTrack() const { return track_; }
  void SetTrack(int track) { track_ = track; }
  bool GetForcedVisibility() const { return forcedVisibility_; }
  void SetForcedVisibility(bool forced) { forcedVisibility_ = forced; }
  /// Adds `name` to the sprite's list of excluded animations (kept, not read
  /// by the follow); a name the skeleton has no animation of logs "Invalid
  /// Animation Name" and is added all the same.
  void ExcludedAnimationInList(const std::string& name);

  /// The per-frame follow described above; nothing while unattached.
  void update(float dt) override;

 protected:
  CCSkeletonSprite() = default;
  ~CCSkeletonSprite() override;

 private:
  bool bindSkeleton(engine::SkeletonNode* skeleton);
  void attach(const std::string& bone);

  engine::SkeletonNode* skeleton_ = nullptr;
  std::string boneName_;
  engine::Bone* bone_ = nullptr;
  float offsetX_ = 0, offsetY_ = 0;
  float offsetScaleX_ = 0, offsetScaleY_ = 0;
  float offsetRotation_ = 0;
  bool followScaling_ = true;
  bool followRotation_ = true;
  bool followPosition_ = true;
  bool forcedVisibility_ = false;
  int track_ = 0;
  std::vector<std::string> excludedAnimations_;
};
