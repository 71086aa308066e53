/*
 * Starts the loading screen with a level number in WhichLevelToPlay and checks which scene follows
 * and when. The number is set before the scene starts; the clock is then stepped to one frame
 * before the delay, where nothing may have happened, and once more across it. The log is read next
 * to the scene name because most numbers also write a line of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "game/GameFixture.h"
#include "screens/LoadingScreen.h"

namespace {

using gametest::GameFixture;

// dispatchLines() compares whole messages with these, so other log records are passed over.
const char* const kDispatchLines[] = {"BATH VIEW",    "BEDTIME VIEW", "CARE VIEW",
                                      "DIAPER VIEW",  "DRESSUP VIEW", "FOOD VIEW",
                                      "OUTDOOR VIEW", "RHYMES VIEW",  "TOY VIEW"};

class LoadingScreenTest : public GameFixture {
 protected:
  /// The dispatch log lines written so far.
  std::vector<std::string> dispatchLines() {
    // Filled in the order of the log, so a second dispatch would show up as an extra entry.
    std::vector<std::string> lines;
    for (const engine::LogRecord& record : harness.log().records()) {
      for (const char* line : kDispatchLines) {
        if (record.message == line) lines.push_back(line);
      }
    }
    return lines;
  }
};

TEST_F(LoadingScreenTest, AfterThreeSecondsTheLevelNumberPicksTheNextScene) {
  struct Case {
    int level;
    const char* logLine;  // null: none
    const char* scene;
  };
  // 500 leads to the activity-select screen and 1 to 9 to the activities. Any other number tried
  // here, on either side of that range, ends in "BathPlayarea".
  const Case cases[] = {
      {500, nullptr, "Level_New"},      {1, "BATH VIEW", "BathView"},
      {2, "BEDTIME VIEW", "Bed_View"},  {3, "CARE VIEW", "PlayareaView"},
      {4, "DIAPER VIEW", "Diper_View"}, {5, "DRESSUP VIEW", "DressupView"},
      {6, "FOOD VIEW", "FoodView"},     {7, "OUTDOOR VIEW", "PlayGroundView"},
      {8, "RHYMES VIEW", "RhymesView"}, {9, "TOY VIEW", "ToyView"},
      {50, nullptr, "BathPlayarea"},    {0, nullptr, "BathPlayarea"},
      {-7, nullptr, "BathPlayarea"},    {10, nullptr, "BathPlayarea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Director::getInstance()->reset();
    // Lines from the previous case would otherwise be counted again.
    harness.log().clear();
    WhichLevelToPlay = c.level;
    start(LoadingScreen::createScene());
    ASSERT_NE(running<LoadingScreen>(), nullptr);

    // Stops one frame early, so the single step below must bring both the scene change and the log
    // line.
    harness.advance(LoadingScreen::kDispatchDelay - testsupport::EngineHarness::kFrame);
    EXPECT_EQ(runningName(), "LoadingScreen");
    EXPECT_TRUE(dispatchLines().empty());
    harness.step();
    EXPECT_EQ(runningName(), c.scene);
    EXPECT_EQ(dispatchLines(), c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
    // The activity-select screen starts its own count at 0; the bath entry
    // stores the bath play scene's 50.
    EXPECT_EQ(WhichLevelToPlay, c.level == 500 ? 0 : c.level == 1 ? 50 : c.level);
  }
}

TEST_F(LoadingScreenTest, EntryTellsTheHostAndNothingTheChildDoesChangesTheDispatch) {
  isMainScreen = true;
  WhichLevelToPlay = 6;
  start(LoadingScreen::createScene());
  const double entry = harness.now();
  EXPECT_FALSE(isMainScreen);
  EXPECT_EQ(hostMethods(),
            (std::vector<std::string>{"sendScreen", "mainScreenFalse", "hideMore", "stopListnening"}));
  EXPECT_TRUE(harness.trace().has("host", "\"Quobbleton : LoadingScreen\""));

  // The back key, before and after its listener comes on, and a drag.
  harness.advance(0.5);
  harness.back();
  harness.advance(1.5);
  EXPECT_TRUE(running<LoadingScreen>()->getKeyListener()->isEnabled());
  harness.back();
  harness.log().clear();
  harness.touchDown(engine::Vec2{100, 200});
  harness.touchMove(engine::Vec2{150, 260});
  harness.touchUp(engine::Vec2{192, 256});
  // The point kept is the one where the finger was lifted, not where it went down.
  EXPECT_EQ(running<LoadingScreen>()->getTouchPoint(), (engine::Vec2{192, 256}));
  EXPECT_TRUE(harness.log().has("POSX*192.00,POSY*256.00"));

  // 2.0 s have passed, so 1.0 s is left. The total below shows that neither the key nor the drag
  // moved the dispatch.
  EXPECT_TRUE(runUntilScene("FoodView", 1.0));
  EXPECT_NEAR(harness.now() - entry, LoadingScreen::kDispatchDelay, 1e-6);
}

}  // namespace
