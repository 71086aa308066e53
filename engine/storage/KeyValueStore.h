#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The game's persistent settings: typed values (bool, int, float, double,
/// string) under text keys, kept in an SQLite file in the writable directory.
///
/// Sets go to memory and are visible to gets at once; `flush` writes every
/// change since the last flush in one transaction, so a crash or a kill at any
/// moment leaves the file holding the old or the new state, never a mix. A
/// store is also flushed when it is destroyed.
///
/// Reading a key with another type than it was set with: bool, int, float and
/// double convert among each other (a bool reads as 0 or 1, a number as a bool
/// when nonzero; a number that does not fit an int reads as the default),
/// while a string reads only as a string. A missing key reads as the default.
///
/// A store file that cannot be opened or read (not a database, damaged, or not
/// one of ours) is renamed aside to "<file>.corrupt-<date>-<time>" with an
/// assert log line naming both files, and an empty store replaces it; nothing
/// is silently overwritten. A file that can be read but not written (a
/// read-only file or file system) gives its values, with one assert log line
/// saying changes will not be kept; sets then live in memory only. When no
/// file can be used at all (the directory is not writable), the store works
/// from memory. Either way `isPersistent` is false and `flush` returns false.
///
/// Every set emits a trace event of kind "store" with the detail
/// `<type> <key> <value>`: type one of bool, int, float, double, string; key
/// quoted with traceQuote; value as true/false, a decimal integer, the
/// shortest text that reads back as the same float or double, or a quoted
/// string. Example: `store int "coins" 12`, `store string "name" "Ann"`.
///
/// All members are safe to call from any thread (the host calls in on its
/// own threads).
class KeyValueStore {
 public:
  /// The name of the store file inside its directory.
  static constexpr const char* kFileName = "KeyValueStore.sqlite";

  /// The process-wide store, opened on first use in FileUtils' writable
  /// directory. It lives until `resetInstance` (it is not destroyed at exit:
  /// hosts flush when the app goes to the background).
  static KeyValueStore& instance();
  /// Flushes and closes the process-wide store; the next `instance()` opens
  /// it again (from the then writable directory). Only while no other thread
  /// uses the store (tests, shutdown).
  static void resetInstance();
  /// Opens (or creates) a store file in `directory`, creating the directory
  /// if needed. Never null; see the class comment for unreadable files.
  static std::unique_ptr<KeyValueStore> open(const std::string& directory);

  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  /// Flushes pending changes and closes the file.
  ~KeyValueStore();

  /// Each get returns the key's value (converted as the class comment says),
  /// or `defaultValue` when the key is missing or does not convert.
  bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
  int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
  float getFloatForKey(std::string_view key, float defaultValue = 0) const;
  double getDoubleForKey(std::string_view key, double defaultValue = 0) const;
  std::string getStringForKey(std::string_view key, std::string_view defaultValue = {}) const;

  /// Each set replaces the key's value and type in memory and marks the key
  /// for the next flush.
  void setBoolForKey(std::string_view key, bool value);
  void setIntegerForKey(std::string_view key, int value);
  void setFloatForKey(std::string_view key, float value);
  void setDoubleForKey(std::string_view key, double value);
  void setStringForKey(std::string_view key, std::string_view value);

  /// Writes all changes since the last flush in one transaction. Returns
  /// true when they are in the file (or there were none); on failure logs,
  /// keeps the changes for the next flush and returns false.
  bool flush();

  /// The store file's path.
  const std::string& filePath() const;
  /// False when the store works from memory only.
  bool isPersistent() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
