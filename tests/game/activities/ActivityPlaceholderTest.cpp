/*
 * Opens eight activity scenes in turn from one table and checks the label text, the scene flags
 * and the way back to Level_New. The global flags are shared by the scenes, so enter puts them in
 * a known state before it builds one, and setFlags turns them into a string to compare with the
 * table. Leaving is checked through the sound trace, where the back key and the home button differ
 * by the tap sound.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "activities/ActivityPlaceholder.h"
#include "activities/Bed_View.h"
#include "activities/Diper_View.h"
#include "activities/DressupView.h"
#include "activities/FoodView.h"
#include "activities/PlayGroundView.h"
#include "activities/PlayareaView.h"
#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "game/GameFixture.h"
#include "rhymes/RhymesView.h"

namespace {

using gametest::GameFixture;

const std::map<std::string, bool*>& sceneFlags() {
  // A std::map walks its keys in sorted order, so setFlags joins the names alphabetically. The
  // flagsAfter strings must follow that order: "isBedView isToyView", not the reverse.
  static const std::map<std::string, bool*> flags = {
      {"isBathView", &isBathView},       {"isBedView", &isBedView},   {"isDiperView", &isDiperView},
      {"isDressupView", &isDressupView}, {"isFoodView", &isFoodView}, {"isToyView", &isToyView},
  };
  return flags;
}

/// The names of the scene flags that are set.
std::string setFlags() {
  std::string out;
  for (const auto& [name, flag] : sceneFlags()) {
    if (*flag) out += (out.empty() ? "" : " ") + name;
  }
  return out;
}

struct Case {
  const char* scene;
  engine::Scene* (*create)();
  const char* shown;
  /// The flags set once the scene is built, from only `isToyView` set.
  const char* flagsAfter;
};

const Case kCases[] = {
    {"Bed_View", &Bed_View::createScene, "Bedtime", "isBedView isToyView"},
    {"PlayareaView", &PlayareaView::createScene, "Care room", "isToyView"},
    {"Diper_View", &Diper_View::createScene, "Diaper", "isDiperView isToyView"},
    {"DressupView", &DressupView::createScene, "Dress-up", "isDressupView isToyView"},
    {"FoodView", &FoodView::createScene, "Food", "isFoodView isToyView"},
    {"PlayGroundView", &PlayGroundView::createScene, "Playground", "isToyView"},
    {"RhymesView", &RhymesView::createScene, "Rhymes", "isToyView"},
    {"ToyView", &ToyView::createScene, "Toy room", "isToyView"},
};

class ActivityPlaceholderTest : public GameFixture {
 protected:
  ActivityPlaceholder* enter(const Case& c) {
    engine::Director::getInstance()->reset();
    // Starting with isToyView set shows that building a scene adds its own flag and leaves this
    // one alone: Bed_View ends with two flags, PlayareaView with one.
    for (const auto& [name, flag] : sceneFlags()) *flag = name == "isToyView";
    engine::Scene* scene = c.create();
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    start(scene);
    EXPECT_EQ(runningName(), c.scene);
    return running<ActivityPlaceholder>();
  }
};

TEST_F(ActivityPlaceholderTest, EachSetsItsFlagsAndItsBackKeyLeadsToTheActivitySelectScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.scene);
    ActivityPlaceholder* layer = enter(c);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getNameLabel(), nullptr);
    EXPECT_EQ(layer->getNameLabel()->getString(), c.shown);
    EXPECT_EQ(setFlags(), c.flagsAfter);
    // Cleared here so that the first effect read below comes from the back key and not from
    // opening the scene.
    harness.trace().clear();
    harness.back();
    harness.step();
    EXPECT_EQ(runningName(), "Level_New");
    EXPECT_EQ(setFlags(), "");
    std::vector<std::string> effects = traced("effect");
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.front(), "stopAll");
    EXPECT_FALSE(harness.trace().has("effect", "Other button.mp3"));
  }
}

TEST_F(ActivityPlaceholderTest, TheHomeButtonPlaysTheTapSoundAndLeavesOnce) {
  ActivityPlaceholder* layer = enter(kCases[4]);
  ASSERT_NE(layer, nullptr);
  harness.step(10);
  harness.trace().clear();
  const engine::Vec2 home = onScreen(layer->getHomeButton());
  // Three requests to leave arrive with no step between them, while the old scene is still
  // running. One tap sound and one stopAll show that the later two were ignored.
  harness.tap(home);
  harness.tap(home);
  harness.back();
  EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), 1u);
  EXPECT_EQ(harness.trace().count("effect", "stopAll"), 1u);
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");
}

}  // namespace
