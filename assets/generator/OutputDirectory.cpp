/*
 * Resolves package file names against a root folder, makes the missing folders, and replaces file
 * contents, leaving the reason for a failure in `error_`.
 */
#include "OutputDirectory.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace assetgen {

OutputDirectory::OutputDirectory(std::string root) : root_(std::move(root)) {}

std::string OutputDirectory::prepare(const std::string& name) {
  std::filesystem::path path = std::filesystem::path(root_) / name;
  std::error_code ec;
  // Folders that already exist are no error; passing `ec` makes a failure a value here, not an
  // exception.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error_ = path.parent_path().string() + ": cannot be made: " + ec.message();
    return {};
  }
  return path.string();
}

bool OutputDirectory::write(const std::string& name, const std::vector<uint8_t>& bytes) {
  return write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool OutputDirectory::write(const std::string& name, std::string_view text) {
  std::string path = prepare(name);
  if (path.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a full disk shows in the check below, as does a failed open.
  out.close();
  if (!out) {
    error_ = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace assetgen
