/*
 * Runs celebrations and single bursts on a particle layer and records what they leave behind.
 * `runUntil` steps the harness and notes each new child of the layer as a burst with its time,
 * place, z and scale, while the recording audio backend keeps the sounds. Both are timed from
 * `start` and compared with expected lists, so a missing, extra or late burst fails. Derived
 * fixtures repeat this in a window of twice the design size and without any asset files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/common/TempAssetDir.h"
#include "support/EngineHarness.h"

namespace {

using engine::RecordingAudioEngine;
using engine::Vec2;
using testsupport::EngineHarness;

constexpr const char* kCelebrationSound = "level finish particle.mp3";
constexpr const char* kSingleSound = "particle 1.mp3";

// What a burst left behind: when it appeared (seconds after the call), where,
// at which z and scale.
struct Burst {
  double time;
  Vec2 position;
  int z;
  float scaleX, scaleY;
};

// A sound as the recording backend got it.
struct Sound {
  double time;
  std::string file;
};

// Derived fixtures choose the window through `options` and whether the particle lists and sounds
// exist through `withFiles`. The layer is in the running scene before `start` is taken, so times
// are seconds since the set-up unless a test moves `start`.
class Particles : public ::testing::Test {
 protected:
  explicit Particles(EngineHarness::Options options = {}, bool withFiles = true)
      : harness(options), withFiles_(withFiles) {
    if (withFiles) {
      for (const char* list : {"sparkel1.plist", "sparkel2.plist", "sparkel3.plist", "sparkel4.plist",
                               "ToolCompleteParticle.plist", "custom.plist"}) {
        assets.particleList(list);
      }
      assets.text(kCelebrationSound, "sound");
      assets.text(kSingleSound, "sound");
    }
    auto audio = std::make_unique<RecordingAudioEngine>();
    // The raw pointer is taken before ownership moves to AudioEngine. It is valid until the
    // destructor installs null in its place.
    recorder = audio.get();
    engine::AudioEngine::install(std::move(audio));
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    layer = ParticleSetup::create();
    scene->addChild(layer, 1001);
    start = harness.now();
  }
  ~Particles() override { engine::AudioEngine::install(nullptr); }
  void TearDown() override {
    // Without files the lookups are bound to miss, so the check is made only when the files were
    // written.
    if (withFiles_) {
      EXPECT_TRUE(engine::FileUtils::instance().missingFiles().empty());
    }
  }

  // Runs frames until `seconds` have passed since `start`, noting each new
  // child of the layer as a burst.
  void runUntil(double seconds) {
    while (harness.now() - start < seconds - 1e-9) {
      harness.step();
      // Children come sorted by z: a new one may stand before older ones.
      for (engine::Node* c : layer->getChildren()) {
        // The insert fails for a child noted in an earlier frame, so a burst that stays on the
        // layer for many frames is recorded once.
        if (!seen.insert(c).second) continue;
        EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(c), nullptr);
        bursts.push_back(
            {harness.now() - start, c->getPosition(), c->getLocalZOrder(), c->getScaleX(), c->getScaleY()});
      }
    }
  }

  // Besides collecting the plays, this checks that each one is unlooped at normal pitch, pan and
  // gain, and that it succeeded exactly when the sound files were written.
  std::vector<Sound> sounds() const {
    std::vector<Sound> out;
    for (const auto& call : recorder->calls()) {
      if (call.kind != RecordingAudioEngine::CallKind::PlayEffect) continue;
      EXPECT_FALSE(call.loop);
      EXPECT_EQ(call.pitch, 1.0f);
      EXPECT_EQ(call.pan, 0.0f);
      EXPECT_EQ(call.gain, 1.0f);
      EXPECT_EQ(call.ok, withFiles_) << call.file;
      out.push_back({call.time - start, call.file});
    }
    return out;
  }

  void expectBursts(const std::vector<Burst>& expected) const {
    // Fatal on purpose: with fewer bursts than expected the loop below would read past the end.
    ASSERT_EQ(bursts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "burst " << i + 1);
      EXPECT_NEAR(bursts[i].time, expected[i].time, 1e-6);
      EXPECT_EQ(bursts[i].position, expected[i].position);
      EXPECT_EQ(bursts[i].z, expected[i].z);
      EXPECT_EQ(bursts[i].scaleX, expected[i].scaleX);
      EXPECT_EQ(bursts[i].scaleY, expected[i].scaleY);
    }
  }

  void expectSounds(const std::string& file, const std::vector<double>& times) const {
    std::vector<Sound> played = sounds();
    ASSERT_EQ(played.size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_EQ(played[i].file, file);
      EXPECT_NEAR(played[i].time, times[i], 1e-6);
    }
  }

  // Declared before the harness, so the directory is constructed first and destroyed after it.
  gametest::TempAssetDir assets;
  EngineHarness harness;
  RecordingAudioEngine* recorder = nullptr;
  engine::Scene* scene = nullptr;
  ParticleSetup* layer = nullptr;
  double start = 0;
  std::set<const engine::Node*> seen;
  std::vector<Burst> bursts;

 private:
  bool withFiles_;
};

constexpr int kCelebrationZ = ParticleSetup::kCelebrationZOrder;
constexpr int kSingleZ = ParticleSetup::kSingleBurstZOrder;

TEST_F(Particles, CelebrationFiresFourBurstsAtTheirPlacesAndNoFifth) {
  // A celebration uses its own four places and ignores the point given here. The 0.5 s is both the
  // wait before the first burst and the interval between bursts.
  layer->ResetParticle(true, {999, 999}, 0.5f);
  // Runs well past 2.5 s, where a fifth burst would be due.
  runUntil(4);
  expectBursts({{0.5, {134, 836}, kCelebrationZ, 1, 1},
                {1.0, {556, 605}, kCelebrationZ, 1, 1},
                {1.5, {209, 296}, kCelebrationZ, 1, 1},
                {2.0, {621, 122}, kCelebrationZ, 1, 1}});
  expectSounds(kCelebrationSound, {0.5, 1.0, 1.5, 2.0});
  for (const char* list : {"sparkel1.plist", "sparkel2.plist", "sparkel3.plist", "sparkel4.plist"}) {
    EXPECT_EQ(engine::FileUtils::instance().readCount(list), 1) << list;
  }
  EXPECT_FALSE(layer->isScheduled("ResetTimer1"));
}

// Either form of ResetParticle during a celebration starts the count again
// from 1; the running timer keeps its due times and its remaining runs.
TEST_F(Particles, ARestartDuringTheCelebrationCountsFromOneOnItsRunningTimer) {
  struct Case {
    const char* what;
    std::function<void(ParticleSetup*)> restart;  // 1.2 s after the start
    std::vector<Burst> bursts;
    std::vector<Sound> sounds;
  };
  // The timer makes five runs in all, at 0.5, 1.0, 1.5, 2.0 and 2.5 s. Two of them come before the
  // restart at 1.2 s, which sets the count back to 1, so the other three fire the places 1, 2 and
  // 3 and the fourth is not reached. In an undisturbed celebration the fifth run finds nothing to
  // fire.
  const Case cases[] = {
      {"celebration again",
       [](ParticleSetup* p) {
         p->ResetParticle(true, {0, 0}, 0.5f);
       },
       {{0.5, {134, 836}, kCelebrationZ, 1, 1},
        {1.0, {556, 605}, kCelebrationZ, 1, 1},
        {1.5, {134, 836}, kCelebrationZ, 1, 1},
        {2.0, {556, 605}, kCelebrationZ, 1, 1},
        {2.5, {209, 296}, kCelebrationZ, 1, 1}},
       {{0.5, kCelebrationSound},
        {1.0, kCelebrationSound},
        {1.5, kCelebrationSound},
        {2.0, kCelebrationSound},
        {2.5, kCelebrationSound}}},
      {"a single burst",
       [](ParticleSetup* p) {
         // With no delay the single burst comes one frame after the call, between two celebration
         // steps, and it resets the count just as a new celebration does.
         p->ResetParticle(false, {300, 400}, 0);
       },
       {{0.5, {134, 836}, kCelebrationZ, 1, 1},
        {1.0, {556, 605}, kCelebrationZ, 1, 1},
        {1.2 + EngineHarness::kFrame, {300, 400}, kSingleZ, 1, 1},
        {1.5, {134, 836}, kCelebrationZ, 1, 1},
        {2.0, {556, 605}, kCelebrationZ, 1, 1},
        {2.5, {209, 296}, kCelebrationZ, 1, 1}},
       {{0.5, kCelebrationSound},
        {1.0, kCelebrationSound},
        {1.2 + EngineHarness::kFrame, kSingleSound},
        {1.5, kCelebrationSound},
        {2.0, kCelebrationSound},
        {2.5, kCelebrationSound}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new layer per case, so that neither a running timer nor a count is carried over from the
    // case before.
    layer->removeFromParent();
    layer = ParticleSetup::create();
    scene->addChild(layer, 1001);
    recorder->clearCalls();
    bursts.clear();
    start = harness.now();

    layer->ResetParticle(true, {0, 0}, 0.5f);
    runUntil(1.2);
    c.restart(layer);
    runUntil(4);
    expectBursts(c.bursts);
    std::vector<Sound> played = sounds();
    ASSERT_EQ(played.size(), c.sounds.size());
    for (size_t i = 0; i < played.size(); ++i) {
      EXPECT_EQ(played[i].file, c.sounds[i].file) << i;
      EXPECT_NEAR(played[i].time, c.sounds[i].time, 1e-6) << i;
    }
    EXPECT_FALSE(layer->isScheduled("ResetTimer1"));

    // The counter now stands at 4: one more step fires the fourth burst, the
    // step after it finds no row and fires nothing.
    size_t before = bursts.size();
    layer->ResetTimer1(0);
    layer->ResetTimer1(0);
    // The steps above were called directly, but bursts are noted in `runUntil`, so frames must run
    // before the list is checked.
    runUntil(5);
    ASSERT_EQ(bursts.size(), before + 1);
    EXPECT_EQ(bursts.back().position, (Vec2{621, 122}));
  }
}

struct SingleCase {
  const char* name;
  // Chooses the overload: true passes `file` to ResetParticle, false passes the flag for a single
  // burst, and `file` is then just the list expected to be read.
  bool customFile;
  Vec2 position;
  float delay;
  double expectedTime;
  const char* file;
};

const SingleCase kSingleCases[] = {
    {"a tool burst on the next frame",
     false,
     {200, 300},
     0,
     EngineHarness::kFrame,
     "ToolCompleteParticle.plist"},
    {"a tool burst after its delay", false, {50, 60}, 0.25f, 0.25, "ToolCompleteParticle.plist"},
    {"a named list", true, {70, 80}, 0.5f, 0.5, "custom.plist"},
};

TEST_F(Particles, SingleBurstFiresOnceAtItsPoint) {
  for (const SingleCase& c : kSingleCases) {
    SCOPED_TRACE(c.name);
    // The layer is shared by the cases, while read counts, audio calls, bursts and `start` begin
    // anew, so the counts of one below hold for each case by itself.
    engine::FileUtils::instance().clearReadCounts();
    recorder->clearCalls();
    bursts.clear();
    start = harness.now();
    if (c.customFile) {
      layer->ResetParticle(c.file, c.position, c.delay);
    } else {
      layer->ResetParticle(false, c.position, c.delay);
    }
    // The extra second would show a second burst or sound if the timer repeated.
    runUntil(c.expectedTime + 1);
    expectBursts({{c.expectedTime, c.position, kSingleZ, 1, 1}});
    expectSounds(kSingleSound, {c.expectedTime});
    EXPECT_EQ(engine::FileUtils::instance().readCount(c.file), 1);
  }
}

class ParticlesOnALargeWindow : public Particles {
 protected:
  ParticlesOnALargeWindow()
      : Particles(EngineHarness::Options{.window = {1536, 2048}, .designResolution = false}) {}
};

TEST_F(ParticlesOnALargeWindow, BurstsAreAtTwiceTheDesignPointsAndScaledByTwo) {
  layer->ResetParticle(true, {0, 0}, 0.5f);
  // This call also sets the celebration's count to 1, which changes nothing because none of its
  // steps has run yet.
  layer->ResetParticle("custom.plist", {10, 20}, 0);
  runUntil(3);
  // The celebration places are design points and double with the window: (134, 836) becomes (268,
  // 1672). The point passed by the caller stays at (10, 20); its burst is only scaled by 2.
  expectBursts({{EngineHarness::kFrame, {10, 20}, kSingleZ, 2, 2},
                {0.5, {268, 1672}, kCelebrationZ, 2, 2},
                {1.0, {1112, 1210}, kCelebrationZ, 2, 2},
                {1.5, {418, 592}, kCelebrationZ, 2, 2},
                {2.0, {1242, 244}, kCelebrationZ, 2, 2}});
}

class ParticlesWithoutFiles : public Particles {
 protected:
  ParticlesWithoutFiles() : Particles(EngineHarness::Options{}, false) {}
};

TEST_F(ParticlesWithoutFiles, MissingListsAddNothingAndTheTimersRunOut) {
  layer->ResetParticle(false, {1, 2}, 0);
  layer->ResetParticle(true, {0, 0}, 0.5f);
  runUntil(3);
  EXPECT_TRUE(bursts.empty());
  // The sounds do not depend on the lists: one play for the single burst and four for the
  // celebration. `sounds` expects each of them to be recorded as failed here.
  EXPECT_EQ(sounds().size(), 5u);
  EXPECT_FALSE(layer->isScheduled("ResetTimer1"));
}

}  // namespace
