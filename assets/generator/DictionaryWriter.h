#pragma once

#include <string>

#include "Manifest.h"

namespace assetgen {

/// Entry `language` of `key`: the key itself for the plain language, else
/// the key followed by " [n]" with the language number, so a reader can
/// tell which language was picked ("Bath" for English, "Bath [10]").
std::string translation(const std::string& key, int language, int plainLanguage);

/// The text of dictionary `entry`: a property-list dictionary from each key
/// to an array of `languages` translations, keys in manifest order.
std::string dictionaryText(const DictionaryEntry& entry);

}  // namespace assetgen
