/*
 * Makes a uniquely named directory with mkdtemp, which replaces the X's in the pattern in place;
 * `path_` is set only on success, so the destructor removes nothing after a failure.
 */
#include "host/headless/TempDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace headless {

TempDirectory::TempDirectory(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace headless
