#include "engine/skeleton/SkeletonJsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/ColorTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/NonDrawingAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Ordered, so animations and skins keep the file's order.
using Json = nlohmann::ordered_json;

const char* const kTag = "Skeleton";

std::string quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// One read: the document, the data being built and the first error.
class Parser {
 public:
  Parser(const Atlas* atlas, float scale, std::string_view source)
      : atlas_(atlas), scale_(scale), source_(source) {}

  RefPtr<SkeletonData> read(std::string_view text, std::string& error);

 private:
  bool fail(const std::string& where, const std::string& what) {
    error_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  bool readNumber(const Json& object, const char* key, float& out, const std::string& where);
  bool readInt(const Json& object, const char* key, int& out, const std::string& where);
  bool readString(const Json& object, const char* key, std::string& out, const std::string& where);
  bool readColor(const Json& object, const char* key, Color4F& out, const std::string& where);
  bool readCurve(const Json& key, Curve& out, const std::string& where);
  bool requireObject(const Json& value, const std::string& where);
  bool requireKeyArray(const Json& value, const std::string& where);

  bool readHeader(const Json& root);
  bool readBones(const Json& root);
  bool readSlots(const Json& root);
  bool readSkins(const Json& root);
  bool readAttachment(Skin& skin, int slotIndex, const std::string& key, const Json& value,
                      const std::string& where);
  bool readEvents(const Json& root);
  bool readAnimations(const Json& root);
  bool readAnimation(const std::string& name, const Json& value);
  bool readBoneTimelines(const Json& bones, std::vector<std::unique_ptr<Timeline>>& out,
                         const std::string& where);
  bool readSlotTimelines(const Json& slots, std::vector<std::unique_ptr<Timeline>>& out,
                         const std::string& where);
  bool readDrawOrder(const Json& keys, std::vector<std::unique_ptr<Timeline>>& out, const std::string& where);
  bool readEventKeys(const Json& keys, std::vector<std::unique_ptr<Timeline>>& out, const std::string& where);
  void logOnce(const std::string& what);

  const Atlas* atlas_;
  float scale_;
  std::string source_;
  RefPtr<SkeletonData> data_;
  std::string error_;
  std::set<std::string> logged_;
};

bool Parser::readNumber(const Json& object, const char* key, float& out, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_number()) return fail(where, std::string(key) + " is not a number");
  double value = it->get<double>();
  if (!(std::fabs(value) <= FLT_MAX)) return fail(where, std::string(key) + " is out of range");
  out = static_cast<float>(value);
  return true;
}

bool Parser::readInt(const Json& object, const char* key, int& out, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_number()) return fail(where, std::string(key) + " is not a number");
  double value = it->get<double>();
  if (!(value >= INT_MIN && value <= INT_MAX)) return fail(where, std::string(key) + " is out of range");
  out = it->is_number_float() ? static_cast<int>(value) : it->get<int>();
  return true;
}

bool Parser::readString(const Json& object, const char* key, std::string& out, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return fail(where, std::string(key) + " is not a string");
  out = it->get<std::string>();
  return true;
}

bool Parser::readColor(const Json& object, const char* key, Color4F& out, const std::string& where) {
  std::string text;
  if (!readString(object, key, text, where)) return false;
  if (text.empty()) return true;
  float channels[4];
  bool ok = text.size() == 8;
  for (size_t i = 0; ok && i < 4; ++i) {
    int high = hexDigit(text[i * 2]), low = hexDigit(text[i * 2 + 1]);
    ok = high >= 0 && low >= 0;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!ok) return fail(where, std::string(key) + " " + quote(text) + " is not RRGGBBAA");
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool Parser::readCurve(const Json& key, Curve& out, const std::string& where) {
  out = Curve::linear();
  auto it = key.find("curve");
  if (it == key.end() || it->is_null()) return true;
  if (it->is_string()) {
    const auto& name = it->get_ref<const std::string&>();
    if (name == "stepped") {
      out = Curve::stepped();
      return true;
    }
    if (name == "linear") return true;
  } else if (it->is_array() && it->size() == 4) {
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
      const Json& v = (*it)[i];
      if (!v.is_number() || !(std::fabs(v.get<double>()) <= FLT_MAX)) return fail(where, "bad bezier curve");
      c[i] = static_cast<float>(v.get<double>());
    }
    out = Curve::bezier(c[0], c[1], c[2], c[3]);
    return true;
  }
  return fail(where, "curve must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

bool Parser::requireObject(const Json& value, const std::string& where) {
  return value.is_object() || fail(where, "expected an object");
}

bool Parser::requireKeyArray(const Json& value, const std::string& where) {
  if (!value.is_array()) return fail(where, "expected an array of keys");
  for (const Json& key : value) {
    if (!key.is_object()) return fail(where, "a key is not an object");
  }
  return true;
}

void Parser::logOnce(const std::string& what) {
  if (logged_.insert(what).second) logDebug(kTag, "%s: %s", source_.c_str(), what.c_str());
}

RefPtr<SkeletonData> Parser::read(std::string_view text, std::string& error) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    error = source_ + ": malformed JSON: " + e.what();
    return nullptr;
  }
  data_ = SkeletonData::create();
  bool ok = false;
  try {
    ok = requireObject(root, "top level") && readHeader(root) && readBones(root) && readSlots(root) &&
         readSkins(root) && readEvents(root) && readAnimations(root);
  } catch (const Json::exception& e) {
    // The typed readers check every value first; this only guards a slip.
    ok = fail("", std::string("unexpected value: ") + e.what());
  }
  if (!ok) {
    error = source_ + ": " + error_;
    return nullptr;
  }
  for (const auto& [key, value] : root.items()) {
    if (key != "skeleton" && key != "bones" && key != "slots" && key != "skins" && key != "events" &&
        key != "animations") {
      logOnce("section " + quote(key) + " is not supported; ignored");
    }
  }
  error.clear();
  return data_;
}

bool Parser::readHeader(const Json& root) {
  auto it = root.find("skeleton");
  if (it == root.end()) return true;
  if (!requireObject(*it, "skeleton")) return false;
  std::string hash;
  float width = 0, height = 0;
  if (!readString(*it, "hash", hash, "skeleton") || !readNumber(*it, "width", width, "skeleton") ||
      !readNumber(*it, "height", height, "skeleton")) {
    return false;
  }
  data_->setHeader(std::move(hash), width * scale_, height * scale_);
  return true;
}

bool Parser::readBones(const Json& root) {
  auto it = root.find("bones");
  if (it == root.end()) return true;
  if (!it->is_array()) return fail("bones", "expected an array");
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& value = (*it)[i];
    std::string where = "bones[" + std::to_string(i) + "]";
    if (!requireObject(value, where)) return false;
    BoneData bone;
    std::string parent;
    if (!readString(value, "name", bone.name, where)) return false;
    if (bone.name.empty()) return fail(where, "bone has no name");
    where = "bone " + quote(bone.name);
    if (data_->findBone(bone.name)) return fail(where, "duplicate bone name");
    if (!readString(value, "parent", parent, where) || !readNumber(value, "length", bone.length, where) ||
        !readNumber(value, "x", bone.x, where) || !readNumber(value, "y", bone.y, where) ||
        !readNumber(value, "rotation", bone.rotation, where) ||
        !readNumber(value, "scaleX", bone.scaleX, where) ||
        !readNumber(value, "scaleY", bone.scaleY, where) ||
        !readNumber(value, "shearX", bone.shearX, where) ||
        !readNumber(value, "shearY", bone.shearY, where)) {
      return false;
    }
    if (!parent.empty()) {
      bone.parent = data_->findBoneIndex(parent);
      if (bone.parent < 0)
        return fail(where, "parent bone " + quote(parent) + " not found among earlier bones");
    }
    bone.length *= scale_;
    bone.x *= scale_;
    bone.y *= scale_;
    data_->addBone(std::move(bone));
  }
  return true;
}

bool Parser::readSlots(const Json& root) {
  auto it = root.find("slots");
  if (it == root.end()) return true;
  if (!it->is_array()) return fail("slots", "expected an array");
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& value = (*it)[i];
    std::string where = "slots[" + std::to_string(i) + "]";
    if (!requireObject(value, where)) return false;
    SlotData slot;
    std::string bone;
    if (!readString(value, "name", slot.name, where)) return false;
    if (slot.name.empty()) return fail(where, "slot has no name");
    where = "slot " + quote(slot.name);
    if (data_->findSlot(slot.name)) return fail(where, "duplicate slot name");
    if (!readString(value, "bone", bone, where) || !readColor(value, "color", slot.color, where) ||
        !readString(value, "attachment", slot.attachmentName, where)) {
      return false;
    }
    slot.bone = data_->findBoneIndex(bone);
    if (slot.bone < 0) return fail(where, "bone " + quote(bone) + " not found");
    data_->addSlot(std::move(slot));
  }
  return true;
}

bool Parser::readSkins(const Json& root) {
  auto it = root.find("skins");
  if (it == root.end()) return true;
  if (!requireObject(*it, "skins")) return false;
  for (const auto& [skinName, slots] : it->items()) {
    std::string where = "skin " + quote(skinName);
    if (!requireObject(slots, where)) return false;
    if (data_->findSkin(skinName)) return fail(where, "duplicate skin name");
    Skin skin(skinName);
    for (const auto& [slotName, attachments] : slots.items()) {
      std::string slotWhere = where + ", slot " + quote(slotName);
      int slotIndex = data_->findSlotIndex(slotName);
      if (slotIndex < 0) return fail(slotWhere, "slot not found");
      if (!requireObject(attachments, slotWhere)) return false;
      for (const auto& [key, value] : attachments.items()) {
        if (!readAttachment(skin, slotIndex, key, value, slotWhere + ", attachment " + quote(key)))
          return false;
      }
    }
    data_->addSkin(std::move(skin));
  }
  return true;
}

bool Parser::readAttachment(Skin& skin, int slotIndex, const std::string& key, const Json& value,
                            const std::string& where) {
  if (!requireObject(value, where)) return false;
  std::string type = "region", name = key, path;
  if (!readString(value, "type", type, where) || !readString(value, "name", name, where) ||
      !readString(value, "path", path, where)) {
    return false;
  }
  if (type != "region") {
    logOnce("attachment type " + quote(type) + " is not drawn; loaded as non-drawing");
    skin.setAttachment(slotIndex, key, RefPtr<Attachment>::adopt(new NonDrawingAttachment(key, type)));
    return true;
  }
  if (path.empty()) path = name;

  auto region = RefPtr<RegionAttachment>::adopt(new RegionAttachment(key));
  region->setPath(path);
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = -1, height = -1;
  Color4F color;
  if (!readNumber(value, "x", x, where) || !readNumber(value, "y", y, where) ||
      !readNumber(value, "rotation", rotation, where) || !readNumber(value, "scaleX", scaleX, where) ||
      !readNumber(value, "scaleY", scaleY, where) || !readNumber(value, "width", width, where) ||
      !readNumber(value, "height", height, where) || !readColor(value, "color", color, where)) {
    return false;
  }
  const AtlasRegion* atlasRegion = nullptr;
  if (atlas_) {
    atlasRegion = atlas_->findRegion(path);
    if (!atlasRegion) {
      logAssert(kTag, "%s: %s: region %s not found in the atlas; attachment skipped", source_.c_str(),
                where.c_str(), quote(path).c_str());
      return true;
    }
    region->setTexture(atlas_->getPage(*atlasRegion).texture);
    region->setUVs(atlasRegion->u, atlasRegion->v, atlasRegion->u2, atlasRegion->v2, atlasRegion->rotate);
    region->setRegionOffset(static_cast<float>(atlasRegion->offsetX),
                            static_cast<float>(atlasRegion->offsetY));
    region->setRegionSize(static_cast<float>(atlasRegion->width), static_cast<float>(atlasRegion->height));
    region->setRegionOriginalSize(static_cast<float>(atlasRegion->originalWidth),
                                  static_cast<float>(atlasRegion->originalHeight));
  }
  // Without a size in the file the picture keeps its pixel size.
  if (width < 0) width = atlasRegion ? static_cast<float>(atlasRegion->originalWidth) : 0;
  if (height < 0) height = atlasRegion ? static_cast<float>(atlasRegion->originalHeight) : 0;
  region->setX(x * scale_);
  region->setY(y * scale_);
  region->setRotation(rotation);
  region->setScaleX(scaleX);
  region->setScaleY(scaleY);
  region->setWidth(width * scale_);
  region->setHeight(height * scale_);
  region->setColor(color);
  region->updateOffset();
  skin.setAttachment(slotIndex, key, std::move(region));
  return true;
}

bool Parser::readEvents(const Json& root) {
  auto it = root.find("events");
  if (it == root.end()) return true;
  if (!requireObject(*it, "events")) return false;
  for (const auto& [name, value] : it->items()) {
    std::string where = "event " + quote(name);
    if (!requireObject(value, where)) return false;
    EventData event;
    event.name = name;
    if (!readInt(value, "int", event.intValue, where) ||
        !readNumber(value, "float", event.floatValue, where) ||
        !readString(value, "string", event.stringValue, where)) {
      return false;
    }
    data_->addEvent(std::move(event));
  }
  return true;
}

bool Parser::readAnimations(const Json& root) {
  auto it = root.find("animations");
  if (it == root.end()) return true;
  if (!requireObject(*it, "animations")) return false;
  for (const auto& [name, value] : it->items()) {
    if (data_->findAnimation(name)) return fail("animation " + quote(name), "duplicate animation name");
    if (!readAnimation(name, value)) return false;
  }
  return true;
}

bool Parser::readAnimation(const std::string& name, const Json& value) {
  std::string where = "animation " + quote(name);
  if (!requireObject(value, where)) return false;
  std::vector<std::unique_ptr<Timeline>> timelines;
  for (const auto& [kind, section] : value.items()) {
    std::string sectionWhere = where + ", " + kind;
    bool ok = true;
    if (kind == "bones") {
      ok = readBoneTimelines(section, timelines, sectionWhere);
    } else if (kind == "slots") {
      ok = readSlotTimelines(section, timelines, sectionWhere);
    } else if (kind == "drawOrder") {
      ok = readDrawOrder(section, timelines, sectionWhere);
    } else if (kind == "events") {
      ok = readEventKeys(section, timelines, sectionWhere);
    } else {
      logOnce("animation timelines " + quote(kind) + " are not supported; skipped");
    }
    if (!ok) return false;
  }
  data_->addAnimation(Animation(name, std::move(timelines)));
  return true;
}

bool Parser::readBoneTimelines(const Json& bones, std::vector<std::unique_ptr<Timeline>>& out,
                               const std::string& where) {
  if (!requireObject(bones, where)) return false;
  for (const auto& [boneName, kinds] : bones.items()) {
    std::string boneWhere = where + ", bone " + quote(boneName);
    int boneIndex = data_->findBoneIndex(boneName);
    if (boneIndex < 0) return fail(boneWhere, "bone not found");
    if (!requireObject(kinds, boneWhere)) return false;
    for (const auto& [kind, keys] : kinds.items()) {
      BoneProperty property;
      float defaultValue = 0, positionScale = 1;
      if (kind == "rotate") {
        property = BoneProperty::Rotate;
      } else if (kind == "translate") {
        property = BoneProperty::Translate;
        positionScale = scale_;
      } else if (kind == "scale") {
        property = BoneProperty::Scale;
        defaultValue = 1;
      } else if (kind == "shear") {
        property = BoneProperty::Shear;
      } else {
        logOnce("bone timeline " + quote(kind) + " is not supported; skipped");
        continue;
      }
      std::string keysWhere = boneWhere + ", " + kind;
      if (!requireKeyArray(keys, keysWhere)) return false;
      auto timeline = std::make_unique<BoneTimeline>(property, boneIndex);
      for (const Json& key : keys) {
        float time = 0, x = defaultValue, y = defaultValue;
        Curve curve;
        bool ok = readNumber(key, "time", time, keysWhere) && readCurve(key, curve, keysWhere);
        if (property == BoneProperty::Rotate) {
          ok = ok && readNumber(key, "angle", x, keysWhere);
        } else {
          ok = ok && readNumber(key, "x", x, keysWhere) && readNumber(key, "y", y, keysWhere);
        }
        if (!ok) return false;
        timeline->addKey(time, x * positionScale, y * positionScale, curve);
      }
      out.push_back(std::move(timeline));
    }
  }
  return true;
}

bool Parser::readSlotTimelines(const Json& slots, std::vector<std::unique_ptr<Timeline>>& out,
                               const std::string& where) {
  if (!requireObject(slots, where)) return false;
  for (const auto& [slotName, kinds] : slots.items()) {
    std::string slotWhere = where + ", slot " + quote(slotName);
    int slotIndex = data_->findSlotIndex(slotName);
    if (slotIndex < 0) return fail(slotWhere, "slot not found");
    if (!requireObject(kinds, slotWhere)) return false;
    for (const auto& [kind, keys] : kinds.items()) {
      std::string keysWhere = slotWhere + ", " + kind;
      if (kind == "attachment") {
        if (!requireKeyArray(keys, keysWhere)) return false;
        auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
        for (const Json& key : keys) {
          float time = 0;
          std::string name;
          if (!readNumber(key, "time", time, keysWhere) || !readString(key, "name", name, keysWhere))
            return false;
          timeline->addKey(time, std::move(name));
        }
        out.push_back(std::move(timeline));
      } else if (kind == "color") {
        if (!requireKeyArray(keys, keysWhere)) return false;
        auto timeline = std::make_unique<ColorTimeline>(slotIndex);
        for (const Json& key : keys) {
          float time = 0;
          Color4F color;
          Curve curve;
          if (!readNumber(key, "time", time, keysWhere) || !readColor(key, "color", color, keysWhere) ||
              !readCurve(key, curve, keysWhere)) {
            return false;
          }
          timeline->addKey(time, color, curve);
        }
        out.push_back(std::move(timeline));
      } else {
        logOnce("slot timeline " + quote(kind) + " is not supported; skipped");
      }
    }
  }
  return true;
}

bool Parser::readDrawOrder(const Json& keys, std::vector<std::unique_ptr<Timeline>>& out,
                           const std::string& where) {
  if (!requireKeyArray(keys, where)) return false;
  const int slotCount = static_cast<int>(data_->getSlots().size());
  auto timeline = std::make_unique<DrawOrderTimeline>();
  for (const Json& key : keys) {
    float time = 0;
    if (!readNumber(key, "time", time, where)) return false;
    auto offsets = key.find("offsets");
    if (offsets == key.end() || offsets->is_null()) {
      timeline->addKey(time, {});
      continue;
    }
    if (!offsets->is_array()) return fail(where, "offsets is not an array");
    // Each listed slot moves by its offset from its setup position; the
    // others keep their relative order in the places left free. Listed
    // slots must come in setup order.
    std::vector<int> order(static_cast<size_t>(slotCount), -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const Json& entry : *offsets) {
      if (!requireObject(entry, where)) return false;
      std::string slotName;
      int offset = 0;
      if (!readString(entry, "slot", slotName, where) || !readInt(entry, "offset", offset, where))
        return false;
      int slotIndex = data_->findSlotIndex(slotName);
      if (slotIndex < 0) return fail(where, "slot " + quote(slotName) + " not found");
      if (slotIndex < original) return fail(where, "offsets are not in slot order");
      while (original < slotIndex) unchanged.push_back(original++);
      long target = static_cast<long>(original) + offset;
      if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1) {
        return fail(where, "offset of slot " + quote(slotName) + " leaves the draw order");
      }
      order[static_cast<size_t>(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    for (int i = slotCount - 1; i >= 0; --i) {
      if (order[static_cast<size_t>(i)] == -1) {
        order[static_cast<size_t>(i)] = unchanged.back();
        unchanged.pop_back();
      }
    }
    timeline->addKey(time, std::move(order));
  }
  out.push_back(std::move(timeline));
  return true;
}

bool Parser::readEventKeys(const Json& keys, std::vector<std::unique_ptr<Timeline>>& out,
                           const std::string& where) {
  if (!requireKeyArray(keys, where)) return false;
  auto timeline = std::make_unique<EventTimeline>();
  for (const Json& key : keys) {
    std::string name;
    SkeletonEvent event;
    if (!readNumber(key, "time", event.time, where) || !readString(key, "name", name, where)) return false;
    event.data = data_->findEvent(name);
    if (!event.data) return fail(where, "event " + quote(name) + " not declared");
    event.intValue = event.data->intValue;
    event.floatValue = event.data->floatValue;
    event.stringValue = event.data->stringValue;
    if (!readInt(key, "int", event.intValue, where) || !readNumber(key, "float", event.floatValue, where) ||
        !readString(key, "string", event.stringValue, where)) {
      return false;
    }
    timeline->addKey(event);
  }
  out.push_back(std::move(timeline));
  return true;
}

}  // namespace

SkeletonJsonReader::SkeletonJsonReader(RefPtr<Atlas> atlas) : atlas_(std::move(atlas)) {}

SkeletonJsonReader::~SkeletonJsonReader() = default;

RefPtr<SkeletonData> SkeletonJsonReader::readFile(const std::string& path) {
  // Read first: FileUtils records a file the package lacks.
  FileUtils& files = FileUtils::instance();
  std::string text = files.getStringFromFile(path);
  if (text.empty() && !files.isFileExist(path)) {
    error_ = path + ": skeleton file not found";
    return nullptr;
  }
  return readText(text, path);
}

RefPtr<SkeletonData> SkeletonJsonReader::readText(std::string_view json, std::string_view sourceName) {
  Parser parser(atlas_.get(), scale_, sourceName);
  return parser.read(json, error_);
}

}  // namespace engine
