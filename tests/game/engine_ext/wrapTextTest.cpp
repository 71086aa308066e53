/*
 * Checks that fitting a caption to a box lowers its font size just enough for the width, leaves a
 * caption that fits at 30, and accepts a null label. The expected size is computed from the width
 * measured before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Label.h"
#include "engine_ext/wrapText.h"
#include "support/EngineHarness.h"

namespace {

TEST(wrapText, ShrinksAWideCaptionToTheBoxWidthAndNeverGrowsOne) {
  testsupport::EngineHarness harness;
  struct Case {
    const char* what;
    std::string text;
    float boxWidth;
    bool shrinks;
  };
  const Case cases[] = {
      {"an empty caption (width 0)", "", 130, false},
      {"an empty caption in an empty box", "", 0, false},
      {"a caption that fits", "Bath", 130, false},
      {"a wide caption", "Playground [19]", 130, true},
      {"a caption far too wide for any size", std::string(400, 'W'), 130, true},
      {"a box wider than the caption", "Food", 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Label* label = engine::Label::createWithSystemFont(c.text, "Arial", 30);
    ASSERT_NE(label, nullptr);
    const float width = label->getContentSize().width;
    wrapText(label, engine::Size{c.boxWidth, 100});
    const float size = label->getSystemFontSize();
    if (!c.shrinks) {
      EXPECT_EQ(size, 30);
      continue;
    }
    // A caption 260 wide in a box of 130 gives 130 / 260 * 30 = 15. One 10000 wide gives 0.39,
    // truncated to 0 and raised to 1, where it may still overflow the box.
    EXPECT_EQ(size, std::max(1.0f, std::trunc(c.boxWidth / width * 30)));
    EXPECT_GE(size, 1);
    EXPECT_LT(size, 30);
    if (size > 1) {
      EXPECT_LE(label->getContentSize().width, c.boxWidth + 2) << "still wider than the box";
    }
  }
  wrapText(nullptr, engine::Size{130, 100});
}

}  // namespace
