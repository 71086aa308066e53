#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// A scene-graph node that plays a skeleton.
///
/// Space: the skeleton's own coordinates are the node's local coordinates
/// (the skeleton origin at the node's (0, 0)). The content size stays 0 x 0,
/// so the anchor never shifts the skeleton: the node's position is where the
/// skeleton's origin stands (the width and height a file declares are kept
/// in the data). Bone angles in the skeleton are degrees counter-clockwise,
/// as in the file; the node's own rotation stays the engine's clockwise
/// degrees.
///
/// Every frame while running (a per-frame update scheduled at creation), the
/// animation state advances by dt × time scale, is applied to the skeleton,
/// and the world transforms are recomputed, whether or not the frame is
/// drawn; bones read after the update reflect the same frame. Drawing shows
/// the region attachments in draw order, each tinted by attachment colour ×
/// slot colour × node colour and opacity. Children draw like any node's.
///
/// Data: the node retains its skeleton data, which may be shared (a cache
/// keeps it too) and is never freed by the node while others hold it. Each
/// node owns its own skeleton instance and animation state.
///
/// Subclasses extend loading by overriding `initWithFile` and `initialize`,
/// and the animation calls, which are virtual. Game thread only.
class SkeletonNode : public Node {
 public:
  /// A new autoreleased node read from `skeletonFile` and `atlasFile` with
  /// `scale` applied to lengths and positions; null (logged) when either
  /// file cannot be read.
  static SkeletonNode* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                      float scale = 1.0f);
  /// A new autoreleased node over shared `data` (retained); null for null data.
  static SkeletonNode* createWithData(SkeletonData* data);

  /// Reads the atlas (page images through the texture cache) and the
  /// skeleton file, then builds the instance. Returns false with `getError()`
  /// set when a file cannot be read; the node then stays empty (no skeleton:
  /// every query answers null/0 and every animation call does nothing).
  virtual bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale);
  /// Builds the instance over `data` (retained, not copied).
  virtual bool initWithData(SkeletonData* data);
  /// Common set-up, run at the start of every init: schedules the per-frame
  /// update. Subclasses add their own and call the base.
  virtual void initialize();

  /// Reads an atlas file with page images loaded through the texture cache.
  static RefPtr<Atlas> readAtlas(const std::string& atlasFile, std::string* error);

  /// What reading a skeleton file pair gave: the data and the atlas it was
  /// read with, or which file failed and why.
  struct FileData {
    enum class Failure { None, Atlas, Skeleton };
    RefPtr<SkeletonData> data;
    RefPtr<Atlas> atlas;
    Failure failure = Failure::None;
    /// The reader's error text (may be empty for a skeleton failure).
    std::string error;
  };
  /// Reads `atlasFile`, then `skeletonFile` with `scale` applied; logs nothing.
  static FileData readFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale);

  // --- Animation (track rules: see AnimationState) ---------------------
  /// Replaces what `track` plays; null (logged) when the name is unknown.
  virtual TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  /// Queues behind what `track` plays, `delay` seconds as AnimationState says.
  virtual TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  /// Empties every track; the pose stays.
  virtual void clearTracks();
  /// Empties one track.
  void clearTrack(int track);
  /// The entry `track` plays now, or null.
  TrackEntry* getCurrent(int track = 0) const;
  /// Multiplies the dt the state advances by (1 by default).
  void setTimeScale(float scale);
  float getTimeScale() const;

  // --- Pose ---------------------------------------------------------------
  /// Restores bones and slots to the setup pose.
  virtual void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  /// Recomputes world transforms now (also done by every update).
  void updateWorldTransform();
  Bone* findBone(const std::string& name) const;
  Slot* findSlot(const std::string& name) const;
  /// Shows the skin attachment `attachmentName` on `slotName` (empty name:
  /// none). False when the slot or attachment is unknown.
  bool setAttachment(const std::string& slotName, const std::string& attachmentName);

  /// The instance, state and data; null for an empty node.
  Skeleton* getSkeleton() const { return skeleton_.get(); }
  AnimationState* getState() const { return state_.get(); }
  SkeletonData* getSkeletonData() const { return data_.get(); }
  /// The skeleton file this node was read from (empty for data nodes).
  const std::string& getSkeletonFile() const { return skeletonFile_; }
  /// The reason the last init failed, or empty.
  const std::string& getError() const { return error_; }

  // --- Node ---------------------------------------------------------------
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;
  /// The box of the current attachments, in the parent's space.
  Rect getBoundingBox() const override;

 protected:
  SkeletonNode();
  ~SkeletonNode() override;
  /// Builds the instance and state over `data`; keeps the skeleton file name
  /// for the trace.
  bool buildFromData(RefPtr<SkeletonData> data, const std::string& skeletonFile);
  void setError(std::string error) { error_ = std::move(error); }
  /// Forgets the instance (the node becomes empty).
  void clearSkeleton();

 private:
  void traceTrack(const char* verb, int track, const std::string& name, bool loop, float delay) const;

  RefPtr<SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::string skeletonFile_;
  std::string error_;
};

}  // namespace engine
