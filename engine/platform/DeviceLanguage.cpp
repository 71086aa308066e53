/*
 * Returns the injected language when there is one and otherwise reads the environment afresh on
 * each call. Both sources pass through the same parser, so a caller gets two lower-case ASCII
 * letters or the fallback.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kFallback = "en";

std::mutex languageMutex;
std::optional<std::string> injected;

// "de_DE.UTF-8@euro" -> "de"; empty when the text names no language.
std::string languageOf(std::string_view locale) {
  size_t end = locale.find_first_of("_-.@");
  std::string_view language = locale.substr(0, end);
  // Turns away "C" (one letter), "POSIX" (five) and empty text. Without a separator, the whole
  // text is measured.
  if (language.size() != 2) return {};
  std::string code;
  for (char c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return {};
    code += c;
  }
  return code;
}

std::string fromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, but the first non-empty one decides: LC_ALL=C with
    // LANG=de_DE gives "en", not "de".
    if (value && *value) {
      std::string code = languageOf(value);
      return code.empty() ? kFallback : code;
    }
  }
  return kFallback;
}

}  // namespace

std::string getDeviceLanguageCode() {
  {
    std::lock_guard lock(languageMutex);
    if (injected) return *injected;
  }
  return fromEnvironment();
}

void setDeviceLanguageCode(std::string_view code) {
  std::optional<std::string> next;
  if (!code.empty()) {
    next = languageOf(code);
    if (next->empty()) {
      // A string_view need not end in a null character, which %s requires.
      std::string shown(code);
      logAssert("DeviceLanguage", "\"%s\" is not a language code; using \"%s\"", shown.c_str(), kFallback);
      next = kFallback;
    }
  }
  std::lock_guard lock(languageMutex);
  injected = std::move(next);
}

}  // namespace engine
