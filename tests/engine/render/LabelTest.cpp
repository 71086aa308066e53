/*
 * Checks that a label's size and texture follow its text, font and font size, and that a missing
 * font changes nothing. Font files are copied into the fixture's temporary directory under other
 * names, so the same face can be loaded by system name or as a packaged file. Sizes are compared
 * between labels or with earlier values, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/storage/FileUtils.h"

namespace {

using namespace engine;

class LabelTest : public rendertest::RenderTest {};

TEST_F(LabelTest, SameTextFontAndSizeGiveTheSameSizeAndPixels) {
  Label* a = Label::createWithSystemFont("Hello baby", "Arial", 24);
  Label* b = Label::createWithSystemFont("Hello baby", "Marker Felt", 24);
  ASSERT_TRUE(a && b);
  EXPECT_GT(a->getContentSize().width, 0);
  EXPECT_EQ(a->getContentSize(), b->getContentSize());
  ASSERT_NE(a->getTexture(), nullptr);
  EXPECT_EQ(a->getTexture()->getContentSize(), a->getContentSize());
  EXPECT_EQ(a->getTexture()->getImage().pixels(), b->getTexture()->getImage().pixels());

  // Both names map onto DejaVu Sans; the same file packaged under another
  // name measures the same.
  std::filesystem::copy_file(Font::systemFontPath("Helvetica"), path("cars.ttf"));
  Label* packaged = Label::createWithTTF("Hello baby", "cars.ttf", 24);
  ASSERT_NE(packaged, nullptr);
  EXPECT_EQ(packaged->getContentSize(), a->getContentSize());
}

TEST_F(LabelTest, SizeAndStringChangesRemeasure) {
  Label* label = Label::createWithSystemFont("Caption", "Arial", 40);
  ASSERT_NE(label, nullptr);
  Size big = label->getContentSize();
  label->setSystemFontSize(20);
  EXPECT_EQ(label->getSystemFontSize(), 20);
  EXPECT_LT(label->getContentSize().width, big.width);
  EXPECT_LT(label->getContentSize().height, big.height);

  label->setString("Caption\nTwo lines");
  EXPECT_EQ(label->getString(), "Caption\nTwo lines");
  Size twoLines = label->getContentSize();
  // Half the height at size 40 is about one line at size 20, so two lines must be clearly taller
  // than 1.5 of those.
  EXPECT_GT(twoLines.height, big.height / 2 * 1.5f);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->getTexture()->getContentSize(), twoLines);

  // Empty text leaves no texture at all, so code that draws a label must expect null here.
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, TtfConfigChangesFontAndSizeAndAMissingFontIsRefused) {
  std::filesystem::copy_file(Font::systemFontPath("DejaVu Sans Bold"), path("bold.ttf"));
  Label* label = Label::createWithTTF("Go", "bold.ttf", 30);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->setTTFConfig(TTFConfig{"bold.ttf", 15}));
  EXPECT_EQ(label->getTTFConfig().fontSize, 15);
  Size small = label->getContentSize();
  // The refused config also asks for size 60, yet neither its file nor its size is taken over.
  EXPECT_FALSE(label->setTTFConfig(TTFConfig{"nofont.ttf", 60}));
  EXPECT_EQ(label->getContentSize(), small);
  EXPECT_EQ(label->getTTFConfig().fontFilePath, "bold.ttf");
  // Creation with a missing font gives no label, while the failed setTTFConfig above leaves the
  // existing one usable.
  EXPECT_EQ(Label::createWithTTF("Go", "nofont.ttf", 30), nullptr);
  EXPECT_EQ(FileUtils::instance().missingFiles().count("nofont.ttf"), 1u);
}

}  // namespace
