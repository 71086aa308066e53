#pragma once

// The five nursery rhymes: their numbers (the values of `RhymesCount`),
// their video files, which are at the same time the names of their download
// keys, and where the rhyme list shows them. Shared by the rhyme list and
// the rhyme player.

#include <array>
#include <string_view>

#include "engine/base/Geometry.h"

/// One rhyme.
struct Rhyme {
  /// 1 to 5; its buttons in the rhyme list carry the tag 100 + number.
  int number;
  /// The video file in the writable directory and its bool download key.
  const char* video;
  /// Design points of the thumbnail (and frame) and of the badge.
  engine::Vec2 thumbnail;
  engine::Vec2 badge;
};

inline constexpr int kRhymeCount = 5;
inline constexpr int kRhymeTagBase = 100;

inline constexpr std::array<Rhyme, kRhymeCount> kRhymes{{
    {1, "Baba_Black_Sheep_mout.3gp", {225, 775}, {225, 785}},
    {2, "Incy_Wincy_mout.3gp", {525, 775}, {525, 785}},
    {3, "Old_Mac_Donalds_mout.3gp", {225, 500}, {225, 510}},
    {4, "Rain_Rain_mout.3gp", {525, 500}, {525, 510}},
    {5, "Twinkle_Twinkle_mout.3gp", {375, 225}, {375, 235}},
}};

/// The rhyme numbered `number`, or null outside 1 to 5.
inline const Rhyme* rhymeNumbered(int number) {
  return number >= 1 && number <= kRhymeCount ? &kRhymes[static_cast<size_t>(number - 1)] : nullptr;
}

/// Whether `file` is the video of one of the rhymes.
inline bool isRhymeVideo(std::string_view file) {
  for (const Rhyme& rhyme : kRhymes) {
    if (file == rhyme.video) return true;
  }
  return false;
}

/// Whether the rhyme's video is in the writable directory: its download key
/// (the bool key named by the video file) is true.
bool isRhymeDownloaded(const Rhyme& rhyme);
