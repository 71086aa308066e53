/*
 * Checks how atlas text and skeleton JSON become engine data: one test reads a matching fixture
 * pair and plays it, the others feed short inline texts to pin scaling, error messages, skipped
 * attachments and page names. Where an atlas is used, it is built first and handed to the reader,
 * whose region attachments then take their textures from its pages. Tests that count page loads or
 * need textures install a FakeLoader before building the atlas. LogCapture is likewise created
 * before the calls whose messages are counted.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/NonDrawingAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using engine::Atlas;
using engine::FileUtils;
using engine::RefPtr;
using engine::RegionAttachment;
using engine::SkeletonJsonReader;

const std::string kFixtures = SKELETON_FIXTURE_DIR;

// Derives from the counted base so that an atlas page can hold it through a RefPtr. It carries no
// pixels; tests compare its address to tell which page an attachment draws from.
struct FakeTexture : engine::Ref {
  explicit FakeTexture(std::string p) : path(std::move(p)) {}
  std::string path;
};

/// Installs a page loader for the test's lifetime: every image "loads"
/// except those whose path contains "missing".
class FakeLoader {
 public:
  // The installed lambda captures this, so the object has to stay in scope for as long as atlases
  // are being created.
  FakeLoader() {
    engine::setAtlasTextureLoader([this](const std::string& path, int& w, int& h) -> RefPtr<engine::Ref> {
      // Counted before the path is looked at, so a failed load counts too, and a count of 0 proves
      // that the loader was not even asked.
      ++loads;
      if (path.find("missing") != std::string::npos) return nullptr;
      // Differs on purpose from the sizes written in the atlas texts, so a test can tell whether a
      // page took its size line (256 in the fixture) or the image's size (512).
      w = 512;
      h = 256;
      return RefPtr<engine::Ref>::adopt(new FakeTexture(path));
    });
  }
  // An empty loader replaces the lambda, which would otherwise keep pointing at a destroyed object
  // in later tests.
  ~FakeLoader() { engine::setAtlasTextureLoader({}); }
  // A copy would uninstall the loader when it was destroyed, while the lambda went on counting in
  // the first object.
  FakeLoader(const FakeLoader&) = delete;
  FakeLoader& operator=(const FakeLoader&) = delete;
  int loads = 0;
};

// Fetches an attachment that must be a region and returns a reference into data, valid while data
// lives. The skin has to exist, as the lookup result is dereferenced at once. The checks are
// EXPECT because ASSERT can't be used in a function that returns a value.
const RegionAttachment& region(const engine::SkeletonData& data, const char* skin, const char* slot,
                               const char* name) {
  const engine::Attachment* attachment = data.findSkin(skin)->getAttachment(data.findSlotIndex(slot), name);
  EXPECT_NE(attachment, nullptr) << name;
  // The static_cast below checks nothing itself, so the kind is tested first.
  EXPECT_EQ(attachment->getKind(), engine::AttachmentKind::Region);
  return static_cast<const RegionAttachment&>(*attachment);
}

// The atlas is verified before the JSON is read, so a failure shows which of the two went wrong.
// ASSERT guards the sizes and pointers that later lines index or dereference.
TEST(SkeletonReader, FixturePairReadsWhole) {
  testsupport::LogCapture log;
  FakeLoader loader;
  std::string error;
  RefPtr<Atlas> atlas = Atlas::createFromFile(kFixtures + "/baby.atlas", &error);
  ASSERT_TRUE(atlas) << error;
  ASSERT_EQ(atlas->getPages().size(), 2u);
  // One load for each of the two pages.
  EXPECT_EQ(loader.loads, 2);
  const engine::AtlasPage& page = atlas->getPages()[0];
  // The page line's name is joined to the directory of the atlas file.
  EXPECT_EQ(page.imagePath, kFixtures + "/baby.png");
  EXPECT_EQ(page.width, 256);  // the size line wins over the image
  EXPECT_EQ(page.format, "RGBA8888");
  EXPECT_EQ(page.minFilter, "Linear");
  EXPECT_EQ(atlas->getPages()[1].magFilter, "Nearest");
  EXPECT_EQ(page.repeat, "none");
  ASSERT_EQ(atlas->getRegions().size(), 6u);
  // The region starts at (104, 2) and covers 60 x 80 on a page of 256 x 128, so u2 = 164 / 256 and
  // v2 = 82 / 128. Dividing by the loader's 512 x 256 would halve both.
  const engine::AtlasRegion& head = *atlas->findRegion("head");
  EXPECT_TRUE(head.rotate);
  EXPECT_FLOAT_EQ(head.u2, (104 + 60) / 256.0f);  // rotated: 60 wide on the page
  EXPECT_FLOAT_EQ(head.v2, (2 + 80) / 128.0f);
  EXPECT_EQ(atlas->findRegion("eyes/closed")->index, 0);
  EXPECT_EQ(atlas->findRegion("body")->originalHeight, 120);

  SkeletonJsonReader reader(atlas);
  auto data = reader.readFile(kFixtures + "/baby.json");
  ASSERT_TRUE(data) << reader.getError();
  EXPECT_EQ(reader.getError(), "");
  EXPECT_EQ(log.assertCount(), 0u);

  EXPECT_EQ(data->getHash(), "fixture-1");
  EXPECT_EQ(data->getWidth(), 180);
  ASSERT_EQ(data->getBones().size(), 5u);
  const engine::BoneData& arm = *data->findBone("arm");
  // The parent is stored as an index into the bone list, not as a name or pointer.
  EXPECT_EQ(arm.parent, data->findBoneIndex("body"));
  EXPECT_EQ(data->findBone("eye")->parent, data->findBoneIndex("head"));
  EXPECT_FLOAT_EQ(arm.rotation, 200);
  EXPECT_FLOAT_EQ(arm.scaleY, 1.1f);
  EXPECT_FLOAT_EQ(arm.shearY, -5);
  EXPECT_FLOAT_EQ(arm.length, 40);

  ASSERT_EQ(data->getSlots().size(), 5u);
  const engine::SlotData& armSlot = *data->findSlot("arm");
  EXPECT_EQ(armSlot.index, 0);
  // Colour bytes are divided by 255, so hex 80 gives 128 / 255 and c0 gives 192 / 255.
  EXPECT_FLOAT_EQ(armSlot.color.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(armSlot.color.a, 192 / 255.0f);
  EXPECT_EQ(data->findSlot("eye_shadow")->attachmentName, "");

  ASSERT_EQ(data->getSkins().size(), 2u);
  // Compares addresses: the default skin is an element of the skin list, not a copy of one.
  EXPECT_EQ(data->getDefaultSkin(), &data->getSkins()[0]);
  const RegionAttachment& headPicture = region(*data, "default", "head", "head");
  // The attachment shares the page's texture object, so the pointers match.
  EXPECT_EQ(headPicture.getTexture(), page.texture.get());
  EXPECT_TRUE(headPicture.isRotated());
  EXPECT_FLOAT_EQ(headPicture.getColor().a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(headPicture.getRegionOffsetX(), 6);
  EXPECT_FLOAT_EQ(headPicture.getRegionOriginalWidth(), 90);
  // Centred on x 30: the 90-wide original starts at -15, the stored part 6 pixels in.
  EXPECT_FLOAT_EQ(headPicture.getOffsets()[RegionAttachment::BottomLeft].x, -15 + 6);
  // The name in the skin and the path in the atlas differ here. The path picks the region, which
  // lies on the second page.
  const RegionAttachment& closed = region(*data, "default", "eye", "eye_closed");
  EXPECT_EQ(closed.getPath(), "eyes/closed");
  EXPECT_EQ(closed.getTexture(), atlas->getPages()[1].texture.get());
  // The winter skin uses the same slot and attachment name for another picture, which lets a skin
  // change swap it.
  EXPECT_EQ(region(*data, "winter", "head", "head").getPath(), "head_hat");

  ASSERT_EQ(data->getEvents().size(), 2u);
  EXPECT_EQ(data->findEvent("footstep")->stringValue, "left");
  EXPECT_EQ(data->findEvent("footstep")->intValue, 1);

  ASSERT_EQ(data->getAnimations().size(), 2u);
  EXPECT_EQ(data->getAnimations()[0].getName(), "idle");  // file order
  EXPECT_EQ(data->getAnimations()[1].getName(), "wave");
  EXPECT_FLOAT_EQ(data->findAnimation("idle")->getDuration(), 2);
  const engine::Animation& wave = *data->findAnimation("wave");
  EXPECT_FLOAT_EQ(wave.getDuration(), 1);
  EXPECT_EQ(wave.getTimelines().size(), 7u);  // rotate, translate, scale, shear, colour, draw order, events
  // The cast gives null for another kind of timeline, so this also proves that the event timeline
  // comes last.
  const auto* giggle = dynamic_cast<const engine::EventTimeline*>(wave.getTimelines().back().get());
  ASSERT_NE(giggle, nullptr);
  EXPECT_EQ(giggle->getEvent(1).stringValue, "hi");
  EXPECT_EQ(giggle->getEvent(0).stringValue, "left");

  // The whole fixture plays: the skeleton's eye blinks through the idle keys.
  engine::Skeleton skeleton(data);
  EXPECT_EQ(skeleton.findSlot("eye")->getAttachment()->getName(), "eye_open");
  // The pose is taken at 1.55, with 1.4 as the time applied before it.
  data->findAnimation("idle")->apply(skeleton, 1.4, 1.55, false, nullptr);
  // The slot points at the skin's own attachment, the same object found above, so the addresses
  // are equal.
  EXPECT_EQ(skeleton.findSlot("eye")->getAttachment(), &closed);
}

// Reads one file at scale 1 and at 0.5 and compares the two results, so the test doesn't depend on
// the fixture's actual numbers. The reader has no atlas here, and the region attachments still
// load with the sizes from the JSON.
TEST(SkeletonReader, ScaleAppliesToLengthsAndPositionsOnly) {
  auto read = [](float scale) {
    SkeletonJsonReader reader;
    // Set before reading, because the scale goes into the stored data rather than into the
    // Skeleton built from it.
    reader.setScale(scale);
    auto data = reader.readFile(kFixtures + "/baby.json");
    EXPECT_TRUE(data) << reader.getError();
    return data;
  };
  auto one = read(1), half = read(0.5f);
  const engine::BoneData& a = *one->findBone("head");
  const engine::BoneData& b = *half->findBone("head");
  EXPECT_FLOAT_EQ(b.x, a.x / 2);
  EXPECT_FLOAT_EQ(b.y, a.y / 2);
  EXPECT_FLOAT_EQ(b.length, a.length / 2);
  EXPECT_FLOAT_EQ(b.rotation, a.rotation);
  const RegionAttachment& ra = region(*one, "default", "head", "head");
  const RegionAttachment& rb = region(*half, "default", "head", "head");
  EXPECT_FLOAT_EQ(rb.getX(), ra.getX() / 2);
  EXPECT_FLOAT_EQ(rb.getWidth(), ra.getWidth() / 2);
  // A scale is a ratio and a rotation an angle, so neither changes with the unit of length.
  EXPECT_FLOAT_EQ(rb.getScaleX(), ra.getScaleX());

  engine::Skeleton sa(one), sb(half);
  // Applied at wave's last moment, so the translate keys are tested too: the arm's x is its setup
  // value plus the key's offset, and it halves only if both parts were scaled.
  one->findAnimation("wave")->apply(sa, -1, 1, false, nullptr);
  half->findAnimation("wave")->apply(sb, -1, 1, false, nullptr);
  EXPECT_FLOAT_EQ(sb.findBone("arm")->getX(), sa.findBone("arm")->getX() / 2);
  EXPECT_FLOAT_EQ(sb.findBone("arm")->getScaleX(), sa.findBone("arm")->getScaleX());
}

// One row of the table below; the title is there for test output and takes no part in the check.
struct BadInputCase {
  const char* title;
  const char* json;
  /// Expected part of the error text; null when the read must succeed.
  const char* error;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BadInputCase.
// It makes a failing row show its title instead of raw bytes.
void PrintTo(const BadInputCase& c, std::ostream* out) {
  *out << c.title;
}

// The error texts are fragments, long enough to show which rule stopped the read and, in several
// rows, where. A parent has to be listed before its child: "body" is in the list, yet "arm" can't
// find it. The draw order row has a single slot, so an offset of 3 would move it from place 0 to
// place 3, past the end. The value 1e300 fits a double but not a float, whose limit is about
// 3.4e38.
const BadInputCase kBadInput[] = {
    {"malformed JSON", R"({"bones": [ { "name": "root" )", "malformed JSON"},
    {"not an object", R"([1, 2])", "top level: expected an object"},
    {"missing parent bone", R"({"bones": [ { "name": "root" }, { "name": "arm", "parent": "body" } ]})",
     "bone \"arm\": parent bone \"body\" not found"},
    {"parent listed after its child",
     R"({"bones": [ { "name": "arm", "parent": "body" }, { "name": "body" } ]})",
     "parent bone \"body\" not found"},
    {"duplicate bone", R"({"bones": [ { "name": "a" }, { "name": "a" } ]})", "duplicate bone name"},
    {"value of the wrong type", R"({"bones": [ { "name": "root", "x": "left" } ]})", "x is not a number"},
    {"slot on a missing bone",
     R"({"bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "hip" } ]})",
     "slot \"s\": bone \"hip\" not found"},
    {"bad colour",
     R"({"bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "color": "red" } ]})",
     "color \"red\" is not RRGGBBAA"},
    {"skin for a missing slot", R"({"skins": { "default": { "nope": {} } } })", "slot not found"},
    {"bad curve",
     R"({"bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": [
        { "time": 0, "curve": "bouncy" } ] } } } } })",
     "animation \"a\", bones, bone \"root\", rotate: curve must be"},
    {"key for a missing bone", R"({"animations": { "a": { "bones": { "ghost": { "rotate": [] } } } } })",
     "bone \"ghost\": bone not found"},
    {"keys not an array",
     R"({"bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": 5 } } } } })",
     "expected an array of keys"},
    {"undeclared event", R"({"animations": { "a": { "events": [ { "time": 0, "name": "boom" } ] } } })",
     "event \"boom\" not declared"},
    {"draw order offset out of range",
     R"({"bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ],
        "animations": { "a": { "drawOrder": [ { "time": 0, "offsets": [ { "slot": "s", "offset": 3 } ] } ] } } })",
     "leaves the draw order"},
    {"huge number", R"({"bones": [ { "name": "root", "x": 1e300 } ]})", "x is out of range"},
    {"unknown sections and timelines are skipped",
     R"({"bones": [ { "name": "root" } ], "ik": [], "animations": { "a": { "deform": {},
        "bones": { "root": { "inherit": [] } } } } })",
     nullptr},
};

// Empty because it serves just to bind the row type to TEST_P.
class BadSkeletonInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadSkeletonInput, FailsCleanlyWithAClearError) {
  const BadInputCase& c = GetParam();
  testsupport::LogCapture log;
  SkeletonJsonReader reader;
  // The text comes from memory; the name is a label that has to lead the error message, as checked
  // below.
  auto data = reader.readText(c.json, "bad.json");
  // The row without an error expects success, with an empty error string as well as data.
  if (!c.error) {
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(reader.getError(), "");
    return;
  }
  // A failed read gives null, not a skeleton filled up to the point of the mistake.
  EXPECT_FALSE(data);
  EXPECT_NE(reader.getError().find(c.error), std::string::npos) << reader.getError();
  // With a start position of 0, rfind can match only at the beginning, so a result of 0 means the
  // message starts with this prefix.
  EXPECT_EQ(reader.getError().rfind("bad.json: ", 0), 0u) << reader.getError();
}

// Makes one test for each row, numbered 0 to 15 in table order; a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, BadSkeletonInput, testing::ValuesIn(kBadInput));

// Slot "a" has two meshes and slot "b" a point, so the counts below separate one message per type
// from one per attachment.
TEST(SkeletonReader, UndrawnTypesLoadAsNonDrawingAndAreLoggedOncePerType) {
  testsupport::LogCapture log;
  SkeletonJsonReader reader;
  auto data = reader.readText(R"({
    "bones": [ { "name": "root" } ],
    "slots": [ { "name": "a", "bone": "root", "attachment": "m1" }, { "name": "b", "bone": "root" } ],
    "skins": { "default": {
      "a": { "m1": { "type": "mesh", "vertices": [0, 0] }, "m2": { "type": "mesh" } },
      "b": { "p": { "type": "point" }, "r": { "width": 2, "height": 2 } } } } })",
                              "mesh.json");
  ASSERT_TRUE(data) << reader.getError();
  EXPECT_EQ(log.count("attachment type \"mesh\" is not drawn"), 1u);
  EXPECT_EQ(log.count("attachment type \"point\" is not drawn"), 1u);
  const engine::Skin& skin = *data->getDefaultSkin();
  // Asks for m2, the second mesh, to show that an attachment whose message was held back is still
  // created. Index 0 is slot "a", the first listed.
  const auto* mesh = dynamic_cast<const engine::NonDrawingAttachment*>(skin.getAttachment(0, "m2"));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getTypeName(), "mesh");
  engine::Skeleton skeleton(data);
  EXPECT_EQ(skeleton.findSlot("a")->getAttachment()->getKind(), engine::AttachmentKind::NonDrawing);
  // The slots show one mesh and nothing else, and a non-drawing attachment adds no area.
  EXPECT_EQ(skeleton.getBoundingBox(), engine::Rect::ZERO);
}

// Two kinds of gap, neither of which fails the read: a region absent from the atlas drops its
// attachment, while an absent page image leaves the page and its regions in place without a
// texture.
TEST(SkeletonReader, MissingRegionSkipsTheAttachmentAndMissingPageImageKeepsThePage) {
  testsupport::LogCapture log;
  FakeLoader loader;
  std::string error;
  // The blank line ends the first page. That page needs its size line because its image doesn't
  // load; the second leaves it out and takes 512 x 256 from the loader.
  auto atlas = Atlas::createFromText(
      "missing.png\nsize: 64, 64\nhand\n  xy: 0, 0\n  size: 8, 8\n\nfound.png\nfoot\n  xy: 4, 4\n  size: 8, "
      "8\n",
      "pics", &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(log.count("atlas page image not found: pics/missing.png"), 1u);
  // The page keeps its place in the list, so the second page is still at index 1.
  EXPECT_FALSE(atlas->getPages()[0].texture);
  ASSERT_TRUE(atlas->getPages()[1].texture);
  EXPECT_EQ(atlas->getPages()[1].width, 512);  // no size line: the image's size
  EXPECT_FLOAT_EQ(atlas->findRegion("foot")->u, 4 / 512.0f);

  SkeletonJsonReader reader(atlas);
  auto data = reader.readText(R"({
    "bones": [ { "name": "root" } ],
    "slots": [ { "name": "s", "bone": "root", "attachment": "glove" } ],
    "skins": { "default": { "s": { "glove": { "width": 8, "height": 8 }, "hand": {}, "foot": {} } } } })",
                              "regions.json");
  ASSERT_TRUE(data) << reader.getError();
  EXPECT_EQ(log.count("region \"glove\" not found in the atlas; attachment skipped"), 1u);
  const engine::Skin& skin = *data->getDefaultSkin();
  EXPECT_EQ(skin.getAttachment(0, "glove"), nullptr);
  // The region is known from the atlas text even though its page has no texture, so the attachment
  // exists.
  const auto* hand = static_cast<const RegionAttachment*>(skin.getAttachment(0, "hand"));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getTexture(), nullptr);
  EXPECT_FLOAT_EQ(hand->getWidth(), 8);  // no size in the file: the region's pixel size
  engine::Skeleton skeleton(data);
  // The slot's setup attachment is the skipped "glove", so the slot starts out showing nothing.
  EXPECT_EQ(skeleton.findSlot("s")->getAttachment(), nullptr);
}

// A page line names an image of the package: an absolute name, or one that
// climbs out of the atlas's own absolute directory, is not opened.
TEST(Atlas, PageNamesOutsideThePackageAreNotOpened) {
  // Two absolute names, with and without a directory, and one relative name: from /opt/package,
  // two steps up reach the root, so the joined path would be /etc/passwd.
  struct Case {
    const char* page;
    const char* directory;
  };
  for (const Case& c :
       {Case{"/etc/passwd", ""}, Case{"/etc/passwd", "pics"}, Case{"../../etc/passwd", "/opt/package"}}) {
    testsupport::LogCapture log;
    FakeLoader loader;
    std::string text = std::string(c.page) + "\nsize: 64, 64\nhand\n  xy: 0, 0\n  size: 8, 8\n";
    auto atlas = Atlas::createFromText(text, c.directory);
    // A refused name doesn't fail the atlas. The size line supplies the page size, so the region
    // below it can still be read.
    ASSERT_TRUE(atlas) << c.page;
    EXPECT_EQ(loader.loads, 0) << c.page;
    EXPECT_FALSE(atlas->getPages()[0].texture) << c.page;
    EXPECT_EQ(log.count("is not a file of the package"), 1u) << c.page;
    EXPECT_NE(atlas->findRegion("hand"), nullptr) << c.page;
  }
}

TEST(Atlas, MalformedTextFailsWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"page.png\nsize: wide, 10\n", "line 2: bad page size"},
      {"page.png\nsize: 10, 10\nr\n  xy: 1\n", "line 4: bad xy of region r"},
      {"page.png\nsize: 10, 10\nr\n  rotate: sideways\n", "line 4: bad rotate of region r"},
      {"page.png\nr\n  xy: 0, 0\n", "line 2: page page.png has no size"},
      {"page.png\nsize: 10, 10\nr\n  size: -1, 4\n", "bad size of region r"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Atlas::createFromText(c.text, "", &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Covers both readers, since each fills its own error text: the skeleton reader keeps it, the
// atlas writes it through the pointer.
TEST(SkeletonReader, MissingFilesReportTheirPath) {
  testsupport::LogCapture log;
  // FileUtils is one shared instance, so names recorded by earlier tests would spoil the count of
  // 2 below.
  FileUtils::instance().clearMissingFiles();
  SkeletonJsonReader reader;
  EXPECT_FALSE(reader.readFile(kFixtures + "/absent.json"));
  EXPECT_NE(reader.getError().find("absent.json: skeleton file not found"), std::string::npos);
  std::string error;
  EXPECT_FALSE(Atlas::createFromFile(kFixtures + "/absent.atlas", &error));
  EXPECT_NE(error.find("atlas file not found"), std::string::npos);
  // Both count as files the package lacks, for the missing-asset check.
  EXPECT_EQ(FileUtils::instance().missingFiles().size(), 2u);
  // Leaves the shared list empty for the tests that run after this one.
  FileUtils::instance().clearMissingFiles();
}

}  // namespace
