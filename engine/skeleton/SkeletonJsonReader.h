#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// Reads skeleton files in the JSON layout: `skeleton` (hash, width,
/// height), `bones`, `slots`, `skins` (object of skins: slot name ->
/// attachment name -> attachment), `events` and `animations` (per bone:
/// rotate, translate, scale, shear; per slot: attachment, color; drawOrder;
/// events). Key curves are absent or "linear", "stepped", or a bezier
/// [cx1, cy1, cx2, cy2].
///
/// The scale set on the reader multiplies lengths and positions as they are
/// read: bone x, y and length, attachment x, y, width and height, and
/// translate keys.
///
/// Region attachments are looked up in the atlas by their `path`, else their
/// `name`, else their key. Errors in the file's structure (malformed JSON, a
/// value of the wrong type, a bone whose parent is not an earlier bone, a
/// slot, skin or key naming a bone, slot or event that does not exist, a
/// malformed colour, curve or draw order) make the read fail: it returns null
/// and `getError()` tells what and where. Problems that only cost a picture
/// are logged and skipped: a region the atlas lacks leaves that attachment
/// out; attachment types other than "region" (mesh, linkedmesh,
/// boundingbox, path, point, clipping, ...) are kept as NonDrawingAttachment
/// with one log line per type and file; unknown timeline kinds are skipped
/// with a log line. Main thread only; copying is disabled.
class SkeletonJsonReader final {
 public:
  /// A reader that takes region pictures from `atlas`. Without an atlas,
  /// region attachments keep their placement and size but have no texture
  /// (bones, animations and bounding boxes work as usual).
  explicit SkeletonJsonReader(RefPtr<Atlas> atlas = nullptr);
  SkeletonJsonReader(const SkeletonJsonReader&) = delete;
  SkeletonJsonReader& operator=(const SkeletonJsonReader&) = delete;
  ~SkeletonJsonReader();

  /// Factor for lengths and positions (1 by default); applies to later reads.
  void setScale(float scale) { scale_ = scale; }
  float getScale() const { return scale_; }

  /// Reads the skeleton file `path` through FileUtils. Returns the data, or
  /// null with `getError()` set.
  RefPtr<SkeletonData> readFile(const std::string& path);
  /// Reads skeleton JSON text; `sourceName` names it in messages.
  RefPtr<SkeletonData> readText(std::string_view json, std::string_view sourceName = "skeleton");

  /// Why the last read failed ("" after a successful read), prefixed with
  /// the file or source name.
  const std::string& getError() const { return error_; }

 private:
  RefPtr<Atlas> atlas_;
  float scale_ = 1;
  std::string error_;
};

}  // namespace engine
