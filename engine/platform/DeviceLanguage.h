#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The device's language as a two-letter lower-case code ("en", "de", ...).
/// On the desktop it comes from the environment (LC_ALL, then LC_MESSAGES,
/// then LANG: the first one set, read as in "de_DE.UTF-8"), unless one was
/// injected with `setDeviceLanguageCode`; "en" when it is unknown (unset,
/// "C", "POSIX" or not a two-letter code). Callable from any thread.
std::string getDeviceLanguageCode();

/// Injects the language (tests; the runner's --lang), in any of the forms
/// the environment uses ("fr", "FR", "fr_CA.UTF-8"); an empty code goes back
/// to the environment. A code that is not a language logs a line and reads
/// as "en".
void setDeviceLanguageCode(std::string_view code);

}  // namespace engine
