/*
 * Keeps typed settings in a map in memory and copies changed ones to an SQLite file on flush.
 * Opening loads every readable row into the map, after which gets and sets work on the map alone;
 * a set also marks its key dirty. A flush takes the dirty keys with their current values, writes
 * them in one transaction and marks them dirty again if that fails. A damaged file is renamed
 * aside and replaced by a new one; if no writable database can be used, the store goes on in
 * memory. Destroying a store flushes it.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "KeyValueStore";

// The index of each alternative is its type code in the file.
using Stored = std::variant<bool, int, float, double, std::string>;
// Indexed by the variant's index, so the order must match Stored. Reordering either one would also
// change the meaning of type codes already saved.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "double", "string"};

struct DatabaseCloser {
  // The v2 close tolerates statements that are still open and finishes once the last is finalized,
  // so the connection may be reset before its statements.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Gives the fewest digits that read back as the same value of type T. Keeping float as float
// matters: 0.1f prints as 0.1, but widened to double it would print as 0.10000000149011612.
template <typename T>
std::string shortest(T value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string traceDetail(std::string_view key, const Stored& value) {
  std::string out = kTypeNames[value.index()];
  out += ' ';
  out += traceQuote(key);
  out += ' ';
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int>) {
          out += std::to_string(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          out += traceQuote(v);
        } else {
          out += shortest(v);
        }
      },
      value);
  return out;
}

// A number as double, or nullopt for a string.
std::optional<double> numeric(const Stored& value) {
  switch (value.index()) {
    case 0:
      return std::get<bool>(value) ? 1.0 : 0.0;
    case 1:
      return std::get<int>(value);
    case 2:
      return std::get<float>(value);
    case 3:
      return std::get<double>(value);
    default:
      return std::nullopt;
  }
}

// ReadOnly: the values were read, and nothing can be written back.
enum class OpenResult { Ok, ReadOnly, Unreadable, Unavailable };

OpenResult classify(int rc) {
  // The low byte is the primary code; extended codes add detail above it. For example 779, a
  // corrupt index, is 11 + 3 × 256 and masks to 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // our fixed statements fail like this only on a foreign schema
      return OpenResult::Unreadable;
    // A busy, full or failing disk says nothing about the contents, so the file must not be moved
    // aside for it.
    default:
      return OpenResult::Unavailable;
  }
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
  return buffer;
}

// A file URI for `path` that tells SQLite the file never changes while it
// is open, so that no shared-memory file is needed to read it.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    // These characters have a meaning in a URI: "a#1" must become "a%231", or SQLite would take
    // the rest as a fragment.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

bool exists(const fs::path& path) {
  std::error_code ec;
  // Looks at the link itself, so a dangling symbolic link still counts as occupying the name.
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

// The store's whole state and its SQLite work. A null db means memory only: gets and sets still
// work, while a flush with pending keys returns false.
struct KeyValueStore::Impl {
  std::string path;

  // Lock order: databaseMutex before memoryMutex. Sets and gets take only the
  // memory lock, so they never wait for the disk.
  mutable std::mutex memoryMutex;
  std::map<std::string, Stored, std::less<>> entries;
  // Each key here is also in entries, because nothing erases entries once the store is open; flush
  // depends on that when it looks values up.
  std::set<std::string, std::less<>> dirty;

  std::mutex databaseMutex;
  Database db;
  Statement upsert;

  // Returns a copy, so the caller can use the value after the lock is gone and another thread has
  // replaced it.
  std::optional<Stored> find(std::string_view key) const {
    std::lock_guard lock(memoryMutex);
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }

  void set(std::string_view key, Stored value) {
    // Built before the value is moved into the map, and only when tracing is on, since formatting
    // costs time.
    std::string detail = traceEnabled() ? traceDetail(key, value) : std::string();
    {
      std::lock_guard lock(memoryMutex);
      auto it = entries.find(key);
      if (it == entries.end()) {
        entries.emplace(std::string(key), std::move(value));
      } else {
        it->second = std::move(value);
      }
      if (!dirty.contains(key)) dirty.emplace(key);
    }
    // Outside the lock: trace sinks may read the store.
    if (!detail.empty()) traceEvent("store", detail);
  }

  std::string lastError() const { return db ? sqlite3_errmsg(db.get()) : "cannot allocate a connection"; }

  int exec(const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); }

  // Opens the file and loads every entry. On failure `why` tells the reason
  // and the connection is closed. A file that can be read but not written
  // is loaded and closed again (ReadOnly); `immutable` reads it as a file no
  // one changes, for when SQLite cannot add its shared-memory file beside it.
  OpenResult tryOpen(std::string& why, bool immutable = false) {
    // The loading code touches entries without the memory lock; it runs before the store is handed
    // to a caller. A second attempt must also start from nothing.
    entries.clear();
    sqlite3* raw = nullptr;
    int rc = immutable
                 ? sqlite3_open_v2(immutableUri(path).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                 : sqlite3_open_v2(path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails. Owning it at once lets
    // lastError read its message and ensures it is closed.
    db.reset(raw);
    auto failed = [&](int code) {
      // The message belongs to the connection, so it has to be copied before the reset.
      why = lastError();
      db.reset();
      upsert.reset();
      entries.clear();
      // Something at the path that SQLite cannot open at all counts as unreadable.
      if ((code & 0xff) == SQLITE_CANTOPEN && exists(path)) return OpenResult::Unreadable;
      return classify(code);
    };
    if (rc != SQLITE_OK) return failed(rc);
    // Waits up to two seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db.get(), 2000);
    sqlite3_extended_result_codes(db.get(), 1);
    // SQLite opens a file it may not write read-only; setting it up would fail.
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;

    // WAL keeps a commit atomic through a kill or a power cut; NORMAL syncs at
    // checkpoints only, which may lose the last commit on a power cut but never
    // tears one.
    if (!readOnly && (rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return failed(rc);
    if (!readOnly && (rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failed(rc);

    Statement check;
    sqlite3_stmt* rawStatement = nullptr;
    rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &rawStatement, nullptr);
    check.reset(rawStatement);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    // A WAL file, read-only in a directory this process may not write either.
    if (readOnly && !immutable && ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY)) {
      // The statement goes first so the connection really closes. The retry passes true for
      // immutable, which makes this condition false, so there is at most one retry.
      check.reset();
      db.reset();
      return tryOpen(why, true);
    }
    // Ending without a row means the check gave no verdict, which is treated as corruption.
    if (rc != SQLITE_ROW) return failed(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    // Copied because the text belongs to the statement, which is finalized next.
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "no verdict";
    check.reset();
    if (verdict != "ok") {
      // Called for its clean-up; it also fills in the connection's own message, so the more useful
      // reason is written after it.
      failed(SQLITE_CORRUPT);
      why = "integrity check: " + verdict;
      return OpenResult::Unreadable;
    }

    if (!readOnly &&
        (rc = exec("CREATE TABLE IF NOT EXISTS entries("
                   "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")) !=
            SQLITE_OK) {
      return failed(rc);
    }
    Statement select;
    if ((rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM entries", -1, &rawStatement,
                                 nullptr)) != SQLITE_OK) {
      return failed(rc);
    }
    select.reset(rawStatement);
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      std::optional<Stored> value = readRow(select.get());
      if (!value) {
        ++skipped;
        // One odd row costs only its own setting; the rest of the file still loads.
        continue;
      }
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      // Asked for after the text, so it is the length of the UTF-8 form. Using it keeps a key that
      // contains a NUL byte whole.
      int keyBytes = sqlite3_column_bytes(select.get(), 0);
      entries.insert_or_assign(std::string(key ? key : "", static_cast<size_t>(keyBytes)), std::move(*value));
    }
    if (rc != SQLITE_DONE) return failed(rc);
    select.reset();
    if (skipped > 0) logAssert(kTag, "skipped %d entries of unknown type in \"%s\"", skipped, path.c_str());
    if (readOnly) {
      // The loaded entries stay in the map. Without a connection, later changes remain dirty and
      // isPersistent answers false.
      db.reset();
      return OpenResult::ReadOnly;
    }

    if ((rc = sqlite3_prepare_v2(db.get(),
                                 "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                 &rawStatement, nullptr)) != SQLITE_OK) {
      return failed(rc);
    }
    upsert.reset(rawStatement);
    return OpenResult::Ok;
  }

  // Converts one row by its type code, and gives nullopt when the code is unknown or the column's
  // storage class does not fit it.
  static std::optional<Stored> readRow(sqlite3_stmt* row) {
    int column = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
      case 0:
        if (column != SQLITE_INTEGER) return std::nullopt;
        return Stored(sqlite3_column_int64(row, 2) != 0);
      case 1: {
        if (column != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // A value such as 3000000000 is skipped rather than wrapped into a different int.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return Stored(static_cast<int>(v));
      }
      case 2:
      case 3: {
        // SQLite stores a NaN as NULL.
        double v =
            column == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(row, 2);
        // The value column has no declared type, so SQLite leaves 2.0 as a real instead of turning
        // it into an integer; an integer here was not written by bind.
        if (column != SQLITE_FLOAT && column != SQLITE_NULL) return std::nullopt;
        if (sqlite3_column_int(row, 1) == 3) return Stored(v);
        return Stored(static_cast<float>(v));  // written from a float, so it fits
      }
      case 4: {
        if (column != SQLITE_TEXT) return std::nullopt;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return Stored(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
      }
      default:
        return std::nullopt;
    }
  }

  // Renames the unreadable file (and its WAL companions) out of the way.
  bool moveAside(std::string& movedTo) {
    std::string base = path + ".corrupt-" + timestamp();
    movedTo = base;
    // A second move within the same second finds the name taken and gets "-2" at its end, then
    // "-3" and so on, so an earlier copy is not overwritten.
    for (int n = 2; exists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, movedTo, ec);
    if (ec) return false;
    // SQLite finds these files by the database's name. They may hold commits that belong to the
    // moved file, and left behind they would sit beside the new database.
    for (const char* companion : {"-wal", "-shm"}) {
      if (exists(path + companion)) fs::rename(path + companion, movedTo + companion, ec);
    }
    return true;
  }

  void open() {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string why;
    OpenResult result = tryOpen(why);
    if (result == OpenResult::Unreadable) {
      std::string movedTo;
      if (moveAside(movedTo)) {
        logAssert(
            kTag,
            "store file \"%s\" cannot be read (%s); moved it aside to \"%s\" and started an empty store",
            path.c_str(), why.c_str(), movedTo.c_str());
        // The path is free now, so this creates a new file. If that fails too, the store falls
        // through to memory only and does not move anything again.
        result = tryOpen(why);
      } else {
        logAssert(kTag, "store file \"%s\" cannot be read (%s) nor moved aside; keeping it untouched",
                  path.c_str(), why.c_str());
        result = OpenResult::Unavailable;
      }
    }
    if (result == OpenResult::ReadOnly) {
      logAssert(
          kTag,
          "store file \"%s\" can be read but not written; its settings are used, changes will not be kept",
          path.c_str());
      return;
    }
    if (result != OpenResult::Ok) {
      db.reset();
      logAssert(kTag, "cannot use store file \"%s\" (%s); settings are kept in memory only", path.c_str(),
                why.c_str());
    }
  }

  // Fills the upsert statement without running it. SQLITE_STATIC means the texts are not copied,
  // so key and value must stay unchanged until the step is done.
  bool bind(const std::string& key, const Stored& value) {
    sqlite3_stmt* s = upsert.get();
    // SQLite refuses new bindings on a statement that has been stepped and not reset, as it has
    // been after the previous entry.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // SQLITE_OK is 0, so the combined codes stay 0 only if every bind succeeded. The mixed value
    // is no use as an error code.
    rc |= sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    switch (value.index()) {
      case 0:
        rc |= sqlite3_bind_int(s, 3, std::get<bool>(value) ? 1 : 0);
        break;
      case 1:
        rc |= sqlite3_bind_int(s, 3, std::get<int>(value));
        break;
      case 2:
        rc |= sqlite3_bind_double(s, 3, std::get<float>(value));
        break;
      case 3:
        rc |= sqlite3_bind_double(s, 3, std::get<double>(value));
        break;
      default: {
        const std::string& text = std::get<std::string>(value);
        rc |= sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    return rc == SQLITE_OK;
  }

  bool flush() {
    // Held to the end so that two flushes cannot overlap; otherwise an older batch could be
    // committed after a newer one and bring back an old value.
    std::lock_guard diskLock(databaseMutex);
    std::vector<std::pair<std::string, Stored>> batch;
    {
      std::lock_guard lock(memoryMutex);
      batch.reserve(dirty.size());
      // Values are copied so sets can go on during the disk work. If "a" is 1 here and becomes 2
      // while 1 is being written, the set marks "a" again and the next flush writes 2.
      for (const std::string& key : dirty) batch.emplace_back(key, entries.find(key)->second);
      dirty.clear();
    }
    // Nothing pending counts as success, even without a database.
    if (batch.empty()) return true;
    bool ok = false;
    if (db) {
      // Takes the write lock at the start, so a competing writer shows up here rather than partway
      // through the batch.
      ok = exec("BEGIN IMMEDIATE") == SQLITE_OK;
      for (size_t i = 0; ok && i < batch.size(); ++i) {
        ok = bind(batch[i].first, batch[i].second) && sqlite3_step(upsert.get()) == SQLITE_DONE;
      }
      sqlite3_reset(upsert.get());
      // The bindings point into batch, which is destroyed when this call returns.
      sqlite3_clear_bindings(upsert.get());
      if (ok) ok = exec("COMMIT") == SQLITE_OK;
      if (!ok) {
        // The message is read before the rollback, which would replace it with its own result.
        logAssert(kTag, "flush of %zu entries to \"%s\" failed (%s); they stay pending", batch.size(),
                  path.c_str(), lastError().c_str());
        exec("ROLLBACK");
      }
    }
    if (!ok) {
      // The entries map holds each key's newest value; marking the key again
      // is enough for the next flush to write it.
      std::lock_guard lock(memoryMutex);
      for (auto& [key, value] : batch) dirty.insert(std::move(key));
    }
    return ok;
  }
};

namespace {
// Guards creating and deleting the shared store; it is separate from the locks inside a store.
std::mutex instanceMutex;
KeyValueStore* sharedStore = nullptr;
}  // namespace

KeyValueStore& KeyValueStore::instance() {
  std::lock_guard lock(instanceMutex);
  // The writable directory is read once, at creation. Changing it later has no effect on this
  // store until resetInstance is called.
  if (!sharedStore) sharedStore = open(FileUtils::instance().writablePath()).release();
  return *sharedStore;
}

void KeyValueStore::resetInstance() {
  std::lock_guard lock(instanceMutex);
  // The destructor flushes, and references obtained from instance() must not be used afterwards.
  delete sharedStore;
  sharedStore = nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& directory) {
  auto impl = std::make_unique<Impl>();
  impl->path = (fs::path(directory.empty() ? "." : directory) / kFileName).string();
  // Problems with the file do not make this fail; the caller still gets a store and can ask
  // isPersistent whether it has a database.
  impl->open();
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KeyValueStore::~KeyValueStore() {
  impl_->flush();
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool defaultValue) const {
  std::optional<Stored> stored = impl_->find(key);
  std::optional<double> v = stored ? numeric(*stored) : std::nullopt;
  // Any number but zero reads as true, so 0.5 does, and so does NaN because it compares unequal to
  // 0. A stored string gives the default.
  return v ? *v != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(std::string_view key, int defaultValue) const {
  std::optional<Stored> stored = impl_->find(key);
  if (!stored) return defaultValue;
  if (stored->index() == 1) return std::get<int>(*stored);
  std::optional<double> v = numeric(*stored);
  // Beyond int's range the conversion is undefined; such a value reads as the default.
  if (!v || !(*v > std::numeric_limits<int>::min() - 1.0 && *v < std::numeric_limits<int>::max() + 1.0)) {
    return defaultValue;
  }
  return static_cast<int>(*v);
}

float KeyValueStore::getFloatForKey(std::string_view key, float defaultValue) const {
  std::optional<Stored> stored = impl_->find(key);
  if (!stored) return defaultValue;
  if (stored->index() == 2) return std::get<float>(*stored);
  std::optional<double> v = numeric(*stored);
  if (!v) return defaultValue;
  // Converting a finite double beyond float's range is undefined, so 1e300 is turned into infinity
  // by hand. Stored infinities and NaN convert normally below.
  if (std::isfinite(*v) && std::fabs(*v) > FLT_MAX) return *v > 0 ? INFINITY : -INFINITY;
  return static_cast<float>(*v);
}

double KeyValueStore::getDoubleForKey(std::string_view key, double defaultValue) const {
  std::optional<Stored> stored = impl_->find(key);
  if (!stored) return defaultValue;
  return numeric(*stored).value_or(defaultValue);
}

std::string KeyValueStore::getStringForKey(std::string_view key, std::string_view defaultValue) const {
  std::optional<Stored> stored = impl_->find(key);
  // Numbers are not turned into text; a stored int read as a string gives the default.
  if (stored && stored->index() == 4) return std::get<std::string>(*stored);
  return std::string(defaultValue);
}

void KeyValueStore::setBoolForKey(std::string_view key, bool value) {
  // The argument's static type selects the variant alternative, and with it the type code saved in
  // the file; the other setters work the same way.
  impl_->set(key, value);
}
void KeyValueStore::setIntegerForKey(std::string_view key, int value) {
  impl_->set(key, value);
}
void KeyValueStore::setFloatForKey(std::string_view key, float value) {
  impl_->set(key, value);
}
void KeyValueStore::setDoubleForKey(std::string_view key, double value) {
  impl_->set(key, value);
}
void KeyValueStore::setStringForKey(std::string_view key, std::string_view value) {
  // The view is copied because the store keeps the text after the caller's buffer may be gone.
  impl_->set(key, std::string(value));
}

bool KeyValueStore::flush() {
  return impl_->flush();
}

const std::string& KeyValueStore::filePath() const {
  return impl_->path;
}

bool KeyValueStore::isPersistent() const {
  // Waits for a flush in progress, since that holds the same lock during its disk work.
  std::lock_guard lock(impl_->databaseMutex);
  return impl_->db != nullptr;
}

}  // namespace engine
