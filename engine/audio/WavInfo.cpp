/*
 * Reads a sound's format and data size from the chunk list of a RIFF/WAVE file held in memory.
 * Both entry points check the 12-byte signature, then share one chunk walk that fills a WavInfo
 * and reports which chunks it found. Parsing needs both chunks, while the fault check judges the
 * format fields alone and answers with a string literal or null.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool isRiffWave(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// Walks the chunks, filling what the "fmt " and "data" chunks say.
void readChunks(std::span<const uint8_t> bytes, WavInfo& info, bool& haveFormat, bool& haveData) {
  haveFormat = false;
  haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size() && !(haveFormat && haveData)) {
    const uint8_t* chunk = bytes.data() + at;
    uint32_t size = le32(chunk + 4);
    size_t body = at + 8;
    // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction cannot wrap.
    size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The last field read ends at chunk + 24, which is body + 16, so 16 bytes must be both
      // declared and present.
      if (size < 16 || available < 16) return;
      info.channels = le16(chunk + 10);
      info.sampleRate = le32(chunk + 12);
      info.byteRate = le32(chunk + 16);
      info.bitsPerSample = le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Streaming writers leave the size at its maximum; the file tells the truth.
      info.dataBytes = static_cast<uint32_t>(std::min<size_t>(size, available));
      haveData = true;
    }
    // Chunks are padded to an even length.
    size_t next = body + static_cast<size_t>(size) + (size & 1u);
    // With at 12 and size 5, next is 20 + 5 + 1 = 26. Where size_t has 32 bits a huge size can
    // wrap, and stopping here keeps the walk from going backwards.
    if (next <= at) break;
    at = next;
  }
}

}  // namespace

std::optional<WavInfo> WavInfo::parse(std::span<const uint8_t> bytes) {
  if (!isRiffWave(bytes)) return std::nullopt;
  WavInfo info;
  bool haveFormat = false;
  bool haveData = false;
  readChunks(bytes, info, haveFormat, haveData);
  // A zero byte rate is refused because duration() divides by it.
  if (!haveFormat || !haveData || info.byteRate == 0) return std::nullopt;
  return info;
}

const char* WavInfo::headerFault(std::span<const uint8_t> bytes) {
  if (!isRiffWave(bytes)) return nullptr;
  WavInfo info;
  bool haveFormat = false;
  bool haveData = false;
  readChunks(bytes, info, haveFormat, haveData);
  if (!haveFormat) return "no format header";
  if (info.channels == 0 || info.channels > kMaxChannels) return "impossible channel count";
  if (info.sampleRate == 0 || info.sampleRate > kMaxSampleRate) return "impossible frame rate";
  switch (info.bitsPerSample) {
    case 4:  // ADPCM
    case 8:
    case 16:
    case 24:
    case 32:
    case 64:
      return nullptr;
    default:
      return "impossible sample size";
  }
}

}  // namespace engine
