/*
 * Parses manifest JSON into plain entries and rejects what does not fit, reporting a single
 * message that names the place of the fault. The text is parsed into a tree, then one reader per
 * section walks its array, using a small field accessor that checks types before copying values
 * out. The accessors share one error string: once it is set, the loops and reads stop and false
 * travels back up. Section readers append to the caller's manifest, so several area files can be
 * read into the same one. Rules that span entries of different kinds or areas are tested
 * separately, on the merged result.
 */
#include "ManifestReader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// Ordered, so animations keep the order the manifest gives them.
using Json = nlohmann::ordered_json;

// The keys the engine's particle reader understands; anything else in an
// emitter is a slip that would silently do nothing.
const std::set<std::string> kEmitterKeys = {
    "maxParticles",
    "duration",
    "emitterType",
    "angle",
    "angleVariance",
    "speed",
    "speedVariance",
    "particleLifespan",
    "particleLifespanVariance",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "startColorVarianceRed",
    "startColorVarianceGreen",
    "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "finishColorVarianceRed",
    "finishColorVarianceGreen",
    "finishColorVarianceBlue",
    "finishColorVarianceAlpha",
    "rotationStart",
    "rotationStartVariance",
    "rotationEnd",
    "rotationEndVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "radialAccelVariance",
    "tangentialAcceleration",
    "tangentialAccelVariance",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "maxRadius",
    "maxRadiusVariance",
    "minRadius",
    "minRadiusVariance",
    "rotatePerSecond",
    "rotatePerSecondVariance",
    "blendFuncSource",
    "blendFuncDestination",
};

std::string inQuotes(const std::string& text) {
  return "\"" + text + "\"";
}

// Returns -1 for a character that is not a hex digit, so the caller has to test the result before
// building a byte from it.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Typed access to one JSON object; the first failure is kept in `error`
/// with the object's place, and later reads do nothing.
class Fields {
 public:
  // The object and the error string are held by reference and must outlive this accessor. Sharing
  // the string is what lets a failure inside a list item show up in the enclosing area's `ok()`.
  Fields(const Json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  bool ok() const { return error_.empty(); }
  const std::string& where() const { return where_; }

  // Always returns false, so a caller can report and leave in one statement. A later failure never
  // overwrites the first message, which is the one closest to the cause.
  bool fail(const std::string& what) {
    if (ok()) error_ = where_ + ": " + what;
    return false;
  }

  /// Fails on any key that is not listed ("why" is always allowed).
  bool onlyKeys(std::initializer_list<const char*> keys) {
    // Called first on an object, this check also rules out values of other JSON types, so the
    // reads that follow can assume an object.
    if (!object_.is_object()) return fail("expected an object");
    for (const auto& [key, value] : object_.items()) {
      // "why" passes as a free note; its value is neither read nor checked.
      bool known = key == "why";
      for (const char* allowed : keys) known = known || key == allowed;
      if (!known) return fail("unknown key " + inQuotes(key));
    }
    return ok();
  }

  // `at` throws when the key is absent, so callers test `has` first.
  bool has(const char* key) const { return object_.is_object() && object_.contains(key); }
  const Json& at(const char* key) const { return object_.at(key); }

  // An absent optional key counts as success and leaves `out` as it was, so the caller puts the
  // default there beforehand.
  bool text(const char* key, std::string& out, bool required = true, bool mayBeEmpty = false) {
    if (!ok()) return false;
    if (!has(key)) return !required || fail(std::string("missing ") + key);
    const Json& value = at(key);
    if (!value.is_string() || (!mayBeEmpty && value.get_ref<const std::string&>().empty()))
      return fail(std::string(key) + (mayBeEmpty ? " must be a string" : " must be a non-empty string"));
    out = value.get<std::string>();
    return true;
  }

  // Integers and fractions are both accepted. As with `text`, an absent optional key keeps the
  // value already in `out`, such as the 440 Hz default of a sound.
  bool number(const char* key, double& out, bool required = true) {
    if (!ok()) return false;
    if (!has(key)) return !required || fail(std::string("missing ") + key);
    const Json& value = at(key);
    if (!value.is_number()) return fail(std::string(key) + " must be a number");
    out = value.get<double>();
    return true;
  }

  // There is no optional form: a missing key fails just as zero or a negative number does.
  bool positive(const char* key, double& out) {
    if (!number(key, out)) return false;
    return out > 0 || fail(std::string(key) + " must be above 0");
  }

  bool pair(const char* key, double& x, double& y) {
    if (!ok()) return false;
    if (!has(key)) return fail(std::string("missing ") + key);
    return readPair(at(key), key, x, y);
  }

  // Separate from `pair` so that a value already in hand can be read too, such as a motion peak
  // stored under a bone name; `name` is used for the message alone.
  bool readPair(const Json& value, const std::string& name, double& x, double& y) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
      return fail(name + " must be [x, y]");
    x = value[0].get<double>();
    y = value[1].get<double>();
    return true;
  }

  bool size(const char* key, int& width, int& height) {
    double w = 0, h = 0;
    if (!pair(key, w, h)) return false;
    // The range and whole-number tests come before the casts to int, so the casts lose nothing: 64
    // and 64.0 pass, 64.5, 0 and 8193 fail.
    if (w < 1 || h < 1 || w != std::floor(w) || h != std::floor(h) || w > 8192 || h > 8192)
      return fail(std::string(key) + " must be whole pixels, 1 to 8192");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }

  bool color(const char* key, Rgba& out) {
    std::string text;
    if (!this->text(key, text)) return false;
    // A wrong length or a missing '#' makes `good` false, which keeps the loop below from indexing
    // the text at all.
    bool good = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    int channels[4] = {0, 0, 0, 255};
    // Seven characters give (7 - 1) / 2 = 3 channels and leave alpha at 255; nine give 4.
    // "#FF8000" becomes 255, 128, 0, 255.
    for (size_t i = 0; good && i < (text.size() - 1) / 2; ++i) {
      int high = hexValue(text[1 + 2 * i]), low = hexValue(text[2 + 2 * i]);
      good = high >= 0 && low >= 0;
      // With a bad digit this value is meaningless, but the loop then ends and the function fails
      // before `out` is written.
      channels[i] = high * 16 + low;
    }
    if (!good) return fail(std::string(key) + " must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
           static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])};
    return true;
  }

  bool shape(Shape& out) {
    // The default goes through the same comparisons as a written name, so a missing key ends up as
    // Rounded whatever `out` held before.
    std::string name = "rounded";
    if (!text("shape", name, false)) return false;
    if (name == "rectangle") {
      out = Shape::Rectangle;
    } else if (name == "rounded") {
      out = Shape::Rounded;
    } else if (name == "ellipse") {
      out = Shape::Ellipse;
    } else {
      return fail("shape must be \"rectangle\", \"rounded\" or \"ellipse\"");
    }
    return true;
  }

  /// The array under `key` (an empty one when absent).
  const Json& list(const char* key) {
    // Static because the function returns a reference: the empty array has to outlive the call.
    static const Json empty = Json::array();
    if (!has(key)) return empty;
    if (!at(key).is_array()) {
      // The caller gets an empty list and no direct sign of the failure, so it has to look at
      // `ok()` after its loop.
      fail(std::string(key) + " must be an array");
      return empty;
    }
    return at(key);
  }

 private:
  const Json& object_;
  std::string where_;
  std::string& error_;
};

// Drops the directories and the last extension: "img/Ball.png" gives "Ball" and "a.b.png" gives
// "a.b". A name whose only dot comes first, such as ".png", is kept whole instead of becoming
// empty.
std::string stem(const std::string& file) {
  size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Builds the place shown in messages, for example "ui.json: images[2]", counting from 0.
std::string indexed(const std::string& where, const char* list, size_t i) {
  return where + ": " + list + "[" + std::to_string(i) + "]";
}

/// The picture fields shared by images and slots; the label defaults to
/// `defaultLabel`.
bool readPicture(Fields& f, const std::string& defaultLabel, Picture& out) {
  // Set before the reads because an absent label leaves it alone. A label written as "" is allowed
  // and replaces the default, which gives a picture without text.
  out.label = defaultLabel;
  return f.size("size", out.width, out.height) && f.color("color", out.color) &&
         f.text("label", out.label, false, true) && f.shape(out.shape);
}

// The other section readers follow this pattern: check an item completely, then append it. After a
// failure the items before it stay in the manifest, so a caller should not use a manifest whose
// read returned false.
bool readImages(Fields& area, Manifest& manifest, std::string& error) {
  const Json& list = area.list("images");
  for (size_t i = 0; i < list.size() && area.ok(); ++i) {
    Fields f(list[i], indexed(area.where(), "images", i), error);
    ImageEntry entry;
    // The order of the tests matters: the file name has to be read before `stem` can derive the
    // default label from it.
    if (!f.onlyKeys({"file", "size", "color", "label", "shape"}) || !f.text("file", entry.file) ||
        !readPicture(f, stem(entry.file), entry.picture)) {
      return false;
    }
    manifest.images.push_back(std::move(entry));
  }
  return area.ok();
}

bool readSounds(Fields& area, Manifest& manifest, std::string& error) {
  const Json& list = area.list("sounds");
  for (size_t i = 0; i < list.size() && area.ok(); ++i) {
    Fields f(list[i], indexed(area.where(), "sounds", i), error);
    SoundEntry entry;
    if (!f.onlyKeys({"file", "seconds", "tone"}) || !f.text("file", entry.file) ||
        !f.positive("seconds", entry.seconds) || !f.number("tone", entry.toneHz, false)) {
      return false;
    }
    // Tested after the read so that the bounds apply to the final value; the 440 Hz default lies
    // within them.
    if (entry.toneHz < 0 || entry.toneHz > 4000) return f.fail("tone must be 0 (silence) to 4000 Hz");
    if (entry.seconds > 600) return f.fail("seconds must be at most 600");
    manifest.sounds.push_back(std::move(entry));
  }
  return area.ok();
}

bool readParticles(Fields& area, Manifest& manifest, std::string& error) {
  const Json& list = area.list("particles");
  for (size_t i = 0; i < list.size() && area.ok(); ++i) {
    Fields f(list[i], indexed(area.where(), "particles", i), error);
    ParticleEntry entry;
    if (!f.onlyKeys({"file", "texture", "emitter"}) || !f.text("file", entry.file) ||
        !f.text("texture", entry.texture)) {
      return false;
    }
    // Checked by hand because `Fields` has no reader for nested objects. An empty object passes
    // and gives an emitter without values.
    if (!f.has("emitter") || !f.at("emitter").is_object()) return f.fail("emitter must be an object");
    // The JSON type keeps keys in written order, so the pairs are stored in that order too.
    for (const auto& [key, value] : f.at("emitter").items()) {
      if (!kEmitterKeys.count(key))
        return f.fail("emitter key " + inQuotes(key) + " is not a particle-list key");
      if (!value.is_number()) return f.fail("emitter key " + inQuotes(key) + " must be a number");
      entry.emitter.emplace_back(key, value.get<double>());
    }
    manifest.particles.push_back(std::move(entry));
  }
  return area.ok();
}

bool readBones(Fields& skeleton, SkeletonEntry& entry, std::string& error) {
  const Json& list = skeleton.list("bones");
  if (skeleton.ok() && list.empty()) return skeleton.fail("a skeleton needs at least its root bone");
  // Names of the bones accepted so far. Looking parents up here, rather than in the whole list,
  // forces parents to come first and makes cycles impossible.
  std::set<std::string> known;
  for (size_t i = 0; i < list.size() && skeleton.ok(); ++i) {
    Fields f(list[i], indexed(skeleton.where(), "bones", i), error);
    BoneEntry bone;
    if (!f.onlyKeys({"name", "parent", "at"}) || !f.text("name", bone.name) ||
        !f.text("parent", bone.parent, false)) {
      return false;
    }
    if (known.count(bone.name)) return f.fail("duplicate bone " + inQuotes(bone.name));
    // The root keeps the position 0, 0 it was built with, which is why "at" is refused here
    // instead of being ignored.
    if (i == 0) {
      if (!bone.parent.empty() || f.has("at"))
        return f.fail("the first bone is the root: no parent, no \"at\"");
    } else {
      if (bone.parent.empty()) return f.fail("only the first bone may lack a parent");
      if (!known.count(bone.parent))
        return f.fail("parent " + inQuotes(bone.parent) + " is not an earlier bone");
      if (!f.pair("at", bone.x, bone.y)) return false;
    }
    // Added after the parent test, so a bone that names itself as parent is refused as well.
    known.insert(bone.name);
    entry.bones.push_back(std::move(bone));
  }
  return skeleton.ok();
}

// A linear search over the bones read so far; slots and motions rely on it, so `readBones` must
// have finished first.
bool hasBone(const SkeletonEntry& entry, const std::string& name) {
  for (const BoneEntry& bone : entry.bones) {
    if (bone.name == name) return true;
  }
  return false;
}

// Slots are appended in array order, which is their draw order. A missing or empty list is
// accepted, unlike the bones.
bool readSlots(Fields& skeleton, SkeletonEntry& entry, std::string& error) {
  const Json& list = skeleton.list("slots");
  std::set<std::string> names;
  for (size_t i = 0; i < list.size() && skeleton.ok(); ++i) {
    Fields f(list[i], indexed(skeleton.where(), "slots", i), error);
    SlotEntry slot;
    if (!f.onlyKeys({"name", "bone", "at", "size", "color", "label", "shape"}) ||
        !f.text("name", slot.name) || !f.text("bone", slot.bone) || !f.pair("at", slot.x, slot.y) ||
        !readPicture(f, slot.name, slot.picture)) {
      return false;
    }
    // The atlas text keeps region names on lines of their own, trimmed, and
    // takes a line with a colon for a field.
    if (slot.name.find(':') != std::string::npos || slot.name.front() == ' ' || slot.name.back() == ' ')
      return f.fail("a slot name cannot hold a colon or start or end with a blank");
    // Names must be unique within one skeleton because the slot's name also identifies its region
    // and attachment. The set is new for each skeleton, so two skeletons may use the same slot
    // name.
    if (!names.insert(slot.name).second) return f.fail("duplicate slot " + inQuotes(slot.name));
    if (!hasBone(entry, slot.bone))
      return f.fail("bone " + inQuotes(slot.bone) + " is not a bone of this skeleton");
    entry.slots.push_back(std::move(slot));
  }
  return skeleton.ok();
}

// Turns the three optional objects "rotate", "translate" and "scale" into one flat list of
// motions. A bone may appear under more than one of them and then gets a separate motion for each.
bool readMotions(Fields& f, const SkeletonEntry& skeleton, AnimationEntry& animation) {
  static const std::pair<const char*, Motion::Kind> kinds[] = {{"rotate", Motion::Kind::Rotate},
                                                               {"translate", Motion::Kind::Translate},
                                                               {"scale", Motion::Kind::Scale}};
  // The table sets the order: rotations come first, then translations, then scales, wherever the
  // manifest puts them. Within one kind the bones keep their written order.
  for (const auto& [key, kind] : kinds) {
    if (!f.has(key)) continue;
    const Json& bones = f.at(key);
    if (!bones.is_object()) return f.fail(std::string(key) + " must map bone names to peaks");
    for (const auto& [boneName, peak] : bones.items()) {
      if (!hasBone(skeleton, boneName))
        return f.fail(std::string(key) + ": " + inQuotes(boneName) + " is not a bone");
      Motion motion;
      motion.kind = kind;
      motion.bone = boneName;
      // A rotation peak is a single number kept in `x`, with `y` left at 0; the other kinds need a
      // pair. So "rotate": {"arm": 30} gives x = 30, while "scale": {"arm": [1, 1.2]} gives x = 1
      // and y = 1.2.
      if (kind == Motion::Kind::Rotate) {
        if (!peak.is_number())
          return f.fail(std::string(key) + " " + inQuotes(boneName) + " must be degrees");
        motion.x = peak.get<double>();
      } else if (!f.readPair(peak, std::string(key) + " " + inQuotes(boneName), motion.x, motion.y)) {
        return false;
      }
      animation.motions.push_back(std::move(motion));
    }
  }
  return f.ok();
}

bool readAnimations(Fields& skeleton, SkeletonEntry& entry, std::string& error) {
  const Json& list = skeleton.list("animations");
  // Maps a duration to the animation that has it, so a clash can name the earlier one. Doubles are
  // compared exactly: 1 and 1.0 clash, 1 and 1.001 do not.
  std::map<double, std::string> byDuration;
  std::set<std::string> names;
  for (size_t i = 0; i < list.size() && skeleton.ok(); ++i) {
    Fields f(list[i], indexed(skeleton.where(), "animations", i), error);
    AnimationEntry animation;
    if (!f.onlyKeys({"name", "seconds", "rotate", "translate", "scale"}) || !f.text("name", animation.name) ||
        !f.positive("seconds", animation.seconds) || !readMotions(f, entry, animation)) {
      return false;
    }
    if (!names.insert(animation.name).second)
      return f.fail("duplicate animation " + inQuotes(animation.name));
    // "rotate": {} passes `readMotions` without adding anything, so the emptiness is tested on the
    // collected list and not on the presence of keys.
    if (animation.motions.empty()) return f.fail("an animation needs a rotate, translate or scale motion");
    auto [it, fresh] = byDuration.emplace(animation.seconds, animation.name);
    if (!fresh) return f.fail("lasts as long as " + inQuotes(it->second) + "; durations must differ");
    entry.animations.push_back(std::move(animation));
  }
  return skeleton.ok();
}

bool readSkeletons(Fields& area, Manifest& manifest, std::string& error) {
  const Json& list = area.list("skeletons");
  for (size_t i = 0; i < list.size() && area.ok(); ++i) {
    SkeletonEntry entry;
    // Two accessors cover the same object: this one knows just the index and is used until the
    // name has been read.
    Fields head(list[i], indexed(area.where(), "skeletons", i), error);
    if (!head.onlyKeys({"name", "size", "bones", "slots", "animations"}) || !head.text("name", entry.name))
      return false;
    // From here on messages carry the name as well, as in "ui.json: skeletons[0] "Baby"", and the
    // nested bone, slot and animation places build on it.
    Fields f(list[i], head.where() + " " + inQuotes(entry.name), error);
    if (!f.pair("size", entry.width, entry.height)) return false;
    if (entry.width <= 0 || entry.height <= 0) return f.fail("size must be above 0");
    // Bones have to come first because slots and animations look their bone names up in `entry`.
    // The skeleton joins the manifest after all three succeed, so a half-read one is never added.
    if (!readBones(f, entry, error) || !readSlots(f, entry, error) || !readAnimations(f, entry, error))
      return false;
    manifest.skeletons.push_back(std::move(entry));
  }
  return area.ok();
}

bool readDictionaries(Fields& area, Manifest& manifest, std::string& error) {
  const Json& list = area.list("dictionaries");
  for (size_t i = 0; i < list.size() && area.ok(); ++i) {
    Fields f(list[i], indexed(area.where(), "dictionaries", i), error);
    DictionaryEntry entry;
    // Read as doubles so that a fraction can be refused instead of being cut off by the cast to
    // int.
    double languages = 0, plain = 0;
    if (!f.onlyKeys({"file", "languages", "plain", "keys"}) || !f.text("file", entry.file) ||
        !f.positive("languages", languages) || !f.number("plain", plain)) {
      return false;
    }
    // The whole-number test also refuses values between 0 and 1, such as 0.5, which `positive`
    // lets through.
    if (languages > 1000 || languages != std::floor(languages)) return f.fail("languages must be 1 to 1000");
    // Languages count from 0, so with 12 of them the plain one may be 0 to 11.
    if (plain < 0 || plain >= languages || plain != std::floor(plain))
      return f.fail("plain must be a language number below languages");
    entry.languages = static_cast<int>(languages);
    entry.plainLanguage = static_cast<int>(plain);
    const Json& keys = f.list("keys");
    std::set<std::string> seen;
    for (const Json& key : keys) {
      if (!key.is_string() || key.get_ref<const std::string&>().empty())
        return f.fail("keys must be non-empty strings");
      if (!seen.insert(key.get<std::string>()).second)
        return f.fail("duplicate key " + inQuotes(key.get<std::string>()));
      entry.keys.push_back(key.get<std::string>());
    }
    // If "keys" is not an array, `list` has recorded the error and returned an empty array, so the
    // loop above ran zero times. Without this test the entry would still be appended. A missing
    // "keys" is no error and gives an empty dictionary.
    if (!f.ok()) return false;
    manifest.dictionaries.push_back(std::move(entry));
  }
  return area.ok();
}

bool readFonts(Fields& area, Manifest& manifest, std::string& error) {
  const Json& list = area.list("fonts");
  for (size_t i = 0; i < list.size() && area.ok(); ++i) {
    Fields f(list[i], indexed(area.where(), "fonts", i), error);
    FontEntry entry;
    if (!f.onlyKeys({"file", "from"}) || !f.text("file", entry.file) || !f.text("from", entry.from))
      return false;
    // The source has to be a bare file name, whereas `file`, the target inside the package, may
    // contain directories.
    if (entry.from.find('/') != std::string::npos) return f.fail("from names a file of the font directory");
    manifest.fonts.push_back(std::move(entry));
  }
  return area.ok();
}

/// A package file name: relative, '/'-separated, no empty, "." or ".." part.
bool isSafeName(const std::string& name) {
  // Backslashes are refused outright, so '/' is the one separator the walk below has to deal with.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // Takes the name apart at the slashes. "a/b.png" gives "a" and "b.png" and passes; "a//b" and
  // "a/" each give an empty part and fail, and so does "a/../b". The test is purely textual and
  // never looks at the disk.
  while (true) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

bool ManifestReader::readFile(const std::string& path, Manifest& manifest) {
  // Binary mode hands the bytes to the parser without line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The path doubles as the source name, so it starts the messages about the file's content.
  return readText(text.str(), path, manifest);
}

bool ManifestReader::readText(std::string_view text, const std::string& source, Manifest& manifest) {
  // Has to happen before any `Fields` is built: they take a non-empty error string as a failure,
  // so a message left from an earlier call would make every read fail.
  error_.clear();
  Json root;
  try {
    // Syntax errors arrive as an exception and are turned into the usual message and false return
    // here; the type checks after this go through `Fields`.
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    error_ = source + ": not valid JSON: " + e.what();
    return false;
  }
  // The accessors refer into `root`, which lives until the function returns; the entries copy what
  // they need, so nothing in the manifest depends on it afterwards.
  Fields area(root, source, error_);
  // "about" is accepted but never read, so it can hold a description of any JSON type.
  if (!area.onlyKeys(
          {"area", "about", "images", "sounds", "particles", "skeletons", "dictionaries", "fonts"}))
    return false;
  std::string name;
  // The area name must be a non-empty string, but it is dropped after this check.
  if (!area.text("area", name)) return false;
  // The chain stops at the first section that fails, and sections before it have already been
  // appended. The order here does not limit references between sections, since those are left to
  // `check`.
  return readImages(area, manifest, error_) && readSounds(area, manifest, error_) &&
         readParticles(area, manifest, error_) && readSkeletons(area, manifest, error_) &&
         readDictionaries(area, manifest, error_) && readFonts(area, manifest, error_);
}

// Meant for the merged manifest, after all areas have been read: file names must be unique across
// every kind of entry, and a texture may come from a different area than its particle list.
bool ManifestReader::check(const Manifest& manifest) {
  error_.clear();
  // Maps a file name to the entry that writes it, so that a clash can name both sides.
  std::map<std::string, std::string> owners;
  auto claim = [&](const std::string& file, const std::string& owner) {
    // After the first problem the remaining claims do nothing, so the loops below can run on
    // without tests of their own and the first message survives.
    if (!error_.empty()) return;
    if (!isSafeName(file)) {
      error_ = owner + ": " + inQuotes(file) + " is not a plain relative file name";
    } else if (auto [it, fresh] = owners.emplace(file, owner); !fresh) {
      // Names are compared exactly, so "Ball.png" and "ball.png" count as two files.
      error_ = inQuotes(file) + " is written by both " + it->second + " and " + owner;
    }
  };
  std::set<std::string> images;
  for (const ImageEntry& e : manifest.images) {
    claim(e.file, "image " + inQuotes(e.file));
    images.insert(e.file);
  }
  for (const SoundEntry& e : manifest.sounds) claim(e.file, "sound " + inQuotes(e.file));
  for (const ParticleEntry& e : manifest.particles) claim(e.file, "particle list " + inQuotes(e.file));
  for (const SkeletonEntry& e : manifest.skeletons) {
    // One skeleton claims three files. A skeleton "Baby" takes Baby.json, Baby.atlas and Baby.png,
    // so an image entry "Baby.png" would clash with its page.
    for (const std::string& file : {e.jsonFile(), e.atlasFile(), e.pageFile()}) {
      claim(file, "skeleton " + inQuotes(e.name));
    }
  }
  for (const DictionaryEntry& e : manifest.dictionaries) claim(e.file, "dictionary " + inQuotes(e.file));
  for (const FontEntry& e : manifest.fonts) claim(e.file, "font " + inQuotes(e.file));
  if (!error_.empty()) return false;
  for (const ParticleEntry& e : manifest.particles) {
    // Just the names from the images section count here; a skeleton's page is not accepted as a
    // particle texture.
    if (!images.count(e.texture)) {
      error_ = "particle list " + inQuotes(e.file) + ": texture " + inQuotes(e.texture) +
               " is not an image of the package";
      return false;
    }
  }
  return true;
}

}  // namespace assetgen
