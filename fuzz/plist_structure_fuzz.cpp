// Bytes drive a generator of well-formed property lists, which also builds
// the value each list must read as, or knows the list must be refused (when
// it writes a broken leaf). The reader must agree: equal values for good
// lists, null and an error for bad ones.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/storage/PropertyList.h"

namespace {

using engine::Value;

// Uses the input bytes as a stream of decisions. Each generating method appends its XML to the
// caller's string and returns the matching Value, so text and expectation grow in step and the
// same bytes give the same list.
class Generator {
 public:
  Generator(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool broken() const { return broken_; }

  Value value(std::string& xml, int depth) {
    // Below depth 6 the choice runs over 2 to 9, which leaves out dict and array and so bounds the
    // recursion at depth 7. Once the input has run out, the choice is 0 (an empty dict) or, at
    // depth 7, 2 (an empty string), so generation ends.
    switch (depth > 6 ? 2 + byte() % 8 : byte() % 10) {
      case 0:
        return dict(xml, depth);
      case 1:
        return array(xml, depth);
      case 2:
        return string(xml);
      case 3: {
        auto i = static_cast<int64_t>(word());
        xml += "<integer>" + std::to_string(i) + "</integer>";
        return Value(i);
      }
      case 4: {
        uint64_t bits = word();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // NaN would never compare equal to itself, so non-finite patterns are swapped for a
        // multiple of 1/8, which a double holds exactly. The bits of +infinity,
        // 9218868437227405312, give 5312 / 8 = 664.
        if (!std::isfinite(d)) d = static_cast<double>(bits % 100000) / 8;
        char text[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so the final comparison can be exact.
        auto [end, ec] = std::to_chars(text, text + sizeof text, d);
        xml += "<real>" + std::string(text, end) + "</real>";
        return Value(d);
      }
      case 5:
        xml += "<true/>";
        return Value(true);
      case 6:
        xml += "<false/>";
        return Value(false);
      case 7:
        return data(xml);
      case 8: {
        int day = 1 + byte() % 28, hour = byte() % 24, minute = byte() % 60;
        char text[32];
        std::snprintf(text, sizeof text, "2021-02-%02dT%02d:%02d:07Z", day, hour, minute);
        xml += std::string("<date>") + text + "</date>";
        // 1612137600 is 2021-02-01T00:00:00Z. Day 2 at 03:04 adds 86400 + 10800 + 240 + 7 and
        // gives 1612235047.
        return Value::date(1612137600.0 + (day - 1) * 86400.0 + hour * 3600.0 + minute * 60.0 + 7);
      }
      default: {
        static const char* const kBroken[] = {"<integer>1x</integer>",
                                              "<real>..</real>",
                                              "<true>t</true>",
                                              "<data>!</data>",
                                              "<date>2021-02-30T00:00:00Z</date>",
                                              "<unknown/>",
                                              "<key>k</key>"};
        xml += kBroken[byte() % 7];
        // Never cleared again: one bad leaf at any depth must make the reader refuse the whole
        // list, so the null returned here is not compared with anything.
        broken_ = true;
        return Value();
      }
    }
  }

 private:
  // Past the end of the input this yields zeros, so the generator can ask for bytes without
  // checking how many are left.
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint64_t word() {
    uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w = (w << 8) | byte();
    return w;
  }

  Value dict(std::string& xml, int depth) {
    Value::Dict entries;
    xml += "<dict>";
    for (int i = 0, n = byte() % 5; i < n; ++i) {
      // The index keeps the keys of one dictionary distinct, since a repeated key would be
      // refused. The XML holds "k0&amp;" while the expected key is "k0&", which also tests entity
      // decoding in keys.
      std::string key = "k" + std::to_string(i) + "&amp;";
      xml += "<key>" + key + "</key>";
      entries.emplace("k" + std::to_string(i) + "&", value(xml, depth + 1));
    }
    xml += "</dict>";
    return Value(std::move(entries));
  }

  Value array(std::string& xml, int depth) {
    Value::Array elements;
    xml += "<array>";
    for (int i = 0, n = byte() % 5; i < n; ++i) elements.push_back(value(xml, depth + 1));
    xml += "</array>";
    return Value(std::move(elements));
  }

  Value string(std::string& xml) {
    std::string text;
    xml += "<string>";
    for (int i = 0, n = byte() % 12; i < n; ++i) {
      // The remainder 0 to 94 maps to codes 32 to 126. Blanks may lead, trail or fill the text,
      // and the reader must keep them.
      char c = static_cast<char>(' ' + byte() % 95);  // printable ASCII
      text += c;
      if (c == '<') {
        xml += "&lt;";
      } else if (c == '&') {
        xml += "&amp;";
      } else {
        xml += c;
      }
    }
    xml += "</string>";
    return Value(text);
  }

  Value data(std::string& xml) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Value::Bytes bytes;
    for (int i = 0, n = byte() % 10; i < n; ++i) bytes.push_back(byte());
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
      // Packs up to three bytes into 24 bits, read back as four 6-bit digits. Absent bytes count
      // as zero bits and their digits become '=': the single byte 0x4D gives 19, 16 and two pads,
      // "TQ==".
      uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
      if (i + 1 < bytes.size()) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
      if (i + 2 < bytes.size()) group |= bytes[i + 2];
      text += kDigits[group >> 18];
      text += kDigits[(group >> 12) & 63];
      text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
      text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
      if (i % 12 == 9) text += "\n\t";
    }
    xml += "<data>" + text + "</data>";
    return Value(std::move(bytes));
  }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool broken_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Generator generator(data, size);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  Value expected = generator.value(xml, 0);
  xml += "\n</plist>\n";
  std::string error;
  Value read = engine::parsePropertyList(xml, &error);
  if (generator.broken()) {
    if (!read.isNull() || error.empty()) __builtin_trap();
  } else if (!(read == expected) || !error.empty()) {
    __builtin_trap();
  }
  return 0;
}
