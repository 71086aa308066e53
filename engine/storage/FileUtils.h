#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// File access for the engine and the game: finds files of the asset package
/// through a list of search paths (the package root, set by hosts with
/// `--assets`), owns the writable directory (where the key-value store and
/// downloaded files live), and reads and writes whole files.
///
/// Every read of a name the package lacks gives empty data, writes exactly one
/// log line and records the name in `missingFiles()`, so a test can play the
/// game and fail on any asset the code opens that the package does not hold.
/// Loaders should therefore read through `getDataFromFile` rather than open
/// paths themselves. Reads are also counted per requested name
/// (`readCount`), so caches can be checked to read a file only once.
///
/// All members are safe to call from any thread.
class FileUtils {
 public:
  /// The process-wide instance (created on first use, never destroyed).
  static FileUtils& instance();

  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  /// Replaces the search paths; each is a directory, tried in order.
  void setSearchPaths(std::vector<std::string> paths);
  /// Appends one directory to the search paths.
  void addSearchPath(std::string path);
  /// The search paths, in lookup order.
  std::vector<std::string> searchPaths() const;

  /// Sets the writable directory (created when first written to). The stored
  /// form always ends with '/'.
  void setWritablePath(std::string path);
  /// The writable directory, ending with '/'. Defaults to
  /// $XDG_DATA_HOME/babycare/ (or ~/.local/share/babycare/).
  std::string writablePath() const;

  /// The path of `name`: an absolute name is returned as it is when the file
  /// exists; a relative one is looked up in each search path in turn. Returns
  /// an empty string when nothing is found, and for a relative name whose
  /// ".." parts would leave the search path. Does not log or record.
  std::string fullPathForFilename(std::string_view name) const;
  /// The name of a file that a data file of the package names (an atlas's
  /// page image, a particle list's image), joined to `directory`, the
  /// directory of the naming file as it was itself named (empty for none).
  /// Names read from files stay inside the package: empty for an empty or
  /// absolute name, one holding a NUL byte, and one whose ".." parts leave
  /// an absolute `directory`; a relative join is then looked up like any
  /// relative name (its ".." parts may not leave the search paths). Names
  /// the game code passes itself do not go through this.
  static std::string nameInPackage(std::string_view directory, std::string_view name);
  /// True when `fullPathForFilename(name)` finds a regular file.
  bool isFileExist(std::string_view name) const;

  /// The bytes of `name` (resolved with `fullPathForFilename`); empty when the
  /// file is missing or unreadable (one log line, and the name is recorded
  /// in `missingFiles`). An existing empty file gives empty data, quietly.
  std::vector<uint8_t> getDataFromFile(std::string_view name);
  /// The same as `getDataFromFile`, as text.
  std::string getStringFromFile(std::string_view name);

  /// Writes `data` to `path` (a relative path is taken under the writable
  /// directory; parent directories are created). The file is replaced
  /// atomically: a reader sees the old or the new contents. Returns false,
  /// with a log line, on failure.
  bool writeDataToFile(const std::vector<uint8_t>& data, std::string_view path);
  /// The same as `writeDataToFile`, for text.
  bool writeStringToFile(std::string_view text, std::string_view path);

  /// Names whose read found no file, as they were requested.
  std::set<std::string> missingFiles() const;
  /// Forgets the recorded misses.
  void clearMissingFiles();
  /// How many reads of `name` were attempted (found or not) since the last
  /// `clearReadCounts`.
  int readCount(std::string_view name) const;
  /// Sets every read count back to 0.
  void clearReadCounts();

  /// Back to the initial state: no search paths, the default writable
  /// directory, no recorded misses or reads (tests).
  void reset();

 private:
  FileUtils();
  std::string resolveLocked(std::string_view name) const;
  std::vector<uint8_t> read(std::string_view name);

  mutable std::mutex mutex_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  std::set<std::string> missing_;
  std::map<std::string, int, std::less<>> readCounts_;
};

}  // namespace engine
