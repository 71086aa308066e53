#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

/// Sample frames per second of the written sounds: 8000 makes every length
/// given in whole milliseconds a whole number of frames, so a sound's length
/// as its header gives it (data bytes / byte rate) is the manifest's length.
inline constexpr int kSoundRate = 8000;

/// The bytes of a RIFF/WAVE file (PCM, 16-bit, mono, kSoundRate) holding
/// `seconds` of a quiet sine tone of `toneHz` (0: silence), faded in and out
/// over 10 ms so it starts and stops without a click. The length is
/// rounded to whole frames. The same arguments give the same bytes.
std::vector<uint8_t> makeWav(double seconds, double toneHz);

}  // namespace assetgen
