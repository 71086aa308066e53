#pragma once

// The game's languages and its text dictionary. A language is a number,
// `LanguageID` (GameGlobals.h), the index into every translation; 13 is
// English. The number comes from the user's own choice in the language popup
// when there is one, else from the device's language code through a fixed
// table of 55 codes. Game thread only, except `languageIDForCode`.

#include <string>
#include <string_view>

/// Number of languages: a language number is 0 to kLanguageCount - 1.
inline constexpr int kLanguageCount = 55;
/// English; also the number of a device language the table lacks.
inline constexpr int kEnglishLanguageID = 13;

/// The dictionary file in the app package: a property list whose root
/// dictionary maps each English text to an array of its translations in
/// language-number order.
inline constexpr const char* kMultiLanguageFile = "MultiLanguage.plist";

/// The language number of a device language code ("de" is 10): the first
/// table entry equal to the whole code, else 13. Three entries are stored
/// with a leading blank (" hr", " lv", " th") and never equal a device code,
/// so those numbers come only from the user's choice. Safe from any thread.
int languageIDForCode(std::string_view code);

/// The device's language (engine::getDeviceLanguageCode) as a language number.
int deviceLanguageID();

/// The language the game uses: while the bool key "IsLocalAppLanguage" is
/// true, the int key "MyMultiLanguageID" as stored (even outside 0..54);
/// otherwise the device's language number.
int chosenLanguageID();

/// Loads kMultiLanguageFile and points `towerPositions` at it for the rest of
/// the run (until the next load). Returns false, with `towerPositions` null
/// and a log line, when the file is missing or its root is not a dictionary.
bool loadMultiLanguageDictionary();

/// Sets `LanguageID` afresh (`chosenLanguageID`) and returns the key's
/// translation in that language, owned by the dictionary and valid until the
/// next dictionary load. Returns an empty text (and logs) when no dictionary
/// is loaded, the key is missing, its array is shorter than the language
/// number + 1, the element is not a text, or `LanguageID` is outside 0..54;
/// it never changes a stored value.
const char* QvoMultiLanguageString(std::string key);
