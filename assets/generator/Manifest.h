#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// The placeholder package as the manifest describes it: every file the
/// generator writes, merged from all area files. Plain data; the reader
/// (ManifestReader) checks it, the writers turn it into files.
namespace assetgen {

/// A colour with straight (not premultiplied) alpha, 0..255 per channel.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// The outline a placeholder picture is filled with; outside it the picture
/// is transparent.
enum class Shape {
  Rectangle,  ///< the whole picture
  Rounded,    ///< a rectangle with rounded corners
  Ellipse,    ///< the ellipse inscribed in the picture
};

/// A labelled placeholder picture: a filled shape of one colour with its
/// label written across it.
struct Picture {
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  Rgba color;
  /// Text drawn centred on the picture (empty: none).
  std::string label;
  Shape shape = Shape::Rounded;
};

/// An image file of the package (PNG whatever the name ends with).
struct ImageEntry {
  std::string file;
  Picture picture;
};

/// A sound file: PCM WAV bytes whatever the name ends with.
struct SoundEntry {
  std::string file;
  /// Length of the sound data in seconds (rounded to whole sample frames).
  double seconds = 0;
  /// Frequency of the quiet tone in Hz; 0 writes silence.
  double toneHz = 440;
};

/// A particle property list.
struct ParticleEntry {
  std::string file;
  /// The particle image (an image of the package).
  std::string texture;
  /// Emitter keys and values as the list stores them, in manifest order.
  std::vector<std::pair<std::string, double>> emitter;
};

/// A bone; positions are in skeleton units measured from the feet, which
/// the written file puts at the skeleton's origin.
struct BoneEntry {
  std::string name;
  /// Empty for the root bone, which stands at the feet.
  std::string parent;
  double x = 0, y = 0;
};

/// A slot showing one region picture, centred at (x, y) from the feet.
/// The region, the attachment and the slot share the slot's name.
struct SlotEntry {
  std::string name;
  std::string bone;
  double x = 0, y = 0;
  Picture picture;
};

/// One visible movement of an animation: the bone goes from the setup pose
/// to the peak at half the duration and back at the end.
struct Motion {
  enum class Kind { Rotate, Translate, Scale };
  Kind kind = Kind::Rotate;
  std::string bone;
  /// Rotate: degrees added (x only); translate: units added; scale: factors.
  double x = 0, y = 0;
};

struct AnimationEntry {
  std::string name;
  /// Duration in seconds: the time of the last key.
  double seconds = 0;
  std::vector<Motion> motions;
};

/// A skeleton pair and its page: <name>.json, <name>.atlas, <name>.png.
struct SkeletonEntry {
  std::string name;
  /// The skeleton's declared size in skeleton units (the node's content size).
  double width = 0, height = 0;
  /// Bones in file order, parents first; the first is the root.
  std::vector<BoneEntry> bones;
  /// Slots in draw order.
  std::vector<SlotEntry> slots;
  std::vector<AnimationEntry> animations;

  std::string jsonFile() const { return name + ".json"; }
  std::string atlasFile() const { return name + ".atlas"; }
  std::string pageFile() const { return name + ".png"; }
};

/// The text dictionary: English keys to arrays of translations.
struct DictionaryEntry {
  std::string file;
  /// Entries per key (one per language number).
  int languages = 0;
  /// The language whose entry is the key itself; every other entry n is
  /// the key followed by " [n]".
  int plainLanguage = 0;
  std::vector<std::string> keys;
};

/// A TrueType file copied from an installed font.
struct FontEntry {
  std::string file;
  /// File name in the system font directory given to the generator.
  std::string from;
};

/// Everything the package holds, in manifest order.
struct Manifest {
  std::vector<ImageEntry> images;
  std::vector<SoundEntry> sounds;
  std::vector<ParticleEntry> particles;
  std::vector<SkeletonEntry> skeletons;
  std::vector<DictionaryEntry> dictionaries;
  std::vector<FontEntry> fonts;
};

}  // namespace assetgen
