#pragma once

#include <string>
#include <string_view>

#include "engine/storage/Value.h"

namespace engine {

/// Reader of XML property lists: a `<plist>` element (or a bare value element)
/// holding one value, made of `<dict>` (alternating `<key>` and value),
/// `<array>`, `<string>`, `<integer>` (decimal, 64-bit), `<real>`, `<true/>`,
/// `<false/>`, `<date>` (ISO 8601, "2024-05-01T12:30:00Z", read as seconds since
/// 1970 UTC) and `<data>` (base64).
///
/// Anything else is refused as a whole: XML that is truncated or malformed,
/// an unknown element, a `<key>` without a value or a value without a key, a
/// repeated key, an integer or real whose text is not a number (or does not
/// fit), text where only elements may stand, bad base64 or a bad date. The
/// result is then null, and `error` (when given) receives one line saying
/// what is wrong and where ("line 7, /dict[\"speed\"]: ..."). On success
/// `error` is cleared. Nesting deeper than `kMaxPropertyListDepth` is refused.
///
/// Safe to call from any thread; never throws.
Value parsePropertyList(std::string_view text, std::string* error = nullptr);

/// Reads `fileName` through FileUtils (so a missing file is logged and
/// recorded there) and parses it. A parse failure writes one log line with
/// the file name and the error. Returns null on any failure.
Value loadPropertyListFile(std::string_view fileName, std::string* error = nullptr);

/// The deepest nesting of arrays and dictionaries a property list may have.
inline constexpr int kMaxPropertyListDepth = 256;

}  // namespace engine
