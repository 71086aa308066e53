// asset_generator: writes the placeholder app package from the manifest.
//
//   asset_generator --out DIR --fonts FONTDIR MANIFEST.json...
//
// FONTDIR holds the installed DejaVu fonts: labels are drawn in
// DejaVuSans.ttf from there, and the manifest's fonts are copied from it.
// Exits 0 when every file was written, 1 with a message otherwise.

#include <cstdio>
#include <string>
#include <vector>

#include "Manifest.h"
#include "ManifestReader.h"
#include "OutputDirectory.h"
#include "PackageWriter.h"
#include "PictureRenderer.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: asset_generator --out DIR --fonts FONTDIR MANIFEST.json...\n");
  return 1;
}

int failure(const std::string& message) {
  std::fprintf(stderr, "asset_generator: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDirectory, fontDirectory;
  std::vector<std::string> manifests;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--out" || arg == "--fonts") && i + 1 < argc) {
      (arg == "--out" ? outDirectory : fontDirectory) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      manifests.push_back(arg);
    } else {
      return usage();
    }
  }
  if (outDirectory.empty() || fontDirectory.empty() || manifests.empty()) return usage();

  assetgen::Manifest manifest;
  assetgen::ManifestReader reader;
  for (const std::string& path : manifests) {
    if (!reader.readFile(path, manifest)) return failure(reader.error());
  }
  if (!reader.check(manifest)) return failure(reader.error());

  assetgen::PictureRenderer pictures(fontDirectory + "/DejaVuSans.ttf");
  if (!pictures.isReady()) return failure(pictures.error());
  assetgen::OutputDirectory out(outDirectory);
  assetgen::PackageWriter writer(out, pictures, fontDirectory);
  if (!writer.write(manifest)) return failure(writer.error());
  return 0;
}
