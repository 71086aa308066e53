/*
 * Turns one skeleton entry into JSON text in a single pass over its bones, slots and animations.
 * The bone pass also records each bone's position as the manifest gives it, and the slot pass
 * reads those records to make attachment positions relative, so bones must come first. The ordered
 * JSON type keeps members in insertion order, which fixes the layout of the text.
 */
#include "SkeletonWriter.h"

#include <map>
#include <nlohmann/json.hpp>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

struct Point {
  double x = 0, y = 0;
};

// The middle key holds the motion's values and the outer two the neutral pose: 0 for rotation and
// translation, 1 for scale. A rotation of 10 over 2 seconds gives angles 0, 10, 0 at times 0, 1,
// 2.
Json motionKeys(const Motion& motion, double seconds) {
  const double times[3] = {0, seconds / 2, seconds};
  Json keys = Json::array();
  for (int i = 0; i < 3; ++i) {
    const bool peak = i == 1;
    Json key = {{"time", times[i]}};
    switch (motion.kind) {
      case Motion::Kind::Rotate:
        key["angle"] = peak ? motion.x : 0.0;
        break;
      case Motion::Kind::Translate:
        key["x"] = peak ? motion.x : 0.0;
        key["y"] = peak ? motion.y : 0.0;
        break;
      case Motion::Kind::Scale:
        key["x"] = peak ? motion.x : 1.0;
        key["y"] = peak ? motion.y : 1.0;
        break;
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

const char* kindName(Motion::Kind kind) {
  switch (kind) {
    case Motion::Kind::Rotate:
      return "rotate";
    case Motion::Kind::Translate:
      return "translate";
    case Motion::Kind::Scale:
      return "scale";
  }
  return "";
}

}  // namespace

std::string skeletonJsonText(const SkeletonEntry& entry) {
  // Manifest positions are measured from the feet, where the root stands at
  // the skeleton's origin (the point a skeleton node is placed by).
  std::map<std::string, Point> fromFeet;
  Json bones = Json::array();
  for (const BoneEntry& bone : entry.bones) {
    // Stored unshifted even for the root, whose written position is 0, so that children subtract
    // like from like.
    fromFeet[bone.name] = Point{bone.x, bone.y};
    Json out = {{"name", bone.name}};
    if (bone.parent.empty()) {
      out["x"] = 0.0;
      out["y"] = 0.0;
    } else {
      // The parent must be listed before its children: for an unknown name `operator[]` would
      // insert a point at 0, 0. With the parent at (0, 100), a bone at (10, 150) is written as
      // (10, 50).
      const Point& parent = fromFeet[bone.parent];
      out["parent"] = bone.parent;
      out["x"] = bone.x - parent.x;
      out["y"] = bone.y - parent.y;
    }
    bones.push_back(std::move(out));
  }

  Json slots = Json::array();
  Json skin = Json::object();
  for (const SlotEntry& slot : entry.slots) {
    slots.push_back({{"name", slot.name}, {"bone", slot.bone}, {"attachment", slot.name}});
    const Point& bone = fromFeet[slot.bone];
    // The outer key is the slot, the inner one the attachment; both carry the slot's name,
    // matching the `attachment` member above.
    skin[slot.name][slot.name] = {{"x", slot.x - bone.x},
                                  {"y", slot.y - bone.y},
                                  {"width", slot.picture.width},
                                  {"height", slot.picture.height}};
  }

  Json animations = Json::object();
  for (const AnimationEntry& animation : entry.animations) {
    Json byBone = Json::object();
    for (const Motion& motion : animation.motions) {
      // Different kinds on one bone sit side by side; a second motion of the same kind replaces
      // the first.
      byBone[motion.bone][kindName(motion.kind)] = motionKeys(motion, animation.seconds);
    }
    animations[animation.name] = {{"bones", std::move(byBone)}};
  }

  Json root = {{"skeleton", {{"width", entry.width}, {"height", entry.height}}},
               {"bones", std::move(bones)},
               {"slots", std::move(slots)},
               {"skins", {{"default", std::move(skin)}}},
               {"animations", std::move(animations)}};
  return root.dump(1) + "\n";
}

}  // namespace assetgen
