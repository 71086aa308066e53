/*
 * Drives the activity-select screen frame by frame and checks what it shows, stores and tells the
 * host. A test first calls enter(), which runs the screen as the first scene and notes the time;
 * until() then steps to moments counted from there, so checks must come in time order. What the
 * screen did is read from the trace, cleared just before the step whose calls are counted. Choices
 * pass on through globals such as WhichLevelToPlay, which the loading screen reads after a tile
 * tap. Taps wait until 2.0 s after entry, when the tiles and the baby have popped in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/PlayareaView.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameFixture.h"
#include "rhymes/Rymes_level_Screen.h"
#include "screens/LanguageSelection.h"
#include "screens/Level_New.h"
#include "screens/Main_Screen_New.h"

namespace {

using engine::Vec2;
using gametest::GameFixture;

// The top of the 32-bit range. Queued as a random value it gives r = 1, where a queued 0 gives r =
// 0, so a time of 0.2 + 0.2r becomes 0.4 s.
constexpr uint32_t kLargest = 4294967295u;

class LevelNewTest : public GameFixture {
 protected:
  // Entry happens inside start(), so its host and music calls are already in the trace when this
  // returns. The result is null when another layer class is running, so tests assert on it before
  // they use it.
  Level_New* enter() {
    start(Level_New::createScene());
    // Read before any frame is stepped, so second 0 of until() is the entry itself.
    entry = harness.now();
    return running<Level_New>();
  }
  /// Runs frames until `seconds` after the entry frame.
  void until(double seconds) {
    while (harness.now() < entry + seconds - 1e-9) harness.step();
  }
  /// Where a node of the layer is on the screen.
  Vec2 at(const Level_New* level, const engine::Node* node) const {
    // A node's position is in its parent's space, so this holds for direct children of the layer,
    // such as tiles and buttons. A caption, whose parent is a tile, would come out in the wrong
    // place.
    return onScreen(level, node->getPosition());
  }
  /// The popup's button with `tag`, on the screen.
  Vec2 popupButton(engine::Node* popup, int tag) const {
    engine::Node* button = harness.findByTag(tag, popup);
    EXPECT_NE(button, nullptr) << "no button " << tag;
    // The failed expectation does not end the test, so the origin is returned rather than reading
    // through a null button.
    return button ? onScreen(button) : Vec2{};
  }
  /// The rotation of every tile, 1 to 9.
  static std::vector<float> tileRotations(const Level_New* level) {
    // Tiles count from 1 and the vector from 0: tile 5 is at index 4.
    std::vector<float> out;
    for (int n = 1; n <= Level_New::kTileCount; ++n) out.push_back(level->getTile(n)->getRotation());
    return out;
  }

  // Harness time of the latest enter(), in seconds. A test that enters again must go through
  // enter(), or until() would count from the earlier visit and return too early.
  double entry = 0;
};

// Each global is first set to the opposite of what entry leaves, or to some other number, so a
// check can pass only when entry itself wrote the value.
TEST_F(LevelNewTest, EntryClearsTheActivityFlagsAndStartsTheMusic) {
  isBathView = isBedView = isDiperView = isDressupView = isFoodView = isToyView = true;
  isFoodMoving = true;
  isdiper_main_done = isbed_main_done = 1;
  isMainScreen = true;
  isLevelScreen = false;
  WhichLevelToPlay = 7;
  I5_Height = 44;
  ASSERT_NE(enter(), nullptr);
  EXPECT_FALSE(isBathView || isBedView || isDiperView || isDressupView || isFoodView || isToyView);
  EXPECT_FALSE(isFoodMoving);
  EXPECT_EQ(isdiper_main_done, 0);
  EXPECT_EQ(isbed_main_done, 0);
  EXPECT_FALSE(isMainScreen);
  EXPECT_TRUE(isLevelScreen);
  EXPECT_EQ(WhichLevelToPlay, 0);
  EXPECT_EQ(I5_Height, 130);

  std::vector<std::string> host = hostMethods();
  // The next check builds a range of three from begin(), which fewer calls would overrun. Calls
  // after the third are left open.
  ASSERT_GE(host.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(host.begin(), host.begin() + 3),
            (std::vector<std::string>{"sendScreen", "mainScreenFalse", "hideMore"}));
  EXPECT_TRUE(harness.trace().has("host", "\"Quobbleton : LEVESCREEN\""));
  std::vector<std::string> musicCalls = traced("music");
  ASSERT_EQ(musicCalls.size(), 3u);
  EXPECT_EQ(musicCalls[0], "stop");
  // rfind with start 0 matches only at the beginning, so this is a prefix test and the rest of the
  // detail is free to differ.
  EXPECT_EQ(musicCalls[1].rfind("play \"LevelScreenMusic.mp3\" loop=1", 0), 0u) << musicCalls[1];
  EXPECT_EQ(musicCalls[2], "volume 0.300");

  // With the music switched off the previous scene's music only stops.
  engine::Director::getInstance()->reset();
  // Cleared after the reset, so that neither the first visit nor its teardown adds to the list
  // compared below.
  harness.trace().clear();
  music = 0;
  ASSERT_NE(enter(), nullptr);
  EXPECT_EQ(traced("music"), std::vector<std::string>{"stop"});
}

TEST_F(LevelNewTest, TheTimelineFollowsTheScriptedRandomValues) {
  // The language button's pulse: a rest of 2 + 2r, then 0.2 + 0.2r to 1.0
  // and 0.2 + 0.2r to 1.1 times its scale: here 2.0 s, 0.4 s and 0.4 s.
  engine::queueRandomValues({0, kLargest, kLargest});
  // The values are queued before entry so that the pulse's draws find them waiting.
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  EXPECT_FLOAT_EQ(level->getScaleY(), 0.8f);
  EXPECT_FLOAT_EQ(level->getBackground()->getScaleY(), 1.3f);

  // Three frames short of 1.0 s, where the buttons and the key listener come in. Nothing may have
  // been shown yet.
  until(0.95);
  EXPECT_EQ(hostCount("showMore"), 0u);
  EXPECT_EQ(hostCount("showInterstitialAd"), 0u);
  EXPECT_FLOAT_EQ(level->getTile(4)->getScaleX(), 0);
  EXPECT_FLOAT_EQ(level->getBaby()->getScaleX(), 0);
  harness.back();
  // A change of scene takes effect in the next frame, so without this step the name would still
  // match even if the key had worked.
  harness.step();
  EXPECT_EQ(runningName(), "Level_New") << "the back key works before 1.0 s";

  until(1.0);
  EXPECT_EQ(hostCount("showMore"), 1u);
  EXPECT_EQ(hostCount("showInterstitialAd"), 1u);
  // The second term is the I5_Height that entry stores: 962 + 130 = 1092, with the language button
  // 100 points lower.
  EXPECT_EQ(level->getHomeButton()->getPosition(), (Vec2{61, 962 + 130}));
  EXPECT_EQ(level->getLanguageButton()->getPosition(), (Vec2{61, 862 + 130}));
  until(1.5);
  EXPECT_FLOAT_EQ(level->getBaby()->getScaleX(), 1);
  until(1.75);
  for (int n = 1; n <= Level_New::kTileCount; ++n) {
    EXPECT_FLOAT_EQ(level->getTile(n)->getScaleX(), 1) << n;
    EXPECT_FLOAT_EQ(level->getTile(n)->getScaleY(), 1) << n;
  }
  // At 60 frames a second 1.75 s is 105 frames, and entry counts as one more, so at least 106
  // calls are expected.
  const size_t frames = static_cast<size_t>(std::lround(1.75 * 60)) + 1;
  EXPECT_GE(hostCount("stopListnening"), frames) << "listening is not stopped every frame";

  // The rest ends at 2.0 s and the way to 1.0 takes 0.4 s, so it ends at 2.4 s. The growth to 1.1
  // then runs until 2.8 s and is halfway, at 1.05, at 2.6 s.
  until(2.4);
  EXPECT_NEAR(level->getLanguageButton()->getScaleX(), 1.0, 1e-4);
  until(2.6);
  EXPECT_NEAR(level->getLanguageButton()->getScaleX(), 1.05, 2e-3);
  until(2.7);
  EXPECT_NEAR(level->getHomeButton()->getScaleX(), 1.05, 1e-4);
  until(2.8);
  EXPECT_NEAR(level->getLanguageButton()->getScaleX(), 1.1, 1e-4);

  // The wobble: arc4random() % 9 + 1 picks the tile (the baby may draw
  // values in the same frame, so every queued value names the same tile).
  const std::vector<float> still(Level_New::kTileCount, 0.0f);
  // One scheduled wobble: seconds after entry, the value to queue, and the tile it must pick. 13 %
  // 9 + 1 is tile 5; 9 % 9 + 1 is tile 1, the wrap-around case.
  struct Wobble {
    double at;
    uint32_t value;
    int tile;
  };
  for (const Wobble& w : {Wobble{3.0, 13, 5}, Wobble{5.0, 9, 1}}) {
    SCOPED_TRACE(w.tile);
    until(w.at - 0.05);
    EXPECT_EQ(tileRotations(level), still);
    // Leftovers from earlier would be drawn first and pick another tile, so the queue is emptied
    // just before the draw is due.
    engine::clearQueuedRandomValues();
    for (int i = 0; i < 10; ++i) engine::queueRandomValue(w.value);
    until(w.at + 0.1);
    std::vector<float> turned = tileRotations(level);
    // The tile swings to the negative side first: below -1.5 degrees after 0.1 s, above 0 after
    // 0.2 s, and level again after 0.4 s.
    EXPECT_LT(turned[static_cast<size_t>(w.tile - 1)], -1.5f);
    // With the chosen tile set back to 0, one comparison with the still row proves that the other
    // eight did not move.
    turned[static_cast<size_t>(w.tile - 1)] = 0;
    EXPECT_EQ(turned, still) << "another tile turned";
    EXPECT_NE(level->getTile(w.tile)->getActionByTag(kScaleInOutEffectTag), nullptr);
    until(w.at + 0.2);
    EXPECT_GT(level->getTile(w.tile)->getRotation(), 0.0f);
    until(w.at + 0.4);
    EXPECT_EQ(tileRotations(level), still);
    // Spare values must not reach the draws between this wobble and the next.
    engine::clearQueuedRandomValues();
  }
}

// Tile 8 is left out because it opens a list over this screen and stores no number. Every other
// tile goes the same way: lock input, play the effects, leave after 1.0 s, and let the loading
// screen open the activity 3.0 s later.
TEST_F(LevelNewTest, ATileStoresItsNumberAndTheLoadingScreenOpensItsActivity) {
  struct Case {
    int tile;
    const char* activity;
  };
  const Case cases[] = {{1, "BathView"},    {2, "Bed_View"}, {3, "PlayareaView"},   {4, "Diper_View"},
                        {5, "DressupView"}, {6, "FoodView"}, {7, "PlayGroundView"}, {9, "ToyView"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    // enter() runs its scene as a first scene, so the activity left running by the previous case
    // has to go.
    engine::Director::getInstance()->reset();
    Level_New* level = enter();
    ASSERT_NE(level, nullptr);
    until(2.0);
    // Entry and its timeline made host calls too. From here the counts belong to the tap alone.
    harness.trace().clear();
    engine::Sprite* tile = level->getTile(c.tile);
    harness.tap(at(level, tile));

    EXPECT_EQ(WhichLevelToPlay, c.tile);
    EXPECT_EQ(hostCount("askpermission"), 1u);
    EXPECT_FALSE(inputOn());
    std::vector<std::string> effects = traced("effect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0], "stopAll");
    EXPECT_EQ(effects[1].rfind("play \"particle 1.mp3\" id=", 0), 0u) << effects[1];
    engine::ParticleSystem* burst = nullptr;
    for (engine::Node* child : level->getChildren()) {
      // The burst has no tag to look it up by here, so it is found by its class among the layer's
      // children.
      if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) burst = system;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), Level_New::kParticleZOrder);
    // Tile and burst share the layer as parent, so their positions compare directly.
    EXPECT_EQ(burst->getPosition(), tile->getPosition());
    EXPECT_NE(tile->getActionByTag(kScaleInOutEffectTag), nullptr);

    // Locked: another tile does nothing now.
    harness.tap(at(level, level->getTile(c.tile == 9 ? 1 : 9)));
    EXPECT_EQ(WhichLevelToPlay, c.tile);

    // The unlock and the swap fall in one frame: input must be back on when
    // the loading screen starts, or the whole app stays deaf.
    const double tapped = harness.now();
    while (runningName() == "Level_New" && harness.now() < tapped + 2) harness.step();
    EXPECT_EQ(runningName(), "LoadingScreen");
    EXPECT_NEAR(harness.now() - tapped, 1.0, 1e-6);
    EXPECT_TRUE(inputOn()) << "the loading screen started with input off";
    EXPECT_FALSE(isLevelScreen);
    EXPECT_EQ(hostCount("hideMore"), 1u + 1u);  // the leave, then the loading screen
    EXPECT_TRUE(harness.trace().has("music", "stop"));

    // The extra millisecond absorbs rounding in the summed frame times. Together with the 1.0 s
    // before the swap this makes the 4.0 s checked next.
    EXPECT_TRUE(runUntilScene(c.activity, 3.0 + 1e-3));
    EXPECT_NEAR(harness.now() - tapped, 4.0, 1e-6);
  }
}

// The list is a child of this screen, not a scene of its own, so no level number is stored and no
// permission is asked for. The screen stays alive under it and must not react until the list
// closes.
TEST_F(LevelNewTest, TheRhymesTileOpensTheListOverTheScreen) {
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  until(2.0);
  harness.trace().clear();
  harness.tap(at(level, level->getTile(Level_New::kRhymesTile)));

  auto* list = dynamic_cast<Rymes_level_Screen*>(level->getChildByTag(Level_New::kRhymeListTag));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getLocalZOrder(), Level_New::kRhymeListZOrder);
  EXPECT_EQ(WhichLevelToPlay, 0);
  EXPECT_EQ(hostCount("askpermission"), 0u);
  EXPECT_EQ(hostCount("hideMore"), 2u);  // the list's own, then the screen's
  EXPECT_TRUE(harness.trace().has("store", "bool \"isRhymesView\" false"));
  // Reading through a reopened store shows that the value was saved. The default is true, so a key
  // that was never written fails as well.
  EXPECT_FALSE(store.reopen()->getBoolForKey("isRhymesView", true)) << "not flushed";
  EXPECT_TRUE(harness.trace().has("effect", "play \"particle 1.mp3\""));
  EXPECT_FALSE(inputOn());
  until(2.0 + 1.0);
  EXPECT_TRUE(inputOn());

  // The list's background takes the touches meant for the screen below.
  harness.tap(at(level, level->getTile(1)));
  harness.tap(onScreen(level, Vec2{100, 300}));
  // Longer than the 1.0 s a tile needs to leave, so a tap that got through to tile 1 would have
  // changed the scene by now.
  harness.advance(1.2);
  EXPECT_EQ(runningName(), "Level_New");
  EXPECT_EQ(WhichLevelToPlay, 0);
  EXPECT_FALSE(harness.trace().has("effect", "Dressup_Touch1.mp3"));

  harness.tap(onScreen(list->getCloseButton()));
  EXPECT_TRUE(harness.trace().has("effect", "play \"Other button.mp3\""));
  // The list shrinks before it goes: it is already smaller after 0.25 s and removed by 0.55 s.
  harness.advance(0.25);
  EXPECT_LT(list->getScaleX(), 1);
  harness.advance(0.3);
  EXPECT_EQ(level->getChildByTag(Level_New::kRhymeListTag), nullptr);
}

// One press undoes one thing. The full comparison of the host calls after the first two presses
// shows that the screen did not begin to leave as well, which would add "hideMore".
TEST_F(LevelNewTest, TheBackKeyClosesTheRhymeListThenTheLanguagePopupThenLeaves) {
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  until(2.0);
  harness.tap(at(level, level->getTile(Level_New::kRhymesTile)));
  // The tap that opened the list turned input off for up to 1.0 s, and the key is pressed once
  // that is over.
  harness.advance(1.0);
  harness.trace().clear();
  harness.back();
  EXPECT_EQ(level->getChildByTag(Level_New::kRhymeListTag), nullptr);
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"showMore"});

  harness.tap(at(level, level->getLanguageButton()));
  engine::Node* popup = level->getChildByTag(Level_New::kLanguagePopupTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Level_New::kLanguagePopupZOrder);
  // The global points at the popup while it is open and must be null again once it has closed.
  EXPECT_EQ(MultiLanguage_lang, popup);
  EXPECT_TRUE(isMultiLanguagePopupOpen);
  EXPECT_FALSE(inputOn());
  harness.advance(0.6);
  EXPECT_TRUE(inputOn());
  harness.trace().clear();
  harness.back();
  EXPECT_EQ(level->getChildByTag(Level_New::kLanguagePopupTag), nullptr);
  EXPECT_EQ(MultiLanguage_lang, nullptr);
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"showMore"});

  harness.trace().clear();
  harness.back();
  // Leaving begins with "hideMore"; the scene itself changes in the frame stepped next.
  EXPECT_EQ(hostMethods().front(), "hideMore");
  harness.step();
  EXPECT_EQ(runningName(), "Main_Screen_New");
}

TEST_F(LevelNewTest, TheBackKeyFindsTheLanguagePopupByItsTagNotByAStalePointer) {
  // A pointer left by a popup that is long gone (it would be freed memory).
  MultiLanguage_lang = reinterpret_cast<LanguageSelection*>(std::uintptr_t{64});
  // Entry must overwrite the planted address with null without reading through it, since no object
  // lives there.
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(MultiLanguage_lang, nullptr);

  // The popup closes itself; the back key then leaves the screen.
  until(2.0);
  harness.tap(at(level, level->getLanguageButton()));
  engine::Node* popup = level->getChildByTag(Level_New::kLanguagePopupTag);
  ASSERT_NE(popup, nullptr);
  harness.advance(0.6);
  // The popup is closed by its own button, not by the back key. If the screen still believed it
  // open, the press below would be spent on it and the screen would stay.
  harness.tap(popupButton(popup, LanguageSelection::kCloseTag));
  harness.step();
  EXPECT_EQ(level->getChildByTag(Level_New::kLanguagePopupTag), nullptr);
  EXPECT_EQ(MultiLanguage_lang, nullptr);
  harness.back();
  harness.step();
  EXPECT_EQ(runningName(), "Main_Screen_New");
}

/// The size `wrapText` gives a caption of `text` in that font.
float fittedSize(const engine::Label& caption, const std::string& text) {
  // A caption with a font file is measured in "cars.ttf" from size 25, one without in Arial from
  // size 30.
  const bool ttf = !caption.getTTFConfig().fontFilePath.empty();
  const float base = ttf ? 25 : 30;
  engine::Label* fresh = ttf ? engine::Label::createWithTTF(text, "cars.ttf", base)
                             : engine::Label::createWithSystemFont(text, "Arial", base);
  // The text is measured at the base size and scaled to a width of 130, in whole sizes from 1 up
  // to the base. At base 30 a width of 200 gives 130 / 200 * 30 = 19.5, so 19; a width of 100
  // gives 39, which is cut to 30.
  const float fitted = std::max(1.0f, std::trunc(130 / fresh->getContentSize().width * base));
  return std::min(base, fitted);
}

// Captions are made when the screen is entered, so the new language shows only on a second visit.
// The test therefore goes all the way round: popup, main screen, play button, loading screen and
// back here.
TEST_F(LevelNewTest, CaptionsFollowTheLanguagePickedInThePopup) {
  const char* const keys[] = {"Bath", "Bedtime",    "Care view", "Diaper",  "Dressup",
                              "Food", "Playground", "Rhymes",    "Toy view"};
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  for (int n = 1; n <= Level_New::kTileCount; ++n) {
    SCOPED_TRACE(n);
    engine::Label* caption = level->getCaptionLabel(n);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getParent(), level->getTile(n));
    EXPECT_EQ(caption->getString(), keys[n - 1]);
    EXPECT_EQ(caption->getTTFConfig().fontFilePath, "cars.ttf");
    EXPECT_FLOAT_EQ(caption->getSystemFontSize(), fittedSize(*caption, keys[n - 1]));
    EXPECT_EQ(caption->getColor(), (engine::Color3B{37, 65, 110}));
  }

  // French (button 1) from the popup: the main screen comes back, and the
  // next visit here captions the tiles in French, in the system font.
  until(2.0);
  harness.tap(at(level, level->getLanguageButton()));
  engine::Node* popup = level->getChildByTag(Level_New::kLanguagePopupTag);
  ASSERT_NE(popup, nullptr);
  harness.advance(0.6);
  harness.tap(popupButton(popup, 1));
  EXPECT_TRUE(runUntilScene("Main_Screen_New", 0.2));
  // The popup's button 1 stands for language id 19, and the reopened store shows that the choice
  // was saved.
  EXPECT_EQ(store.reopen()->getIntegerForKey("MyMultiLanguageID"), 19);

  // Play, once the main screen's entry lock is over: its unlock and the
  // change to the loading screen fall in one frame too.
  harness.advance(4.6);
  auto* main = running<Main_Screen_New>();
  ASSERT_NE(main, nullptr);
  harness.tap(onScreen(main, Vec2{385, 270}));
  EXPECT_FALSE(inputOn());
  // The play button leaves after 1.5 s and the loading screen after 3.0 s; each limit adds 0.1 s.
  EXPECT_TRUE(runUntilScene("LoadingScreen", 1.6));
  EXPECT_TRUE(inputOn()) << "the loading screen started with input off";
  EXPECT_TRUE(runUntilScene("Level_New", 3.1));
  // The first layer went with its scene, so the pointer has to be fetched again.
  level = running<Level_New>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(LanguageID, 19);
  // Guards the loop below: if every caption fitted at size 30, the size check would pass without
  // any fitting being tested.
  bool shrunk = false;
  for (int n = 1; n <= Level_New::kTileCount; ++n) {
    SCOPED_TRACE(n);
    engine::Label* caption = level->getCaptionLabel(n);
    ASSERT_NE(caption, nullptr);
    const std::string french = std::string(keys[n - 1]) + " [19]";
    EXPECT_EQ(level->getCaption(n), french);
    EXPECT_EQ(caption->getString(), french);
    EXPECT_EQ(caption->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(caption->getSystemFontSize(), fittedSize(*caption, french));
    shrunk = shrunk || caption->getSystemFontSize() < 30;
  }
  EXPECT_TRUE(shrunk) << "no caption was long enough to be shrunk";
}

TEST_F(LevelNewTest, TheBabyIsDressedAndATapPlaysItsReactionOnce) {
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  BabyAnimation* baby = level->getBaby();
  ASSERT_NE(baby, nullptr);
  EXPECT_EQ(baby->getLocalZOrder(), Level_New::kBabyZOrder);
  EXPECT_EQ(baby->getPosition(), (Vec2{-250, -350 - 44}));
  EXPECT_FALSE(baby->touchListener->isEnabled());

  SkeletonAnimation* skeleton = baby->skeleton;
  ASSERT_NE(skeleton, nullptr);
  auto alpha = [&](const char* slot) {
    engine::Slot* s = skeleton->findSlot(slot);
    // A missing slot gives -1, which is neither shown (1) nor hidden (0), so a misspelt or absent
    // slot fails in both loops.
    return s ? s->getColor().a : -1.0f;
  };
  for (const char* shown :
       {"L_Leg_Cloth1", "R_Leg_Cloth1", "L_Hand_Cloth1", "R_Hand_Cloth1", "Body2_Cloth1", "Body_Cloth1",
        "cap_1_Front", "01Goggle", "Hair_Cloth_1_2_3_4", "BackHairR", "BackHairL", "Body", "DefaultDress_R1",
        "DefaultDress_L1", "Left Ear", "Right Ear", "Hair_1", "Hair_5"}) {
    EXPECT_EQ(alpha(shown), 1.0f) << shown;
  }
  for (const char* hidden : {"Tail_Cloth5", "Body_Cloth_Back_9", "Body2", "Hair", "Body_Default", "R_Leg",
                             "L_Leg", "Hair_6", "L_Hand2_Cloth1", "R_Hand2_Cloth1", "02Goggle", "08Goggle"}) {
    EXPECT_EQ(alpha(hidden), 0.0f) << hidden;
  }

  // A touch on nothing still marks the touch as the screen's.
  until(2.0);
  // Cleared first, so that the mark can only come from this tap.
  disableTapAnimation = false;
  harness.tap(onScreen(level, Vec2{700, 100}));
  EXPECT_TRUE(disableTapAnimation);

  harness.trace().clear();
  const Vec2 onBaby = onScreen(level, Vec2{130, 300});
  harness.tap(onBaby);
  harness.step();
  EXPECT_TRUE(harness.trace().has("skeleton", "\"Touch1\""));
  EXPECT_EQ(harness.trace().count("effect", "play \"Dressup_Touch1.mp3\""), 1u);
  // The baby is busy for 1.0 + 0.5 = 1.5 s. The second tap comes after about 1.2 s and is ignored,
  // the third after about 1.6 s and counts.
  harness.advance(1.2);  // within "Touch1" (1.0 s) + 0.5 s
  harness.tap(onBaby);
  EXPECT_EQ(harness.trace().count("effect", "play \"Dressup_Touch1.mp3\""), 1u);
  harness.advance(0.4);
  harness.tap(onBaby);
  EXPECT_EQ(harness.trace().count("effect", "play \"Dressup_Touch1.mp3\""), 2u);
}

// The screen marks every touch as its own while its baby's listener is off,
// so the tile's touch leaves the mark set when the activity opens.
TEST_F(LevelNewTest, TheTileTapMarkDoesNotSwallowTheFirstTapOnTheActivitysBaby) {
  Level_New* level = enter();
  ASSERT_NE(level, nullptr);
  until(2.0);
  harness.tap(at(level, level->getTile(3)));
  ASSERT_TRUE(disableTapAnimation) << "the tile's touch marks it";
  // 1.0 s until the tile's screen leaves plus 3.0 s in the loading screen.
  ASSERT_TRUE(runUntilScene("PlayareaView", 4.0 + 1e-3));

  // The care room embeds the default-form baby; its input comes on at 2.0 s.
  auto* room = running<PlayareaView>();
  ASSERT_NE(room, nullptr);
  runUntil(harness.now() + 2.1);
  harness.trace().clear();
  BabyAnimation* baby = room->baby;
  // The box is in the space of the zone's parent, so its middle is converted to the screen through
  // the baby.
  const engine::Rect head = baby->headZone->getBoundingBox();
  harness.tap(onScreen(baby, Vec2{head.getMidX(), head.getMidY()}));
  harness.step();
  EXPECT_TRUE(harness.trace().has("skeleton", "\"Touch1\""));
  // Exactly one: a swallowed tap would give none, and a tap handled by two listeners would give
  // two.
  EXPECT_EQ(harness.trace().count("effect", "play \"Dressup_Touch1.mp3\""), 1u);
}

}  // namespace
