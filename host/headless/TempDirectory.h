#pragma once

#include <string>

namespace headless {

/// A fresh directory under the system's temporary directory, removed with
/// everything in it when the object dies.
class TempDirectory final {
 public:
  /// Makes "<tmp>/<prefix>XXXXXX"; check `path()` (empty on failure).
  explicit TempDirectory(const std::string& prefix);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  /// The directory, or empty when it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace headless
