#include <gtest/gtest.h>

#include "CommonAssetTest.h"
#include "common/CCImageChange.h"
#include "common/CCTagChange.h"
#include "common/CCZorderGlobal.h"
#include "common/CCZorderLocal.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Sprite.h"

namespace {

class CCImageChangeTest : public commontest::CommonAssetTest {
 protected:
  CCImageChangeTest() {
    image("Bath_Soap_1.png", 4, 4);
    image("Bath_Soap_2.png", 6, 6);
  }
};

// The swap is placed on the sprite when the step starts and happens after the
// step's delay, whether or not the sequence holding the step is stopped; only
// stopping the sprite's own actions cancels it.
TEST_F(CCImageChangeTest, SwapSurvivesStoppingItsSequence) {
  struct Case {
    const char* name;
    float delay;
    bool stopSpriteActions;  // instead of only the sequence
    int swapFrame;           // frames after runAction; 0: never
  };
  const Case cases[] = {
      {"no delay: by the next frame", 0.0f, false, 2},
      {"half a second", 0.5f, false, 31},
      {"sprite's actions stopped", 0.5f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* soap = engine::Sprite::create("Bath_Soap_1.png");
    ASSERT_NE(soap, nullptr);
    scene->addChild(soap);
    engine::Action* sequence = soap->runAction(engine::Sequence::create(
        CCImageChange::create("Bath_Soap_2.png", c.delay), engine::DelayTime::create(5.0f)));
    harness.step();
    if (c.stopSpriteActions) {
      soap->stopAllActions();
    } else {
      soap->stopAction(sequence);
    }
    for (int frame = 2; frame <= 40; ++frame) {
      harness.step();
      bool swapped = c.swapFrame != 0 && frame >= c.swapFrame;
      ASSERT_EQ(soap->getContentSize().width, swapped ? 6.0f : 4.0f) << "frame " << frame;
    }
    EXPECT_EQ(soap->getNumberOfRunningActions(), 0u);
    soap->removeFromParent();
  }
}

// Zero-length steps that change their target when the sequence reaches them.
TEST_F(CCImageChangeTest, OrderAndTagStepsChangeTheTargetWhenReached) {
  engine::Node* soap = engine::Node::create();
  engine::Node* front = engine::Node::create();
  scene->addChild(soap, 0);
  scene->addChild(front, 3);
  soap->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), CCZorderLocal::create(5),
                                           CCTagChange::create(42), CCZorderGlobal::create(7)));
  harness.advance(0.5 - harness.kFrame);
  EXPECT_EQ(soap->getLocalZOrder(), 0);
  EXPECT_EQ(soap->getTag(), engine::Node::INVALID_TAG);
  harness.step();
  EXPECT_EQ(soap->getLocalZOrder(), 5);
  EXPECT_EQ(scene->getChildren().back(), soap);
  EXPECT_EQ(soap->getTag(), 42);
  EXPECT_TRUE(harness.log().has("global z order 7.000000 ignored"));
}

}  // namespace
