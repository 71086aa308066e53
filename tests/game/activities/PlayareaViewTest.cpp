#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/PlayareaView.h"
#include "baby/BabyAnimation.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "game/GameFixture.h"

namespace {

using engine::Vec2;

constexpr const char* kTapSound = "play \"Other button.mp3\"";

class PlayareaViewTest : public gametest::GameFixture {
 protected:
  PlayareaView* enter() {
    start(PlayareaView::createScene());
    return running<PlayareaView>();
  }
  /// Enters and waits until input is on and the pop-ins have settled.
  PlayareaView* enterSettled() {
    PlayareaView* room = enter();
    runUntil(2.1);
    harness.trace().clear();
    return room;
  }
  /// A point of the layer's own space on the screen.
  void tapLayer(PlayareaView* room, Vec2 point) { harness.tap(onScreen(room, point)); }
  static Vec2 centre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
  }
  static std::string image(const engine::Sprite* sprite) {
    return sprite->getTexture() ? sprite->getTexture()->getName() : "";
  }
};

TEST_F(PlayareaViewTest, EntryTimeline) {
  PlayareaView* room = enter();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
  EXPECT_FALSE(harness.trace().has("host", "sendScreen")) << "no analytics screen view";
  EXPECT_FALSE(inputOn());

  // The toy's pop-in starts at 1.0 s.
  runUntil(0.98);
  EXPECT_EQ(room->toySprite->getScaleX(), 0.0f);
  runUntil(1.1);
  EXPECT_GT(room->toySprite->getScaleX(), 0.0f);

  // Nothing reacts before 2.0 s: a toy tap and the back key at 1.5 s.
  runUntil(1.5);
  tapLayer(room, centre(room->toySprite));
  harness.back();
  EXPECT_FALSE(harness.trace().has("effect", kTapSound));
  runUntil(2.0);
  EXPECT_TRUE(inputOn());

  const std::vector<double> voice = timesOf("effect", "CV_CAN YOU HELP VAZ GET WHAT HE WANTS .mp3");
  ASSERT_EQ(voice.size(), 1u);
  EXPECT_NEAR(voice[0], 1.0, 0.02);
  EXPECT_EQ(timesOf("host", "stopListnening"), (std::vector<double>{voice[0]}));
  runUntil(4.1);
  const std::vector<double> listen = timesOf("host", "startListening");
  ASSERT_FALSE(listen.empty());
  EXPECT_NEAR(listen.front(), 4.0, 0.02);

  // The pop-ins run from 1.0 to 1.75 s and end at their resting scales.
  EXPECT_FLOAT_EQ(room->toySprite->getScaleX(), 0.7f);
  EXPECT_FLOAT_EQ(room->toySprite->getScaleY(), 0.7f);
  EXPECT_FLOAT_EQ(room->maracasSprite->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(room->maracasSprite->getScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(room->backgroundSprite->getScaleY(), 1.25f);
}

// Each object alone, tapped twice: the first tap sets off its reaction and
// one tap sound, the second (while it reacts) nothing.
TEST_F(PlayareaViewTest, EachObjectReactsOnceAtATime) {
  struct Case {
    const char* name;
    engine::Sprite* PlayareaView::*member;
    bool reacts;
  };
  const Case cases[] = {
      {"maracas", &PlayareaView::maracasSprite, true},
      {"TV", &PlayareaView::tvSprite, true},
      {"left pillow", &PlayareaView::leftPillowSprite, true},
      {"right pillow", &PlayareaView::rightPillowSprite, true},
      {"picture", &PlayareaView::pictureFrameSprite, true},
      {"lamp", &PlayareaView::lampSprite, true},
      {"drawer", &PlayareaView::drawerSprite, false},
      {"TV table", &PlayareaView::tvTableSprite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Director::getInstance()->reset();
    PlayareaView* room = enterSettled();
    engine::Sprite* object = room->*c.member;
    // A point of the object's own that no other object covers: near its
    // top (the TV above its table), or near its bottom for the two that
    // never react (the TV table's top lies over the TV).
    const engine::Rect box = object->getBoundingBox();
    const Vec2 point{box.getMidX(), c.reacts ? box.getMaxY() - 5 : box.getMinY() + 5};
    tapLayer(room, point);
    EXPECT_EQ(harness.trace().count("effect", kTapSound), c.reacts ? 1u : 0u);
    EXPECT_EQ(object->getNumberOfRunningActions(), c.reacts ? 1u : 0u);
    harness.step(10);
    tapLayer(room, point);
    EXPECT_EQ(harness.trace().count("effect", kTapSound), c.reacts ? 1u : 0u) << "busy while it reacts";
    EXPECT_EQ(image(room->lampSprite),
              c.member == &PlayareaView::lampSprite ? "CareView_Lamp_Off.png" : "CareView_Lamp.png");
  }
}

TEST_F(PlayareaViewTest, ATapInTwoBoxesSetsOffBothAndTheTvUnderItsTable) {
  PlayareaView* room = enterSettled();
  const engine::Rect toy = room->toySprite->getBoundingBox();
  const engine::Rect maracas = room->maracasSprite->getBoundingBox();
  ASSERT_TRUE(toy.intersectsRect(maracas)) << "the package puts the two over each other";
  engine::queueRandomValues({4});
  tapLayer(room, Vec2{(toy.getMinX() + maracas.getMaxX()) / 2, (toy.getMinY() + maracas.getMaxY()) / 2});
  EXPECT_EQ(harness.trace().count("effect", kTapSound), 2u);
  EXPECT_EQ(image(room->toySprite), "Common_Toy_5.png");
  EXPECT_EQ(room->maracasSprite->getNumberOfRunningActions(), 1u);

  // Where the table covers the TV, the TV still reacts (its own box).
  const engine::Rect tv = room->tvSprite->getBoundingBox();
  const engine::Rect table = room->tvTableSprite->getBoundingBox();
  ASSERT_GT(table.getMaxY(), tv.getMinY());
  harness.trace().clear();
  tapLayer(room, Vec2{tv.getMidX() + 20, (tv.getMinY() + table.getMaxY()) / 2});
  EXPECT_EQ(harness.trace().count("effect", kTapSound), 1u);
  EXPECT_EQ(room->tvSprite->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(room->tvTableSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(PlayareaViewTest, TheToySwapDrawsANewToyOnTopAndTheLampAlternates) {
  PlayareaView* room = enterSettled();
  // Draws 0 and 14: toys 1 (the same image again) and 15.
  for (uint32_t draw : {0u, 14u}) {
    engine::RefPtr<engine::Sprite> old(room->toySprite);
    const Vec2 point = centre(old.get());
    engine::queueRandomValues({draw});
    tapLayer(room, point);
    EXPECT_NE(room->toySprite, old.get());
    EXPECT_EQ(old->getParent(), nullptr) << "the old toy is gone";
    EXPECT_EQ(image(room->toySprite), "Common_Toy_" + std::to_string(draw + 1) + ".png");
    engine::Node* lastAtZeroZ = nullptr;
    for (engine::Node* child : room->getChildren()) {
      if (child->getLocalZOrder() == 0) lastAtZeroZ = child;
    }
    EXPECT_EQ(lastAtZeroZ, room->toySprite) << "drawn over the other z-0 objects";
    engine::Sprite* swapped = room->toySprite;
    harness.step(10);
    tapLayer(room, point);
    EXPECT_EQ(room->toySprite, swapped) << "no second swap while it pops in";
    harness.advance(0.8);
    EXPECT_FLOAT_EQ(room->toySprite->getScaleX(), 0.7f);
    EXPECT_EQ(room->toySprite->getNumberOfRunningActions(), 0u);
  }
  for (const char* expected : {"CareView_Lamp_Off.png", "CareView_Lamp.png", "CareView_Lamp_Off.png"}) {
    tapLayer(room, centre(room->lampSprite));
    EXPECT_EQ(image(room->lampSprite), expected);
    harness.advance(0.6);
  }
}

TEST_F(PlayareaViewTest, AToyPictureThePackageLacksKeepsTheCurrentToy) {
  PlayareaView* room = enterSettled();
  engine::Sprite* toy = room->toySprite;
  // The drawn toy's picture cannot be found: the search path leads nowhere
  // during the tap, and the cache holds no picture.
  engine::queueRandomValues({3});
  engine::FileUtils::instance().setSearchPaths({store.path()});
  engine::TextureCache::getInstance().removeAll();
  tapLayer(room, centre(toy));
  engine::FileUtils::instance().setSearchPaths({BABYCARE_DEFAULT_ASSETS});
  engine::FileUtils::instance().clearMissingFiles();
  EXPECT_EQ(room->toySprite, toy);
  EXPECT_NE(toy->getParent(), nullptr);
  EXPECT_TRUE(harness.log().has("the current toy stays"));
}

TEST_F(PlayareaViewTest, HomeWithTheTapSoundAndBackWithoutEachOnceDuringTheDelay) {
  for (bool byHome : {true, false}) {
    SCOPED_TRACE(byHome ? "home" : "back");
    engine::Director::getInstance()->reset();
    PlayareaView* room = enterSettled();
    for (int press = 0; press < 2; ++press) {
      if (byHome) {
        harness.tap(onScreen(room->homeItem));
      } else {
        harness.back();
      }
    }
    EXPECT_EQ(harness.trace().count("effect", "stopAll"), 1u);
    EXPECT_EQ(harness.trace().count("effect", kTapSound), byHome ? 1u : 0u);
    harness.step();
    EXPECT_EQ(runningName(), "Level_New");
  }
}

}  // namespace
