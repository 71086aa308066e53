/*
 * Checks how the device language becomes a two-letter code, either from the locale variables or
 * from an injected code that overrides them. Each test holds a LocaleEnvironment, whose destructor
 * puts the variables back and clears the injected code, so this process-wide state does not leak
 * into other tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "support/LogCapture.h"

namespace {

// Sets (or unsets) the locale variables for one test and restores them.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      // An unset variable leaves its optional empty, so the destructor unsets it again instead of
      // setting it to "". The value is copied because a later setenv may invalidate the pointer.
      if (const char* v = getenv(kNames[i])) saved_[i] = v;
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    engine::setDeviceLanguageCode("");
  }
  void set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  void only(const char* lang) {
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", lang);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST(DeviceLanguage, ReadsTheEnvironmentsTwoLetterCode) {
  LocaleEnvironment env;
  struct Case {
    const char* lang;
    const char* code;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "de"}, {"fr", "fr"},      {"PT-br", "pt"},  {"sr_RS@latin", "sr"}, {"C", "en"},
      {"POSIX", "en"},       {"C.UTF-8", "en"}, {"fil_PH", "en"}, {"1a_XX", "en"},       {nullptr, "en"},
  };
  for (const Case& c : cases) {
    env.only(c.lang);
    EXPECT_EQ(engine::getDeviceLanguageCode(), c.code) << (c.lang ? c.lang : "(unset)");
  }
  // The weaker variables stay set: LC_MESSAGES beats LANG, then LC_ALL beats both.
  env.set("LANG", "de_DE.UTF-8");
  env.set("LC_MESSAGES", "it_IT");
  EXPECT_EQ(engine::getDeviceLanguageCode(), "it");
  env.set("LC_ALL", "es_ES");
  EXPECT_EQ(engine::getDeviceLanguageCode(), "es");
}

TEST(DeviceLanguage, AnInjectedCodeWinsUntilCleared) {
  LocaleEnvironment env;
  env.only("de_DE.UTF-8");
  engine::setDeviceLanguageCode("FR_ca");
  EXPECT_EQ(engine::getDeviceLanguageCode(), "fr");
  {
    testsupport::LogCapture log;
    engine::setDeviceLanguageCode("klingon");
    EXPECT_EQ(log.count("not a language code"), 1u);
  }
  // The rejected code neither leaves fr in force nor uncovers the environment's de.
  EXPECT_EQ(engine::getDeviceLanguageCode(), "en");
  engine::setDeviceLanguageCode("");
  EXPECT_EQ(engine::getDeviceLanguageCode(), "de");
}

}  // namespace
