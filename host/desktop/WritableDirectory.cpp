#include "host/desktop/WritableDirectory.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

std::string whyNotWritableDirectory(const std::string& path) {
  const fs::path wanted = fs::absolute(path.empty() ? fs::path(".") : fs::path(path)).lexically_normal();
  fs::path at = wanted;
  std::error_code ec;
  // The directories that do not exist yet are made inside the nearest one that does.
  while (!fs::exists(fs::symlink_status(at, ec)) && at.has_relative_path()) at = at.parent_path();
  if (!fs::is_directory(at, ec)) {
    return at == wanted ? "not a directory" : at.string() + " is not a directory";
  }
  if (::access(at.c_str(), W_OK | X_OK) != 0) return at.string() + " is not writable";
  return {};
}

}  // namespace host
