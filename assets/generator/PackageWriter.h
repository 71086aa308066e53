#pragma once

#include <SDL.h>

#include <string>

#include "Manifest.h"
#include "OutputDirectory.h"
#include "PictureRenderer.h"

namespace assetgen {

/// Writes every file of a checked manifest into the package directory:
/// images as PNG pictures, sounds as WAV bytes, particle lists and the text
/// dictionary as property lists, skeletons as their JSON file, atlas and
/// page PNG, fonts copied from the system font directory. Nothing written
/// depends on the time or the machine, so the same manifest gives the same
/// bytes.
class PackageWriter {
 public:
  /// Writes into `out`, drawing with `pictures`; fonts come from
  /// `fontDirectory`. Both references must outlive the writer.
  PackageWriter(OutputDirectory& out, PictureRenderer& pictures, std::string fontDirectory);

  /// Writes the whole package; false, with `error()` naming the file, on the
  /// first failure.
  bool write(const Manifest& manifest);
  const std::string& error() const { return error_; }

 private:
  bool writeImage(const ImageEntry& entry);
  bool writeSkeleton(const SkeletonEntry& entry);
  bool writeFont(const FontEntry& entry);
  bool savePng(SDL_Surface* surface, const std::string& name);
  bool fail(const std::string& name, const std::string& why);

  OutputDirectory& out_;
  PictureRenderer& pictures_;
  std::string fontDirectory_;
  std::string error_;
};

}  // namespace assetgen
