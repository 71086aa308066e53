#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/FileUtils.h"
#include "engine/storage/ScopedTempDir.h"
#include "support/LogCapture.h"

namespace {

using engine::FileUtils;
namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& contents) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.reset();
    writeFile(first.file("shared.txt"), "first");
    writeFile(second.file("shared.txt"), "second");
    writeFile(second.file("sub/only-second.txt"), "deep");
    writeFile(first.file("empty.txt"), "");
    files.setSearchPaths({first.path(), second.path()});
  }
  void TearDown() override { files.reset(); }

  FileUtils& files = FileUtils::instance();
  enginetest::ScopedTempDir first, second;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
  EXPECT_EQ(files.getStringFromFile("shared.txt"), "first");
  EXPECT_EQ(files.getStringFromFile("sub/only-second.txt"), "deep");
  EXPECT_EQ(files.fullPathForFilename("sub/only-second.txt"), second.file("sub/only-second.txt"));
  EXPECT_EQ(files.fullPathForFilename("sub/../shared.txt"), first.file("shared.txt"));
  // An absolute name is used as it stands.
  EXPECT_EQ(files.getStringFromFile(second.file("shared.txt")), "second");
  EXPECT_TRUE(files.isFileExist("shared.txt"));
  EXPECT_FALSE(files.isFileExist("sub"));  // a directory is not a file
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyDataOneLogLineAndIsRecorded) {
  testsupport::LogCapture log;
  EXPECT_TRUE(files.getDataFromFile("nope.png").empty());
  EXPECT_EQ(log.records().size(), 1u);
  EXPECT_TRUE(log.has("nope.png"));
  EXPECT_EQ(files.getStringFromFile("nope.png"), "");
  EXPECT_EQ(files.missingFiles(), (std::set<std::string>{"nope.png"}));
  EXPECT_EQ(files.readCount("nope.png"), 2);
  EXPECT_EQ(files.fullPathForFilename("nope.png"), "");

  // An existing empty file is not missing.
  log.clear();
  EXPECT_TRUE(files.getDataFromFile("empty.txt").empty());
  EXPECT_TRUE(log.records().empty());
  files.clearMissingFiles();
  EXPECT_TRUE(files.missingFiles().empty());
}

TEST_F(FileUtilsTest, ReadsAreCountedPerName) {
  files.getDataFromFile("shared.txt");
  files.getStringFromFile("shared.txt");
  files.getDataFromFile("sub/only-second.txt");
  EXPECT_EQ(files.readCount("shared.txt"), 2);
  EXPECT_EQ(files.readCount("sub/only-second.txt"), 1);
  EXPECT_EQ(files.readCount("never.txt"), 0);
  files.fullPathForFilename("shared.txt");  // a lookup is not a read
  EXPECT_EQ(files.readCount("shared.txt"), 2);
  files.clearReadCounts();
  EXPECT_EQ(files.readCount("shared.txt"), 0);
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheSearchPathsAreRefused) {
  enginetest::ScopedTempDir outside;
  writeFile(outside.file("secret.txt"), "secret");
  std::string climbing = "../" + fs::path(outside.path()).filename().string() + "/secret.txt";
  testsupport::LogCapture log;
  EXPECT_EQ(files.fullPathForFilename(climbing), "");
  EXPECT_TRUE(files.getDataFromFile(climbing).empty());
  EXPECT_EQ(log.count("leaves the search paths"), 1u);
  EXPECT_FALSE(files.writeStringToFile("x", "../escape.txt"));
}

// Names read from data files (an atlas's pages, a particle list's image)
// are joined to the directory of the file that names them and must stay in
// the package; names the game passes keep the rule above.
TEST_F(FileUtilsTest, NamesFromDataFilesResolveInsideThePackageOnly) {
  struct Case {
    const char* directory;
    std::string name;
    const char* joined;  // empty: refused
  };
  const Case cases[] = {
      {"", "page.png", "page.png"},
      {"pics", "page.png", "pics/page.png"},
      {"pics/", "page.png", "pics/page.png"},
      {"pics", "../page.png", "pics/../page.png"},  // looked up in the search paths, as any name
      {"/opt/package", "sub/page.png", "/opt/package/sub/page.png"},
      {"", "/etc/passwd", ""},
      {"pics", "/etc/passwd", ""},
      {"/opt/package", "../../etc/passwd", ""},
      {"", std::string("page\0.png", 10), ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::nameInPackage(c.directory, c.name), c.joined) << c.directory << " + " << c.name;
  }
  // Game code keeps its absolute names.
  EXPECT_EQ(files.getStringFromFile(first.file("shared.txt")), "first");
}

TEST_F(FileUtilsTest, WritesGoUnderTheWritableDirectoryAndReplaceWhole) {
  enginetest::ScopedTempDir writable;
  files.setWritablePath(writable.path());
  EXPECT_EQ(files.writablePath(), writable.path() + "/");
  ASSERT_TRUE(files.writeStringToFile("one", "downloads/clip.txt"));
  ASSERT_TRUE(files.writeDataToFile({'t', 'w', 'o'}, "downloads/clip.txt"));
  EXPECT_EQ(files.getStringFromFile(writable.file("downloads/clip.txt")), "two");
  // Nothing but the file itself is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(writable.file("downloads")), fs::directory_iterator()), 1);
}

}  // namespace
