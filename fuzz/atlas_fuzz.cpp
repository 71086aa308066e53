// Raw bytes into the text atlas reader: it must never crash, it returns null
// exactly when it reports an error, and every region it keeps lies on a page
// it kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

namespace {

struct FakeTexture : engine::Ref {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool setup = [] {
    engine::setLogToStderr(false);
    // Some images "load" and some are missing, so both paths are explored.
    engine::setAtlasTextureLoader([](const std::string& path, int& w, int& h) -> engine::RefPtr<engine::Ref> {
      if (path.size() % 2) return nullptr;
      w = static_cast<int>(path.size()) * 16;
      h = 64;
      return engine::RefPtr<engine::Ref>::adopt(new FakeTexture());
    });
    return true;
  }();
  (void)setup;

  std::string error;
  auto atlas = engine::Atlas::createFromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                             "dir", &error);
  if (!atlas == error.empty()) __builtin_trap();
  if (!atlas) return 0;
  for (const engine::AtlasRegion& region : atlas->getRegions()) {
    if (region.page < 0 || static_cast<size_t>(region.page) >= atlas->getPages().size()) __builtin_trap();
    if (atlas->findRegion(region.name) == nullptr) __builtin_trap();
  }
  return 0;
}
