#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

/// The game's skeleton node: every skeleton of the game is made through
/// `createWithFile`. It adds three things to the engine's node.
///
/// Skeleton-data cache: the data read for an atlas file is kept for the rest
/// of the run in `mydata`, and a later load of the same atlas file reuses it
/// without reading any file (the atlas file name alone is the key; the
/// skeleton file and scale of such a request are not used). The bookkeeping
/// lives in the key-value store: "SpineDataFlag_<atlas>" (cached),
/// "SpineDataIndexNumber_<atlas>" (its slot), "SpineIndex" (next free slot),
/// "SpineResetData" (next registry number) and the registry "1000", "1001",
/// ... of the atlas names cached in this run; every write is flushed at once.
/// Launch clears it with `resetSkeletonDataCache`. A flag only counts when
/// this process really put that atlas's data into the slot it names, so a
/// flag left behind by an earlier process reads as a miss. The cache holds
/// one reference to each data and its atlas; nodes hold their own.
///
/// Drop shadow: a node may carry a darkened copy of itself as a child with
/// the tag `kDropShadowTag`. `setAnimation`, `addAnimation`, `clearTracks`
/// and `setToSetupPose` repeat on the copy first, then act on the node.
///
/// Eye textures: `EyeRotation_setTexture` puts an image on a slot as a quad
/// placed where the slot's picture is. The node keeps one quad per slot and
/// image and reuses it, so per-frame calls allocate nothing.
///
/// Game thread only.
class SkeletonAnimation final : public engine::SkeletonNode {
 public:
  /// The tag of the drop-shadow copy among the node's children.
  static constexpr int kDropShadowTag = 5678;
  /// The colour every slot of a drop-shadow copy is drawn with (0..1).
  static constexpr engine::Color4F kShadowColor{0.1f, 0.1f, 0.1f, 0.2f};
  /// Scale of eye-texture quads: image pixels × this, in the slot's bone space.
  static constexpr float kEyeScaleToyRoom = 1.0f;
  static constexpr float kEyeScaleElsewhere = 0.75f;

  /// A new autoreleased node loaded with `initWithFile`. Never null: when a
  /// file cannot be read (a packaging error, logged), the node stays empty
  /// (no skeleton: queries answer null and animation calls do nothing), so
  /// the scene that asked for it goes on.
  static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale);

  /// Loads from the cache when this run already read `atlasFile`, else reads
  /// the atlas and the skeleton file (lengths × `scale`) and caches the data.
  /// Clears the drop-shadow flag first. Logs "<atlas> Created From Cache
  /// Animations " or "<atlas> Created From File ". False, with an assert
  /// log line and nothing cached, when a file cannot be read; the node is
  /// then empty.
  bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) override;
  /// The engine's set-up, preceded by preparing the cache's table for the
  /// run when "IsAppOpenFirsTime_Spine" is false.
  void initialize() override;

  /// Repeated on the drop-shadow copy first; see SkeletonNode.
  engine::TrackEntry* setAnimation(int track, const std::string& name, bool loop) override;
  /// Repeated on the drop-shadow copy first; see SkeletonNode.
  engine::TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0) override;
  /// Repeated on the drop-shadow copy first; see SkeletonNode.
  void clearTracks() override;
  /// Resets the drop-shadow copy, then this node's bones and slots, then
  /// gives the slots the shadow colour again when this node is a shadow.
  void setToSetupPose() override;

  /// The child with `kDropShadowTag` when it is a skeleton node, else null.
  /// Slot changes meant to show on the shadow too go to it as well.
  engine::SkeletonNode* getDropShadowCopy() const;
  /// True: marks the node as a drop shadow and gives every slot
  /// `kShadowColor`. False does nothing (flag and colours stay).
  void setDropShadow(bool on);
  /// Whether the node is a drop shadow (cleared by every load).
  bool isDropShadow() const { return dropShadow_; }

  /// Puts the quad of `EyeRotation_regionWithTexture2d` on the slot as its
  /// current attachment. False, changing nothing, when the quad cannot be
  /// made (see there).
  bool EyeRotation_setTexture(std::string_view imageFile, std::string_view slotName, float offsetX,
                              float offsetY);
  /// The slot's quad for `imageFile`, made on first use (texture from the
  /// texture cache, shown whole) and reused afterwards: named like the slot,
  /// sized to the image in pixels, at the position and rotation of the
  /// slot's current attachment, scaled by `kEyeScaleToyRoom` while
  /// `isToyView` is set and `kEyeScaleElsewhere` otherwise, and moved by the
  /// offset cut to whole pixels (toward zero), in the slot's bone space.
  /// Not put on the slot. Null, changing nothing, for an unknown slot, a
  /// slot that shows no region attachment, or an image that cannot be
  /// loaded. The node owns the quad for its whole life.
  engine::RegionAttachment* EyeRotation_regionWithTexture2d(std::string_view imageFile,
                                                            std::string_view slotName, float offsetX,
                                                            float offsetY);
  /// Number of eye-texture quads the node owns (one per slot and image).
  size_t getEyeQuadCount() const { return eyeQuads_.size(); }

 private:
  struct EyeQuad {
    std::string slotName;
    std::string imageFile;
    engine::RefPtr<engine::RegionAttachment> quad;
  };

  SkeletonAnimation() = default;
  ~SkeletonAnimation() override;

  /// The quad of `slot` and `imageFile`, reused or made, placed on the slot's
  /// current picture with the offset; null (nothing changed) when the slot is
  /// null or shows no region.
  engine::RegionAttachment* placeEyeQuad(engine::Slot* slot, std::string_view imageFile, float offsetX,
                                         float offsetY);
  engine::RegionAttachment* findEyeQuad(std::string_view slotName, std::string_view imageFile) const;
  engine::RegionAttachment* makeEyeQuad(std::string_view slotName, std::string_view imageFile);
  void applyShadowColor();

  bool dropShadow_ = false;
  std::vector<EyeQuad> eyeQuads_;
};

/// One entry of the skeleton-data cache's table.
struct SkeletonDataSlot {
  /// Null before the table is prepared; empty data after; the cached data.
  engine::RefPtr<engine::SkeletonData> data;
  /// The atlas the cached data was read with (kept alongside it), or null.
  engine::RefPtr<engine::Atlas> atlas;
  /// The atlas file whose data this process put here; empty otherwise.
  std::string atlasFile;
};

/// Number of entries of `mydata`. Slot 0 is never used; slots 1 to 199 are
/// given out in order, so a run caches at most 199 atlas files (later ones
/// load without caching and write no keys).
inline constexpr int kSkeletonDataSlotCount = 200;

/// The skeleton-data cache's table, in memory only (empty at process start).
/// The first skeleton node of a run puts empty data in slots 1 to 198.
extern std::array<SkeletonDataSlot, kSkeletonDataSlotCount> mydata;

/// The launch reset of the cache's keys: every "SpineDataFlag_<atlas>" named
/// in the registry from "1000" up to "SpineResetData" becomes false (only
/// "1000" to "1198" can hold a name: a counter outside 1000 to 1199 is
/// logged as an assert and clamped to that range), then
/// "SpineIndex" = 1, "IsAppOpenFirsTime_Spine" = false and "SpineResetData"
/// = 1000, each write flushed. The next skeleton node prepares the table
/// again and reads its files afresh.
void resetSkeletonDataCache();

/// Empties `mydata` as at process start, dropping the cache's references
/// (tests that play several processes in one).
void resetSkeletonDataTable();
