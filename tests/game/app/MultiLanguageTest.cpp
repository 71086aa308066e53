/*
 * Checks how a language number is chosen and how a text is then found with it. A device code maps
 * through a table to a number, a saved choice overrides that, and the number indexes the array
 * stored under a key in the dictionary. The dictionary, the current number and the device code are
 * process-wide, so the fixture resets them around each test. A lookup yields a text only after the
 * dictionary has been loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/DictionaryFile.h"
#include "game/bridge/TempWritableDir.h"
#include "game/common/TempAssetDir.h"
#include "support/LogCapture.h"

namespace {

class MultiLanguageTest : public ::testing::Test {
 protected:
  MultiLanguageTest() { resetGameGlobals(); }
  ~MultiLanguageTest() override {
    engine::setDeviceLanguageCode("");
    resetGameGlobals();
  }

  // The three lengths give different edges: "Food" has a text for each language, "Short" ends at
  // number 2, and "Long" runs to 59, past the last language number 54. A failed ASSERT in here
  // returns from this helper only, not from the test that called it.
  void writeDictionary() {
    ASSERT_TRUE(assets.text(kMultiLanguageFile, apptest::dictionaryPlist(
                                                    {{"Food", kLanguageCount}, {"Short", 3}, {"Long", 60}})));
    ASSERT_TRUE(loadMultiLanguageDictionary());
  }

  gametest::TempAssetDir assets;
  bridgetest::TempWritableDir dir;
  testsupport::LogCapture log;
};

TEST_F(MultiLanguageTest, TheDeviceCodeMapsThroughTheTableElseEnglish) {
  struct Case {
    const char* device;
    int expected;
  };
  const Case cases[] = {
      {"en", 13},
      {"de", 10},
      {"zh", 54},
      {"fr", 19},
      {"ad", 0},
      {"ja", 26},
      // Stored with a leading blank in the table, so no device code reaches them.
      {"hr", 13},
      {"lv", 13},
      {"th", 13},
      // Not in the table.
      {"sw", 13},
  };
  // Nothing is saved in the store here, so the device code alone decides.
  GameApplication app;
  for (const Case& c : cases) {
    engine::setDeviceLanguageCode(c.device);
    EXPECT_EQ(app.getCurrentLanguageID(), c.expected) << c.device;
    EXPECT_EQ(app.getCurrentLanguage(), c.expected) << c.device;
  }
  // The same codes are found once the blank is part of the argument. The match is exact: neither
  // another case nor a prefix is accepted, so "EN" and "e" get the fallback 13.
  EXPECT_EQ(languageIDForCode(" hr"), 22);
  EXPECT_EQ(languageIDForCode(" lv"), 31);
  EXPECT_EQ(languageIDForCode(" th"), 49);
  EXPECT_EQ(languageIDForCode("EN"), 13);
  EXPECT_EQ(languageIDForCode("e"), 13);
}

TEST_F(MultiLanguageTest, ATextComesFromTheChosenLanguageOrIsEmptyWhereThereIsNone) {
  writeDictionary();
  struct Case {
    bool saved;
    int savedNumber;
    const char* device;
    const char* key;
    std::string expected;
    int languageAfter;
  };
  // "ar" is number 2 and reads the last text of "Short"; "de" is number 10 and lies beyond it, so
  // the result is empty.
  const Case cases[] = {
      {false, 0, "ja", "Food", "Food 26", 26},
      {true, 41, "ja", "Food", "Food 41", 41},
      {false, 0, "ar", "Short", "Short 2", 2},
      {false, 0, "de", "Missing", "", 10},
      {false, 0, "de", "Short", "", 10},
      // Saved numbers outside 0..54 read nothing, even from a longer array.
      {true, 99, "en", "Food", "", 99},
      {true, 55, "en", "Long", "", 55},
      {true, -1, "en", "Food", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << ", saved " << c.saved << " " << c.savedNumber << ", device "
                                    << c.device);
    dir.store().setBoolForKey("IsLocalAppLanguage", c.saved);
    dir.store().setIntegerForKey("MyMultiLanguageID", c.savedNumber);
    engine::setDeviceLanguageCode(c.device);
    log.clear();
    EXPECT_EQ(QvoMultiLanguageString(c.key), c.expected);
    // The lookup refreshes LanguageID itself, even when it finds no text: "Missing" with device
    // "de" still leaves 10.
    EXPECT_EQ(LanguageID, c.languageAfter);
    // Each empty result logs exactly one assertion, and a found text logs none. The log is cleared
    // for each case to make this count hold.
    EXPECT_EQ(log.assertCount(), c.expected.empty() ? 1u : 0u);
    EXPECT_EQ(dir.store().getIntegerForKey("MyMultiLanguageID"), c.savedNumber);
    EXPECT_EQ(dir.store().getBoolForKey("IsLocalAppLanguage"), c.saved);
  }
}

TEST_F(MultiLanguageTest, TextsAreOwnedByTheDictionary) {
  writeDictionary();
  engine::setDeviceLanguageCode("fr");
  const char* first = QvoMultiLanguageString("Food");
  // The returned pointer leads into the string held by the dictionary, here number 19 for "fr". It
  // is not a copy, so it must not be used after the dictionary is replaced or released.
  EXPECT_EQ(first, (*towerPositions)["Food"][19].asString().c_str());
  EXPECT_EQ(QvoMultiLanguageString("Food"), first);
}

TEST_F(MultiLanguageTest, WithoutADictionaryEveryTextIsEmpty) {
  EXPECT_FALSE(loadMultiLanguageDictionary());  // no file
  EXPECT_EQ(towerPositions, nullptr);
  // The result is an empty string and not null, so callers may read it without a check.
  EXPECT_STREQ(QvoMultiLanguageString("Food"), "");

  // A well-formed file whose root is an array. Loading must refuse it and leave towerPositions
  // null, just as with no file.
  ASSERT_TRUE(assets.text(kMultiLanguageFile,
                          "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>Food</string></array>"
                          "</plist>"));
  EXPECT_FALSE(loadMultiLanguageDictionary());
  EXPECT_EQ(towerPositions, nullptr);
  EXPECT_STREQ(QvoMultiLanguageString("Food"), "");
}

}  // namespace
