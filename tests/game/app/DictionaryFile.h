#pragma once

#include <string>
#include <utility>
#include <vector>

namespace apptest {

/// The text of a small text dictionary: each key with `count` translations
/// "<key> 0", "<key> 1", ... in language-number order.
inline std::string dictionaryPlist(const std::vector<std::pair<std::string, int>>& keys) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
  for (const auto& [key, count] : keys) {
    text += "<key>" + key + "</key><array>";
    for (int i = 0; i < count; ++i) text += "<string>" + key + " " + std::to_string(i) + "</string>";
    text += "</array>\n";
  }
  return text + "</dict></plist>\n";
}

}  // namespace apptest
