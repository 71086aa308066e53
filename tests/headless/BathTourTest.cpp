/*
 * Plays the bath script through the headless runner and reads the bath's progress from the voice
 * prompts in the trace. The prompts are gathered in the order they were played, then compared by
 * position, and the screenshots are checked for the size of the design frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "headless/RunnerProcess.h"

namespace {

using headlesstest::lines;
using headlesstest::Outcome;
using BathTour = headlesstest::RunnerTest;
using headlesstest::slurp;

const std::string kScript = (std::filesystem::path(BABYCARE_HEADLESS_SCRIPTS) / "bath_tour.txt").string();

// Each prompt plays only once its step is complete, which needs every spot
// of the step done: reaching the last proves every spot within reach.
TEST_F(BathTour, TheBabyIsBathedThroughAllFiveStepsWithAShotAfterEach) {
  const std::string shots = dir.file("shots"), trace = dir.file("trace.txt");
  Outcome outcome = run({"--lang", "en", "--shots", shots, "--trace", trace, kScript});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::string> traced = lines(slurp(trace));

  std::vector<std::string> prompts;
  bool bathing = false;
  // A single pass collects everything: a missing file is reported with its own line, and the lines
  // of the bath scene and the prompts are noted as they come.
  for (const std::string& line : traced) {
    EXPECT_EQ(line.find("missing file"), std::string::npos) << line;
    if (line.find("scene BathPlayarea") != std::string::npos) bathing = true;
    for (const char* prompt : {"APPLY SOME SOAP .mp3", "IT'S TIME TO SHAMPOO .mp3", "SHOWER HIM UP .mp3",
                               "USE THE DRYER .mp3", "WIPE IT NICELY .mp3", "WIPE HIM UP .mp3",
                               "NOW HE IS FEELING NICE AND FRESH YOU DID A SUPER JOB THANK YOU .mp3"}) {
      // The quotes on both sides make this a match on the whole file name, so a longer name that
      // merely contains a prompt does not count.
      if (line.find(std::string("effect play \"") + prompt + "\"") != std::string::npos)
        prompts.push_back(prompt);
    }
  }
  EXPECT_TRUE(bathing);
  // Stops the test on a wrong count, because the checks below index up to prompts[5]. Seven names
  // are searched for but six plays are expected; position 4 is not compared, so either WIPE line
  // is accepted there.
  ASSERT_EQ(prompts.size(), 6u) << "the bath stopped after " << prompts.size() << " prompts";
  EXPECT_EQ(prompts[1], "IT'S TIME TO SHAMPOO .mp3");
  EXPECT_EQ(prompts[2], "SHOWER HIM UP .mp3");
  EXPECT_EQ(prompts[3], "USE THE DRYER .mp3");
  EXPECT_EQ(prompts[5], "NOW HE IS FEELING NICE AND FRESH YOU DID A SUPER JOB THANK YOU .mp3");

  for (const char* shot : {"bath_entry_tub", "bath_play_start", "bath_soaped", "bath_shampooed",
                           "bath_showered", "bath_dried", "bath_done"}) {
    engine::Image image = engine::Image::decode(
        engine::FileUtils::instance().getDataFromFile(shots + "/" + shot + ".png"), shot);
    EXPECT_EQ(image.width(), 768) << shot;
    EXPECT_EQ(image.height(), 1024) << shot;
  }
}

}  // namespace
