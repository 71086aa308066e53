/*
 * Runs a particle system built from a property list through its whole life in simulated frames.
 * The fixture makes a white texture and a running scene; a system starts to advance once it is a
 * child of that scene. The tests then step the harness clock and compare particle counts and state
 * with what the rate, duration and life in the list allow. Others cover the shared random sequence
 * and lists or image names that cannot be used.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ScopedTempDir.h"

namespace {

using namespace engine;

// sparkles.plist: 50 particles living 0.5 ± 0.1 s (100 per second), emitting
// for 1 s, additive, texture sparkle.png.
class ParticleSystemTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    // The base constructor leaves the temporary directory as the only search path. This adds the
    // fixture directory, where the list is found, while sparkle.png is written to the temporary
    // one.
    FileUtils::instance().addSearchPath(BABYCARE_RENDER_FIXTURES);
    writeImage("sparkle.png", 8, 8, Color4B{255, 255, 255, 255});
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }
  Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, ReadsTheListEmitsFromCreationStopsAfterItsDurationAndRestarts) {
  ParticleSystem* system = ParticleSystem::create("sparkles.plist");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), 50);
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 100);
  EXPECT_FLOAT_EQ(system->getDuration(), 1);
  EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
  EXPECT_FLOAT_EQ(system->getConfig().gravity.y, -200);
  EXPECT_TRUE(system->isActive());
  scene->addChild(system);

  harness.step();
  size_t first = system->getParticleCount();
  harness.step(9);
  size_t tenth = system->getParticleCount();
  EXPECT_GT(first, 0u);
  EXPECT_GT(tenth, first);
  // Fifty frames of 1/60 s have now run, about 0.83 s. A rate of 100 per second times a mean life
  // of 0.5 s gives about 50 alive, so 35 leaves room for the spread of lives.
  harness.step(40);  // well into the steady state: never above the maximum
  EXPECT_LE(system->getParticleCount(), 50u);
  EXPECT_GE(system->getParticleCount(), 35u);

  // About 0.83 s plus 0.2 s is 1.03 s, so emission has ended, while particles may live up to 0.6 s
  // longer.
  harness.advance(0.2);  // past the 1 s duration
  EXPECT_FALSE(system->isActive());
  harness.advance(0.65);  // past the longest life
  EXPECT_EQ(system->getParticleCount(), 0u);

  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  harness.step(5);
  EXPECT_GT(system->getParticleCount(), 0u);
  system->stopSystem();
  size_t stopped = system->getParticleCount();
  harness.step();
  EXPECT_LE(system->getParticleCount(), stopped);  // no new particles
}

TEST_F(ParticleSystemTest, NothingAdvancesBeforeEnteringAndAutoRemoveTakesTheFinishedSystemAway) {
  // The RefPtr keeps the system alive while it has no parent, both before it is added and after it
  // is removed, when getParent() is still read.
  RefPtr<ParticleSystem> system(ParticleSystem::create("sparkles.plist"));
  harness.step(10);
  EXPECT_EQ(system->getParticleCount(), 0u);  // not running yet
  system->setAutoRemoveOnFinish(true);
  scene->addChild(system.get());
  harness.advance(1.0);
  EXPECT_EQ(system->getParent(), scene);
  // At 1.7 s both the 1 s of emission and the longest life of 0.6 s are over; at 1.0 s particles
  // were still alive, so the system had to stay.
  harness.advance(0.7);
  EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, TakesOneValueOfTheGameRandomSequenceWhateverItEmits) {
  seedRandom(7);
  engine::arc4random();
  // The expected value is the second after the seed. Creating the system uses up the first, and
  // thirty frames of emission must use no more, or the game's own sequence would depend on how
  // long effects run.
  uint32_t expected = engine::arc4random();

  seedRandom(7);
  scene->addChild(ParticleSystem::create("sparkles.plist"));
  harness.step(30);
  EXPECT_EQ(engine::arc4random(), expected);
}

TEST_F(ParticleSystemTest, AListThatIsMissingOrNotADictionaryGivesNoSystem) {
  EXPECT_EQ(ParticleSystem::create("nothing.plist"), nullptr);
  EXPECT_EQ(FileUtils::instance().missingFiles().count("nothing.plist"), 1u);
  FileUtils::instance().writeStringToFile(
      "<plist version=\"1.0\"><array><integer>1</integer></array></plist>", path("list.plist"));
  EXPECT_EQ(ParticleSystem::create("list.plist"), nullptr);
}

// The list names its image; a name outside the package is not opened.
TEST_F(ParticleSystemTest, AnImageNamedOutsideThePackageIsNotOpened) {
  enginetest::ScopedTempDir outside;
  writeImage("inside.png", 4, 4, Color4B{255, 255, 255, 255});
  std::string elsewhere = outside.file("sparkle.png");
  ASSERT_TRUE(Image(4, 4, Color4B{255, 0, 0, 255}).savePng(elsewhere, true));
  std::string list = FileUtils::instance().getStringFromFile("sparkles.plist");
  // The first name is the full path of a real image outside the search paths. The second would
  // match a real file if its leading slash were dropped.
  for (const std::string& name : {elsewhere, std::string("/") + "inside.png"}) {
    std::string named = list;
    // 11 is the length of "sparkle.png".
    named.replace(named.find("sparkle.png"), 11, name);
    FileUtils::instance().writeStringToFile(named, path("named.plist"));
    // Cleared in each pass, so the message found below belongs to this name.
    harness.log().clear();
    ParticleSystem* system = ParticleSystem::create("named.plist");
    ASSERT_NE(system, nullptr) << name;
    EXPECT_EQ(system->getTexture(), nullptr) << name;
    EXPECT_TRUE(harness.log().has("not a file of the package")) << name;
  }
}

}  // namespace
