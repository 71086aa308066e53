/*
 * Checks the property list reader: the values it builds from fixture files and inline text, and
 * the errors it gives for bad input. Parsing yields either a complete value or null with an error
 * text; a list that is broken near its end gives no partial result. The parser works on text
 * alone, while the loader finds its files through FileUtils, whose settings are shared by the
 * whole process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "support/LogCapture.h"

namespace {

using engine::parsePropertyList;
using engine::Value;

// FileUtils is a singleton, so it is reset on both sides of a test: no search path comes in from
// an earlier test or leaks out to a later one.
class PropertyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().reset();
    engine::FileUtils::instance().setSearchPaths({BABYCARE_STORAGE_FIXTURES});
  }
  void TearDown() override { engine::FileUtils::instance().reset(); }
};

TEST_F(PropertyListTest, ReadsEveryTypeOfAFixture) {
  // The old text shows that a successful load clears the error instead of leaving what the caller
  // had in it.
  std::string error = "stale";
  Value list = engine::loadPropertyListFile("all_types.plist", &error);
  ASSERT_EQ(list.type(), Value::Type::Dict) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(list.size(), 11u);
  EXPECT_EQ(list["name"].asString(), "Bath & Bubbles");
  EXPECT_EQ(list["empty"].type(), Value::Type::String);
  // An element that is present but empty is still a string, so the default "x" is not used.
  EXPECT_EQ(list["empty"].asString("x"), "");
  EXPECT_EQ(list["count"].asInt(), -42);
  EXPECT_EQ(list["big"].asInt(), 9007199254740993);  // not representable as a double
  EXPECT_EQ(list["ratio"].asDouble(), 0.25);
  EXPECT_EQ(list["negativeExponent"].asDouble(), -1500.0);
  // The default is the opposite of the expected answer, here and for "hidden", so a getter that
  // merely fell back would fail the check.
  EXPECT_TRUE(list["enabled"].asBool(false));
  EXPECT_EQ(list["hidden"].type(), Value::Type::Bool);
  EXPECT_FALSE(list["hidden"].asBool(true));
  EXPECT_EQ(list["created"].asDate(), 1709296215.0);
  const Value::Bytes& blob = list["blob"].asData();
  EXPECT_EQ(std::string(blob.begin(), blob.end()), "hello world");
  const Value& frames = list["frames"];
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].asString(), "frame_0.png");
  EXPECT_EQ(frames[1].asInt(), 7);
  EXPECT_EQ(frames[2]["nested"].type(), Value::Type::Array);
  EXPECT_EQ(frames[2]["nested"].size(), 0u);
}

TEST_F(PropertyListTest, ReadsAParticleList) {
  Value list = engine::loadPropertyListFile("bubbles.plist");
  ASSERT_EQ(list.type(), Value::Type::Dict);
  EXPECT_EQ(list["maxParticles"].asInt(), 64);
  EXPECT_EQ(list["duration"].asDouble(), -1.0);
  EXPECT_EQ(list["angle"].asDouble(), 90.0);
  EXPECT_EQ(list["angleVariance"].asDouble(), 25.5);
  EXPECT_EQ(list["gravityy"].asDouble(), -12.0);
  EXPECT_EQ(list["textureFileName"].asString(), "bubble.png");
  EXPECT_EQ(list["emitterType"].asDouble(), 0.0);  // integers read as reals too
}

TEST_F(PropertyListTest, KeepsBlankStringsAndTrimsNumbers) {
  std::string error;
  // White space between the elements of an array is neither a value nor stray text, so four
  // elements remain. Around a number it is trimmed, but inside a string it is content. A leading
  // plus sign and "-inf" are accepted.
  Value v = parsePropertyList(
      "<array>\n  <integer> +5 </integer>\n  <real>\n2.5\n</real><real>-inf</real><string>  "
      "</string>\n</array>",
      &error);
  ASSERT_EQ(v.size(), 4u) << error;
  EXPECT_EQ(v[0].asInt(), 5);
  EXPECT_EQ(v[1].asDouble(), 2.5);
  EXPECT_TRUE(std::isinf(v[2].asDouble()));
  EXPECT_EQ(v[3].asString(), "  ");
}

// The text is a std::string because one row is built by nested(). The error is a fragment, so the
// position reported with it need not be spelled out.
struct BadList {
  const char* what;
  std::string text;
  const char* error;  // a part of the expected error text
};

// Builds `depth` arrays, one inside the other; depth 2 gives an array that holds an empty array.
std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return "<plist>" + s + "</plist>";
}

TEST_F(PropertyListTest, BadListsGiveNullAndAClearError) {
  // The rows go from broken XML through wrong structure to bad text in single elements.
  // 9223372036854775808 is one more than a signed 64-bit integer can hold, "QQ=A" has a character
  // after its padding, and the bad date has a month 13. The last row is one level deeper than
  // allowed.
  const BadList cases[] = {
      {"empty text", "", "malformed or truncated"},
      {"not XML", "hello", "malformed or truncated"},
      {"truncated", "<plist><dict><key>a</key><integer>1</integer>", "malformed or truncated"},
      {"mismatched tags", "<plist><dict></array></plist>", "malformed or truncated"},
      {"empty plist", "<plist></plist>", "holds no value"},
      {"two roots", "<plist><true/><false/></plist>", "more than one value"},
      {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>",
       "unknown element <float>"},
      {"integer text", "<plist><integer>12a</integer></plist>", "\"12a\" is not a 64-bit integer"},
      {"integer overflow", "<plist><integer>9223372036854775808</integer></plist>", "not a 64-bit integer"},
      {"empty integer", "<plist><integer/></plist>", "not a 64-bit integer"},
      {"real text", "<plist><real>one</real></plist>", "\"one\" is not a real number"},
      {"key without value", "<plist><dict><key>speed</key></dict></plist>", "key \"speed\" has no value"},
      {"two keys", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>", "key \"a\" has no value"},
      {"value without key", "<plist><dict><string>x</string></dict></plist>", "<string> without a <key>"},
      {"repeated key", "<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>", "occurs twice"},
      {"key outside dict", "<plist><array><key>a</key></array></plist>", "<key> outside a <dict>"},
      {"stray text", "<plist><dict>oops<key>a</key><true/></dict></plist>", "text \"oops\" where only"},
      {"element in string", "<plist><string>a<b/></string></plist>", "<string> holds an element <b>"},
      {"text in true", "<plist><true>no</true></plist>", "<true/> holds text \"no\""},
      {"bad base64", "<plist><data>@@@@</data></plist>", "not base64"},
      {"bad padding", "<plist><data>QQ=A</data></plist>", "not base64"},
      {"bad date", "<plist><date>2024-13-01T00:00:00Z</date></plist>", "not an ISO 8601 date"},
      {"too deep", nested(engine::kMaxPropertyListDepth + 1), "nested too deeply"},
  };
  for (const BadList& c : cases) {
    std::string error;
    Value v = parsePropertyList(c.text, &error);
    EXPECT_TRUE(v.isNull()) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  // The limit itself is allowed: one level less than in the last row parses, so that row fails for
  // its depth and not its form.
  EXPECT_FALSE(parsePropertyList(nested(engine::kMaxPropertyListDepth)).isNull());
}

TEST_F(PropertyListTest, ErrorsSayWhere) {
  std::string error;
  parsePropertyList("<plist>\n<dict>\n<key>speed</key>\n<integer>fast</integer>\n</dict>\n</plist>", &error);
  // The line is that of the element with the bad text. The path starts below the plist element and
  // names a dict entry by its key.
  EXPECT_EQ(error, "line 4, /dict[\"speed\"]/integer: \"fast\" is not a 64-bit integer");
}

TEST_F(PropertyListTest, EveryTruncationOfARealListFails) {
  std::string text = engine::FileUtils::instance().getStringFromFile("all_types.plist");
  size_t complete = text.rfind("</plist>");
  ASSERT_NE(complete, std::string::npos);
  // The prefixes run from 0 bytes to the one that ends in "</plis". Each is a view into the whole
  // text with no terminator at its end, so a parser that read past the given length would find the
  // rest and succeed.
  for (size_t n = 0; n < complete + 7; ++n) {
    std::string error;
    Value v = parsePropertyList(std::string_view(text).substr(0, n), &error);
    ASSERT_TRUE(v.isNull()) << "prefix of " << n << " bytes";
    ASSERT_FALSE(error.empty()) << "prefix of " << n << " bytes";
  }
}

// A missing file gives null and an error that names it, leaves a single log record, and is noted
// in the missing files of FileUtils.
TEST_F(PropertyListTest, LoadingABadFileLogsOnceWithTheFileName) {
  testsupport::LogCapture log;
  std::string error;
  EXPECT_TRUE(engine::loadPropertyListFile("absent.plist", &error).isNull());
  EXPECT_EQ(error, "missing file \"absent.plist\"");
  EXPECT_EQ(log.records().size(), 1u);
  EXPECT_EQ(engine::FileUtils::instance().missingFiles().count("absent.plist"), 1u);
}

}  // namespace
