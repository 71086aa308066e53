/*
 * Opens the language popup over the real main screen or over a bare layer, then picks a language,
 * closes it, taps its background or measures its layout. A pick saves the id, then a flag, tells
 * the host and replaces the scene 0.1 s later; a close removes the popup and leaves the screen
 * below in place. Globals such as LanguageID, isMainScreen and MultiLanguage_lang link the popup
 * to its screens, so the helpers prepare them before a test acts. The tests loop over cases in one
 * running game, which makes leftover time locks and trace entries matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "game/GameFixture.h"
#include "screens/LanguageSelection.h"
#include "screens/Main_Screen_New.h"

namespace {

using engine::Rect;
using engine::Vec2;

constexpr int kActivitySelectPopupTag = 6448;

/// `node`'s content rectangle as the window shows it.
Rect onWindow(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  Rect box;
  bool first = true;
  // Transforms all four corners and takes the box around them, so the result holds even if a
  // parent scales or turns the node.
  for (Vec2 corner : {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
    const Vec2 p = node->convertToWorldSpace(corner);
    const Rect point{p.x, p.y, 0, 0};
    // The first corner replaces the empty box. Joining it instead would pull in the point 0, 0 and
    // stretch a button spanning 100 to 200 into one spanning 0 to 200.
    box = first ? point : box.unionWithRect(point);
    first = false;
  }
  return box;
}

class Popup : public gametest::GameFixture {
 protected:
  explicit Popup(gametest::GameOptions options = {}) : GameFixture(options) {}

  /// Opens the popup over a new main screen with its language button, the
  /// way a child does, and waits out the button's input lock.
  LanguageSelection* openOverMainScreen() {
    // The game is started once; later calls in the same test replace the running scene, which lets
    // a test open the popup repeatedly.
    if (harness.scene()) {
      engine::Director::getInstance()->replaceScene(Main_Screen_New::createScene());
      harness.step();
    } else {
      start(Main_Screen_New::createScene());
    }
    // The main screen ignores input for its first 4.5 s, so an earlier tap would open nothing.
    runUntil(harness.now() + 4.6);
    tapIn(running<Main_Screen_New>(), Vec2{54, 1000});
    runUntil(harness.now() + 0.65);
    return popup(running<Main_Screen_New>(), Main_Screen_New::kLanguagePopupTag);
  }
  /// Opens the popup over a plain layer standing in for the activity-select
  /// screen, which keeps it in `MultiLanguage_lang` and clears `isMainScreen`.
  LanguageSelection* openOverActivitySelect() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* below = engine::Layer::create();
    scene->addChild(below);
    if (harness.scene()) {
      engine::Director::getInstance()->replaceScene(scene);
      harness.step();
    } else {
      start(scene);
    }
    // The popup behaves differently over the two screens, and a plain layer does not set this flag
    // or the pointer below, so the helper does both.
    isMainScreen = false;
    LanguageSelection* opened = LanguageSelection::create();
    below->addChild(opened, Main_Screen_New::kLanguagePopupZOrder, kActivitySelectPopupTag);
    MultiLanguage_lang = opened;
    harness.step();
    return opened;
  }
  static LanguageSelection* popup(engine::Node* below, int tag) {
    // Null when there is no parent, no child with the tag, or a child of another type, so callers
    // can assert on the result.
    return below ? dynamic_cast<LanguageSelection*>(below->getChildByTag(tag)) : nullptr;
  }
  engine::MenuItemImage* item(LanguageSelection* popup, int tag) const {
    return dynamic_cast<engine::MenuItemImage*>(harness.findByTag(tag, popup));
  }
};

struct Pick {
  bool overMainScreen;
  int button;
  int language;
  const char* title;  // a picture of the new main screen's title
};

TEST_F(Popup, APickStoresTheChoiceTellsTheHostAndOpensANewMainScreen) {
  // A button's tag is not its language id: button 1 stores 19 and button 10 stores 13.
  const Pick picks[] = {
      {true, 1, 19, "French.png"},
      {false, 10, 13, "Main_Screen_Title_wob.png"},
  };
  for (const Pick& pick : picks) {
    SCOPED_TRACE(pick.button);
    // Differs from both picks, so a tap that stored nothing would be noticed.
    LanguageID = 26;
    LanguageSelection* opened = pick.overMainScreen ? openOverMainScreen() : openOverActivitySelect();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(item(opened, pick.button), nullptr);
    engine::Node* before = harness.scene()->getChildren().front();

    // When the flag that makes launch trust the stored id is written, the
    // id must already be on disk.
    std::vector<std::string> writes;
    int idOnDiskAtFlag = -1;
    // The sink runs in the middle of the tap, at the moment of each store write. On the flag it
    // reads the store afresh from disk, where -1 would mean that the id had not been saved yet. It
    // holds references to locals, so it is removed as soon as the tap returns.
    const int sink = engine::addTraceSink([&](const engine::TraceEvent& e) {
      if (e.kind != "store") return;
      writes.push_back(e.detail);
      if (e.detail.find("IsLocalAppLanguage") != std::string::npos) {
        idOnDiskAtFlag = store.reopen()->getIntegerForKey("MyMultiLanguageID", -1);
      }
    });
    const double picked = harness.now();
    tapOn(item(opened, pick.button));
    engine::removeTraceSink(sink);

    EXPECT_EQ(LanguageID, pick.language);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(writes, (std::vector<std::string>{"int \"MyMultiLanguageID\" " + std::to_string(pick.language),
                                                "bool \"IsLocalAppLanguage\" true"}));
    EXPECT_EQ(idOnDiskAtFlag, pick.language);
    auto flushed = store.reopen();
    EXPECT_TRUE(flushed->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(flushed->getIntegerForKey("MyMultiLanguageID"), pick.language);
    EXPECT_EQ(hostCallsSince(picked),
              (std::vector<std::string>{"call_multilang \"" + std::to_string(pick.language) + "\""}));
    // Over the main screen the trace also holds the tap that opened the popup, hence two sounds.
    // The trace is cleared at the end of a pass, so the second pick counts from zero.
    EXPECT_EQ(timesOf("effect", "play \"Other button.mp3\"").size(), pick.overMainScreen ? 2u : 1u);

    // The two waits enclose the delay: one frame before 0.1 s the old screen is still there, one
    // frame after it the new one must be.
    runUntil(picked + 0.1 - testsupport::EngineHarness::kFrame);
    EXPECT_EQ(harness.scene()->getChildren().front(), before)
        << "the popup stays until the scene is replaced";
    runUntil(picked + 0.1 + testsupport::EngineHarness::kFrame);
    Main_Screen_New* rebuilt = running<Main_Screen_New>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(static_cast<engine::Node*>(rebuilt), before);
    EXPECT_NE(spriteOf(rebuilt, pick.title), nullptr);
    EXPECT_EQ(MultiLanguage_lang, nullptr) << "the popup went with its scene";
    // The new screen holds input off until 4.5 s; leaving it earlier would
    // leave it off.
    runUntil(harness.now() + 4.6);
    harness.trace().clear();
  }
}

struct Close {
  bool overMainScreen;
  std::vector<std::string> hostCalls;
};

TEST_F(Popup, CloseRemovesThePopupAndGivesTheHostItsButtonsBack) {
  // Over the main screen the host is also told that the main screen is back, after showMore and in
  // that order.
  const Close closes[] = {
      {true, {"showMore", "mainScreenTrue"}},
      {false, {"showMore"}},
  };
  for (const Close& close : closes) {
    SCOPED_TRACE(close.overMainScreen);
    LanguageSelection* opened = close.overMainScreen ? openOverMainScreen() : openOverActivitySelect();
    ASSERT_NE(opened, nullptr);
    engine::Node* below = opened->getParent();
    // Set by hand so that the main-screen case, too, has a pointer that must be cleared when the
    // popup dies.
    MultiLanguage_lang = opened;
    // Nothing but its parent holds it: it dies once its callback is over.
    const double closed = harness.now();
    tapOn(item(opened, LanguageSelection::kCloseTag));

    const int tag = close.overMainScreen ? Main_Screen_New::kLanguagePopupTag : kActivitySelectPopupTag;
    EXPECT_EQ(below->getChildByTag(tag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(hostCallsSince(closed), close.hostCalls);
    size_t tapSounds = 0;
    // The comparison adds 1 for a sound at or after the close and 0 for an earlier one.
    for (double t : timesOf("effect", "play \"Other button.mp3\"")) tapSounds += t >= closed;
    EXPECT_EQ(tapSounds, 1u);
    harness.step();
    EXPECT_EQ(MultiLanguage_lang, nullptr) << "the closed popup is gone and no pointer to it is left";
    EXPECT_EQ(harness.scene()->getChildren().front(), below) << "the screen below stays";
  }
}

TEST_F(Popup, ATapOnTheBackgroundDoesNothingAndReachesNothingBelow) {
  LanguageSelection* opened = openOverMainScreen();
  ASSERT_NE(opened, nullptr);
  harness.trace().clear();
  Main_Screen_New* below = running<Main_Screen_New>();
  // On the settings and share buttons below, and between two language buttons.
  tapIn(below, Vec2{54, 900});
  tapIn(below, Vec2{54, 700});
  tapIn(opened, Vec2{280, 655});
  runUntil(harness.now() + 2);
  // The same popup over the same screen, with no host call, sound or store write, shows that the
  // taps were swallowed and not passed down.
  EXPECT_EQ(popup(below, Main_Screen_New::kLanguagePopupTag), opened);
  EXPECT_EQ(running<Main_Screen_New>(), below);
  EXPECT_TRUE(hostCalls().empty());
  EXPECT_TRUE(harness.trace().events("effect").empty());
  EXPECT_TRUE(harness.trace().events("store").empty());
  EXPECT_EQ(IsPanelOpen, 1);
}

struct Window {
  const char* name;
  engine::Size size;
  bool designResolution;
  bool tall;
  bool overMainScreen;
};

class PopupLayout : public Popup, public ::testing::WithParamInterface<Window> {
 protected:
  // The base is built first, with the window's options, and the tall flag is set before a test
  // creates a screen that could depend on it.
  PopupLayout() : Popup(options(GetParam())) { isIphone5 = GetParam().tall; }
  // Static because it is called while the base is still being constructed, before this object's
  // own part exists.
  static gametest::GameOptions options(const Window& window) {
    gametest::GameOptions o;
    o.window = window.size;
    o.designResolution = window.designResolution;
    return o;
  }
};

TEST_P(PopupLayout, ButtonsLieApartOnTheWindowOverAFullWindowBackground) {
  const Window& window = GetParam();
  LanguageSelection* opened = window.overMainScreen ? openOverMainScreen() : openOverActivitySelect();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(I5_Height, window.tall ? 44 : 0);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const Rect screenRect{0, 0, win.width, win.height};

  // The background may reach past the window but must not fall short of it on any side.
  const Rect background = onWindow(item(opened, LanguageSelection::kBackgroundTag));
  EXPECT_LE(background.getMinX(), 0);
  EXPECT_LE(background.getMinY(), 0);
  EXPECT_GE(background.getMaxX(), win.width);
  EXPECT_GE(background.getMaxY(), win.height);

  std::vector<Rect> buttons;
  for (int tag = 0; tag < LanguageSelection::kLanguageButtonCount; ++tag)
    buttons.push_back(onWindow(item(opened, tag)));
  buttons.push_back(onWindow(item(opened, LanguageSelection::kCloseTag)));
  // Two opposite corners are enough to place an upright box inside the window. Starting b at a + 1
  // compares each pair once and never a button with itself.
  for (size_t a = 0; a < buttons.size(); ++a) {
    EXPECT_TRUE(screenRect.containsPoint(buttons[a].origin) &&
                screenRect.containsPoint(Vec2{buttons[a].getMaxX(), buttons[a].getMaxY()}))
        << "button " << a << " is not wholly on the window";
    for (size_t b = a + 1; b < buttons.size(); ++b) {
      EXPECT_FALSE(buttons[a].intersectsRect(buttons[b])) << "buttons " << a << " and " << b << " overlap";
    }
  }
}

// The rows vary the window shape, the design resolution, the tall flag and the screen below, since
// these can move the buttons.
INSTANTIATE_TEST_SUITE_P(Windows, PopupLayout,
                         ::testing::Values(Window{"TallOverTheMainScreen", {768, 1024}, true, true, true},
                                           Window{"TallOverActivitySelect", {768, 1024}, true, true, false},
                                           Window{"Plain", {768, 1024}, true, false, false},
                                           Window{"Landscape", {1024, 768}, false, true, false}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

}  // namespace
