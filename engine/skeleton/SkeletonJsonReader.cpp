/*
 * Turns skeleton JSON into SkeletonData. readFile loads the text and passes it to readText, which
 * makes a fresh Parser for each call. Parser::read parses the document with simdjson, then runs
 * the section readers in a fixed order, since slots look up bones, skins look up slots, and
 * animations look up bones, slots and events. A reader that fails stores one message with its
 * place in the file and returns false, which ends the read with null instead of partial data.
 * Optional values that are absent or null keep the defaults set beforehand, and unsupported parts
 * are logged and skipped.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include <simdjson.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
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

using Element = simdjson::dom::element;
using Object = simdjson::dom::object;
using Array = simdjson::dom::array;

const char* const kTag = "Skeleton";

std::string quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Both cases of letter are accepted. The -1 for other characters lets colorValue tell a bad digit
// from a zero.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Where a value sits in the file ("animation "a", bones, bone "root",
/// rotate"): a chain of parts, made into text only when an error is reported,
/// so reading costs no string work per value.
struct Where {
  std::string_view label;  ///< "bones", "bone", "rotate", ...
  std::string_view name;   ///< quoted after the label, when `named`
  bool named = false;
  long index = -1;  ///< "[index]" after the label, when >= 0
  // Not owned: the outer part is a local of an enclosing function or loop and has to outlive this
  // one. The two views likewise point at literals or at text in the document.
  const Where* outer = nullptr;

  static Where part(std::string_view label, const Where* outer = nullptr) {
    return {label, {}, false, -1, outer};
  }
  static Where item(std::string_view label, std::string_view name, const Where* outer = nullptr) {
    return {label, name, true, -1, outer};
  }
  static Where at(std::string_view label, long index) { return {label, {}, false, index, nullptr}; }

  // Recursion writes the outermost part first, so an error in a key can read: animation "run",
  // bones, bone "arm", rotate. A part made by at() reads as bones[2] instead.
  std::string text() const {
    std::string out = outer ? outer->text() + ", " : std::string();
    out += label;
    if (named) out += " " + quote(name);
    if (index >= 0) out += "[" + std::to_string(index) + "]";
    return out;
  }
};

/// Why `text` is no JSON, with the line and column where it goes wrong (the
/// fast parser only says what is wrong, so a second parser finds where).
std::string describeMalformed(std::string_view text, simdjson::error_code code) {
  // This runs only after simdjson has refused the text, so good files never pay for the second
  // parse. The parsed value itself is not used, only the exception's message. Should the second
  // parser accept the text, simdjson's own message is returned.
  try {
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    return e.what();
  }
  return simdjson::error_message(code);
}

/// One read: the document, the data being built and the first error.
class Parser {
 public:
  Parser(const Atlas* atlas, float scale, std::string_view source)
      : atlas_(atlas), scale_(scale), source_(source) {}

  RefPtr<SkeletonData> read(std::string_view text, std::string& error);

 private:
  // The result is false in every case, so a reader can store the message and stop in one return
  // statement. Callers pass the false on without calling fail again, which keeps the message of
  // the first error.
  bool fail(const Where& where, const std::string& what) {
    error_ = where.text() + ": " + what;
    return false;
  }
  bool fail(const std::string& what) {
    error_ = what;
    return false;
  }

  // Each reads one value of the document into `out`; a null value leaves
  // `out` as it is, a value of another type fails naming `key`.
  bool numberValue(Element value, std::string_view key, float& out, const Where& where);
  /// The rare rest of numberValue, kept out of its way: null is fine, the rest fails.
  [[gnu::noinline]] bool notANumber(Element value, std::string_view key, const Where& where);
  bool stringValue(Element value, std::string_view key, std::string_view& out, const Where& where);
  bool colorValue(Element value, std::string_view key, Color4F& out, const Where& where);
  bool curveValue(Element value, Curve& out, const Where& where);
  // The same for the value under `key` of `object` (absent: as null).
  bool readNumber(Object object, std::string_view key, float& out, const Where& where);
  bool readInt(Object object, std::string_view key, int& out, const Where& where);
  /// The string under `key` as a view into the document (left as it is when absent).
  bool readView(Object object, std::string_view key, std::string_view& out, const Where& where);
  bool readString(Object object, std::string_view key, std::string& out, const Where& where);
  bool readColor(Object object, std::string_view key, Color4F& out, const Where& where);
  bool requireObject(Element value, Object& out, const Where& where);
  /// An array of keys; each key, read in turn, must be an object (requireKey).
  bool requireKeyArray(Element value, Array& out, const Where& where);
  bool requireKey(Element value, Object& out, const Where& where);

  /// Reads the array `section` of `root` (absent: nothing to read) of
  /// objects with a unique (not in `known`), non-empty "name", each with
  /// `read(object, name, where)`.
  template <typename ReadItem>
  bool readNamedItems(Object root, std::string_view section, std::string_view item,
                      const std::unordered_map<std::string_view, int>& known, ReadItem read);
  /// Reads the object `section` of `root` (absent: nothing to read), each
  /// entry with `read(name, value)`.
  template <typename ReadEntry>
  bool readObjectSection(Object root, std::string_view section, ReadEntry read);
  bool readHeader(Object root);
  bool readBones(Object root);
  bool readSlots(Object root);
  bool readSkins(Object root);
  bool readAttachment(Skin& skin, int slotIndex, std::string_view key, Element value, const Where& where);
  bool readEvents(Object root);
  bool readAnimations(Object root);
  bool readAnimation(std::string_view name, Element value);
  bool readBoneTimelines(Element bones, std::vector<std::unique_ptr<Timeline>>& out, const Where& where);
  bool readSlotTimelines(Element slots, std::vector<std::unique_ptr<Timeline>>& out, const Where& where);
  bool readDrawOrder(Element keys, std::vector<std::unique_ptr<Timeline>>& out, const Where& where);
  bool readEventKeys(Element keys, std::vector<std::unique_ptr<Timeline>>& out, const Where& where);
  void logOnce(const std::string& what);

  int boneIndex(std::string_view name) const {
    auto it = boneIndices_.find(name);
    return it == boneIndices_.end() ? -1 : it->second;
  }
  int slotIndex(std::string_view name) const {
    auto it = slotIndices_.find(name);
    return it == slotIndices_.end() ? -1 : it->second;
  }

  // Not owned; the SkeletonJsonReader holds the reference during the read. When null, region
  // attachments are still made, but without texture, uvs or region sizes.
  const Atlas* atlas_;
  // Applied to lengths and positions only: the header size, bone length and position, attachment
  // position and size, and translate keys. Angles, scale factors and shears are stored as the file
  // gives them.
  float scale_;
  std::string source_;
  RefPtr<SkeletonData> data_;
  std::string error_;
  // Messages already logged during this read. It starts empty with each Parser, so another file
  // logs its own.
  std::set<std::string> logged_;
  // Name lookups for the many keys that name a bone or a slot; the views
  // point into the parsed document, which outlives the read.
  std::unordered_map<std::string_view, int> boneIndices_;
  std::unordered_map<std::string_view, int> slotIndices_;
};

// A number of the document, or false when the value is not one.
bool numberOf(Element value, double& out) {
  // simdjson's get_double also converts whole numbers, so 1 and 1.0 are both accepted.
  return value.get_double().get(out) == simdjson::SUCCESS;
}

// The value under `key`, or false when the key is absent or null (which
// every reader treats as absent).
bool field(Object object, std::string_view key, Element& out) {
  return object.at_key(key).get(out) == simdjson::SUCCESS && !out.is_null();
}

bool Parser::numberValue(Element value, std::string_view key, float& out, const Where& where) {
  double number;
  // The size is checked before the cast because a double beyond float's range has no defined float
  // value. For example, 1e39 is a valid double but exceeds FLT_MAX (about 3.4e38), so it is
  // reported as out of range.
  if (numberOf(value, number) && std::fabs(number) <= FLT_MAX) {
    out = static_cast<float>(number);
    return true;
  }
  return notANumber(value, key, where);
}

bool Parser::notANumber(Element value, std::string_view key, const Where& where) {
  // Returning true without writing leaves the caller's default in place. Any number that reaches
  // this function has already failed the range check, which is why the message below can tell the
  // two failures apart.
  if (value.is_null()) return true;
  return fail(where, std::string(key) + (value.is_number() ? " is out of range" : " is not a number"));
}

// The view given back points into the parsed document, so a caller that keeps the text beyond the
// read must copy it.
bool Parser::stringValue(Element value, std::string_view key, std::string_view& out, const Where& where) {
  if (value.is_null()) return true;
  if (value.get_string().get(out) != simdjson::SUCCESS)
    return fail(where, std::string(key) + " is not a string");
  return true;
}

// Two hex digits make one channel: FF8000FF becomes 255/255 = 1, 128/255 = about 0.502, 0 and 1.
// An empty string leaves the colour as it was, just as null does. The result is written only after
// all eight digits have passed, so a failure never leaves it half changed.
bool Parser::colorValue(Element value, std::string_view key, Color4F& out, const Where& where) {
  std::string_view text;
  if (!stringValue(value, key, text, where)) return false;
  if (text.empty()) return true;
  float channels[4];
  bool ok = text.size() == 8;
  for (size_t i = 0; ok && i < 4; ++i) {
    int high = hexDigit(text[i * 2]), low = hexDigit(text[i * 2 + 1]);
    // A bad digit ends the loop at its condition, so the value computed from -1 on the next line
    // is never used.
    ok = high >= 0 && low >= 0;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!ok) return fail(where, std::string(key) + " " + quote(text) + " is not RRGGBBAA");
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Accepts a name or four numbers. Any other string falls through to the error at the end, as does
// an array of another length. Null leaves the curve the caller started with.
bool Parser::curveValue(Element value, Curve& out, const Where& where) {
  if (value.is_null()) return true;
  std::string_view name;
  Array points;
  if (value.get_string().get(name) == simdjson::SUCCESS) {
    if (name == "stepped") {
      out = Curve::stepped();
      return true;
    }
    if (name == "linear") {
      out = Curve::linear();
      return true;
    }
  } else if (value.get_array().get(points) == simdjson::SUCCESS && points.size() == 4) {
    // The size test above guarantees exactly four points, so i cannot run past the end of this
    // array.
    float c[4];
    size_t i = 0;
    for (Element point : points) {
      double number;
      if (!numberOf(point, number) || !(std::fabs(number) <= FLT_MAX)) return fail(where, "bad bezier curve");
      c[i++] = static_cast<float>(number);
    }
    out = Curve::bezier(c[0], c[1], c[2], c[3]);
    return true;
  }
  return fail(where, "curve must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

bool Parser::readNumber(Object object, std::string_view key, float& out, const Where& where) {
  Element value;
  return !field(object, key, value) || numberValue(value, key, out, where);
}

bool Parser::readInt(Object object, std::string_view key, int& out, const Where& where) {
  Element value;
  if (!field(object, key, value)) return true;
  double number;
  if (!numberOf(value, number)) return fail(where, std::string(key) + " is not a number");
  // The range is tested on the double, before either cast below, so both results fit an int.
  // Writing the test in the negative would also refuse a NaN.
  if (!(number >= INT_MIN && number <= INT_MAX)) return fail(where, std::string(key) + " is out of range");
  int64_t whole;
  // A whole number is taken as an integer. One written with a fraction or exponent is cut towards
  // zero, so 2.7 gives 2 and -2.7 gives -2.
  out =
      value.get_int64().get(whole) == simdjson::SUCCESS ? static_cast<int>(whole) : static_cast<int>(number);
  return true;
}

bool Parser::readView(Object object, std::string_view key, std::string_view& out, const Where& where) {
  Element value;
  return !field(object, key, value) || stringValue(value, key, out, where);
}

bool Parser::readString(Object object, std::string_view key, std::string& out, const Where& where) {
  // Views into the document are never null, so a null one means absent.
  const std::string_view absent;
  std::string_view text = absent;
  if (!readView(object, key, text, where)) return false;
  // Comparing the pointers, not the lengths, separates an absent key from an empty string that is
  // present. An event key with an empty "string" thus replaces the declared text, while one
  // without the key keeps it.
  if (text.data() != absent.data()) out.assign(text);
  return true;
}

bool Parser::readColor(Object object, std::string_view key, Color4F& out, const Where& where) {
  Element value;
  return !field(object, key, value) || colorValue(value, key, out, where);
}

// Null is an error here, unlike in the optional readers. Sections of the file pass through field()
// first, so a null section counts as absent, but a null skin or animation inside one fails.
bool Parser::requireObject(Element value, Object& out, const Where& where) {
  return value.get_object().get(out) == simdjson::SUCCESS || fail(where, "expected an object");
}

bool Parser::requireKeyArray(Element value, Array& out, const Where& where) {
  return value.get_array().get(out) == simdjson::SUCCESS || fail(where, "expected an array of keys");
}

bool Parser::requireKey(Element value, Object& out, const Where& where) {
  return value.get_object().get(out) == simdjson::SUCCESS || fail(where, "a key is not an object");
}

void Parser::logOnce(const std::string& what) {
  // insert reports true only for a message not seen before, so an unsupported kind used by
  // hundreds of bones gives one line.
  if (logged_.insert(what).second) logDebug(kTag, "%s: %s", source_.c_str(), what.c_str());
}

RefPtr<SkeletonData> Parser::read(std::string_view text, std::string& error) {
  // This parser owns the memory behind every Element and string view used below, including the
  // keys of boneIndices_ and slotIndices_. Those keys dangle once read returns, so a Parser serves
  // for one read only.
  simdjson::dom::parser document;
  Element root;
  if (simdjson::error_code code = document.parse(text.data(), text.size()).get(root)) {
    error = source_ + ": malformed JSON: " + describeMalformed(text, code);
    return nullptr;
  }
  data_ = SkeletonData::create();
  Object top;
  // The order matters and && stops at the first failure. Skins need slot indices, slots need bone
  // indices, and animations need all of these plus the declared events.
  bool ok = requireObject(root, top, Where::part("top level")) && readHeader(top) && readBones(top) &&
            readSlots(top) && readSkins(top) && readEvents(top) && readAnimations(top);
  if (!ok) {
    error = source_ + ": " + error_;
    return nullptr;
  }
  // Done only after a successful read, so a failed one reports its error without these extra
  // messages.
  for (auto [key, value] : top) {
    if (key != "skeleton" && key != "bones" && key != "slots" && key != "skins" && key != "events" &&
        key != "animations") {
      logOnce("section " + quote(key) + " is not supported; ignored");
    }
  }
  // The string belongs to the caller and may still hold the message of an earlier failed read.
  error.clear();
  return data_;
}

bool Parser::readHeader(Object root) {
  Element value;
  if (!field(root, "skeleton", value)) return true;
  const Where where = Where::part("skeleton");
  Object header;
  if (!requireObject(value, header, where)) return false;
  std::string hash;
  float width = 0, height = 0;
  if (!readString(header, "hash", hash, where) || !readNumber(header, "width", width, where) ||
      !readNumber(header, "height", height, where)) {
    return false;
  }
  // The size is stored in scaled units like everything else: a width of 400 read with scale 0.5
  // becomes 200.
  data_->setHeader(std::move(hash), width * scale_, height * scale_);
  return true;
}

template <typename ReadItem>
bool Parser::readNamedItems(Object root, std::string_view section, std::string_view item,
                            const std::unordered_map<std::string_view, int>& known, ReadItem read) {
  Element value;
  if (!field(root, section, value)) return true;
  Array items;
  if (value.get_array().get(items) != simdjson::SUCCESS)
    return fail(Where::part(section), "expected an array");
  long i = 0;
  for (Element itemValue : items) {
    // Until the name is known, errors give the position: a third bone without a name is reported
    // at bones[2]. Later errors use the name instead.
    const Where at = Where::at(section, i++);
    Object object;
    if (!requireObject(itemValue, object, at)) return false;
    std::string_view name;
    if (!readView(object, "name", name, at)) return false;
    if (name.empty()) return fail(at, std::string(item) + " has no name");
    const Where where = Where::item(item, name);
    // The map passed as known is the same one the read callback adds to, so it already holds the
    // earlier items of this array. The check comes before the callback, so a duplicate adds
    // nothing.
    if (known.contains(name)) return fail(where, "duplicate " + std::string(item) + " name");
    if (!read(object, name, where)) return false;
  }
  return true;
}

bool Parser::readBones(Object root) {
  return readNamedItems(
      root, "bones", "bone", boneIndices_, [this](Object object, std::string_view name, const Where& where) {
        BoneData bone;
        bone.name = name;
        std::string parent;
        if (!readString(object, "parent", parent, where) ||
            !readNumber(object, "length", bone.length, where) || !readNumber(object, "x", bone.x, where) ||
            !readNumber(object, "y", bone.y, where) ||
            !readNumber(object, "rotation", bone.rotation, where) ||
            !readNumber(object, "scaleX", bone.scaleX, where) ||
            !readNumber(object, "scaleY", bone.scaleY, where) ||
            !readNumber(object, "shearX", bone.shearX, where) ||
            !readNumber(object, "shearY", bone.shearY, where)) {
          return false;
        }
        if (!parent.empty()) {
          // Only bones read so far are in the map, and this one is added further down. A bone that
          // names itself or a later bone as parent therefore fails here, which matches the rule
          // addBone enforces.
          bone.parent = boneIndex(parent);
          if (bone.parent < 0) {
            return fail(where, "parent bone " + quote(parent) + " not found among earlier bones");
          }
        }
        bone.length *= scale_;
        bone.x *= scale_;
        bone.y *= scale_;
        // The count is taken before the append, so it is the index addBone will give this bone.
        // The map and the list must grow together, since slots, skins and timelines take their
        // bone and slot numbers from these maps.
        boneIndices_.emplace(name, static_cast<int>(data_->getBones().size()));
        data_->addBone(std::move(bone));
        return true;
      });
}

bool Parser::readSlots(Object root) {
  return readNamedItems(
      root, "slots", "slot", slotIndices_, [this](Object object, std::string_view name, const Where& where) {
        SlotData slot;
        slot.name = name;
        std::string bone;
        if (!readString(object, "bone", bone, where) || !readColor(object, "color", slot.color, where) ||
            !readString(object, "attachment", slot.attachmentName, where)) {
          return false;
        }
        slot.bone = boneIndex(bone);
        // This also makes the key required: without it the text stays empty, and no bone has an
        // empty name, so the lookup fails.
        if (slot.bone < 0) return fail(where, "bone " + quote(bone) + " not found");
        slotIndices_.emplace(name, static_cast<int>(data_->getSlots().size()));
        data_->addSlot(std::move(slot));
        return true;
      });
}

template <typename ReadEntry>
bool Parser::readObjectSection(Object root, std::string_view section, ReadEntry read) {
  Element value;
  if (!field(root, section, value)) return true;
  Object entries;
  if (!requireObject(value, entries, Where::part(section))) return false;
  // simdjson keeps repeated keys of an object, so an entry name can come up twice. The callbacks
  // for skins and animations check for that themselves.
  for (auto [name, entry] : entries) {
    if (!read(name, entry)) return false;
  }
  return true;
}

bool Parser::readSkins(Object root) {
  return readObjectSection(root, "skins", [this](std::string_view skinName, Element value) {
    const Where where = Where::item("skin", skinName);
    Object slots;
    if (!requireObject(value, slots, where)) return false;
    if (data_->findSkin(skinName)) return fail(where, "duplicate skin name");
    Skin skin{std::string(skinName)};
    for (auto [slotName, attachmentsValue] : slots) {
      const Where slotWhere = Where::item("slot", slotName, &where);
      int slot = slotIndex(slotName);
      // A slot the skeleton lacks fails the whole read, whereas a region missing from the atlas
      // skips just its one attachment.
      if (slot < 0) return fail(slotWhere, "slot not found");
      Object attachments;
      if (!requireObject(attachmentsValue, attachments, slotWhere)) return false;
      for (auto [key, attachment] : attachments) {
        if (!readAttachment(skin, slot, key, attachment, Where::item("attachment", key, &slotWhere)))
          return false;
      }
    }
    // Added only when every attachment has been read, so data_ never holds a partly filled skin.
    data_->addSkin(std::move(skin));
    return true;
  });
}

bool Parser::readAttachment(Skin& skin, int slot, std::string_view key, Element value, const Where& where) {
  Object object;
  if (!requireObject(value, object, where)) return false;
  // Three names are in play. The key is what the skin stores and slots look up, "name" defaults to
  // the key, and "path" defaults to the name and picks the atlas region. With key "head", name
  // "head-2" and no path, region "head-2" is stored under "head".
  std::string type = "region", name(key), path;
  if (!readString(object, "type", type, where) || !readString(object, "name", name, where) ||
      !readString(object, "path", path, where)) {
    return false;
  }
  if (type != "region") {
    logOnce("attachment type " + quote(type) + " is not drawn; loaded as non-drawing");
    // Kept under its key, not dropped, so looking the name up still finds an attachment.
    // Skeleton's bounding box passes over it because it counts region attachments only.
    skin.setAttachment(slot, std::string(key),
                       RefPtr<Attachment>::adopt(new NonDrawingAttachment(std::string(key), type)));
    return true;
  }
  if (path.empty()) path = name;

  auto region = RefPtr<RegionAttachment>::adopt(new RegionAttachment(std::string(key)));
  region->setPath(path);
  // The -1 for width and height marks a size that the file does not give. Zero cannot serve for
  // that because it is a size a file may state; a negative size in the file is treated like an
  // absent one.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = -1, height = -1;
  Color4F color;
  if (!readNumber(object, "x", x, where) || !readNumber(object, "y", y, where) ||
      !readNumber(object, "rotation", rotation, where) || !readNumber(object, "scaleX", scaleX, where) ||
      !readNumber(object, "scaleY", scaleY, where) || !readNumber(object, "width", width, where) ||
      !readNumber(object, "height", height, where) || !readColor(object, "color", color, where)) {
    return false;
  }
  const AtlasRegion* atlasRegion = nullptr;
  if (atlas_) {
    atlasRegion = atlas_->findRegion(path);
    if (!atlasRegion) {
      logAssert(kTag, "%s: %s: region %s not found in the atlas; attachment skipped", source_.c_str(),
                where.text().c_str(), quote(path).c_str());
      // Returning true lets the rest of the skeleton load. The skin has no entry under this key,
      // so a lookup in this skin finds nothing and falls back to the default skin.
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
  // The pixel size is still unscaled here and is multiplied by scale_ below like a size from the
  // file. An original height of 200 pixels at scale 0.5 gives 100 units. The untrimmed size is
  // used because the attachment's width and height describe the whole picture. Without an atlas
  // the size is 0.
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
  skin.setAttachment(slot, std::string(key), std::move(region));
  return true;
}

bool Parser::readEvents(Object root) {
  return readObjectSection(root, "events", [this](std::string_view name, Element value) {
    const Where where = Where::item("event", name);
    Object object;
    if (!requireObject(value, object, where)) return false;
    EventData event;
    event.name = name;
    if (!readInt(object, "int", event.intValue, where) ||
        !readNumber(object, "float", event.floatValue, where) ||
        !readString(object, "string", event.stringValue, where)) {
      return false;
    }
    data_->addEvent(std::move(event));
    return true;
  });
}

bool Parser::readAnimations(Object root) {
  return readObjectSection(root, "animations", [this](std::string_view name, Element value) {
    // Checked before the timelines are read, so a repeated animation fails without that work.
    if (data_->findAnimation(name)) return fail(Where::item("animation", name), "duplicate animation name");
    return readAnimation(name, value);
  });
}

bool Parser::readAnimation(std::string_view name, Element value) {
  const Where where = Where::item("animation", name);
  Object sections;
  if (!requireObject(value, sections, where)) return false;
  // All sections append to this one list, in the order the file has them. The animation takes it
  // over only if every section succeeded.
  std::vector<std::unique_ptr<Timeline>> timelines;
  for (auto [kind, section] : sections) {
    const Where sectionWhere = Where::part(kind, &where);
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
  data_->addAnimation(Animation(std::string(name), std::move(timelines)));
  return true;
}

bool Parser::readBoneTimelines(Element value, std::vector<std::unique_ptr<Timeline>>& out,
                               const Where& where) {
  Object bones;
  if (!requireObject(value, bones, where)) return false;
  out.reserve(out.size() + bones.size());  // a timeline or more per bone
  const std::vector<BoneData>& all = data_->getBones();
  int bone = -1;
  for (auto [boneName, kindsValue] : bones) {
    const Where boneWhere = Where::item("bone", boneName, &where);
    // Files key an animation's bones in the skeleton's order: try the next one first.
    size_t next = static_cast<size_t>(bone + 1);
    // The guess saves a hash lookup. The first try is index 0 because bone starts at -1; after
    // bone 4 it is index 5. When the file skips a bone, the guess misses, the map gives the index,
    // and guessing goes on from there.
    bone = next < all.size() && all[next].name == boneName ? static_cast<int>(next) : boneIndex(boneName);
    if (bone < 0) return fail(boneWhere, "bone not found");
    Object kinds;
    if (!requireObject(kindsValue, kinds, boneWhere)) return false;
    for (auto [kind, keysValue] : kinds) {
      BoneProperty property;
      // A key may leave out a component, which then means no change: factor 1 for scale, 0 for the
      // other kinds. Only translate sets positionScale, because its values are distances.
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
      const Where keysWhere = Where::part(kind, &boneWhere);
      Array keys;
      if (!requireKeyArray(keysValue, keys, keysWhere)) return false;
      auto timeline = std::make_unique<BoneTimeline>(property, bone);
      timeline->reserveKeys(keys.size());
      // A rotate key has one value, named "angle". It travels in x, and y keeps its default of 0;
      // a "y" field in such a key is ignored.
      const bool rotate = property == BoneProperty::Rotate;
      for (Element keyValue : keys) {
        float time = 0, x = defaultValue, y = defaultValue;
        Curve curve;
        // One pass over the key's fields: these are most of the file.
        Object key;
        if (!requireKey(keyValue, key, keysWhere)) return false;
        // Walking the fields once avoids a search through the key for each name, which is what
        // at_key would do. The fields may come in any order, and unknown ones are passed over.
        for (auto [name, field] : key) {
          bool ok = true;
          if (name == "time") {
            ok = numberValue(field, name, time, keysWhere);
          } else if (name == "curve") {
            ok = curveValue(field, curve, keysWhere);
          } else if (name == (rotate ? "angle" : "x")) {
            ok = numberValue(field, name, x, keysWhere);
          } else if (!rotate && name == "y") {
            ok = numberValue(field, name, y, keysWhere);
          }
          if (!ok) return false;
        }
        // Scaling happens after all fields are read, so it covers defaults too. With scale 0.5, a
        // translate key with x 40 and no y is stored as (20, 0). A scale key's values are
        // multiplied by 1 and stay as they are.
        timeline->addKey(time, x * positionScale, y * positionScale, curve);
      }
      out.push_back(std::move(timeline));
    }
  }
  return true;
}

bool Parser::readSlotTimelines(Element value, std::vector<std::unique_ptr<Timeline>>& out,
                               const Where& where) {
  Object slots;
  if (!requireObject(value, slots, where)) return false;
  for (auto [slotName, kindsValue] : slots) {
    const Where slotWhere = Where::item("slot", slotName, &where);
    int slot = slotIndex(slotName);
    if (slot < 0) return fail(slotWhere, "slot not found");
    Object kinds;
    if (!requireObject(kindsValue, kinds, slotWhere)) return false;
    for (auto [kind, keysValue] : kinds) {
      const Where keysWhere = Where::part(kind, &slotWhere);
      Array keys;
      if (kind == "attachment") {
        if (!requireKeyArray(keysValue, keys, keysWhere)) return false;
        auto timeline = std::make_unique<AttachmentTimeline>(slot);
        for (Element keyValue : keys) {
          float time = 0;
          // Stays empty when the name is null or absent, and the key is then stored with an empty
          // name.
          std::string_view name;
          Object key;
          if (!requireKey(keyValue, key, keysWhere)) return false;
          for (auto [field, value] : key) {
            bool ok = true;
            if (field == "time") {
              ok = numberValue(value, field, time, keysWhere);
            } else if (field == "name") {
              ok = stringValue(value, field, name, keysWhere);
            }
            if (!ok) return false;
          }
          // The copy is needed because the view points into the document, which is gone once the
          // read ends.
          timeline->addKey(time, std::string(name));
        }
        out.push_back(std::move(timeline));
      } else if (kind == "color") {
        if (!requireKeyArray(keysValue, keys, keysWhere)) return false;
        auto timeline = std::make_unique<ColorTimeline>(slot);
        for (Element keyValue : keys) {
          float time = 0;
          Color4F color;
          Curve curve;
          Object key;
          if (!requireKey(keyValue, key, keysWhere)) return false;
          for (auto [field, value] : key) {
            bool ok = true;
            if (field == "time") {
              ok = numberValue(value, field, time, keysWhere);
            } else if (field == "color") {
              ok = colorValue(value, field, color, keysWhere);
            } else if (field == "curve") {
              // Colour keys carry a curve, while attachment keys above have none: a "curve" field
              // there is ignored.
              ok = curveValue(value, curve, keysWhere);
            }
            if (!ok) return false;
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

bool Parser::readDrawOrder(Element value, std::vector<std::unique_ptr<Timeline>>& out, const Where& where) {
  Array keys;
  if (!requireKeyArray(value, keys, where)) return false;
  const int slotCount = static_cast<int>(data_->getSlots().size());
  auto timeline = std::make_unique<DrawOrderTimeline>();
  for (Element keyValue : keys) {
    Object key;
    if (!requireKey(keyValue, key, where)) return false;
    float time = 0;
    if (!readNumber(key, "time", time, where)) return false;
    Element offsetsValue;
    if (!field(key, "offsets", offsetsValue)) {
      // A key without offsets stores an empty list, the form Skeleton::setDrawOrder takes as the
      // setup order.
      timeline->addKey(time, {});
      continue;
    }
    Array offsets;
    if (offsetsValue.get_array().get(offsets) != simdjson::SUCCESS)
      return fail(where, "offsets is not an array");
    // Each listed slot moves by its offset from its setup position; the
    // others keep their relative order in the places left free. Listed
    // slots must come in setup order.
    std::vector<int> order(static_cast<size_t>(slotCount), -1);
    // Collects, in setup order, the slots that the key does not list. With four slots and slot 1
    // moved by +2, slot 1 goes to place 3 and this list becomes 0, 2, 3. Filling the free places
    // gives the order 0, 2, 3, 1.
    std::vector<int> unchanged;
    int original = 0;
    for (Element entryValue : offsets) {
      Object entry;
      if (!requireObject(entryValue, entry, where)) return false;
      std::string slotName;
      int offset = 0;
      if (!readString(entry, "slot", slotName, where) || !readInt(entry, "offset", offset, where))
        return false;
      int slot = slotIndex(slotName);
      if (slot < 0) return fail(where, "slot " + quote(slotName) + " not found");
      // original is one past the last listed slot, so this refuses a slot listed twice as well as
      // one out of order.
      if (slot < original) return fail(where, "offsets are not in slot order");
      while (original < slot) unchanged.push_back(original++);
      long target = static_cast<long>(original) + offset;
      // A target is refused when it lies before the first place, past the last one, or on a place
      // an earlier entry took. The range tests come first because the last test indexes the
      // vector.
      if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1) {
        return fail(where, "offset of slot " + quote(slotName) + " leaves the draw order");
      }
      order[static_cast<size_t>(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    // Free places are filled from the back because slots are taken from the back of the list,
    // which keeps their relative order. Each slot is either placed or in the list, so there are
    // exactly as many left as free places and back() is never called on an empty list.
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

bool Parser::readEventKeys(Element value, std::vector<std::unique_ptr<Timeline>>& out, const Where& where) {
  Array keys;
  if (!requireKeyArray(value, keys, where)) return false;
  auto timeline = std::make_unique<EventTimeline>();
  for (Element keyValue : keys) {
    Object key;
    if (!requireKey(keyValue, key, where)) return false;
    std::string name;
    SkeletonEvent event;
    if (!readNumber(key, "time", event.time, where) || !readString(key, "name", name, where)) return false;
    // This points into the event list of data_, so no event may be added afterwards. That is why
    // read() handles the events section before the animations.
    event.data = data_->findEvent(name);
    if (!event.data) return fail(where, "event " + quote(name) + " not declared");
    // The declared values go in first and the key's own fields then overwrite them. If the event
    // declares int 5 and float 1.5 and the key gives only int 7, the key fires with 7 and 1.5.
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
  // Empty text alone does not tell a missing file from an empty one. A file that exists but is
  // empty goes on to the parser and is reported as malformed JSON.
  if (text.empty() && !files.isFileExist(path)) {
    error_ = path + ": skeleton file not found";
    return nullptr;
  }
  return readText(text, path);
}

RefPtr<SkeletonData> SkeletonJsonReader::readText(std::string_view json, std::string_view sourceName) {
  // The scale is taken at the time of the call and applies to this read alone. On return error_
  // holds the failure message or, after success, is empty.
  Parser parser(atlas_.get(), scale_, sourceName);
  return parser.read(json, error_);
}

}  // namespace engine
