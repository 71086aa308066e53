// Raw bytes into the skeleton JSON reader: it must never crash, it returns
// null exactly when it reports an error, and whatever it accepts must pose,
// play and measure without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace {

// A small atlas so that region lookups, found and missing, are exercised.
const char* const kAtlas =
    "page.png\nsize: 64, 64\nhead\n  rotate: true\n  xy: 0, 0\n  size: 10, 20\n  orig: 12, 22\n"
    "  offset: 1, 1\nbody\n  xy: 20, 0\n  size: 30, 30\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  static const engine::RefPtr<engine::Atlas> atlas = engine::Atlas::createFromText(kAtlas, "");

  engine::SkeletonJsonReader reader(atlas);
  reader.setScale(0.5f);
  auto skeletonData = reader.readText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!skeletonData == reader.getError().empty()) __builtin_trap();
  if (!skeletonData) return 0;

  engine::Skeleton skeleton(skeletonData);
  engine::AnimationState state(skeletonData);
  state.setEventListener([](int, const engine::SkeletonEvent&) {});
  size_t played = 0;
  for (const engine::Animation& animation : skeletonData->getAnimations()) {
    if (++played > 8) break;
    state.setAnimation(0, animation.getName(), true);
    state.addAnimation(1, animation.getName(), false, -0.1f);
    for (int frame = 0; frame < 4; ++frame) {
      state.update(0.3);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
  }
  for (const engine::Skin& skin : skeletonData->getSkins()) skeleton.setSkin(skin.getName());
  volatile float sink = skeleton.getBoundingBox().size.width;
  (void)sink;
  skeleton.setToSetupPose();
  return 0;
}
