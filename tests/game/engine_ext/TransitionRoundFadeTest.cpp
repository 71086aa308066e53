/*
 * Runs a scene transition one frame at a time and checks when the outgoing scene gives way to the
 * incoming one, when the incoming scene becomes the running one, and that touches reach no
 * listener in between. A table row supplies the duration and the expected frame numbers, and a row
 * may run without the image on disk. Entry takes one harness step of its own, so the frames are
 * counted from the step after it.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine_ext/TransitionRoundFade.h"
#include "game/common/TempAssetDir.h"
#include "support/EngineHarness.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using testsupport::EngineHarness;

struct FadeCase {
  float duration;
  bool withImage;
  int swapFrame;    // frames after the entry frame
  int finishFrame;  // frame in which the incoming scene takes over
};

// The harness runs 60 frames to the second and the swap falls at the halfway frame: 0.5 s gives 30
// frames with the swap at 15. A zero duration swaps and finishes together in frame 1.
const FadeCase kFadeCases[] = {
    {1.0f, true, 30, 60},
    {0.5f, true, 15, 30},
    {1.0f, false, 30, 60},
    {0.0f, true, 1, 1},
};

class RoundFade : public ::testing::Test {
 protected:
  RoundFade() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++touches;
      return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  }

  gametest::TempAssetDir assets;
  EngineHarness harness;
  int touches = 0;
};

TEST_F(RoundFade, ShrinksSwapsGrowsAndHandsOver) {
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << (c.withImage ? "" : ", no image"));
    if (c.withImage) {
      ASSERT_TRUE(assets.image("CCTransitionRoundFade.png", 64, 64));
    } else {
      std::remove(assets.path("CCTransitionRoundFade.png").c_str());
    }
    // A texture cached by an earlier row would hide the deleted file, and a name left in the
    // missing list would fail a row that has its image.
    engine::TextureCache::getInstance().removeAll();
    engine::FileUtils::instance().clearMissingFiles();

    // These references keep both scenes alive after the handover, when their running state is
    // still read.
    RefPtr<Scene> out(Scene::create());
    RefPtr<Scene> in(Scene::create());
    Director::getInstance()->replaceScene(out.get());
    harness.step();
    TransitionRoundFade* fade = TransitionRoundFade::create(c.duration, in.get());
    ASSERT_NE(fade, nullptr);
    Director::getInstance()->replaceScene(fade);
    harness.step();  // the entry frame

    ASSERT_EQ(harness.scene(), fade);
    auto* image = fade->getChildByTag<engine::Sprite>(TransitionRoundFade::kImageTag);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), -86050082);
    EXPECT_EQ(image->getLocalZOrder(), 2);
    EXPECT_EQ(image->getPosition(), (engine::Vec2{384, 512}));
    EXPECT_EQ(image->getScale(), 17);
    EXPECT_EQ(image->getTexture() != nullptr, c.withImage);
    EXPECT_EQ(engine::FileUtils::instance().missingFiles().empty(), c.withImage);
    EXPECT_FALSE(in->isVisible());
    EXPECT_TRUE(out->isVisible());

    int touchesBefore = touches;
    for (int frame = 1; frame <= c.finishFrame; ++frame) {
      harness.tap({100, 100});
      harness.step();
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      EXPECT_EQ(in->isVisible(), frame >= c.swapFrame);
      EXPECT_EQ(out->isVisible(), frame < c.swapFrame);
      // With zero duration the transition has already handed over in the swap frame, so its image
      // is not read.
      if (frame == c.swapFrame && c.finishFrame > c.swapFrame) {
        EXPECT_NEAR(image->getScale(), 1, 1e-5);
      }
      EXPECT_EQ(harness.scene() == in.get(), frame >= c.finishFrame);
    }
    EXPECT_EQ(touches, touchesBefore) << "input reached a listener during the transition";
    EXPECT_FALSE(out->isRunning());
    EXPECT_TRUE(in->isRunning());
    // The same tap now counts once, which proves the listener was working and the earlier silence
    // came from the transition.
    harness.tap({100, 100});
    EXPECT_EQ(touches, touchesBefore + 1);
  }
}

TEST_F(RoundFade, NeedsAnIncomingScene) {
  EXPECT_EQ(TransitionRoundFade::create(1.0f, nullptr), nullptr);
}

}  // namespace
