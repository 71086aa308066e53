// The placeholder app package against the code that reads it: every file the
// manifest lists is in the generated package and loads with the engine's own
// readers; the launch and every built scene, played headless with random
// touches, open no file the package lacks; the baby's hit zones lie over its
// skeletons where each scene places them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "app/SceneCatalogue.h"
#include "baby/BabyAnimation.h"
#include "baby/BabyPreviewScene.h"
#include "common/CCSkeletonSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/WavInfo.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationStartHook.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PropertyList.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using engine::Rect;
using engine::Vec2;
using Json = nlohmann::json;

/// The manifest's area files, read as JSON (not through the generator, so a
/// generator that drops an entry is caught).
std::vector<Json> readManifest() {
  std::vector<std::filesystem::path> paths;
  // The order of a directory iterator is unspecified; sorting the paths keeps the order of checks
  // and messages the same on each run.
  for (const auto& item : std::filesystem::directory_iterator(BABYCARE_ASSET_MANIFEST_DIR)) {
    if (item.path().extension() == ".json") paths.push_back(item.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Json> areas;
  for (const auto& path : paths) {
    std::ifstream in(path);
    // The last argument turns exceptions off: a broken file yields a discarded value, which is
    // reported and skipped while the other areas are still read.
    Json area = Json::parse(in, nullptr, false);
    EXPECT_FALSE(area.is_discarded()) << path << " is not valid JSON";
    if (!area.is_discarded()) areas.push_back(std::move(area));
  }
  return areas;
}

// Used for failure messages: the names a.png and b.wav become "a.png", "b.wav", each in quotes,
// and an empty set gives an empty string.
std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "\"" : ", \"") + name + "\"";
  return out;
}

// The file system, store, audio engine, texture cache and game globals are shared by the whole
// process, so they are reset both before and after each test; otherwise one test's state would
// leak into the next.
class AssetPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils& files = FileUtils::instance();
    files.reset();
    // The generated package is the only search path, so a file lying elsewhere in the source tree
    // cannot stand in for one the package lacks.
    files.setSearchPaths({BABYCARE_DEFAULT_ASSETS});
    // Whatever the game saves goes to a temporary folder, not into the package under test.
    files.setWritablePath(temp_.path());
    engine::KeyValueStore::resetInstance();
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
    // A texture still cached from an earlier test could be handed out without its file being
    // opened, and a missing picture would go unnoticed.
    engine::TextureCache::getInstance().removeAll();
    resetGameGlobals();
  }

  void TearDown() override {
    // The application and the director go first, so that scenes are torn down while the textures
    // and the audio engine they use still exist.
    engine::stopApplication();
    engine::Director::getInstance()->reset();
    engine::TextureCache::getInstance().removeAll();
    engine::AudioEngine::install(nullptr);
    engine::KeyValueStore::resetInstance();
    FileUtils::instance().reset();
    resetGameGlobals();
  }

  /// A minute of game time of random taps, drags, holds and now and then
  /// the back key, as a child would play.
  void playWithRandomTouches(uint32_t seed) {
    // The seed fixes the sequence of gestures, so a failing run can be repeated. The launch uses 1
    // and the scenes use their index plus 2, which gives each its own sequence.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
    // Both ends are included. It serves as a frame count and also as a die, as in frames(0, 9) for
    // the kind of gesture.
    auto frames = [&](int least, int most) {
      return std::uniform_int_distribution<int>(least, most)(random);
    };
    int played = 0;
    // All time in this method passes through here, since `played` is what ends the loop.
    auto step = [&](int n) {
      harness_.step(n);
      played += n;
    };
    // 3600 frames are a minute at 60 a second. A gesture once begun is finished, so a run can go
    // over by up to 134 frames: a hold of 90 and a pause of 45 begun at frame 3599 end at 3734.
    while (played < 60 * 60) {
      const Vec2 from{x(random), y(random)};
      // Of ten values, 0 to 5 give a short tap, 6 to 8 a drag and 9 a long hold.
      const int kind = frames(0, 9);
      harness_.touchDown(from);
      if (kind < 6) {
        step(frames(1, 5));
        harness_.touchUp(from);
      } else if (kind < 9) {
        const Vec2 to{x(random), y(random)};
        const int moves = frames(5, 30);
        for (int i = 1; i <= moves; ++i) {
          // Runs from 1/moves to 1, so the last move lies on `to`, where the finger then lifts;
          // with 5 moves the steps are 0.2, 0.4, 0.6, 0.8 and 1.
          const float t = static_cast<float>(i) / static_cast<float>(moves);
          harness_.touchMove(Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
          step(1);
        }
        harness_.touchUp(to);
      } else {
        step(frames(30, 90));
        harness_.touchUp(from);
      }
      step(frames(6, 45));
      // One gesture in forty on average is followed by the back key.
      if (frames(0, 39) == 0) harness_.back();
    }
  }

  /// Takes the files the code asked for that the package lacks.
  std::set<std::string> takeMissingFiles() {
    // Copied before the list is cleared, so each call returns just what was asked for since the
    // call before. The tests rely on this to pin a missing file on the step that wanted it.
    std::set<std::string> missing = FileUtils::instance().missingFiles();
    FileUtils::instance().clearMissingFiles();
    return missing;
  }

  // Declared before the harness, so it is destroyed after it and the writable folder outlives the
  // harness.
  testsupport::TempDir temp_;
  testsupport::EngineHarness harness_;
};

// An ASSERT that fails in this or another check helper ends only that helper; the test then goes
// on to the next entry, so one run reports every bad file.
void checkImage(const Json& entry) {
  const std::string file = entry["file"];
  engine::Texture* texture = engine::TextureCache::getInstance().addImage(file);
  ASSERT_NE(texture, nullptr) << "image " << file << " does not load";
  EXPECT_EQ(texture->getPixelsWide(), entry["size"][0].get<int>()) << file;
  EXPECT_EQ(texture->getPixelsHigh(), entry["size"][1].get<int>()) << file;
}

void checkSound(const Json& entry) {
  const std::string file = entry["file"];
  std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(file);
  std::optional<engine::WavInfo> wav = engine::WavInfo::parse(bytes);
  ASSERT_TRUE(wav.has_value()) << "sound " << file << " is not a WAV file";
  EXPECT_NEAR(wav->duration(), entry["seconds"].get<double>(), 0.0005) << file;
}

void checkParticles(const Json& entry) {
  const std::string file = entry["file"];
  engine::ParticleSystem* system = engine::ParticleSystem::create(file);
  ASSERT_NE(system, nullptr) << "particle list " << file << " does not load";
  // Checked apart from the load, since a particle list can be read while the picture it names is
  // not found.
  EXPECT_NE(system->getTexture(), nullptr) << file << ": its texture does not load";
  EXPECT_GT(system->getTotalParticles(), 0) << file;
}

void checkSkeleton(const Json& entry) {
  const std::string name = entry["name"];
  engine::SkeletonNode* node = engine::SkeletonNode::createWithFile(name + ".json", name + ".atlas", 1);
  ASSERT_NE(node, nullptr) << "skeleton " << name << " does not load";
  EXPECT_FLOAT_EQ(node->getSkeletonData()->getWidth(), entry["size"][0].get<float>()) << name;
  EXPECT_FLOAT_EQ(node->getSkeletonData()->getHeight(), entry["size"][1].get<float>()) << name;
  for (const Json& bone : entry["bones"]) {
    EXPECT_NE(node->findBone(bone["name"].get<std::string>()), nullptr)
        << name << " lacks bone " << bone["name"];
  }
  for (const Json& slotEntry : entry["slots"]) {
    const std::string slotName = slotEntry["name"];
    engine::Slot* slot = node->findSlot(slotName);
    ASSERT_NE(slot, nullptr) << name << " lacks slot " << slotName;
    // The cast gives null both for a slot with no attachment and for one that shows another kind,
    // so the next line catches both.
    auto* region = dynamic_cast<engine::RegionAttachment*>(slot->getAttachment());
    ASSERT_NE(region, nullptr) << name << ": slot " << slotName << " shows no region";
    EXPECT_NE(region->getTexture(), nullptr) << name << ": region " << slotName << " has no page picture";
    EXPECT_FLOAT_EQ(region->getWidth(), slotEntry["size"][0].get<float>()) << name << " " << slotName;
  }
  for (const Json& animation : entry["animations"]) {
    const engine::Animation* found =
        node->getSkeletonData()->findAnimation(animation["name"].get<std::string>());
    ASSERT_NE(found, nullptr) << name << " lacks animation " << animation["name"];
    EXPECT_FLOAT_EQ(found->getDuration(), animation["seconds"].get<float>())
        << name << " " << animation["name"];
  }
}

void checkDictionary(const Json& entry) {
  const std::string file = entry["file"];
  engine::Value dictionary = engine::loadPropertyListFile(file);
  ASSERT_EQ(dictionary.type(), engine::Value::Type::Dict) << "dictionary " << file << " does not load";
  const size_t languages = entry["languages"];
  const size_t plain = entry["plain"];
  for (const Json& key : entry["keys"]) {
    const engine::Value& translations = dictionary[key.get<std::string>()];
    // Must be an ASSERT: the two lines below index into the list, and a short one would be read
    // past its end.
    ASSERT_EQ(translations.size(), languages) << file << ": " << key;
    EXPECT_EQ(translations[plain].asString(), key.get<std::string>()) << file;
    // `plain` is the index of the language whose text is the key itself. Index 0 has to hold
    // another language, so this check needs `plain` to differ from 0.
    EXPECT_NE(translations[0].asString(), translations[plain].asString()) << file << ": languages look alike";
  }
}

void checkFont(const Json& entry) {
  const std::string file = entry["file"];
  engine::Label* label = engine::Label::createWithTTF("Bath", file, 25);
  ASSERT_NE(label, nullptr) << "font " << file << " does not load";
  // A label with a width shows that the font yielded measurable glyphs, which a non-null label
  // alone does not prove.
  EXPECT_GT(label->getContentSize().width, 0) << file;
}

TEST_F(AssetPackage, EveryListedFileIsInThePackageAndLoads) {
  std::vector<Json> areas = readManifest();
  ASSERT_FALSE(areas.empty()) << "no manifest in " << BABYCARE_ASSET_MANIFEST_DIR;
  // Absent files are gathered and reported in one message at the end, and the loaders are not run
  // on them.
  std::set<std::string> absent;
  auto present = [&](const std::string& file) {
    if (FileUtils::instance().isFileExist(file)) return true;
    absent.insert(file);
    return false;
  };
  // The default for an area without a given section, so that its loop simply runs zero times.
  const Json none = Json::array();
  for (const Json& area : areas) {
    SCOPED_TRACE(area.value("area", "?"));
    for (const Json& e : area.value("images", none)) {
      if (present(e["file"])) checkImage(e);
    }
    for (const Json& e : area.value("sounds", none)) {
      if (present(e["file"])) checkSound(e);
    }
    for (const Json& e : area.value("particles", none)) {
      if (present(e["file"])) checkParticles(e);
    }
    for (const Json& e : area.value("skeletons", none)) {
      const std::string name = e["name"];
      bool all = true;
      // present() stands before `&& all` on purpose: it is called for each ending even after one
      // was absent, so all absent parts of a skeleton get listed.
      for (const char* ending : {".json", ".atlas", ".png"}) all = present(name + ending) && all;
      if (all) checkSkeleton(e);
    }
    for (const Json& e : area.value("dictionaries", none)) {
      if (present(e["file"])) checkDictionary(e);
    }
    for (const Json& e : area.value("fonts", none)) {
      if (present(e["file"])) checkFont(e);
    }
  }
  EXPECT_TRUE(absent.empty()) << "listed in the manifest but not in the package: " << joined(absent);
  // Covers the files the loaders open on their own, such as a picture named inside a particle
  // list, which the manifest entry does not spell out.
  EXPECT_TRUE(takeMissingFiles().empty());
}

TEST_F(AssetPackage, LaunchAndEveryBuiltSceneOpenOnlyPackagedFiles) {
  // Keyed by the step that asked for the files and checked only after all scenes have played, so
  // one gap does not hide the others.
  std::map<std::string, std::set<std::string>> missingBy;

  // The scenes then run as they do in the game: after the launch, with the
  // dictionary loaded and whatever state the play before them left.
  engine::applicationStartHook();
  EXPECT_TRUE(engine::startApplication()) << "the launch fails";
  playWithRandomTouches(1);
  missingBy["the launch"] = takeMissingFiles();

  const std::vector<CatalogueEntry>& catalogue = sceneCatalogue();
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const CatalogueEntry& entry = catalogue[i];
    engine::Scene* scene = entry.build();
    EXPECT_NE(scene, nullptr) << "scene " << entry.name << " is not built";
    // Taken before the null check, so that files a failed build asked for are not blamed on the
    // next scene.
    missingBy["building scene " + entry.name] = takeMissingFiles();
    if (!scene) continue;
    engine::Director::getInstance()->replaceScene(scene);
    playWithRandomTouches(static_cast<uint32_t>(i) + 2);
    missingBy["playing scene " + entry.name] = takeMissingFiles();
  }

  for (const auto& [what, files] : missingBy) {
    EXPECT_TRUE(files.empty()) << what << " opened files the package lacks: " << joined(files);
  }
}

/// A baby form as the baby layer builds it, and the slot each of its zones
/// must cover, in the order its taps test them (head, tummy, left leg, right
/// leg; null: a zone meant to be out of reach).
struct Form {
  const char* name;
  BabyPreviewScene::Form form;
  std::array<const char*, 4> slots;
};

const Form kForms[] = {
    {"default", BabyPreviewScene::Form::Default, {"Head", "Body", "L_Leg", "R_Leg"}},
    {"toy room", BabyPreviewScene::Form::ToyRoom, {"Head", "Body", "L_Leg", "R_Leg"}},
    {"diaper", BabyPreviewScene::Form::Diaper, {"Head", "Body", "L_Leg", "R_Leg"}},
    {"bedtime", BabyPreviewScene::Form::Bedtime, {"Head", "Body", "L_Leg", "R_Leg"}},
    {"bath", BabyPreviewScene::Form::BathPlay, {"Head", "Body", "L_Leg", nullptr}},
};

/// The slot's picture as placed in the node's parent.
Rect pictureBox(engine::SkeletonNode& node, const std::string& slotName) {
  engine::Slot* slot = node.findSlot(slotName);
  auto* region = slot ? dynamic_cast<engine::RegionAttachment*>(slot->getAttachment()) : nullptr;
  // A missing slot or one without a region yields an empty box, and the zone checks of the caller
  // then report it.
  if (!region) return Rect{};
  const engine::AffineTransform toParent = node.getNodeToParentTransform();
  Rect box;
  bool first = true;
  // The result is the upright box around the four corners, so for a turned limb it is larger than
  // the picture itself.
  for (Vec2 corner : region->computeWorldCorners(slot->getBone())) {
    Vec2 p = toParent.apply(corner);
    Rect point{p.x, p.y, 0, 0};
    // The first corner replaces the default box; a union with that one would pull the origin into
    // the result.
    box = first ? point : box.unionWithRect(point);
    first = false;
  }
  return box;
}

// For {0, 0, 10, 10} and {6, 5, 10, 10} the sides are 4 and 5, so the area is 20. Each side is
// tested by itself because two negative ones, say -2 and -3, would multiply to a positive 6.
float overlapArea(const Rect& a, const Rect& b) {
  float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > 0 && h > 0 ? w * h : 0;
}

TEST_F(AssetPackage, BabyZonesLieOverHeadTummyAndLegs) {
  const Rect screen{0, 0, 768, 1024};
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    // The baby as the game builds it: its zones and skeleton share the layer.
    BabyPreviewScene::prepare(form.form);
    // create() takes no argument, so the form must be handed over by prepare() beforehand.
    BabyPreviewScene* preview = BabyPreviewScene::create();
    ASSERT_NE(preview, nullptr);
    BabyAnimation* baby = preview->getBaby();
    ASSERT_NE(baby, nullptr);
    ASSERT_NE(baby->skeleton, nullptr);
    const engine::Sprite* zoneSprites[] = {baby->headZone, baby->tummyZone, baby->leftLegZone,
                                           baby->rightLegZone};

    std::vector<Rect> zones;
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_NE(zoneSprites[i], nullptr);
      zones.push_back(zoneSprites[i]->getBoundingBox());
      // The zone is already in `zones` at this point, so one without a slot skips the cover checks
      // but still counts in the overlap check below.
      if (!form.slots[i]) continue;
      const Rect picture = pictureBox(*baby->skeleton, form.slots[i]);
      const Vec2 centre{picture.getMidX(), picture.getMidY()};
      EXPECT_TRUE(zones.back().containsPoint(centre)) << form.slots[i] << " is not under its zone";
      // At least 60 percent of the picture's box must be covered: for a box of 100 by 200 that is
      // 12000 of 20000.
      EXPECT_GE(overlapArea(picture, zones.back()), 0.6f * picture.size.width * picture.size.height)
          << "the zone covers too little of " << form.slots[i];
      // The part on screen can equal the full area only if nothing sticks out past an edge.
      EXPECT_GE(overlapArea(picture, screen), picture.size.width * picture.size.height)
          << form.slots[i] << " is not wholly on screen";
    }
    for (size_t a = 0; a < zones.size(); ++a) {
      // Starting at a + 1 compares each pair once and no zone with itself. Disjoint zones mean
      // that the order in which taps test them cannot change which one answers.
      for (size_t b = a + 1; b < zones.size(); ++b) {
        EXPECT_FALSE(zones[a].intersectsRect(zones[b])) << "zones " << a << " and " << b << " overlap";
      }
    }
  }
}

// The bath's soaping area (layer space), where the soap in hand lathers the
// baby; the spots are tested at their world position against the tools' work
// rectangles, so a spot whose world position lies inside it can be reached.
constexpr Rect kSoapingArea{163, 461, 480, 380};

TEST_F(AssetPackage, EveryBathSpotLiesInsideTheSoapingAreaWhileTheBabyMoves) {
  // The layout the launch forces.
  isIphone5 = true;
  // Both layout globals are set before createScene(), so the bath is built with them; TearDown()
  // resets the game globals afterwards.
  I5_Width = 44;
  engine::Scene* scene = BathPlayarea::createScene();
  // Guards the front() below, which is undefined on an empty list.
  ASSERT_FALSE(scene->getChildren().empty());
  auto* bath = dynamic_cast<BathPlayarea*>(scene->getChildren().front());
  ASSERT_NE(bath, nullptr);
  engine::Director::getInstance()->runWithScene(scene);
  harness_.step();
  engine::SkeletonNode* skeleton = bath->baby->skeleton;

  auto check = [&](const std::string& animation) {
    SCOPED_TRACE(animation);
    // Actions still pending from the bath's own start could switch the clip in the middle of the
    // check.
    skeleton->stopAllActions();
    skeleton->setAnimation(0, animation, false);
    const engine::Animation* clip = skeleton->getSkeletonData()->findAnimation(animation);
    ASSERT_NE(clip, nullptr);
    // Truncated and then raised by 2, so the last pose is reached in spite of rounding and a late
    // start: a clip of 1.5 s gets 92 frames.
    const int frames = static_cast<int>(clip->getDuration() * 60) + 2;
    int outside = 0;
    std::string first;
    for (int f = 0; f < frames; ++f) {
      harness_.step();
      auto test = [&](const CCSkeletonSprite* sprite, const char* what, int index) {
        ASSERT_NE(sprite, nullptr);
        // A spot's position is relative to the skeleton, so it is converted anew on each frame. It
        // must then lie within x 163 to 643 and y 461 to 841.
        const Vec2 world = skeleton->convertToWorldSpace(sprite->getPosition());
        if (kSoapingArea.containsPoint(world)) return;
        // All misses are counted but only the first is described; one bad spot could otherwise
        // fill the log with a line per frame.
        if (outside++ == 0) {
          first = std::string(what) + " " + std::to_string(index) + " at (" + std::to_string(world.x) + ", " +
                  std::to_string(world.y) + ")";
        }
      };
      // lastBodySpot is an index and not a count, hence `<=`: 57 means 58 body spots, and 10 below
      // means 11 on the head.
      for (int i = 0; i <= bath->lastBodySpot; ++i) {
        test(bath->bodyFoam[static_cast<size_t>(i)], "body foam", i);
        test(bath->bodyDrops[static_cast<size_t>(i)], "body drop", i);
      }
      for (int j = 0; j <= bath->lastHeadSpot; ++j) {
        test(bath->headFoam[static_cast<size_t>(j)], "head foam", j);
        test(bath->headDrops[static_cast<size_t>(j)], "head drop", j);
      }
    }
    EXPECT_EQ(outside, 0) << "the first outside: " << first;
  };
  // Asserted before the clips run, since with smaller values the loops in `check` would test fewer
  // spots, or none, and still pass.
  ASSERT_EQ(bath->lastBodySpot, 57);
  ASSERT_EQ(bath->lastHeadSpot, 10);
  for (const char* animation : {"Idle", "Idle_EB", "Soap1_1", "Soap1_2_EB", "Soap1_2", "Soap1_3",
                                "Soap_Shampoo1", "Soap_Shampoo2", "Soap_Shampoo3", "Shower_Happy1_1",
                                "Shower_Happy1_2_EB", "Shower_Happy1_2", "Shower_Happy1_3", "Idle_Happy"}) {
    check(animation);
  }
  EXPECT_TRUE(takeMissingFiles().empty());
}

}  // namespace
