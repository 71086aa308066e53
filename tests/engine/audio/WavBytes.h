#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

/// A PCM RIFF/WAVE file of `seconds` of a quiet square wave. `dataSizeField`
/// overrides the size written in the data chunk header (as streaming
/// writers leave it), leaving the bytes that follow as they are.
inline std::vector<uint8_t> makeWav(double seconds, uint32_t rate = 22050, uint16_t channels = 1,
                                    int64_t dataSizeField = -1) {
  const uint16_t bits = 16;
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = frames * channels * (bits / 8);
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * channels * (bits / 8));
  u16(static_cast<uint16_t>(channels * (bits / 8)));
  u16(bits);
  tag("data");
  u32(dataSizeField >= 0 ? static_cast<uint32_t>(dataSizeField) : dataBytes);
  for (uint32_t f = 0; f < frames; ++f) {
    int16_t sample = (f / 50) % 2 ? 2000 : -2000;
    for (uint16_t c = 0; c < channels; ++c) u16(static_cast<uint16_t>(sample));
  }
  return out;
}

/// `wav` (as makeWav writes it) with its format header's channel count,
/// frame rate and bits per sample replaced, the rest left as it is.
inline std::vector<uint8_t> withFormat(std::vector<uint8_t> wav, uint16_t channels, uint32_t rate,
                                       uint16_t bits) {
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(22, channels, 2);
  put(24, rate, 4);
  put(34, bits, 2);
  return wav;
}

}  // namespace enginetest
