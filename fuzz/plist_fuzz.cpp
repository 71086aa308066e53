// Raw bytes into the property-list reader: it must never crash, and it
// returns null exactly when it reports an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/PropertyList.h"

namespace {

// Reads every part of the tree through the accessors.
size_t walk(const engine::Value& v) {
  size_t n = 1 + v.asString().size() + v.asData().size() + static_cast<size_t>(v.asInt() & 1) +
             static_cast<size_t>(v.asBool()) + (v.asDouble() > 0) + (v.asDate() > 0);
  for (const engine::Value& element : v.asArray()) n += walk(element);
  for (const auto& [key, value] : v.asDict()) n += key.size() + walk(value) + v[key].isNull();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  engine::Value v =
      engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (v.isNull() == error.empty()) __builtin_trap();
  volatile size_t sink = walk(v);
  (void)sink;
  return 0;
}
