/*
 * Checks that skeletons load through a cache keyed by atlas name, and tests two additions to the
 * skeleton node: a drop-shadow copy and eye pictures placed on a slot. The cache has two halves:
 * flags, slot numbers and counters in the key-value store, and the loaded data in the in-memory
 * table mydata. A miss reads the files, fills the next slot and registers the atlas name under a
 * number from 1000 up. resetSkeletonDataCache plays the start of a launch and clears what the last
 * run registered. The fixture writes its own files and resets the shared state around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine_ext/SkeletonAnimation.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using engine::KeyValueStore;
using engine::RefPtr;
using engine::RegionAttachment;
using testsupport::EngineHarness;

// Two bones under the root, a picture on the body and on the eye, an eye
// slot that shows nothing, and two animations ("Idle" 1 s, "Walk" 0.5 s).
constexpr const char* kSkeletonJson = R"({
  "skeleton": { "width": 100, "height": 200 },
  "bones": [
    { "name": "root" },
    { "name": "head", "parent": "root", "y": 120 },
    { "name": "L_EyeBall", "parent": "head", "x": -10, "y": 5 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "color": "ff8080ff", "attachment": "body" },
    { "name": "L_EyeBall", "bone": "L_EyeBall", "attachment": "eye" },
    { "name": "R_EyeBall", "bone": "head" }
  ],
  "skins": { "default": {
    "body": { "body": { "y": 60, "width": 8, "height": 8 } },
    "L_EyeBall": { "eye": { "x": 2, "y": 1, "rotation": 30, "width": 8, "height": 8 } }
  } },
  "animations": {
    "Idle": { "bones": { "head": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 10 } ] } } },
    "Walk": { "bones": { "head": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": -10 } ] } } }
  }
})";

// Both regions are 4 x 4 pixels of one 8 x 8 page, while the skeleton declares its pictures as 8 x
// 8 units. The page name must match the Parts.png that SetUp writes.
constexpr const char* kAtlas =
    "Parts.png\nsize: 8,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "body\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n"
    "eye\n  rotate: false\n  xy: 4, 4\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";

// Gives each test its own directory of skeleton files and a running scene. The store, the slot
// table and the game globals are process-wide, so they are reset both before and after a test;
// otherwise an atlas loaded by one test could be a cache hit in the next.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils& files = FileUtils::instance();
    files.reset();
    files.setWritablePath(dir.file("writable"));
    files.addSearchPath(dir.path());
    // Dropped after the writable path is set, so that a store opened from here on belongs to this
    // test's directory.
    KeyValueStore::resetInstance();
    resetSkeletonDataTable();
    resetGameGlobals();
    ASSERT_TRUE(engine::Image(8, 8, {255, 255, 255, 255}).savePng(dir.file("Parts.png"), true));
    ASSERT_TRUE(engine::Image(20, 16, {255, 255, 255, 255}).savePng(dir.file("L_EyeBall.png"), true));
    ASSERT_TRUE(engine::Image(10, 10, {255, 255, 255, 255}).savePng(dir.file("Eye_Lens.png"), true));
    // The three pairs have the same contents under different names, which is enough because the
    // cache goes by the atlas name.
    for (const char* name : {"DressUp_Baby", "Toy_Baby", "Bird"}) writePair(name);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    harness.step();
  }
  void TearDown() override {
    KeyValueStore::resetInstance();
    resetSkeletonDataTable();
    resetGameGlobals();
    engine::TextureCache::getInstance().removeAll();
    FileUtils::instance().reset();
  }

  void writePair(const std::string& base) {
    FileUtils::instance().writeStringToFile(kSkeletonJson, dir.file(base + ".json"));
    writeAtlas(base + ".atlas");
  }
  void writeAtlas(const std::string& name) {
    FileUtils::instance().writeStringToFile(kAtlas, dir.file(name));
  }
  static KeyValueStore& store() { return KeyValueStore::instance(); }
  // How often a file was read through FileUtils. An unchanged count is the proof that a load was
  // served from the cache.
  static int reads(const std::string& name) { return FileUtils::instance().readCount(name); }
  // Exact message match: the cache's lines end with a blank.
  size_t logLines(const std::string& message) {
    size_t n = 0;
    for (const auto& record : harness.log().records()) n += record.message == message ? 1 : 0;
    return n;
  }

  // Declared first so the files outlive everything that reads them.
  testsupport::TempDir dir;
  EngineHarness harness;
  // A plain pointer without a reference of its own; the scene is kept by being the running one.
  engine::Scene* scene = nullptr;
};

TEST_F(SkeletonAnimationTest, EachAtlasIsReadOncePerRunAndOutlivesItsNodes) {
  resetSkeletonDataCache();
  // Held by a RefPtr so that the test decides when this node dies; the later nodes are left to the
  // autorelease pool.
  RefPtr<SkeletonAnimation> first(
      SkeletonAnimation::createWithFile("DressUp_Baby.json", "DressUp_Baby.atlas", 0.75f));
  ASSERT_NE(first->getSkeleton(), nullptr);
  EXPECT_EQ(logLines("DressUp_Baby.atlas Created From File "), 1u);
  EXPECT_TRUE(store().getBoolForKey("IsAppOpenFirsTime_Spine"));
  EXPECT_TRUE(store().getBoolForKey("SpineDataFlag_DressUp_Baby.atlas"));
  // Slot n is registered under the number 1000 + n - 1, so slot 1 is "1000". SpineIndex and
  // SpineResetData hold the next free slot and number, here 2 and 1001.
  EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_DressUp_Baby.atlas"), 1);
  EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 2);
  EXPECT_EQ(store().getStringForKey("1000"), "DressUp_Baby.atlas");
  EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1001);
  engine::SkeletonData* data = first->getSkeletonData();
  EXPECT_EQ(mydata[1].data.get(), data);
  // Slot 2 already has a data object, but one without bones, and slot 199 has none at all. A
  // non-null pointer in the table therefore does not mean that an atlas was loaded there.
  EXPECT_EQ(mydata[2].data->getBones().size(), 0u);
  EXPECT_EQ(mydata[199].data, nullptr);
  EXPECT_FLOAT_EQ(data->findBone("head")->y, 120 * 0.75f);

  // Cleared so that the trace covers the second load alone: a hit must not write to the store.
  harness.trace().clear();
  SkeletonAnimation* second =
      SkeletonAnimation::createWithFile("DressUp_Baby.json", "DressUp_Baby.atlas", 0.75f);
  EXPECT_EQ(logLines("DressUp_Baby.atlas Created From Cache Animations "), 1u);
  EXPECT_EQ(second->getSkeletonData(), data);
  EXPECT_NE(second->findBone("L_EyeBall"), nullptr);
  EXPECT_EQ(reads("DressUp_Baby.json"), 1);
  EXPECT_EQ(reads("DressUp_Baby.atlas"), 1);
  EXPECT_FALSE(harness.trace().has("store"));

  // The node whose load filled the cache goes; the cache keeps the data.
  engine::AutoreleasePool::current().drain();
  // The drain took the pool's reference, so the reset below destroys the node. The third load must
  // then still find the same data object and be able to play it.
  ASSERT_EQ(first->getReferenceCount(), 1u);
  first.reset();
  SkeletonAnimation* third =
      SkeletonAnimation::createWithFile("DressUp_Baby.json", "DressUp_Baby.atlas", 0.75f);
  EXPECT_EQ(third->getSkeletonData(), data);
  EXPECT_NE(third->setAnimation(0, "Idle", true), nullptr);

  // The atlas alone is the key: another skeleton file (even a missing one)
  // or scale gets the data already read.
  SkeletonAnimation* other = SkeletonAnimation::createWithFile("Other.json", "DressUp_Baby.atlas", 2.0f);
  EXPECT_EQ(other->getSkeletonData(), data);
  EXPECT_EQ(reads("Other.json"), 0);
  EXPECT_EQ(reads("DressUp_Baby.atlas"), 1);
}

TEST_F(SkeletonAnimationTest, NextLaunchClearsTheRegistryAndReadsAgainIntoSlotOne) {
  resetSkeletonDataCache();
  SkeletonAnimation::createWithFile("DressUp_Baby.json", "DressUp_Baby.atlas", 0.75f);
  SkeletonAnimation::createWithFile("Bird.json", "Bird.atlas", 1.0f);
  ASSERT_EQ(store().getStringForKey("1001"), "Bird.atlas");

  // Plays the next launch. The first run registered DressUp_Baby as 1000 and Bird as 1001, and
  // both flags must go.
  resetSkeletonDataCache();
  // The default of true tells a stored false from a missing key, which would read as true here.
  EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_DressUp_Baby.atlas", true));
  EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_Bird.atlas", true));
  EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
  EXPECT_FALSE(store().getBoolForKey("IsAppOpenFirsTime_Spine", true));
  EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);

  SkeletonAnimation* bird = SkeletonAnimation::createWithFile("Bird.json", "Bird.atlas", 1.0f);
  ASSERT_NE(bird->getSkeleton(), nullptr);
  // One read from each run. Bird held slot 2 before the reset and now gets slot 1, since numbering
  // starts again.
  EXPECT_EQ(reads("Bird.json"), 2);
  EXPECT_EQ(reads("Bird.atlas"), 2);
  EXPECT_TRUE(store().getBoolForKey("SpineDataFlag_Bird.atlas"));
  EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_Bird.atlas"), 1);
  EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 2);
  EXPECT_EQ(store().getStringForKey("1000"), "Bird.atlas");
  EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1001);
  EXPECT_EQ(mydata[1].data.get(), bird->getSkeletonData());
}

// A flag that an earlier process wrote but never registered survives the
// launch reset; it must not hand out an empty slot, nor another atlas's.
// Only registry numbers 1000 to 1198 can hold a name (199 slots); a counter
// beyond them, however large, clears those and is reported, never looped to.
TEST_F(SkeletonAnimationTest, LaunchResetWalksOnlyTheRegistryNumbersThatCanHoldAName) {
  struct Case {
    int counter;
    bool reported;
  };
  // The counter is the next free number, so 1002 clears 1000 and 1001, and 1199, a full table,
  // clears up to 1198. 5000 and 2147483647 clear the same range but are reported. -7 is reported
  // as well and clears nothing.
  for (const Case& c :
       {Case{1002, false}, Case{1199, false}, Case{5000, true}, Case{2147483647, true}, Case{-7, true}}) {
    SCOPED_TRACE(c.counter);
    // Written anew for each case, because the case before may have cleared some of these flags.
    // 1000 and 1198 are the ends of the range that can hold a name, and 1300 lies outside it.
    for (int number : {1000, 1001, 1198, 1300}) {
      std::string atlas = "Atlas" + std::to_string(number) + ".atlas";
      store().setStringForKey(std::to_string(number), atlas);
      store().setBoolForKey("SpineDataFlag_" + atlas, true);
    }
    store().setIntegerForKey("SpineResetData", c.counter);
    harness.log().clear();
    resetSkeletonDataCache();
    auto flag = [](int number) {
      return store().getBoolForKey("SpineDataFlag_Atlas" + std::to_string(number) + ".atlas");
    };
    // An entry keeps its flag unless the counter had passed its number. With 1002, the flags of
    // 1000 and 1001 go and that of 1198 stays.
    EXPECT_EQ(flag(1000), !(c.counter > 1000));
    EXPECT_EQ(flag(1001), !(c.counter > 1001));
    EXPECT_EQ(flag(1198), !(c.counter > 1198));
    EXPECT_TRUE(flag(1300));  // past the table: never a registry entry
    EXPECT_EQ(harness.log().has("SpineResetData"), c.reported);
    // Whatever the counter was, the new run starts from the first number and the first slot.
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
    EXPECT_FALSE(store().getBoolForKey("IsAppOpenFirsTime_Spine", true));
  }
}

// The flag and slot number in the store can outlive the table in memory, so a flag counts as a hit
// only if the slot really holds that atlas.
TEST_F(SkeletonAnimationTest, StaleFlagFromAnEarlierProcessIsAMiss) {
  struct Case {
    const char* what;
    bool slotTakenByAnotherAtlas;
  };
  for (const Case& c :
       {Case{"stale flag on an empty slot", false}, Case{"stale flag on a taken slot", true}}) {
    SCOPED_TRACE(c.what);
    resetSkeletonDataTable();
    resetSkeletonDataCache();
    // Both cases expect a single read of the baby, so the counts of the first must not run into
    // the second.
    FileUtils::instance().clearReadCounts();
    // Planted after the reset, which clears the flag of an atlas registered by the case before.
    // Flag and index now claim slot 1, though no baby data was loaded in this run.
    store().setBoolForKey("SpineDataFlag_Toy_Baby.atlas", true);
    store().setIntegerForKey("SpineDataIndexNumber_Toy_Baby.atlas", 1);
    store().flush();
    // Bird takes slot 1, the very slot the stale index names. Trusting the index would give the
    // baby Bird's data.
    if (c.slotTakenByAnotherAtlas) SkeletonAnimation::createWithFile("Bird.json", "Bird.atlas", 1.0f);

    SkeletonAnimation* baby = SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f);
    EXPECT_NE(baby->findBone("head"), nullptr);
    EXPECT_EQ(reads("Toy_Baby.json"), 1);
    // With slot 1 taken the baby goes to slot 2, registered as 1000 + 2 - 1 = 1001; otherwise it
    // gets slot 1 and number 1000.
    int slot = c.slotTakenByAnotherAtlas ? 2 : 1;
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_Toy_Baby.atlas"), slot);
    EXPECT_EQ(store().getStringForKey(std::to_string(1000 + slot - 1)), "Toy_Baby.atlas");
    EXPECT_EQ(mydata[slot].data.get(), baby->getSkeletonData());

    // The miss has replaced the stale entry with a true one, so this load is a hit and the file is
    // not read again.
    SkeletonAnimation* again = SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f);
    EXPECT_EQ(again->getSkeletonData(), baby->getSkeletonData());
    EXPECT_EQ(reads("Toy_Baby.json"), 1);
  }
}

TEST_F(SkeletonAnimationTest, AtlasesBeyondTheTableLoadWithoutCaching) {
  resetSkeletonDataCache();
  writePair("Many");
  // Fills slots 1 to 199, one atlas name each. The skeleton file can be the same throughout
  // because only the atlas name is the key.
  for (int i = 1; i <= 199; ++i) {
    writeAtlas("Many" + std::to_string(i) + ".atlas");
    SkeletonAnimation::createWithFile("Many.json", "Many" + std::to_string(i) + ".atlas", 1.0f);
  }
  // Lets go of the 199 nodes; the table keeps their data.
  engine::AutoreleasePool::current().drain();
  ASSERT_EQ(store().getIntegerForKey("SpineIndex"), 200);
  ASSERT_EQ(mydata[199].atlasFile, "Many199.atlas");

  writeAtlas("Many200.atlas");
  harness.trace().clear();
  // With no slot free, each load reads the atlas again, so the count equals the number of loads.
  // The node must still work, and the store must stay as it was.
  for (int load = 1; load <= 2; ++load) {
    SkeletonAnimation* extra = SkeletonAnimation::createWithFile("Many.json", "Many200.atlas", 1.0f);
    EXPECT_NE(extra->findBone("head"), nullptr);
    EXPECT_EQ(reads("Many200.atlas"), load);
  }
  EXPECT_FALSE(harness.trace().has("store"));
  EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 200);
  // 1000 + 199: the counter stands just past the last number that can hold a name.
  EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1199);
  EXPECT_EQ(logLines("Many200.atlas Created From File "), 2u);
  // Earlier atlases are still served from the table.
  SkeletonAnimation::createWithFile("Many.json", "Many199.atlas", 1.0f);
  EXPECT_EQ(reads("Many199.atlas"), 1);
}

TEST_F(SkeletonAnimationTest, UnreadableFilesLeaveAnEmptyNodeAndCacheNothing) {
  FileUtils::instance().writeStringToFile("{ \"bones\": [", dir.file("Broken.json"));
  FileUtils::instance().writeStringToFile(kAtlas, dir.file("Broken.atlas"));
  struct Case {
    const char* json;
    const char* atlas;
    const char* message;  // empty: the reader's own, naming the file
  };
  const Case cases[] = {
      {"Toy_Baby.json", "Absent.atlas", "Error reading atlas file."},
      {"Absent.json", "Broken.atlas", ""},
      {"Broken.json", "Broken.atlas", ""},
  };
  resetSkeletonDataCache();
  // Bird takes slot 1, so the counters must still read 2 and 1001 after all the failures.
  SkeletonAnimation::createWithFile("Bird.json", "Bird.atlas", 1.0f);  // prepares the run's table
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json + std::string(" + ") + c.atlas);
    harness.log().clear();
    harness.trace().clear();
    SkeletonAnimation* node = SkeletonAnimation::createWithFile(c.json, c.atlas, 1.0f);
    ASSERT_NE(node, nullptr);
    // One report of the cache's own (a missing file is also counted and
    // logged by FileUtils, for the missing-asset check).
    size_t reports = 0;
    for (const engine::LogRecord& r : harness.log().records()) {
      // Adds 1 for a record that is at Assert level and does not come from FileUtils, and 0 for
      // the rest.
      reports += r.level == engine::LogLevel::Assert && r.tag != "FileUtils";
    }
    EXPECT_EQ(reports, 1u);
    // A missing atlas has a fixed message, matched whole. For a bad skeleton file it is enough
    // that the log names the file.
    if (*c.message) {
      EXPECT_EQ(logLines(c.message), 1u);
    } else {
      EXPECT_TRUE(harness.log().has(c.json));
    }
    // A failed load still gives a node, but one without a skeleton. The calls below must cope with
    // that: those with a result give null or false, and the node can sit in a running scene for
    // two frames.
    EXPECT_EQ(node->getSkeleton(), nullptr);
    EXPECT_EQ(node->setAnimation(0, "Idle", true), nullptr);
    EXPECT_FALSE(node->EyeRotation_setTexture("L_EyeBall.png", "L_EyeBall", 0, 0));
    node->setDropShadow(true);
    node->setToSetupPose();
    node->clearTracks();
    scene->addChild(node);
    harness.step(2);
    EXPECT_FALSE(harness.log().has("Created From"));
    EXPECT_FALSE(store().getBoolForKey(std::string("SpineDataFlag_") + c.atlas));
    EXPECT_FALSE(harness.trace().has("store"));
  }
  EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 2);
  EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1001);
}

// The toy-room baby and its drop-shadow copy, built as the baby layer does.
class DropShadowTest : public SkeletonAnimationTest {
 protected:
  // Order matters here: the baby starts "Idle" before the shadow becomes its child, so the copy
  // begins with no track. Both nodes load the same atlas and so share one set of skeleton data,
  // but each has its own slots and tracks.
  void SetUp() override {
    SkeletonAnimationTest::SetUp();
    isToyView = true;
    baby = SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f);
    baby->setAnimation(0, "Idle", true);
    baby->setAnchorPoint({0.5f, 0});
    baby->setPosition(378, 346);
    scene->addChild(baby, 3);
    shadow = SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f);
    shadow->setAnchorPoint({0.5f, 0});
    shadow->setPosition(5, -5);
    shadow->setDropShadow(true);
    baby->addChild(shadow, -1, SkeletonAnimation::kDropShadowTag);
  }
  // Name of the animation on track 0, or an empty string when nothing plays, so that two idle
  // nodes compare equal.
  static std::string current(const engine::SkeletonNode* node) {
    const engine::TrackEntry* entry = node->getCurrent(0);
    return entry ? entry->getAnimation().getName() : "";
  }

  SkeletonAnimation* baby = nullptr;
  SkeletonAnimation* shadow = nullptr;
};

TEST_F(DropShadowTest, CopyRepeatsSetAddAndClearInTheSameFrame) {
  EXPECT_EQ(baby->getDropShadowCopy(), shadow);
  EXPECT_EQ(shadow->getCurrent(0), nullptr);  // added after "Idle" was set
  harness.step(10);
  harness.trace().clear();
  baby->setAnimation(0, "Idle", true);
  baby->addAnimation(0, "Walk", false, 0);
  std::vector<engine::TraceEvent> events = harness.trace().events("skeleton");
  // Two calls with two events each. The copy's event comes before the baby's, which is why the
  // tagged ones are at 0 and 2.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_NE(events[0].detail.find("tag=5678 track=0 \"Idle\""), std::string::npos);
  EXPECT_EQ(events[1].detail.find("tag=5678"), std::string::npos);
  EXPECT_NE(events[2].detail.find("tag=5678 track=0 \"Walk\""), std::string::npos);
  EXPECT_EQ(events[0].time, events[1].time);

  // "Idle" lasts 1 s, which is 60 frames, and "Walk" waits for it to end. 70 frames therefore
  // cover the change of animation, where a copy that lagged by a frame would show up. The track
  // times are compared exactly because both nodes advance by the same steps.
  for (int frame = 0; frame < 70; ++frame) {
    harness.step();
    ASSERT_EQ(current(shadow), current(baby)) << "frame " << frame;
    ASSERT_EQ(shadow->getCurrent(0)->getTime(), baby->getCurrent(0)->getTime());
  }
  EXPECT_EQ(current(baby), "Walk");
  EXPECT_EQ(shadow->findBone("head")->getRotation(), baby->findBone("head")->getRotation());

  // Clearing the baby's tracks clears the copy's as well.
  baby->clearTracks();
  EXPECT_EQ(baby->getCurrent(0), nullptr);
  EXPECT_EQ(shadow->getCurrent(0), nullptr);
  shadow->setAnimation(0, "Idle", true);
  EXPECT_EQ(baby->getCurrent(0), nullptr);  // the copy has no copy of its own to reach back
}

TEST_F(DropShadowTest, ShadowColourSurvivesSetupPoseResetAndALoadClearsIt) {
  // The slot colour ff8080ff from the skeleton file: hex 80 is 128, so green and blue are 128 /
  // 255.
  const engine::Color4F setupBody{1.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};
  for (int i = 0; i < shadow->getSkeleton()->getSlotCount(); ++i) {
    EXPECT_EQ(shadow->getSkeleton()->getSlot(i).getColor(), SkeletonAnimation::kShadowColor);
  }
  // The mark is one-way: passing false leaves both the state and the colour as they are.
  shadow->setDropShadow(false);
  EXPECT_TRUE(shadow->isDropShadow());
  EXPECT_EQ(shadow->findSlot("body")->getColor(), SkeletonAnimation::kShadowColor);

  // Spoils the baby's colour first, so that its return to the setup colour proves that the pose
  // was really reset. The same reset must not give the copy its setup colours back.
  baby->findSlot("body")->setColor({0, 0, 0, 0});
  baby->setToSetupPose();
  EXPECT_EQ(baby->findSlot("body")->getColor(), setupBody);
  EXPECT_EQ(shadow->findSlot("body")->getColor(), SkeletonAnimation::kShadowColor);
  EXPECT_EQ(shadow->findSlot("L_EyeBall")->getColor(), SkeletonAnimation::kShadowColor);

  // Loading again is what ends the shadow state. After it, a pose reset no longer paints the
  // slots, so the body shows its setup colour.
  ASSERT_TRUE(shadow->initWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f));
  EXPECT_FALSE(shadow->isDropShadow());
  baby->setToSetupPose();
  EXPECT_EQ(shadow->findSlot("body")->getColor(), setupBody);
}

// "L_EyeBall" shows an 8 x 8 picture at (2, 1) turned 30 degrees; the image is
// 20 x 16 pixels.
TEST_F(SkeletonAnimationTest, EyeQuadSitsOnTheSlotPictureMovedByWholePixels) {
  for (bool toyRoom : {false, true}) {
    SCOPED_TRACE(toyRoom ? "toy room" : "elsewhere");
    isToyView = toyRoom;
    SkeletonAnimation* node = SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f);
    // The offsets lose their fraction toward zero: 3.7 becomes 3 and -2.2 becomes -2, where
    // rounding down would give -3.
    ASSERT_TRUE(node->EyeRotation_setTexture("L_EyeBall.png", "L_EyeBall", 3.7f, -2.2f));
    auto* quad = static_cast<RegionAttachment*>(node->findSlot("L_EyeBall")->getAttachment());
    EXPECT_EQ(quad->getName(), "L_EyeBall");
    EXPECT_EQ(quad->getTexture(), engine::TextureCache::getInstance().addImage("L_EyeBall.png"));
    EXPECT_FALSE(quad->isRotated());
    // The quad shows the whole image file and not a part of the atlas page, so its texture corners
    // run from 0 to 1, with v growing downward.
    EXPECT_EQ(quad->getUVs()[RegionAttachment::BottomLeft], (engine::Vec2{0, 1}));
    EXPECT_EQ(quad->getUVs()[RegionAttachment::TopRight], (engine::Vec2{1, 0}));
    EXPECT_EQ(quad->getRegionOffsetX(), 3.0f);
    EXPECT_EQ(quad->getRegionOffsetY(), -2.0f);

    // Outside the toy room the quad is drawn at three quarters of its size, and the whole-pixel
    // offset shrinks with it.
    float s = toyRoom ? 1.0f : 0.75f;
    // Half of 20 x 16 is 10 x 8, so the image is centred first and then shifted by (3, -2). In the
    // toy room this gives left -7, bottom -10, right 13 and top 6; elsewhere -5.25, -7.5, 9.75 and
    // 4.5.
    float left = (-10 + 3) * s, bottom = (-8 - 2) * s, right = left + 20 * s, top = bottom + 16 * s;
    float turn = std::numbers::pi_v<float> / 6;
    float c = std::cos(turn), n = std::sin(turn);
    // Turns a corner by the picture's 30 degrees and then moves it to (2, 1). The offset is
    // already in the corner, so it follows the turned axes of the picture.
    auto place = [&](float x, float y) { return engine::Vec2{2 + x * c - y * n, 1 + x * n + y * c}; };
    const engine::Vec2 expected[4] = {place(left, bottom), place(right, bottom), place(right, top),
                                      place(left, top)};
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_NEAR(quad->getOffsets()[corner].x, expected[corner].x, 1e-4) << corner;
      EXPECT_NEAR(quad->getOffsets()[corner].y, expected[corner].y, 1e-4) << corner;
    }
  }
}

TEST_F(SkeletonAnimationTest, EyeTextureRefusesWhatItCannotPlaceAndChangesNothing) {
  SkeletonAnimation* node = SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f);
  // Kept to show that a refused call leaves the very same attachment on the slot.
  engine::Attachment* before = node->findSlot("L_EyeBall")->getAttachment();
  EXPECT_FALSE(node->EyeRotation_setTexture("L_EyeBall.png", "No_Such_Slot", 3.7f, -2.2f));
  // The quad takes its place from the picture it replaces, and this slot has none to take it from.
  EXPECT_FALSE(node->EyeRotation_setTexture("L_EyeBall.png", "R_EyeBall", 0, 0));  // shows nothing
  EXPECT_EQ(node->EyeRotation_regionWithTexture2d("L_EyeBall.png", "No_Such_Slot", 0, 0), nullptr);
  EXPECT_FALSE(node->EyeRotation_setTexture("Absent.png", "L_EyeBall", 0, 0));
  EXPECT_EQ(node->findSlot("L_EyeBall")->getAttachment(), before);
  EXPECT_EQ(node->findSlot("R_EyeBall")->getAttachment(), nullptr);
  // Refused calls leave no quad behind on the node either.
  EXPECT_EQ(node->getEyeQuadCount(), 0u);
}

TEST_F(SkeletonAnimationTest, PerFrameEyeUpdatesReuseOneQuadPerSlotAndImage) {
  RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithFile("Toy_Baby.json", "Toy_Baby.atlas", 1.0f));
  scene->addChild(node.get());
  ASSERT_TRUE(node->EyeRotation_setTexture("L_EyeBall.png", "L_EyeBall", 0, 0));
  // Asking again for the same slot and image gives back the quad that is already there, so this
  // pointer stays valid for the comparisons below.
  RegionAttachment* quad = node->EyeRotation_regionWithTexture2d("L_EyeBall.png", "L_EyeBall", 0, 0);
  for (int frame = 0; frame < 3600; ++frame) {
    // Runs from -3.5 to 2.5 and repeats every 7 frames, so the quad really moves, in both
    // directions.
    float offset = static_cast<float>(frame % 7) - 3.5f;
    ASSERT_TRUE(node->EyeRotation_setTexture("L_EyeBall.png", "L_EyeBall", offset, -offset));
    harness.step();
  }
  // A minute of updates must not pile up quads: the one made first is moved each time.
  EXPECT_EQ(node->getEyeQuadCount(), 1u);
  EXPECT_EQ(node->findSlot("L_EyeBall")->getAttachment(), quad);
  EXPECT_EQ(quad->getReferenceCount(), 2u);  // the node's and the slot's
  // Placed from the quad it replaced, so the place stays as first taken.
  EXPECT_FLOAT_EQ(quad->getX(), 2);
  EXPECT_FLOAT_EQ(quad->getRotation(), 30);

  // A second image on the same slot gets a quad of its own. Going back to the first image brings
  // back the first quad, so the count ends at 2 and not 3.
  ASSERT_TRUE(node->EyeRotation_setTexture("Eye_Lens.png", "L_EyeBall", 1, 1));
  ASSERT_TRUE(node->EyeRotation_setTexture("L_EyeBall.png", "L_EyeBall", 1, 1));
  EXPECT_EQ(node->getEyeQuadCount(), 2u);
  EXPECT_EQ(node->findSlot("L_EyeBall")->getAttachment(), quad);
  // Still the place of the original picture after two swaps: the offset of (1, 1) is kept apart
  // from it and does not add up.
  EXPECT_FLOAT_EQ(quad->getX(), 2);

  // Destroyed while the slot still shows its quad.
  node->removeFromParent();
  engine::AutoreleasePool::current().drain();
  // The parent and the pool have let go, so the test's reference is the last one and the reset
  // destroys the node together with its quads.
  EXPECT_EQ(node->getReferenceCount(), 1u);
  node.reset();
}

}  // namespace
