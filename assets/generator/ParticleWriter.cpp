/*
 * Merges an entry's emitter keys over three defaults and writes them as one property-list
 * dictionary.
 */
#include "ParticleWriter.h"

#include <map>

#include "PlistWriter.h"

namespace assetgen {

std::string particleListText(const ParticleEntry& entry) {
  std::map<std::string, double> values = {
      {"emitterType", 0}, {"blendFuncSource", 770}, {"blendFuncDestination", 1}};
  // Assignment lets an entry's value replace a default; `insert` would keep the default.
  for (const auto& [key, value] : entry.emitter) values[key] = value;
  PlistWriter plist;
  plist.beginDict();
  for (const auto& [key, value] : values) {
    plist.key(key);
    plist.number(value);
  }
  plist.key("textureFileName");
  plist.string(entry.texture);
  plist.endDict();
  return plist.finish();
}

}  // namespace assetgen
