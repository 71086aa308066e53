/*
 * Runs the splash scene once per window setup and follows its short life: the host call at entry,
 * a picture that fills the window, a tap and a back key that must not end it early, and the
 * handover to Main_Screen_New around game time 0.2. The parameter shapes the fixture before the
 * test body starts, so both setups pass through the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "game/GameFixture.h"
#include "screens/Main_Screen_New.h"
#include "screens/SplashActivity.h"

namespace {

struct Window {
  const char* name;
  engine::Size size;
  bool designResolution;
};

class Splash : public gametest::GameFixture, public ::testing::WithParamInterface<Window> {
 protected:
  Splash() : GameFixture(options(GetParam())) {}
  // Static because it runs while the argument for the GameFixture base is built, before that base
  // exists.
  static gametest::GameOptions options(const Window& window) {
    gametest::GameOptions o;
    o.window = window.size;
    o.designResolution = window.designResolution;
    return o;
  }
};

TEST_P(Splash, ShowsThePictureOverTheWholeFrameThenHandsOverToTheMainScreen) {
  start(SplashActivity::createScene());
  SplashActivity* splash = running<SplashActivity>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideMore"}));
  EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->listenerCountForTarget(splash), 0u);

  // Stretched over the whole window, not letter-boxed.
  engine::Sprite* picture = spriteOf(splash, "Splash.png");
  ASSERT_NE(picture, nullptr);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Rect box = picture->getBoundingBox();
  EXPECT_NEAR(box.getMinX(), 0, 1e-2);
  EXPECT_NEAR(box.getMinY(), 0, 1e-2);
  EXPECT_NEAR(box.getMaxX(), win.width, 1e-2);
  EXPECT_NEAR(box.getMaxY(), win.height, 1e-2);

  harness.tap(engine::Vec2{win.width / 2, win.height / 2});
  harness.back();
  // One frame short of 0.2 the same screen object must still be running, so input that skipped the
  // splash would show up here.
  runUntil(0.2 - testsupport::EngineHarness::kFrame);
  EXPECT_EQ(running<SplashActivity>(), splash);
  runUntil(0.2 + testsupport::EngineHarness::kFrame);
  EXPECT_NE(running<Main_Screen_New>(), nullptr);
}

// The window names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Windows, Splash,
                         ::testing::Values(Window{"DesignFrame", {768, 1024}, true},
                                           Window{"TallPhone", {1080, 1920}, false}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
