#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

/// What the header of a RIFF/WAVE file says about its sound. The placeholder
/// package's sounds are such files whatever their names end with, so the
/// recording audio backend reads effect lengths from them.
struct WavInfo {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;  ///< frames per second
  uint32_t byteRate = 0;    ///< bytes per second of sound data
  uint16_t bitsPerSample = 0;
  uint32_t dataBytes = 0;  ///< bytes of sound data (limited to what the file holds)

  /// Length of the sound in seconds: data bytes / byte rate.
  double duration() const { return static_cast<double>(dataBytes) / byteRate; }

  /// Reads the "fmt " and "data" chunks of a RIFF/WAVE file; nullopt when
  /// `bytes` is not one or lacks either chunk or a byte rate.
  static std::optional<WavInfo> parse(std::span<const uint8_t> bytes);
};

}  // namespace engine
