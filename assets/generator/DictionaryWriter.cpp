/*
 * Renders a dictionary entry as property-list text by driving one PlistWriter through nested begin
 * and end calls.
 */
#include "DictionaryWriter.h"

#include "PlistWriter.h"

namespace assetgen {

std::string translation(const std::string& key, int language, int plainLanguage) {
  return language == plainLanguage ? key : key + " [" + std::to_string(language) + "]";
}

std::string dictionaryText(const DictionaryEntry& entry) {
  PlistWriter plist;
  plist.beginDict();
  for (const std::string& key : entry.keys) {
    plist.key(key);
    plist.beginArray();
    // The array position is the language number, so the plain language gets its slot too.
    for (int language = 0; language < entry.languages; ++language) {
      plist.string(translation(key, language, entry.plainLanguage));
    }
    plist.endArray();
  }
  plist.endDict();
  return plist.finish();
}

}  // namespace assetgen
