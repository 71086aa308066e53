/*
 * Builds the whole sound in memory, a 44-byte header followed by the samples, using small helpers
 * that append little-endian numbers and four-letter tags. The sizes in the header are worked out
 * from the frame count before any sample is made.
 */
#include "SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace assetgen {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xff));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

void putTag(std::vector<uint8_t>& out, std::string_view tag) {
  // Byte by byte: a range insert here trips a false GCC 12 overflow warning at -O3.
  for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}

}  // namespace

std::vector<uint8_t> makeWav(double seconds, double toneHz) {
  constexpr uint32_t kChannels = 1, kBytesPerSample = 2;
  // About -26 dB: audible in the player, never loud.
  constexpr double kAmplitude = 0.05 * 32767;
  // For example, 0.25 seconds gives 2000 frames and 4000 data bytes.
  const uint32_t frames = static_cast<uint32_t>(std::llround(seconds * kSoundRate));
  const uint32_t dataBytes = frames * kChannels * kBytesPerSample;
  const uint32_t fade = std::max<uint32_t>(1, kSoundRate / 100);

  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts everything after this field: the 44 header bytes less the 8 of the tag and the size
  // itself, plus the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, kChannels);
  put32(out, kSoundRate);
  put32(out, kSoundRate * kChannels * kBytesPerSample);
  put16(out, kChannels * kBytesPerSample);
  put16(out, kBytesPerSample * 8);
  putTag(out, "data");
  put32(out, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    // The smallest of full level, the rise and the fall. With a fade of 80 frames, frame 0 and the
    // last frame are silent and frame 40 is at half level; a sound under 161 frames never reaches
    // full level.
    double envelope =
        std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
    double value =
        toneHz > 0 ? kAmplitude * envelope * std::sin(2 * std::numbers::pi * toneHz * i / kSoundRate) : 0;
    auto sample = static_cast<int16_t>(std::lround(value));
    // The unsigned cast keeps the two's complement bits, so -2 is stored as the bytes FE FF.
    put16(out, static_cast<uint16_t>(sample));
  }
  return out;
}

}  // namespace assetgen
