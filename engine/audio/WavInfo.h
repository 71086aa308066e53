#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

/// What the header of a RIFF/WAVE file says about its sound. The placeholder
/// package's sounds are such files whatever their names end with, so the
/// recording audio backend reads effect lengths from them.
struct WavInfo {
  /// The most channels a sound may have (SDL mixes up to 7.1).
  static constexpr uint16_t kMaxChannels = 8;
  /// The highest frame rate accepted: above any recording format in use,
  /// and well inside the int arithmetic of SDL's resamplers.
  static constexpr uint32_t kMaxSampleRate = 384000;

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

  /// Why the format header of a RIFF/WAVE file cannot describe a playable
  /// sound (no "fmt " chunk; no channels or more than kMaxChannels; a frame
  /// rate of 0 or above kMaxSampleRate; a sample size that is not 4, 8, 16,
  /// 24, 32 or 64 bits), or null when it can, and for bytes that are no
  /// RIFF/WAVE file at all (other formats are left to their decoders).
  /// Decoders fed such a header may fail in any way, a crash included, so
  /// every sound is checked before it is decoded.
  static const char* headerFault(std::span<const uint8_t> bytes);
};

}  // namespace engine
