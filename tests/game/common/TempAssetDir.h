#pragma once

#include <fstream>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/TempDir.h"

namespace gametest {

/// A fresh temporary directory that is the only asset search path while it
/// lives, with helpers that write small stand-ins for package files. The
/// texture cache is emptied before and after.
class TempAssetDir {
 public:
  TempAssetDir() {
    engine::FileUtils::instance().reset();
    engine::FileUtils::instance().setSearchPaths({dir_.path()});
    engine::FileUtils::instance().setWritablePath(dir_.file("writable"));
    engine::TextureCache::getInstance().removeAll();
  }
  ~TempAssetDir() {
    engine::TextureCache::getInstance().removeAll();
    engine::FileUtils::instance().reset();
  }
  TempAssetDir(const TempAssetDir&) = delete;
  TempAssetDir& operator=(const TempAssetDir&) = delete;

  /// A one-colour `width` x `height` PNG.
  bool image(const std::string& name, int width, int height) const {
    return engine::Image(width, height, engine::Color4B{255, 255, 255, 255}).savePng(path(name), true);
  }
  /// A text file (particle lists, and sound stand-ins: the recording audio
  /// backend only needs a non-empty file).
  bool text(const std::string& name, const std::string& contents) const {
    std::ofstream out(path(name), std::ios::binary);
    out << contents;
    return static_cast<bool>(out);
  }
  /// A short particle list using image `texture` (written too).
  bool particleList(const std::string& name, const std::string& texture = "spark.png") const {
    return image(texture, 4, 4) &&
           text(name,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                "<key>duration</key><real>0.2</real><key>maxParticles</key><integer>8</integer>"
                "<key>particleLifespan</key><real>0.3</real><key>startParticleSize</key><real>4</real>"
                "<key>speed</key><real>50</real><key>textureFileName</key><string>" +
                    texture + "</string></dict></plist>\n");
  }
  std::string path(const std::string& name) const { return dir_.file(name); }

 private:
  testsupport::TempDir dir_;
};

}  // namespace gametest
