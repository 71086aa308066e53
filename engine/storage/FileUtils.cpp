/*
 * Turns file names into paths and moves whole files to and from disk. A read counts the requested
 * name and resolves it under the mutex, then does its disk work unlocked; a failure takes the
 * mutex again to record the name. A write picks its target, fills a temporary file beside it and
 * renames that into place. Relative names pass a purely textual check before they reach the file
 * system, while absolute names skip both that check and the search paths.
 */
#include "engine/storage/FileUtils.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "FileUtils";

// An empty path stays empty, since adding a slash would turn it into the root directory.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// A variable that is set but empty counts as unset and falls through to the next choice.
std::string defaultWritablePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "babycare/";
  if (const char* home = std::getenv("HOME"); home && *home)
    return withSlash(home) + ".local/share/babycare/";
  return "/tmp/babycare/";
}

// A relative name may use "." and "..", but never climb out of the directory
// it is looked up in: names reach us from the host and from data files.
bool staysInside(std::string_view name) {
  // Counts how deep the parts read so far lead. "a/../b" goes 1, 0, 1 and passes; "a/../../b"
  // reaches -1 at the second ".." and is refused, even though a later part goes down again.
  int depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

// The error_code overload makes a failed lookup, such as a directory without permission, read as
// false instead of throwing.
bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

FileUtils& FileUtils::instance() {
  // Left allocated on purpose, so code running during static destruction can still use it.
  static FileUtils* utils = new FileUtils();
  return *utils;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  std::lock_guard lock(mutex_);
  searchPaths_ = std::move(paths);
}

void FileUtils::addSearchPath(std::string path) {
  std::lock_guard lock(mutex_);
  searchPaths_.push_back(std::move(path));
}

std::vector<std::string> FileUtils::searchPaths() const {
  std::lock_guard lock(mutex_);
  return searchPaths_;
}

void FileUtils::setWritablePath(std::string path) {
  std::lock_guard lock(mutex_);
  writablePath_ = withSlash(std::move(path));
}

std::string FileUtils::writablePath() const {
  std::lock_guard lock(mutex_);
  return writablePath_;
}

// The caller must hold mutex_, which is not recursive, so nothing here may call a public member
// that locks it.
std::string FileUtils::resolveLocked(std::string_view name) const {
  // A NUL byte would end the path early in the C file calls, opening a different name from the one
  // checked.
  if (name.empty() || name.find('\0') != std::string_view::npos) return {};
  if (name.front() == '/') return isRegularFile(fs::path(name)) ? std::string(name) : std::string();
  if (!staysInside(name)) return {};
  // Resolved by name, not by the file system: "sub/../a.png" is "a.png" even
  // in a search path that has no "sub".
  fs::path relative = fs::path(name).lexically_normal();
  for (const std::string& root : searchPaths_) {
    fs::path candidate = (fs::path(root) / relative).lexically_normal();
    if (isRegularFile(candidate)) return candidate.string();
  }
  return {};
}

std::string FileUtils::nameInPackage(std::string_view directory, std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return {};
  if (directory.empty()) return std::string(name);
  // With a relative directory the check waits for the joined name: "ui/sheets" and "../a.png" give
  // "ui/sheets/../a.png", which resolveLocked later reduces to "ui/a.png". An absolute result
  // skips that later check, so it is made here.
  if (directory.front() == '/' && !staysInside(name)) return {};
  std::string joined(directory);
  if (joined.back() != '/') joined += '/';
  return joined += name;
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return resolveLocked(name);
}

bool FileUtils::isFileExist(std::string_view name) const {
  return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> FileUtils::read(std::string_view name) {
  std::string path;
  {
    std::lock_guard lock(mutex_);
    // Counted before resolving, under the name as requested, so failed reads count too and two
    // spellings of one file count separately.
    auto it = readCounts_.find(name);
    if (it == readCounts_.end()) it = readCounts_.emplace(std::string(name), 0).first;
    ++it->second;
    path = resolveLocked(name);
  }
  // The lock is released by now, so a slow disk does not hold up other threads.
  std::vector<uint8_t> data;
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  bool ok = file != nullptr;
  if (file) {
    uint8_t buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + n);
    // A zero from fread means either the end or an error; ferror tells them apart. After an error
    // the bytes already read are dropped below.
    ok = !std::ferror(file);
    std::fclose(file);
  }
  if (!ok) {
    data.clear();
    {
      std::lock_guard lock(mutex_);
      missing_.emplace(name);
    }
    // A string_view need not end in a NUL, which the %s format relies on.
    std::string shown(name);
    if (!path.empty()) {
      logAssert(kTag, "cannot read file \"%s\" (%s)", shown.c_str(), path.c_str());
    } else if (!name.empty() && name.front() != '/' && !staysInside(name)) {
      logAssert(kTag, "refused file name \"%s\": it leaves the search paths", shown.c_str());
    } else {
      logAssert(kTag, "missing file \"%s\"", shown.c_str());
    }
  }
  return data;
}

std::vector<uint8_t> FileUtils::getDataFromFile(std::string_view name) {
  return read(name);
}

std::string FileUtils::getStringFromFile(std::string_view name) {
  std::vector<uint8_t> data = read(name);
  return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, std::string_view path) {
  return writeStringToFile(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), path);
}

bool FileUtils::writeStringToFile(std::string_view text, std::string_view path) {
  std::string shown(path);
  if (path.empty() || path.find('\0') != std::string_view::npos ||
      (path.front() != '/' && !staysInside(path))) {
    logAssert(kTag, "refused to write \"%s\": not a path inside the writable directory", shown.c_str());
    return false;
  }
  fs::path target = path.front() == '/' ? fs::path(path) : fs::path(writablePath()) / fs::path(path);
  std::error_code ec;
  // A failure here is not checked, because opening the temporary file then fails and is reported
  // below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

  // Write a sibling and rename it over the target, so no reader ever sees a
  // half-written file.
  static std::atomic<unsigned> serial{0};
  fs::path temp = target;
  // The process id separates processes and the counter separates threads. Staying in the target's
  // directory keeps the rename on one file system.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  bool ok = file != nullptr;
  if (file) {
    ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing comes first in the expression so the file is closed even after a failed write; its
    // result counts because buffered bytes may reach the disk only then.
    ok = (std::fclose(file) == 0) && ok;
  }
  if (ok) {
    fs::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    logAssert(kTag, "cannot write file \"%s\"", target.c_str());
  }
  return ok;
}

std::set<std::string> FileUtils::missingFiles() const {
  std::lock_guard lock(mutex_);
  return missing_;
}

void FileUtils::clearMissingFiles() {
  std::lock_guard lock(mutex_);
  missing_.clear();
}

int FileUtils::readCount(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = readCounts_.find(name);
  return it == readCounts_.end() ? 0 : it->second;
}

void FileUtils::clearReadCounts() {
  std::lock_guard lock(mutex_);
  readCounts_.clear();
}

void FileUtils::reset() {
  std::lock_guard lock(mutex_);
  searchPaths_.clear();
  writablePath_ = defaultWritablePath();
  missing_.clear();
  readCounts_.clear();
}

}  // namespace engine
