/*
 * Drives the bath entry scene through simulated frames, touches and back presses, then reads node
 * state and a recorded trace of sounds, host calls and scene changes. Most tests enter the scene
 * through the fixture, while the last builds it from the catalogue. The gesture tests step a frame
 * first and clear the trace before acting, so their counts cover the gesture alone. A scene change
 * shows only after another step, which is why sounds and locks are checked first and the running
 * scene's name afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/BathPlayarea.h"
#include "activities/BathView.h"
#include "app/GameGlobals.h"
#include "app/SceneCatalogue.h"
#include "baby/BabyAnimation.h"
#include "common/CCSkeletonSprite.h"
#include "engine/skeleton/Bone.h"
#include "game/GameFixture.h"

namespace {

using engine::Vec2;
using gametest::GameFixture;

class BathViewTest : public GameFixture {
 protected:
  // Returns null if the running scene is not a BathView, so callers assert on the result before
  // using it. The pointer is good only while that scene runs.
  BathView* enter() {
    start(BathView::createScene());
    return running<BathView>();
  }
  /// Where a point of the layer's own space is on the screen.
  static Vec2 screenOf(const BathView* bath, Vec2 layerPoint) { return onScreen(bath, layerPoint); }
  // Counts from the last trace clear, not from scene entry.
  size_t tapSounds() { return harness.trace().count("effect", "play \"Other button.mp3\""); }
};

TEST_F(BathViewTest, EntryBuildsTheRoomAndTheIdlingBabyAndLetsTheHostListen) {
  isToyView = false;
  // Starts from a value other than 50, so the check below proves that entering the scene wrote it.
  WhichLevelToPlay = 1;
  BathView* bath = enter();
  ASSERT_NE(bath, nullptr);
  EXPECT_EQ(WhichLevelToPlay, 50) << "stored at the end of init";

  const std::vector<std::string> host = hostCalls();
  // Stops the test if there are fewer than four calls, since begin() + 4 would otherwise run past
  // the end. Later host calls are allowed and not compared.
  ASSERT_GE(host.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(host.begin(), host.begin() + 4),
            (std::vector<std::string>{"sendScreen \"Quobbleton : BathView\"", "mainScreenFalse", "hideMore",
                                      "startListening"}));

  EXPECT_FLOAT_EQ(bath->getScaleY(), 0.8f);
  // Undoes the layer's vertical squeeze: 0.8 * 1.25 = 1, so the background keeps its full height.
  EXPECT_FLOAT_EQ(bath->background->getScaleY(), 1.25f);
  EXPECT_EQ(bath->tub->getPosition(), (Vec2{382, 512}));
  EXPECT_EQ(bath->tubHighlight->getPosition(), (Vec2{382, 511}));
  EXPECT_EQ(bath->tubHighlight->getLocalZOrder(), 1);
  EXPECT_EQ(bath->homeButton->getPosition(), (Vec2{75, 960 + 88}));
  EXPECT_EQ(bath->homeButton->getLocalZOrder(), 25);
  EXPECT_FLOAT_EQ(bath->homeButton->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(bath->homeButton->getScaleY(), 1.2f);

  // The default form, lowered by two tall-screen lifts, idling at once.
  ASSERT_NE(bath->baby, nullptr);
  EXPECT_EQ(bath->baby->getLocalZOrder(), 2);
  EXPECT_EQ(bath->baby->getPosition(), (Vec2{0, -88}));
  EXPECT_EQ(bath->baby->skeleton->getSkeletonFile(), "DressUp_Baby.json");
  EXPECT_NE(bath->baby->skeleton->getCurrent(0), nullptr);
  ASSERT_NE(bath->faceSmudge, nullptr);
  ASSERT_NE(bath->faceSmudge->GetBone(), nullptr);
  EXPECT_EQ(bath->faceSmudge->GetBone()->getData().name, "bone5");
  EXPECT_EQ(bath->faceSmudge->GetOffsetX(), -10);
  EXPECT_EQ(bath->faceSmudge->GetOffsetY(), 40);
  EXPECT_EQ(bath->faceSmudge->GetOffsetScaleX(), 0);
  EXPECT_EQ(bath->faceSmudge->GetOffsetScaleY(), 0);
  EXPECT_TRUE(bath->faceSmudge->GetAttachedRotation() && bath->faceSmudge->GetAttachedPosition() &&
              bath->faceSmudge->GetAttachedScaling());

  // The highlight starts opaque: its fade-in changes nothing, then it blinks once a second.
  runUntil(0.5);
  EXPECT_EQ(bath->tubHighlight->getOpacity(), 255);
  runUntil(1.0);
  EXPECT_EQ(bath->tubHighlight->getOpacity(), 0);
  runUntil(1.5);
  EXPECT_EQ(bath->tubHighlight->getOpacity(), 255);

  // Start_Vocal at 1.0 s names no file and plays nothing.
  for (const std::string& effect : traced("effect")) {
    EXPECT_EQ(effect.find("play \"\""), std::string::npos) << effect;
  }
  EXPECT_EQ(WhichLevelToPlay, 50);
}

TEST_F(BathViewTest, TheTubRectangleStartsTheBathAtTouchBegin) {
  struct Case {
    Vec2 point;  // layer space
    bool starts;
  };
  // The cases bracket each edge of the touch area: x passes at 481 and 681 but fails half a unit
  // further out, and y passes just inside 398 and 748. The last point is the tub node's own
  // position, which lies left of the area, so the hit test does not follow the node's position.
  const Case cases[] = {
      {{500, 500}, true},     {{481, 500}, true},     {{681, 500}, true},     {{600, 398.01f}, true},
      {{600, 747.99f}, true}, {{480.5f, 500}, false}, {{681.5f, 500}, false}, {{600, 397.5f}, false},
      {{600, 748.5f}, false}, {{382, 512}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    // A case that starts the bath leaves this scene with its listener off, so each case needs a
    // fresh one.
    engine::Director::getInstance()->reset();
    BathView* bath = enter();
    ASSERT_NE(bath, nullptr);
    harness.step();
    harness.trace().clear();
    harness.touchDown(screenOf(bath, c.point));
    // The point goes from layer to screen and back through the 0.8 scale, so a small rounding
    // error is allowed.
    EXPECT_NEAR(bath->touchPoint.x, c.point.x, 1e-3);
    EXPECT_NEAR(bath->touchPoint.y, c.point.y, 1e-3);
    EXPECT_EQ(tapSounds(), c.starts ? 1u : 0u);
    // Starting the bath turns the listener off at touch begin, before the finger lifts.
    EXPECT_EQ(bath->getTouchListener()->isEnabled(), !c.starts);
    harness.touchUp(screenOf(bath, c.point));
    harness.step();
    EXPECT_EQ(runningName() == "BathView", !c.starts) << runningName();
  }
}

TEST_F(BathViewTest, ATubTapLeadsThroughTheRoundFadeAndTheLoadingScreenToTheBath) {
  BathView* bath = enter();
  ASSERT_NE(bath, nullptr);
  harness.step();
  harness.trace().clear();
  const Vec2 tub = screenOf(bath, Vec2{560, 600});
  harness.tap(tub);
  // Sent before any frame runs, so BathView is still the running scene and only its own lock can
  // reject this tap.
  harness.tap(tub);
  EXPECT_EQ(tapSounds(), 1u) << "the second touch starts nothing";
  harness.step();
  EXPECT_NE(runningName(), "BathView");
  EXPECT_TRUE(runUntilScene("LoadingScreen", 1.1));
  EXPECT_TRUE(runUntilScene("BathPlayarea", 3.1));
  EXPECT_NE(running<BathPlayarea>(), nullptr);
  std::vector<std::string> scenes = traced("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), "BathPlayarea");
  size_t loadings = 0;
  // Each match adds 1. A second transition started by the double tap would show up as a second
  // loading screen.
  for (const std::string& scene : scenes) loadings += scene == "LoadingScreen";
  EXPECT_EQ(loadings, 1u);
}

TEST_F(BathViewTest, HomeAndBackLeaveForTheActivitySelectScreenAfterTheFirstSecond) {
  struct Case {
    const char* name;
    bool home;
  };
  for (const Case c : {Case{"home", true}, Case{"back", false}}) {
    SCOPED_TRACE(c.name);
    engine::Director::getInstance()->reset();
    BathView* bath = enter();
    ASSERT_NE(bath, nullptr);
    if (!c.home) {
      // 0.95 s is just inside the locked second; the later 0.1 s brings the total past 1.0 s,
      // where the back key works.
      runUntil(harness.now() + 0.95);
      harness.back();
      harness.step();
      EXPECT_EQ(runningName(), "BathView") << "the back key is off for the first second";
      runUntil(harness.now() + 0.1);
    } else {
      // Home gets a single frame, as its tap is accepted without the wait that the back key needs.
      harness.step();
    }
    harness.trace().clear();
    // Read before the first press, because pressing starts actions on the button and both taps
    // must aim at the same point.
    const Vec2 home = onScreen(bath->homeButton);
    for (int press = 0; press < 2; ++press) {
      if (c.home) {
        harness.tap(home);
      } else {
        harness.back();
      }
    }
    EXPECT_EQ(harness.trace().count("effect", "stopAll"), 1u) << "the 2.0 s delay locks a second press";
    EXPECT_EQ(tapSounds(), c.home ? 1u : 0u);
    // The button runs an action for the back key too, although only a home tap makes the tap
    // sound.
    EXPECT_GT(bath->homeButton->getNumberOfRunningActions(), 0u);
    harness.step();
    EXPECT_EQ(runningName(), "Level_New");
  }
}

TEST_F(BathViewTest, TheCatalogueBuildsTheDefaultFormWhateverRanBefore) {
  // Sets every view flag, as if other activities had run before, to show that leftover flags do
  // not change which baby form is built.
  isBathView = isBedView = isDiperView = isDressupView = isFoodView = isToyView = true;
  const CatalogueEntry* entry = findCatalogueEntry("bath_entry");
  ASSERT_NE(entry, nullptr);
  start(entry->build());
  BathView* bath = running<BathView>();
  ASSERT_NE(bath, nullptr);
  EXPECT_EQ(bath->baby->skeleton->getSkeletonFile(), "DressUp_Baby.json");
  EXPECT_EQ(bath->baby->viewName, "Dressup");
}

}  // namespace
