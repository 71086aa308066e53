/*
 * Checks when a held touch counts as a long press, from how long it is held, how far it moves and
 * where it lands. One recognizer on the fixture's skeleton serves a whole table of touches played
 * through the harness. After each touch the complete log is compared, so an extra or repeated
 * callback fails the test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CCLongPressGestureRecognizer.h"
#include "game/common/GestureFixture.h"

namespace {

using engine::Vec2;

struct PressCase {
  const char* name;
  Vec2 down;
  Vec2 movedTo;
  double hold;
  const char* fires;
};

// The frame is the skeleton's box, (234, 300) to (534, 700).
const PressCase kPressCases[] = {
    {"held 0.5 s fires at the current point", {300, 500}, {310, 500}, 0.5, "press(310,500)"},
    {"released after 0.3 s does not fire", {300, 500}, {300, 500}, 0.3, nullptr},
    {"moved 25 does not fire", {300, 500}, {325, 500}, 0.6, nullptr},
};

class LongPress : public gametest::GestureFixture {
 protected:
  LongPress() {
    press = CCLongPressGestureRecognizer::create();
    press->setTarget(logGesture("press"));
    attach(press);
  }
  CCLongPressGestureRecognizer* press = nullptr;
};

TEST_F(LongPress, FiresOnlyForATouchHeldStillLongEnough) {
  for (const PressCase& c : kPressCases) {
    SCOPED_TRACE(c.name);
    log.clear();
    harness.step();
    harness.touchDown(c.down);
    harness.touchMove(c.movedTo);
    harness.advance(c.hold);
    harness.touchUp(c.movedTo);
    // The extra second after release would expose a press that still fires once the finger is up.
    harness.advance(1);
    std::vector<std::string> expected;
    // A null fires gives an empty list, yet expectTouch still adds the lines the touch itself
    // leaves in the log.
    expectTouch(expected, c.fires ? std::vector<std::string>{c.fires} : std::vector<std::string>{});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(LongPress, IgnoresATouchOutsideTheFrame) {
  harness.touchDown({100, 100});
  harness.advance(1);
  harness.touchUp({100, 100});
  std::vector<std::string> expected;
  expectTouch(expected, {});
  EXPECT_EQ(log, expected);
}

}  // namespace
