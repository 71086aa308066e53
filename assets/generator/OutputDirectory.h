#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

/// The directory the package is written into. Names are package file names
/// (relative, '/'-separated; the manifest reader has checked them), so
/// nothing lands outside the directory. Folders are made as needed.
class OutputDirectory {
 public:
  /// Writes into `root` (created when missing).
  explicit OutputDirectory(std::string root);

  /// The path of package file `name`, its folder created. Empty, with
  /// `error()` set, when the folder cannot be made.
  std::string prepare(const std::string& name);
  /// Writes `bytes` as package file `name`. False with `error()` set.
  bool write(const std::string& name, const std::vector<uint8_t>& bytes);
  /// Writes `text` as package file `name`. False with `error()` set.
  bool write(const std::string& name, std::string_view text);

  /// Why the last call failed.
  const std::string& error() const { return error_; }

 private:
  std::string root_;
  std::string error_;
};

}  // namespace assetgen
