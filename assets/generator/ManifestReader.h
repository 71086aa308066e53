#pragma once

#include <string>
#include <string_view>

#include "Manifest.h"

namespace assetgen {

/// Reads the manifest's area files (JSON; the layout is in assets/README.md)
/// into one Manifest, refusing anything it does not understand, so that a
/// typing slip in a manifest fails the build instead of writing a wrong file.
///
/// Each read appends the area's entries to the manifest. Errors name the
/// file and the entry ("baby.json: skeletons[1] \"Toy_Baby\": slots[4]:
/// bone \"hips\" is not a bone of this skeleton"). Checks per entry: every
/// key is known, values have their types, sizes and lengths are positive,
/// colours are "#RRGGBB" or "#RRGGBBAA", bones name earlier parents, slots
/// and motions name bones of their skeleton, the animations of a skeleton
/// have distinct durations, emitter keys are particle-list keys.
class ManifestReader {
 public:
  /// Reads area file `path` into `manifest`. False with `error()` set on
  /// the first problem; the manifest may then hold part of the area.
  bool readFile(const std::string& path, Manifest& manifest);
  /// Reads area text; `source` names it in messages.
  bool readText(std::string_view text, const std::string& source, Manifest& manifest);

  /// Checks the merged manifest: no two entries write the same file, file
  /// names stay inside the package, every particle texture is an image of
  /// the package. False with `error()` set.
  bool check(const Manifest& manifest);

  /// What the last failed call found.
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

}  // namespace assetgen
