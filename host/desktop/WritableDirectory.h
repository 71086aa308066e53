#pragma once

#include <string>

namespace host {

/// Why `path` cannot serve as the game's writable directory (the key-value
/// store and downloads), for a person: it, or the nearest part of it that
/// exists, is not a directory, or this process may not create files in it.
/// Empty when it can serve (a directory that does not exist yet is made by
/// the first write). Looks only; creates nothing.
std::string whyNotWritableDirectory(const std::string& path);

}  // namespace host
