/*
 * Checks how the engine creates, launches and destroys its current Application. The fixture
 * installs a factory that builds a ProbeApp, and the probe writes its launch, its background hook
 * and its destruction into the fixture's journal. Comparing that vector therefore checks both the
 * order and the number of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "support/LogCapture.h"

namespace {

using engine::Application;

// Records its hooks (and its death) into a shared journal.
class ProbeApp final : public Application {
 public:
  ProbeApp(std::vector<std::string>* journal, bool launches) : journal_(journal), launches_(launches) {}
  ~ProbeApp() override { journal_->push_back("destroyed"); }
  bool applicationDidFinishLaunching() override {
    // Comparing current() with this inside the hook shows whether the app was already installed as
    // current when it launched.
    journal_->push_back(current() == this ? "launch as current" : "launch");
    return launches_;
  }
  void applicationDidEnterBackground() override { journal_->push_back("background"); }

 private:
  std::vector<std::string>* journal_;
  bool launches_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Stopping destroys a probe the test left running while the journal its destructor writes to
    // still exists. The factory must go too, since its lambda captures this fixture.
    engine::stopApplication();
    Application::setFactory(nullptr);
  }
  void useProbe(bool launches) {
    Application::setFactory([this, launches] { return std::make_unique<ProbeApp>(&journal, launches); });
  }
  std::vector<std::string> journal;
};

TEST_F(ApplicationTest, StartCreatesThroughTheFactoryAndLaunchesOnce) {
  useProbe(true);
  EXPECT_EQ(Application::current(), nullptr);
  EXPECT_TRUE(engine::startApplication());
  ASSERT_NE(Application::current(), nullptr);
  EXPECT_TRUE(engine::startApplication());  // a second start (surface re-created) does not relaunch
  Application::current()->applicationDidEnterBackground();
  Application::current()->applicationWillEnterForeground();  // the default hook does nothing
  engine::stopApplication();
  EXPECT_EQ(Application::current(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"launch as current", "background", "destroyed"}));
}

TEST_F(ApplicationTest, StartFailsWithALogLineWhenTheGameCannotStart) {
  testsupport::LogCapture log;
  EXPECT_FALSE(engine::startApplication());
  EXPECT_TRUE(log.has("no application factory"));

  Application::setFactory([] { return std::unique_ptr<Application>(); });
  EXPECT_FALSE(engine::startApplication());
  EXPECT_TRUE(log.has("made no application"));

  useProbe(false);
  EXPECT_FALSE(engine::startApplication());
  EXPECT_TRUE(log.has("applicationDidFinishLaunching failed"));
  // The failed app is kept: a relaunch would add a second launch entry, and a replacement would
  // add "destroyed".
  EXPECT_FALSE(engine::startApplication());  // still the same failed app
  EXPECT_EQ(journal, std::vector<std::string>{"launch as current"});
}

}  // namespace
