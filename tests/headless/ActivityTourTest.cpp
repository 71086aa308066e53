/*
 * Plays the tour script through the headless runner and judges the run by what it leaves behind:
 * exit status, trace and screenshots. The scene names taken from the trace must equal a list built
 * here, in order and without extras, so a skipped activity fails the test just as a repeated
 * screen does.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "headless/RunnerProcess.h"

namespace {

using headlesstest::lines;
using headlesstest::Outcome;
using ActivityTour = headlesstest::RunnerTest;
using headlesstest::slurp;

const std::string kScript = ACTIVITY_TOUR_SCRIPT;

/// The scenes that started, in order, from the trace's "scene" lines.
std::vector<std::string> scenesOf(const std::vector<std::string>& trace) {
  std::vector<std::string> scenes;
  for (const std::string& line : trace) {
    // Splits at white space into time, kind and name; a line of fewer than two words leaves the
    // kind empty and is passed over.
    std::istringstream words(line);
    std::string time, kind, name;
    words >> time >> kind >> name;
    if (kind == "scene") scenes.push_back(name);
  }
  return scenes;
}

TEST_F(ActivityTour, TheActivityTourReachesEveryTileAndComesBackWithoutAMissingFile) {
  const std::string shots = dir.file("shots"), trace = dir.file("trace.txt");
  Outcome outcome = run({"--lang", "en", "--shots", shots, "--trace", trace, kScript});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::string> traced = lines(slurp(trace));

  std::vector<std::string> missing;
  for (const std::string& line : traced) {
    if (line.find("missing file") != std::string::npos) missing.push_back(line);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing files, the first: " << missing.front();

  // Three scenes lead to the tiles, each of the eight activities adds three, and the main screen
  // closes the list: 3 + 24 + 1 = 28 entries. The loading screen is expected on the way into an
  // activity, not on the way back.
  std::vector<std::string> expected = {"Main_Screen_New", "LoadingScreen", "Level_New"};
  for (const char* activity : {"BathView", "Bed_View", "PlayareaView", "Diper_View", "DressupView",
                               "FoodView", "PlayGroundView", "ToyView"}) {
    for (const char* step : {"LoadingScreen", activity, "Level_New"}) expected.push_back(step);
  }
  expected.push_back("Main_Screen_New");
  // Scenes started before the first Main_Screen_New are dropped; if it never started, the list
  // ends up empty and the comparison fails.
  std::vector<std::string> scenes = scenesOf(traced);
  while (!scenes.empty() && scenes.front() != "Main_Screen_New") scenes.erase(scenes.begin());
  EXPECT_EQ(scenes, expected);

  for (const char* shot : {"loading_screen", "activity_select", "rhyme_list", "language_popup"}) {
    engine::Image image = engine::Image::decode(
        engine::FileUtils::instance().getDataFromFile(shots + "/" + shot + ".png"), shot);
    EXPECT_EQ(image.width(), 768) << shot;
    EXPECT_EQ(image.height(), 1024) << shot;
  }
}

}  // namespace
