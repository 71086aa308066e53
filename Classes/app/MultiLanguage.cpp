#include "app/MultiLanguage.h"

#include <array>

#include "app/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/Value.h"

namespace {

constexpr const char* kTag = "MultiLanguage";

// Position is the language number. The leading blanks of " hr", " lv" and
// " th" are part of the stored data: the saved choices and the host rely on
// these numbers, so the codes stay as they are.
constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {
    "ad",  "af", "ar", "be", "bg", "bn",  "bs", "ca", "cs", "da",  "de",  //  0..10
    "el",  "em", "en", "eo", "es", "et",  "fa", "fi", "fr", "he",  "hi",  // 11..21
    " hr", "hu", "id", "it", "ja", "ka",  "kn", "ko", "lt", " lv", "mk",  // 22..32
    "mr",  "nl", "no", "pa", "pl", "pt",  "px", "ro", "ru", "sk",  "sl",  // 33..43
    "sq",  "sr", "sv", "ta", "te", " th", "tr", "uk", "ur", "vi",  "zh",  // 44..54
};

// The dictionary outlives every text handed out from it until the next load.
engine::Value& dictionary() {
  static engine::Value loaded;
  return loaded;
}

}  // namespace

int languageIDForCode(std::string_view code) {
  for (int number = 0; number < kLanguageCount; ++number) {
    if (kLanguageCodes[static_cast<size_t>(number)] == code) return number;
  }
  return kEnglishLanguageID;
}

int deviceLanguageID() {
  return languageIDForCode(engine::getDeviceLanguageCode());
}

int chosenLanguageID() {
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  if (store.getBoolForKey("IsLocalAppLanguage", false)) return store.getIntegerForKey("MyMultiLanguageID", 0);
  return deviceLanguageID();
}

bool loadMultiLanguageDictionary() {
  engine::Value loaded = engine::loadPropertyListFile(kMultiLanguageFile);
  if (loaded.type() != engine::Value::Type::Dict) {
    if (!loaded.isNull()) engine::logAssert(kTag, "%s: the root is not a dictionary", kMultiLanguageFile);
    engine::logAssert(kTag, "no text dictionary: every text reads empty");
    towerPositions = nullptr;
    return false;
  }
  dictionary() = std::move(loaded);
  towerPositions = &dictionary();
  return true;
}

const char* QvoMultiLanguageString(std::string key) {
  LanguageID = chosenLanguageID();
  if (!towerPositions) return "";
  // A saved number from outside the table, or a short translation array,
  // must not be read past its end.
  if (LanguageID < 0 || LanguageID >= kLanguageCount) {
    engine::logAssert(kTag, "language number %d is not one of the %d; \"%s\" reads empty", LanguageID,
                      kLanguageCount, key.c_str());
    return "";
  }
  const engine::Value& text = (*towerPositions)[key][static_cast<size_t>(LanguageID)];
  if (text.type() != engine::Value::Type::String) {
    engine::logAssert(kTag, "no text for \"%s\" in language %d", key.c_str(), LanguageID);
    return "";
  }
  return text.asString().c_str();
}
