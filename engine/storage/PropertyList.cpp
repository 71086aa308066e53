/*
 * Turns property list XML into a Value tree, or into an error text that gives the line and path of
 * the problem. The text is parsed by pugixml into a document, which a Reader then walks
 * recursively: containers call back into readValue for their children, and leaves go through the
 * small text parsers at the top. The walk stops at the first error, which is kept in the Reader,
 * and no partial tree is returned. Loading from a file adds only the reading, a separate message
 * for a missing file and a log line for a failed parse.
 */
#include "engine/storage/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool blank(std::string_view s) {
  return trim(s).empty();
}

// from_chars takes no leading plus, so one is removed first. The whole text must be consumed, so
// "12x" fails, as does a number outside the 64-bit range.
bool parseInteger(std::string_view s, int64_t& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Follows the same steps as parseInteger. from_chars ignores the locale, so the decimal separator
// is a point on every device.
bool parseReal(std::string_view s, double& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Whitespace anywhere is ignored (lists wrap their data lines). Padding is
// optional, but when present it must complete the last group of four and
// nothing may follow it.
bool parseBase64(std::string_view s, Value::Bytes& out) {
  uint32_t bits = 0;
  int count = 0;
  int padding = 0;
  for (char c : s) {
    if (isSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding > 0) return false;
    int d = base64Digit(c);
    if (d < 0) return false;
    // Each digit adds 6 bits at the low end, so four digits make 24 bits, which are written as
    // three bytes, highest first.
    bits = (bits << 6) | static_cast<uint32_t>(d);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A single left-over digit carries only 6 bits, too few for a byte.
  if (count == 1 || padding > 2) return false;
  // Two digits hold 12 bits: one byte and 4 spare bits, which are dropped. "TQ==" gives 19 * 64 +
  // 16 = 1232, and 1232 >> 4 is 77, the letter M.
  if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
  // Three digits hold 18 bits: two bytes and 2 spare bits, hence the shifts by 10 and 2.
  if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  // With padding, the last group must come to exactly four: "TQ=" fails with 2 + 1, and "TWFu="
  // fails because no group is open.
  if (padding > 0 && count + padding != 4) return false;
  return true;
}

// Reads exactly n digits starting at `at`; signs and blanks are refused, and so is a range that
// runs past the end.
bool readDigits(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds and a trailing "Z".
bool parseDate(std::string_view s, double& out) {
  int year, month, day, hour, minute, second;
  // The length test must stay ahead of the first s[4]: the conditions run left to right, and the
  // fixed positions up to 18 are read without further checks.
  if (!readDigits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !readDigits(s, 5, 2, month) ||
      s[7] != '-' || !readDigits(s, 8, 2, day) || s[10] != 'T' || !readDigits(s, 11, 2, hour) ||
      s[13] != ':' || !readDigits(s, 14, 2, minute) || s[16] != ':' || !readDigits(s, 17, 2, second)) {
    return false;
  }
  std::string_view rest = s.substr(19);
  double fraction = 0;
  if (!rest.empty() && rest.front() == '.') {
    size_t digits = 1;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 1) return false;
    // The rest still begins with its point, so ".25Z" becomes "0.25" here and leaves "Z" to be
    // checked below.
    std::string text = "0" + std::string(rest.substr(0, digits));
    if (!parseReal(text, fraction)) return false;
    rest.remove_prefix(digits);
  }
  if (rest != "Z" && !rest.empty()) return false;
  using namespace std::chrono;
  year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                     std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses days the calendar lacks, such as 30 February, and must pass before the conversion
  // to sys_days. Second 60 is let through for leap seconds and counts as the first second of the
  // next minute.
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 60) return false;
  auto days = sys_days(ymd).time_since_epoch().count();
  // Seconds since 1970-01-01 00:00 UTC, negative before that. "1970-01-02T00:00:01.5Z" gives 1 *
  // 86400 + 1.5 = 86401.5. A date without the "Z" is read as UTC too.
  out = static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second + fraction;
  return true;
}

// Holds the state of one parse. error_ doubles as the failure flag: it is empty until the first
// fail, and the container readers test it after each child. The text is only viewed, so it must
// outlive the Reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Value run(std::string* error) {
    pugi::xml_document doc;
    // A <string> of blanks keeps them; blanks between elements still read as layout.
    pugi::xml_parse_result parsed = doc.load_buffer(
        text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!parsed) {
      fail(parsed.offset, "", std::string("XML is malformed or truncated: ") + parsed.description());
    } else {
      pugi::xml_node root = doc.document_element();
      if (!root) {
        fail(0, "", "no root element");
      } else if (std::strcmp(root.name(), "plist") == 0) {
        result_ = readPlistElement(root);
      } else {
        // A root other than <plist> is read as the value itself, so a bare <dict> is accepted.
        result_ = readValue(root, "", 0);
      }
    }
    if (!error_.empty()) result_ = Value();
    if (error) *error = error_;
    return result_;
  }

 private:
  Value readPlistElement(pugi::xml_node plist) {
    pugi::xml_node value;
    for (pugi::xml_node child : plist.children()) {
      if (!checkStructural(child, "/plist")) return {};
      if (child.type() != pugi::node_element) continue;
      if (value) return fail(child, "/plist", "<plist> holds more than one value");
      value = child;
    }
    if (!value) return fail(plist, "/plist", "<plist> holds no value");
    return readValue(value, "", 0);
  }

  // In a <dict>, <array> or <plist> only elements may stand (and blanks).
  bool checkStructural(pugi::xml_node child, const std::string& path) {
    if (child.type() == pugi::node_element) return true;
    if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && blank(child.value())) {
      return true;
    }
    fail(child, path, "text \"" + shorten(child.value()) + "\" where only elements may stand");
    return false;
  }

  // The text of a leaf element; false (with the error set) if it holds elements.
  bool leafText(pugi::xml_node node, const std::string& path, std::string& out) {
    // Text can arrive in several pieces, for instance around a CDATA section, so they are joined.
    // The text is appended to `out`, which callers pass in empty.
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) {
        fail(child, path, "<" + std::string(node.name()) + "> holds an element <" + child.name() + ">");
        return false;
      }
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    }
    return true;
  }

  // The path grows with each level and appears in error messages, as in /dict["a"]/integer. Only
  // containers raise the depth; a leaf passes through without counting.
  Value readValue(pugi::xml_node node, const std::string& parentPath, int depth) {
    std::string_view name = node.name();
    std::string path = parentPath + "/" + std::string(name);
    if (name == "dict") return readDict(node, path, depth + 1);
    if (name == "array") return readArray(node, path, depth + 1);

    std::string text;
    if (!leafText(node, path, text)) return {};
    // Strings are returned before the trimming below, so their outer blanks are kept.
    if (name == "string") return Value(std::move(text));
    if (name == "true" || name == "false") {
      if (!blank(text))
        return fail(node, path, "<" + std::string(name) + "/> holds text \"" + shorten(text) + "\"");
      return Value(name == "true");
    }
    std::string_view t = trim(text);
    if (name == "integer") {
      int64_t i;
      if (!parseInteger(t, i)) return fail(node, path, "\"" + shorten(text) + "\" is not a 64-bit integer");
      return Value(i);
    }
    if (name == "real") {
      double d;
      if (!parseReal(t, d)) return fail(node, path, "\"" + shorten(text) + "\" is not a real number");
      return Value(d);
    }
    if (name == "date") {
      double seconds;
      if (!parseDate(t, seconds))
        return fail(node, path, "\"" + shorten(text) + "\" is not an ISO 8601 date");
      return Value::date(seconds);
    }
    if (name == "data") {
      Value::Bytes bytes;
      if (!parseBase64(text, bytes)) return fail(node, path, "the text is not base64");
      return Value(std::move(bytes));
    }
    if (name == "key") return fail(node, path, "<key> outside a <dict>");
    return fail(node, path, "unknown element <" + std::string(name) + ">");
  }

  Value readDict(pugi::xml_node node, const std::string& path, int depth) {
    // Bounds the recursion between readValue and the container readers, so a deeply nested list
    // ends in an error instead of exhausting the stack.
    if (depth > kMaxPropertyListDepth) return fail(node, path, "nested too deeply");
    Value::Dict dict;
    std::string key;
    bool haveKey = false;
    pugi::xml_node keyNode;
    // Elements must alternate between key and value; haveKey tells which one is due. The pending
    // key's node is kept so that a key left over at the end is reported at its own line.
    for (pugi::xml_node child : node.children()) {
      if (!checkStructural(child, path)) return {};
      if (child.type() != pugi::node_element) continue;
      bool isKey = std::strcmp(child.name(), "key") == 0;
      if (!haveKey) {
        if (!isKey) return fail(child, path, "<" + std::string(child.name()) + "> without a <key>");
        key.clear();
        if (!leafText(child, path, key)) return {};
        if (dict.contains(key)) return fail(child, path, "key \"" + shorten(key) + "\" occurs twice");
        haveKey = true;
        keyNode = child;
        continue;
      }
      std::string keyPath = path + "[\"" + shorten(key) + "\"]";
      if (isKey) return fail(child, keyPath, "key \"" + shorten(key) + "\" has no value");
      Value value = readValue(child, keyPath, depth);
      // A failed read returns a default Value, which does not show the failure by itself, so
      // error_ is what decides.
      if (!error_.empty()) return {};
      dict.emplace(key, std::move(value));
      haveKey = false;
    }
    if (haveKey) return fail(keyNode, path, "key \"" + shorten(key) + "\" has no value");
    return Value(std::move(dict));
  }

  Value readArray(pugi::xml_node node, const std::string& path, int depth) {
    if (depth > kMaxPropertyListDepth) return fail(node, path, "nested too deeply");
    Value::Array array;
    for (pugi::xml_node child : node.children()) {
      if (!checkStructural(child, path)) return {};
      if (child.type() != pugi::node_element) continue;
      // The array's current size is the index of the element being read, so the path of the first
      // one ends in [0].
      Value value = readValue(child, path + "[" + std::to_string(array.size()) + "]", depth);
      if (!error_.empty()) return {};
      array.push_back(std::move(value));
    }
    return Value(std::move(array));
  }

  // Keeps messages and paths readable when a list holds long texts: at most 40 bytes are shown,
  // then "...".
  static std::string shorten(std::string_view s) {
    constexpr size_t kMax = 40;
    std::string out(s.substr(0, kMax));
    if (s.size() > kMax) out += "...";
    return out;
  }

  Value fail(pugi::xml_node node, const std::string& path, const std::string& message) {
    return fail(node.offset_debug(), path, message);
  }

  Value fail(ptrdiff_t offset, const std::string& path, const std::string& message) {
    if (!error_.empty()) return {};
    size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), text_.size());
    auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n');
    error_ = "line " + std::to_string(line) + (path.empty() ? "" : ", " + path) + ": " + message;
    return {};
  }

  std::string_view text_;
  std::string error_;
  Value result_;
};

}  // namespace

// When `error` is given it is always overwritten, and is empty after a success. That is the way to
// tell a failure from a list that was read.
Value parsePropertyList(std::string_view text, std::string* error) {
  return Reader(text).run(error);
}

Value loadPropertyListFile(std::string_view fileName, std::string* error) {
  std::string name(fileName);
  FileUtils& files = FileUtils::instance();
  std::string text = files.getStringFromFile(fileName);
  // Empty text alone does not mean a missing file. A file that exists but is empty goes on to the
  // parser and is reported as malformed.
  if (text.empty() && !files.isFileExist(fileName)) {
    // FileUtils has logged and recorded the miss.
    if (error) *error = "missing file \"" + name + "\"";
    return {};
  }
  // Gives the message a place when the caller passes no `error`, so that a failed parse is still
  // noticed and logged.
  std::string local;
  std::string& message = error ? *error : local;
  Value value = parsePropertyList(text, &message);
  if (!message.empty()) logAssert("PropertyList", "cannot read \"%s\": %s", name.c_str(), message.c_str());
  return value;
}

}  // namespace engine
