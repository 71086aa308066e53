/*
 * Locks a screen's input twice in overlapping periods and checks the moment it comes back. The
 * table pairs the two ways a screen can switch its input with the two rules for an unlock that is
 * already pending. `lockTouches` works on the screen, whose Touch_Disable and Touch_Enable both go
 * through `set`, and the test reads the outcome from `inputOn`.
 */
#include <gtest/gtest.h>

#include "common/InputLock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

namespace {

// A screen of either form: its Touch_Disable / Touch_Enable switch the whole
// dispatcher or only its own listener.
class LockedScreen final : public engine::Node {
 public:
  static LockedScreen* create(bool wholeDispatcher) {
    return engine::autoreleased(new LockedScreen(wholeDispatcher));
  }
  void Touch_Disable() { set(false); }
  void Touch_Enable() { set(true); }
  bool inputOn() const {
    return wholeDispatcher_ ? engine::Director::getInstance()->getEventDispatcher()->isEnabled()
                            : listener_->isEnabled();
  }

 private:
  explicit LockedScreen(bool wholeDispatcher) : wholeDispatcher_(wholeDispatcher) {
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
  }
  void set(bool on) {
    if (wholeDispatcher_) {
      setAllInputEnabled(on);
    } else {
      listener_->setEnabled(on);
    }
  }
  bool wholeDispatcher_;
  // A counted reference of the screen's own, as the listener is switched and queried long after it
  // was registered.
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

// A lock at 0 s for 1.0 s, a second one at 0.5 s for 1.0 s; when input is
// back on, by form and rule.
TEST(InputLock, ANewerLockReplacesOrKeepsThePendingUnlock) {
  struct Case {
    const char* name;
    bool wholeDispatcher;
    PendingUnlock rule;
    double onAt;
  };
  // With Replace the second lock, at 0.5 s, moves the unlock to 0.5 + 1.0 = 1.5 s. With KeepFirst
  // the unlock of the first lock stands, at 0 + 1.0 = 1.0 s.
  const Case cases[] = {
      {"dispatcher, replace", true, PendingUnlock::Replace, 1.5},
      {"dispatcher, keep the first", true, PendingUnlock::KeepFirst, 1.0},
      {"listener, replace", false, PendingUnlock::Replace, 1.5},
      {"listener, keep the first", false, PendingUnlock::KeepFirst, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness per case, since the times in the table are compared directly with its clock.
    testsupport::EngineHarness harness;
    engine::Scene* scene = engine::Scene::create();
    LockedScreen* screen = LockedScreen::create(c.wholeDispatcher);
    scene->addChild(screen);
    engine::Director::getInstance()->runWithScene(scene);

    lockTouches(screen, 1.0f, c.rule);
    EXPECT_FALSE(screen->inputOn()) << "off at once";
    harness.advance(0.5);
    lockTouches(screen, 1.0f, c.rule);
    EXPECT_FALSE(screen->inputOn());
    // Input must stay off in each frame up to about 0.02 s before the due time. The 0.04 s after
    // the loop then crosses that time, which leaves a margin of about a frame on either side.
    while (harness.now() < c.onAt - 0.02) {
      harness.step();
      ASSERT_FALSE(screen->inputOn()) << "on early, at " << harness.now();
    }
    harness.advance(0.04);
    EXPECT_TRUE(screen->inputOn());
    // The other form is left alone.
    EXPECT_TRUE(c.wholeDispatcher || engine::Director::getInstance()->getEventDispatcher()->isEnabled());
  }
}

}  // namespace
