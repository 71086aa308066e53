/*
 * Checks the key-value store from the outside: what its getters return, what reaches the file and
 * when, and what happens when the file or directory cannot be used. The usual path is to set
 * values in one store, flush or destroy it, and open another on the same directory, so that what
 * is read back must come from disk. Damaged or foreign files are expected to be renamed and
 * replaced, whereas a read-only file is kept and read, with changes held in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TraceRecorder.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

// Binary mode leaves the bytes as they are, so the result can be compared with exactly what was
// written.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Each call makes a separate store on the test's directory, so two of them can be compared: one
  // with unflushed changes, one that knows the file alone.
  std::unique_ptr<KeyValueStore> open() { return KeyValueStore::open(dir.path()); }
  std::string storeFile() const { return dir.file(KeyValueStore::kFileName); }
  // Files that were set aside are told by the ".corrupt-" in their names; their number shows
  // whether that happened, and how often.
  std::vector<std::string> movedAside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    return names;
  }

  testsupport::TempDir dir;
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesAReopen) {
  {
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    store->setBoolForKey("sound", true);
    store->setIntegerForKey("coins", -12);
    store->setFloatForKey("volume", 0.1f);
    store->setDoubleForKey("lastSeen", 1717171717.123456789);
    // The explicit length of 8 keeps the embedded NUL and what follows it: four characters, the
    // NUL, a space and two UTF-8 bytes. Without it the string would end after "Ann ".
    store->setStringForKey("name", std::string("Ann \0 \xC3\xA9", 8));
    EXPECT_TRUE(store->flush());
  }
  auto store = open();
  EXPECT_TRUE(store->getBoolForKey("sound"));
  EXPECT_EQ(store->getIntegerForKey("coins"), -12);
  EXPECT_EQ(store->getFloatForKey("volume"), 0.1f);
  EXPECT_EQ(store->getDoubleForKey("lastSeen"), 1717171717.123456789);
  EXPECT_EQ(store->getStringForKey("name"), std::string("Ann \0 \xC3\xA9", 8));
  EXPECT_EQ(store->getIntegerForKey("absent", 5), 5);
  EXPECT_EQ(store->getStringForKey("absent", "dflt"), "dflt");
}

// Each row reads one key through four getters with the defaults false, -1, -1 and "-", which shows
// where a read converts and where it falls back. 2.75 reads as the int 2, 1e20 as the default -1,
// and the string "12" is not parsed as a number.
TEST_F(KeyValueStoreTest, NumbersConvertAndStringsReadOnlyAsStrings) {
  auto store = open();
  store->setBoolForKey("b", true);
  store->setIntegerForKey("i", 7);
  store->setDoubleForKey("d", 2.75);
  store->setDoubleForKey("huge", 1e20);
  store->setStringForKey("s", "12");
  struct Case {
    const char* key;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
  };
  const Case cases[] = {
      {"b", true, 1, 1.0, "-"},     {"i", true, 7, 7.0, "-"},
      {"d", true, 2, 2.75, "-"},    {"huge", true, -1, 1e20, "-"},  // does not fit an int
      {"s", false, -1, -1.0, "12"}, {"absent", false, -1, -1.0, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store->getBoolForKey(c.key, false), c.asBool) << c.key;
    EXPECT_EQ(store->getIntegerForKey(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(store->getDoubleForKey(c.key, -1), c.asDouble) << c.key;
    EXPECT_EQ(store->getStringForKey(c.key, "-"), c.asString) << c.key;
  }
  // A set replaces the type as well as the value.
  store->setStringForKey("i", "now text");
  EXPECT_EQ(store->getIntegerForKey("i", -1), -1);
}

TEST_F(KeyValueStoreTest, SetsAreVisibleAtOnceAndReachTheFileOnlyOnFlush) {
  auto writer = open();
  writer->setIntegerForKey("level", 3);
  EXPECT_EQ(writer->getIntegerForKey("level"), 3);
  // This second store is a temporary that sees the file alone, so it gets its default -1 while the
  // 3 is still unflushed in the writer.
  EXPECT_EQ(open()->getIntegerForKey("level", -1), -1);
  ASSERT_TRUE(writer->flush());
  EXPECT_EQ(open()->getIntegerForKey("level", -1), 3);
  writer->setIntegerForKey("level", 4);
  writer.reset();  // destruction flushes
  EXPECT_EQ(open()->getIntegerForKey("level", -1), 4);
}

TEST_F(KeyValueStoreTest, KeysAreDataNotSql) {
  const std::string keys[] = {"a'); DROP TABLE entries; --", "x\" OR \"1\"=\"1", "", "%s%n",
                              "key\nwith\nlines"};
  {
    auto store = open();
    int n = 0;
    // Each key gets its own number, so two keys that ended up in the same entry would show as a
    // wrong value.
    for (const std::string& key : keys) store->setIntegerForKey(key, ++n);
    ASSERT_TRUE(store->flush());
  }
  auto store = open();
  int n = 0;
  for (const std::string& key : keys) EXPECT_EQ(store->getIntegerForKey(key, -1), ++n) << key;
}

// A trace detail is the type, the quoted key and the value. Quotes inside a key are escaped, and
// 0.1f appears as 0.1, not with the longer digits it would have as a double.
TEST_F(KeyValueStoreTest, EverySetIsTraced) {
  testsupport::TraceRecorder trace;
  auto store = open();
  store->setIntegerForKey("coins", 12);
  store->setBoolForKey("seen", false);
  store->setFloatForKey("volume", 0.1f);
  store->setDoubleForKey("t", 0.5);
  store->setStringForKey("say \"hi\"", "Ann");
  std::vector<std::string> details;
  for (const auto& e : trace.events("store")) details.push_back(e.detail);
  EXPECT_EQ(details,
            (std::vector<std::string>{"int \"coins\" 12", "bool \"seen\" false", "float \"volume\" 0.1",
                                      "double \"t\" 0.5", "string \"say \\\"hi\\\"\" \"Ann\""}));
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideAndTheAppStartsWithDefaults) {
  const std::string garbage = "this is not a database, only garbage that was left here";
  // The stream is a temporary, so the file is written and closed before the store opens it.
  std::ofstream(storeFile(), std::ios::binary) << garbage;
  testsupport::LogCapture log;
  auto store = open();
  EXPECT_EQ(log.count("moved it aside"), 1u);
  std::vector<std::string> aside = movedAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readAll(dir.file(aside[0])), garbage);  // kept, not overwritten
  EXPECT_TRUE(log.has(aside[0]));
  EXPECT_EQ(store->getIntegerForKey("coins", 5), 5);
  EXPECT_TRUE(store->isPersistent());
  store->setIntegerForKey("coins", 6);
  // Destruction writes the 6 to the replacement file. The next open has to accept that file, so
  // the number of files set aside stays at one.
  store.reset();
  EXPECT_EQ(open()->getIntegerForKey("coins"), 6);
  EXPECT_EQ(movedAside().size(), 1u);
}

// Three things that can sit at the store's path without being its database: a valid SQLite file
// whose entries table has just a name column, a directory, and a database cut in half. Each is to
// be set aside once and leave a persistent store that starts from defaults.
TEST_F(KeyValueStoreTest, ForeignDatabasesAndDirectoriesAreMovedAsideToo) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"another program's database",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE entries(name TEXT); INSERT INTO entries VALUES('x')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a directory", [](const std::string& path) { fs::create_directory(path); }},
      {"a truncated database",
       [](const std::string& path) {
         {
           // The enclosing scope destroys this store, and so writes its 500 strings, before the
           // file is cut.
           auto store = KeyValueStore::open(fs::path(path).parent_path().string());
           for (int i = 0; i < 500; ++i)
             store->setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
         }
         // SQLite can restore pages from its write-ahead log, so the log is removed too; otherwise
         // opening might undo the damage.
         fs::remove(path + "-wal");
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
  };
  for (const Case& c : cases) {
    // A directory for each case, so that none meets the files the one before it left.
    testsupport::TempDir local;
    std::string path = local.file(KeyValueStore::kFileName);
    c.make(path);
    testsupport::LogCapture log;
    auto store = KeyValueStore::open(local.path());
    EXPECT_EQ(log.count("moved it aside"), 1u) << c.what;
    EXPECT_TRUE(store->isPersistent()) << c.what;
    EXPECT_EQ(store->getStringForKey("key1", "default"), "default") << c.what;
    store->setIntegerForKey("fresh", 1);
    EXPECT_TRUE(store->flush()) << c.what;
  }
}

TEST_F(KeyValueStoreTest, WithoutAUsableDirectoryTheStoreKeepsToMemory) {
  // Nothing can be created below a plain file, not even by root, so opening a store there has to
  // fall back to memory.
  std::ofstream(dir.file("plain-file")) << "x";
  testsupport::LogCapture log;
  auto store = KeyValueStore::open(dir.file("plain-file/sub"));
  EXPECT_FALSE(store->isPersistent());
  EXPECT_EQ(log.count("kept in memory only"), 1u);
  store->setIntegerForKey("coins", 3);
  EXPECT_EQ(store->getIntegerForKey("coins"), 3);
  EXPECT_FALSE(store->flush());
  EXPECT_TRUE(movedAside().empty());
}

// A store file this process may read but not write (an installed copy, a
// full or read-only file system) keeps its values; changes live in memory.
TEST_F(KeyValueStoreTest, AReadOnlyFileKeepsItsValuesAndChangesStayInMemory) {
  struct Case {
    const char* what;
    bool directoryReadOnly;  // then SQLite cannot add its companion files either
  };
  for (const Case& c : {Case{"read-only file", false}, Case{"read-only file and directory", true}}) {
    testsupport::TempDir local;
    {
      auto store = KeyValueStore::open(local.path());
      store->setIntegerForKey("MyMultiLanguageID", 41);
      store->setStringForKey("name", "Ann");
    }
    std::string file = local.file(KeyValueStore::kFileName);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // When the test runs as root the child reads the file as another user, who must be able to
    // list and enter the directory.
    fs::permissions(local.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    // The user the child becomes owns a directory it may write in.
    if (!c.directoryReadOnly && geteuid() == 0) {
      ASSERT_EQ(chown(local.path().c_str(), 65534, 65534), 0);
    }
    if (c.directoryReadOnly) {
      fs::permissions(local.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    // In a child process, which leaves root for a plain user: root may write any file.
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
          testsupport::LogCapture log;
          auto store = KeyValueStore::open(local.path());
          bool ok =
              store->getIntegerForKey("MyMultiLanguageID") == 41 && store->getStringForKey("name") == "Ann";
          ok = ok && !store->isPersistent() && log.count("will not be kept") == 1 && log.assertCount() == 1;
          store->setIntegerForKey("MyMultiLanguageID", 7);
          ok = ok && !store->flush() && store->getIntegerForKey("MyMultiLanguageID") == 7;
          store.reset();
          ok = ok && log.records().size() == 1;
          if (!ok) {
            // The child reports through its exit code: 0 when the checks hold, 1 when one fails, 3
            // when it could not leave root. It changes its group before its user, since a process
            // that has given up root may no longer set its group. The log records go to stderr to
            // explain a failure.
            for (const auto& r : log.records()) std::fprintf(stderr, "log: %s\n", r.message.c_str());
          }
          _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.what;
    // Write permission comes back so that the store opens normally here and the temporary
    // directory can be removed. The value must still be 41, as the child's 7 stayed in its memory.
    fs::permissions(local.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    auto store = KeyValueStore::open(local.path());
    EXPECT_EQ(store->getIntegerForKey("MyMultiLanguageID"), 41) << c.what;
    EXPECT_EQ(store->getStringForKey("name"), "Ann") << c.what;
  }
}

TEST_F(KeyValueStoreTest, TheSharedStoreLivesInTheWritableDirectory) {
  // The path is set before the reset, so that the next instance() opens its store here and not
  // where an earlier one was.
  engine::FileUtils::instance().setWritablePath(dir.path());
  KeyValueStore::resetInstance();
  KeyValueStore::instance().setIntegerForKey("shared", 9);
  EXPECT_EQ(KeyValueStore::instance().filePath(), storeFile());
  // There was no explicit flush, so dropping the shared store has to write the 9 for the separate
  // store below to find it.
  KeyValueStore::resetInstance();
  EXPECT_EQ(open()->getIntegerForKey("shared"), 9);
  engine::FileUtils::instance().reset();
}

}  // namespace
