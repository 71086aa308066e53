#include <gtest/gtest.h>

#include "activities/ActivityScene.h"
#include "common/CommonHelpers.h"
#include "common/SceneFactory.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Sprite.h"
#include "game/GameFixture.h"

namespace {

// An activity of the usual shape: a background, a home sprite the layer
// tests at touch end, the back key installed at once but off until 1.0 s.
class ProbeActivity final : public ActivityScene {
 public:
  static ProbeActivity* create() { return createInitialized<ProbeActivity>(); }
  static engine::Scene* createScene() { return createSceneWith<ProbeActivity>(); }

  bool init() {
    background = createSprite(this, "Main_Screen_menu.png", designPoint(384, 512), 0);
    home = createSprite(this, "Main_Screen_menu.png", designPoint(61, 962), 1);
    setHomeButton(home);
    bindTouches();
    scheduleEnabledKeyBack(true);
    squeezeForTallScreen(background);
    return true;
  }
  void onTouchesEnded(engine::Touch* touch, engine::Event*) override {
    const engine::Vec2 point = layerPoint(touch);
    logReleasePoint("ProbeActivity", point);
    if (isHomeButtonFree(point)) leaveForActivitySelect(true);
  }

  engine::Sprite* background = nullptr;
  engine::Sprite* home = nullptr;

 private:
  friend class ::SceneFactory;
  ProbeActivity() = default;
};

class ActivitySceneTest : public gametest::GameFixture {
 protected:
  ProbeActivity* enter() {
    start(ProbeActivity::createScene());
    harness.step();
    return running<ProbeActivity>();
  }
};

// Home and back by the rule: a busy home button makes both do nothing; the
// tap sound is the button's only; the back key listens from 1.0 s.
TEST_F(ActivitySceneTest, HomeAndBackLeaveOnceByTheRule) {
  struct Case {
    const char* name;
    double at;
    bool busy;
    bool byHome;
    bool leaves;
  };
  const Case cases[] = {
      {"home at once", 0.1, false, true, true},
      {"home while the button runs an action", 1.5, true, true, false},
      {"back before 1.0 s", 0.5, false, false, false},
      {"back after 1.0 s", 1.1, false, false, true},
      {"back while the button runs an action", 1.5, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Director::getInstance()->reset();
    ProbeActivity* activity = enter();
    ASSERT_NE(activity, nullptr);
    runUntil(c.at);
    if (c.busy) activity->home->runAction(engine::DelayTime::create(5));
    harness.trace().clear();
    for (int press = 0; press < 2; ++press) {
      if (c.byHome) {
        harness.tap(onScreen(activity->home));
      } else {
        harness.back();
      }
    }
    EXPECT_EQ(harness.trace().count("effect", "stopAll"), c.leaves ? 1u : 0u);
    EXPECT_EQ(harness.trace().count("effect", "\"Other button.mp3\""), c.leaves && c.byHome ? 1u : 0u);
    if (c.leaves) {
      EXPECT_EQ(activity->home->getNumberOfRunningActions(), 1u) << "the 2.0 s delay";
    }
    harness.step();
    EXPECT_EQ(runningName() == "Level_New", c.leaves);
  }
}

TEST_F(ActivitySceneTest, SqueezesTheLayerStretchesTheBackgroundAndLogsInDesignUnits) {
  ProbeActivity* activity = enter();
  ASSERT_NE(activity, nullptr);
  EXPECT_FLOAT_EQ(activity->getScaleY(), ActivityScene::kTallLayerScaleY);
  EXPECT_FLOAT_EQ(activity->background->getScaleY(), ActivityScene::kTallBackgroundScaleY);
  // (200, 300) in the layer's own space, wherever the squeeze shows it.
  harness.tap(onScreen(activity, engine::Vec2{200, 300}));
  EXPECT_TRUE(harness.log().has("POSX*200.00,POSY*300.00"));
}

}  // namespace
