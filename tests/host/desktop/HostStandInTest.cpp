#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameApplication.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/HostNatives.h"
#include "bridge/demoClass.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MessageBox.h"
#include "game/bridge/TempWritableDir.h"
#include "host/desktop/HostStandIn.h"
#include "support/EngineHarness.h"

namespace {

// A file that cannot be opened reads as an empty string instead of failing here.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HostStandInTest : public ::testing::Test {
 protected:
  // Declared before the harness, so it is built first and destroyed last: the directory is there
  // for the harness's whole life.
  bridgetest::TempWritableDir dir;
  testsupport::EngineHarness harness;
};

TEST_F(HostStandInTest, AnswersAndLogsEveryHostMethodTheGameCalls) {
  host::HostStandIn standIn;
  GameApplication app;
  demoClass::ShowFullScreenAd();
  demoClass::StartAnimation();
  demoClass::StopAnimation();
  demoClass::StartSound();
  demoClass::StopSound();
  demoClass::askpermission();
  demoClass::getInstance();
  demoClass::QVOPromotion_ShowMoreButton();
  demoClass::QVOPromotion_HideMoreButton();
  demoClass::QVOPromotion_ShowHomeScreenPopup(true);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::My_LanguageCodeIs(13);
  demoClass::Open_Share_Sheet();
  GoogleAnalytics::setTrackerWithTrackingId("AB-12345678-9");
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenMain);
  engine::showMessageBox("text", "title");
  EXPECT_FALSE(harness.trace().has("host", "missing"));
  // One event for each of the sixteen calls above: thirteen through demoClass, two for analytics
  // and one message box. A new call added above must raise this number.
  EXPECT_EQ(harness.trace().count("host", "found"), 16u);
  // The language code goes in as the number 13 but reaches the host as the string "13", as the
  // String signature demands.
  EXPECT_TRUE(harness.trace().has(
      "host", "org/plinthar/cpp/AppActivity call_multilang (Ljava/lang/String;)V \"13\" found"));
  EXPECT_TRUE(harness.trace().has(
      "host", "showMessageBox (Ljava/lang/String;Ljava/lang/String;)V \"text\" \"title\" found"));
}

TEST_F(HostStandInTest, ADownloadWritesItsFileAfterTheDelayAndReportsSuccess) {
  host::HostStandIn standIn(host::HostStandIn::Options{0.5});
  engine::callHostStatic({"org/plinthar/cpp/AppActivity",
                          "downloadVideoFromURL",
                          "(Ljava/lang/String;)V",
                          {std::string("Rain_Rain_mout.3gp")}});
  std::string file = dir.path() + "/Rain_Rain_mout.3gp";
  // 0.4 s is short of the 0.5 s delay, and the further 0.2 s below makes 0.6 s, just past it.
  // Neither the file nor its store entry may appear early.
  harness.advance(0.4);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(dir.store().getBoolForKey("Rain_Rain_mout.3gp"));
  harness.advance(0.2);
  EXPECT_EQ(readFile(file), host::HostStandIn::kPlaceholderVideo);
  EXPECT_TRUE(dir.store().getBoolForKey("Rain_Rain_mout.3gp"));
  EXPECT_EQ(harness.log().count("Rain_Rain_mout.3gp ==> Downloaded"), 1u);
}

TEST_F(HostStandInTest, ANameThatIsNoPlainFileNameIsRefused) {
  host::HostStandIn standIn(host::HostStandIn::Options{0.0});
  // Seven names that could point elsewhere than a file directly in the directory. The backslash is
  // refused too, though on Linux it is an ordinary character in a name.
  for (const char* name :
       {"", ".", "..", "../escape.3gp", "sub/dir.3gp", "/tmp/abs.3gp", "back\\slash.3gp"}) {
    engine::callHostStatic({"org/plinthar/cpp/AppActivity",
                            "downloadVideoFromURL",
                            "(Ljava/lang/String;)V",
                            {std::string(name)}});
  }
  // Even with no delay, time must pass here so that a wrongly accepted download would get its
  // chance to write.
  harness.advance(0.5);
  EXPECT_EQ(harness.log().assertCount(), 7u);
  EXPECT_FALSE(harness.log().has("==> Downloaded"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().extension(), ".3gp") << entry.path();
  }
  // The walk above stays inside the directory, so the name that climbs out of it needs its own
  // check.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape.3gp"));
}

TEST_F(HostStandInTest, DestroyingItCancelsDownloadsAndPutsTheBridgeBack) {
  auto before = engine::currentHostBridge();
  {
    host::HostStandIn standIn(host::HostStandIn::Options{0.5});
    EXPECT_NE(engine::currentHostBridge(), before);
    engine::callHostStatic({"org/plinthar/cpp/AppActivity",
                            "downloadVideoFromURL",
                            "(Ljava/lang/String;)V",
                            {std::string("Rain_Rain_mout.3gp")}});
    harness.step();
  }
  EXPECT_EQ(engine::currentHostBridge(), before);
  harness.advance(1.0);
  EXPECT_FALSE(dir.store().getBoolForKey("Rain_Rain_mout.3gp"));
}

}  // namespace
