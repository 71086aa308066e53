/*
 * Plays through the main screen on a stepped clock and checks its buttons, baby, title, panel and
 * host calls. Input is off for the first 4.5 s, so tests that tap begin with enterForInput(),
 * while enter() alone serves to watch the entry. A reaction locks input for a time of its own, and
 * the next tap has to wait that out. Sprites are looked up by picture name, so finding one also
 * tells which state a button is in. The globals music, IsPanelOpen and LanguageID carry over from
 * one screen to the next within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "engine_ext/SkeletonAnimation.h"
#include "game/GameFixture.h"
#include "screens/LanguageSelection.h"
#include "screens/LoadingScreen.h"
#include "screens/Main_Screen_New.h"

namespace {

using engine::Vec2;

// One frame in seconds, the margin used on either side of a deadline.
constexpr double kFrame = testsupport::EngineHarness::kFrame;
constexpr const char* kSettings = "Main_Screen_setting.png";
constexpr const char* kLanguage = "Main_Screen_multi.png";
constexpr const char* kShare = "Main_Screen_share.png";
constexpr const char* kPlay = "Main_Screen_play.png";
// The sound button changes its picture, so the state is checked by which of these two can be
// found.
constexpr const char* kSoundOn = "Main_Screen_soundon.png";
constexpr const char* kSoundOff = "Main_Screen_sounof.png";
// The baby's tap rectangle's centre, and the English title rectangle's
// (tall layout), in the layer's space.
constexpr Vec2 kBabyPoint{437, 612};
constexpr Vec2 kEnglishTitlePoint{419, 998};

class MainScreen : public gametest::GameFixture {
 protected:
  void enter() { start(Main_Screen_New::createScene()); }
  /// Enters and waits until the entry lock is over.
  void enterForInput() {
    // 4.6 s is a time on the harness clock, not a wait, so this suits only the first scene of a
    // test. Later screens use reenterForInput(), which counts from now.
    enter();
    runUntil(4.6);
  }
  /// A new main screen replacing the running scene, ready for input.
  void reenterForInput() {
    engine::Director::getInstance()->replaceScene(Main_Screen_New::createScene());
    // The replacement takes effect in the next frame; before this step layer() would still give
    // the old screen.
    harness.step();
    runUntil(harness.now() + 4.6);
  }
  // Looked up at every call because scenes get replaced. It is null once another scene runs, so
  // sprite() and baby() need the main screen to be the running one.
  Main_Screen_New* layer() const { return running<Main_Screen_New>(); }
  engine::Sprite* sprite(const char* file) const { return spriteOf(layer(), file); }
  SkeletonAnimation* baby() const {
    for (engine::Node* child : layer()->getChildren()) {
      if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(child)) return skeleton;
    }
    return nullptr;
  }
  size_t effectsPlayed(const char* file, double from = 0) {
    size_t n = 0;
    // Counts plays at or after `from`. The small margin keeps one that falls exactly on it, and
    // the default of 0 counts all that is in the trace.
    for (double t : timesOf("effect", std::string("play \"") + file + "\"")) n += t >= from - 1e-6;
    return n;
  }
  static void expectAt(engine::Node* node, Vec2 expected) {
    // A failed assertion returns from this helper only, so the calling test goes on with its other
    // checks.
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
  }
};

void expectNear(const std::vector<double>& times, const std::vector<double>& expected) {
  // The sizes must agree before the loop indexes both lists. Each time may then be off by two
  // frames, about 0.033 s.
  ASSERT_EQ(times.size(), expected.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 2 * kFrame) << i;
}

TEST_F(MainScreen, OneVisitFollowsItsTimeline) {
  // Eight cloud pulses then the language button's pulse, all at r = 0.
  engine::queueRandomValues({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The eleven zeros cover one draw for each cloud and three for the language button. The six
  // values queued after entry are thus left for the baby's moves.
  enter();
  engine::queueRandomValues({0, 1, 2, 3, 4, 5});
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"stopListnening", "sendScreen \"Quobbleton : MAINSCREEN\"",
                                                   "startSound", "stopListnening"}));
  EXPECT_TRUE(harness.trace().has("music", "play \"LevelScreenMusic.mp3\" loop=1"));
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(layer()->getScaleY(), 0.8f);

  engine::Sprite* language = sprite(kLanguage);
  engine::Sprite* settings = sprite(kSettings);
  engine::Sprite* word4 = sprite("Main_Screen_Title_kee.png");
  engine::Sprite* piece = sprite("Main_Screen_Title_kee_1.png");
  // Taken before the key listener exists, so one more listener later on can be told from the touch
  // listeners.
  const size_t touchOnly =
      engine::Director::getInstance()->getEventDispatcher()->listenerCountForTarget(layer());

  // Both buttons are still waiting left of the screen. By 1.9 s they have slid in to x = 54.
  runUntil(1.4);
  expectAt(language, {-150, 1000});
  expectAt(settings, {-150, 900});
  EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->listenerCountForTarget(layer()),
            touchOnly + 1)
      << "the key listener is installed at 1.0 s";
  runUntil(1.9);
  expectAt(language, {54, 1000});
  expectAt(settings, {54, 900});
  EXPECT_FLOAT_EQ(settings->getScaleX(), 1.1f);

  runUntil(2.6);
  expectAt(sprite(kSoundOn), {54, 800});
  expectAt(sprite(kShare), {54, 700});
  EXPECT_FLOAT_EQ(sprite(kShare)->getScaleX(), 1.1f);
  // The fourth word stays hidden until about 3 s while a separate piece takes part in the entry.
  // Then the word is shown and the piece is moved far off the screen instead of being removed.
  EXPECT_FALSE(word4->isVisible());
  runUntil(3.05);
  EXPECT_TRUE(word4->isVisible());
  expectAt(piece, {100000, 100000});
  // The tall layout's pulse grows twice, so the button keeps 1.1 after it.
  EXPECT_FLOAT_EQ(language->getScaleX(), 1.1f);

  runUntil(4.45);
  EXPECT_FALSE(inputOn());
  runUntil(4.55);
  EXPECT_TRUE(inputOn());
  // The last move is due at 1.75 + 4 * 5 = 21.75 s, so 22 s takes in all six.
  runUntil(22);
  EXPECT_FLOAT_EQ(language->getScaleX(), 1.1f);

  // Trace events can be looked up by time, so the whole visit is checked here after it has run.
  expectNear(timesOf("host", "mainScreenTrue"), {1.0});
  expectNear(timesOf("host", "showMore"), {1.0});
  expectNear(timesOf("effect", "play \"wobblenook.mp3\""), {2.0});
  expectNear(timesOf("skeleton", "track=1 \"Tap2\""), {0});
  expectNear(timesOf("skeleton", "track=1 \"Lipsing_EB\""), {1.4});
  // Every 4 s from the end of the greeting, one move by draw, then the idles.
  const char* moves[] = {"Down", "Left", "Right", "Up", "Sleepy", "Yes"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(moves[i]);
    // Draw i picks entry i of the list: "Down" at 1.75 s, "Left" at 5.75 s, and so on up to "Yes".
    const double due = 1.75 + 4 * i;
    expectNear(timesOf("skeleton", std::string("set \"ui_bABY.json\" track=1 \"") + moves[i] + "\" loop=0"),
               {due});
  }
  // Both idles are added behind every move, so six moves give six of each.
  EXPECT_EQ(timesOf("skeleton", "add \"ui_bABY.json\" track=1 \"Idle\" loop=0").size(), 6u);
  EXPECT_EQ(timesOf("skeleton", "add \"ui_bABY.json\" track=1 \"Idle_EB\" loop=0").size(), 6u);
  EXPECT_TRUE(engine::FileUtils::instance().missingFiles().empty());
}

TEST_F(MainScreen, AClosedPanelKeepsItsButtonsHiddenAtEntry) {
  IsPanelOpen = 0;
  enter();
  // Later than the 2.6 s at which an open panel has its buttons in place, so they are not merely
  // late. They sit at the settings button's point, scaled to 0.
  runUntil(3);
  for (const char* file : {kSoundOn, kShare}) {
    SCOPED_TRACE(file);
    expectAt(sprite(file), {54, 900});
    EXPECT_FLOAT_EQ(sprite(file)->getScaleX(), 0);
  }
}

// Taps and idle moves draw from the same queue, so the order of the queued values matters: 1 picks
// the second tap reaction, 3 the move "Up" and 0 the first tap reaction.
TEST_F(MainScreen, ATapOnTheBabyPlaysOneReactionAndPostponesTheNextMove) {
  enterForInput();
  // Tap 2, then the postponed move "Up", then tap 1.
  engine::queueRandomValues({1, 3, 0});
  const double tapped = harness.now();
  tapIn(layer(), kBabyPoint);
  EXPECT_EQ(effectsPlayed("Baby_Tap2.mp3"), 1u);
  EXPECT_EQ(timesOf("skeleton", "track=1 \"Tap2\"").size(), 2u) << "the greeting's and the tap's";

  // Well inside the busy time of 1.4 + 0.25 = 1.65 s, so the second tap plays nothing and draws no
  // value.
  runUntil(tapped + 0.5);
  tapIn(layer(), kBabyPoint);
  EXPECT_EQ(effectsPlayed("Baby_Tap2.mp3"), 1u) << "busy until its animation and 0.25 s have passed";

  // The move due at 5.75 s waits until 1.4 + 0.25 s after the tap.
  harness.trace().clear();
  // With the tap at 4.6 s the move shifts from 5.75 s to about 6.25 s. The two checks lie 0.05 s
  // on either side of that.
  runUntil(tapped + 1.6);
  EXPECT_TRUE(timesOf("skeleton", "\"Up\"").empty());
  runUntil(tapped + 1.7);
  EXPECT_EQ(timesOf("skeleton", "\"Up\"").size(), 1u);

  // "Up" is playing now, which shows that an idle move does not block a tap.
  tapIn(layer(), kBabyPoint);
  EXPECT_EQ(effectsPlayed("Baby_Tap1.mp3"), 1u);
  // A single action is left, so repeated taps do not pile up waiting moves.
  EXPECT_EQ(baby()->getNumberOfRunningActions(), 1u);
}

// One button's reaction and how long input stays off after its tap.
struct Lock {
  const char* reaction;
  Vec2 at;  // the layer point touched
  double seconds;
};

TEST_F(MainScreen, EveryReactionLocksInputForItsWindow) {
  // Settings last: it closes the panel, which hides the sound and share buttons.
  const Lock locks[] = {
      {"play", {385, 270}, 1.5}, {"language", {54, 1000}, 0.6}, {"sound", {54, 800}, 0.25},
      {"share", {54, 700}, 0.6}, {"settings", {54, 900}, 1.3},
  };
  enterForInput();
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.reaction);
    const double tapped = harness.now();
    tapIn(layer(), lock.at);
    EXPECT_FALSE(inputOn());
    // Input must still be off one frame before the end and on again one frame after it, which pins
    // the length to within a frame.
    runUntil(tapped + lock.seconds - kFrame);
    EXPECT_FALSE(inputOn());
    runUntil(tapped + lock.seconds + kFrame);
    EXPECT_TRUE(inputOn());
    // A fresh screen for each button, so that an open popup or a pending change of scene cannot
    // disturb the next case.
    reenterForInput();
  }
}

// In a closed panel the sound and share buttons lie at the settings button's point, so one touch
// falls on all three. Only the settings button may act on it; the others become reachable once
// they have slid out.
TEST_F(MainScreen, ASettingsTapTogglesThePanelBeforeTheButtonsHiddenUnderIt) {
  IsPanelOpen = 0;
  enterForInput();
  tapIn(layer(), {54, 900});
  EXPECT_EQ(IsPanelOpen, 1);
  EXPECT_EQ(music, 1) << "the sound button under it did not act";
  EXPECT_TRUE(timesOf("host", "SaveImageAndroidJNI").empty()) << "nor the share button";
  runUntil(harness.now() + 0.75);
  expectAt(sprite(kSoundOn), {54, 800});
  expectAt(sprite(kShare), {54, 700});
  EXPECT_FLOAT_EQ(sprite(kShare)->getScaleX(), 1.0f);

  // 0.75 + 0.6 = 1.35 s after the first tap, just past the settings button's lock of 1.3 s, so the
  // second tap is heard.
  runUntil(harness.now() + 0.6);
  tapIn(layer(), {54, 900});
  EXPECT_EQ(IsPanelOpen, 0);
  runUntil(harness.now() + 1.05);
  for (const char* file : {kSoundOn, kShare}) {
    expectAt(sprite(file), {54, 900});
    EXPECT_FLOAT_EQ(sprite(file)->getScaleX(), 0);
  }
}

TEST_F(MainScreen, OneTouchRunsBothGroupsAndTheLaterLockWins) {
  enterForInput();
  // A touch that lands on the play button and on the settings button.
  sprite(kSettings)->setPosition(sprite(kPlay)->getPosition());
  // Play locks input for 1.5 s and settings for 1.3 s. The later lock replaces the earlier one, so
  // input is back after 1.3 s although the screen leaves only at 1.5 s.
  const double tapped = harness.now();
  tapIn(layer(), {385, 270});
  EXPECT_EQ(effectsPlayed("particle 1.mp3"), 1u);
  // The panel was open at entry, so 0 proves that the settings button reacted to the same touch.
  EXPECT_EQ(IsPanelOpen, 0);
  runUntil(tapped + 1.3 + kFrame);
  EXPECT_TRUE(inputOn()) << "the settings lock replaced the play button's";
  EXPECT_NE(layer(), nullptr);
  runUntil(tapped + 1.5 + kFrame);
  EXPECT_NE(running<LoadingScreen>(), nullptr);
}

TEST_F(MainScreen, PlayBurstsAndLeavesForTheLoadingScreen) {
  enterForInput();
  // Share asks for "showMore" 1.5 s after its tap. Play follows 0.65 s after the share, past its
  // 0.6 s lock, and leaves at about 2.15 s, so a request that was not cancelled would have shown
  // up by then.
  const double shared = harness.now();
  tapIn(layer(), {54, 700});
  runUntil(shared + 0.65);
  const double played = harness.now();
  tapIn(layer(), {385, 270});

  EXPECT_TRUE(harness.trace().has("effect", "stopAll"));
  EXPECT_EQ(effectsPlayed("particle 1.mp3"), 1u);
  engine::Node* burst = nullptr;
  for (engine::Node* child : layer()->getChildren()) {
    if (dynamic_cast<engine::ParticleSystem*>(child)) burst = child;
  }
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getLocalZOrder(), Main_Screen_New::kParticleZOrder);
  expectAt(burst, {385, 270});
  EXPECT_EQ(hostCallsSince(played), (std::vector<std::string>{"hideMore"}));
  EXPECT_EQ(sprite(kPlay)->getNumberOfRunningActions(), 1u) << "only its pulse: the pop-in and turns stop";

  runUntil(played + 1.5 - kFrame);
  EXPECT_NE(layer(), nullptr);
  runUntil(played + 1.5 + kFrame);
  EXPECT_NE(running<LoadingScreen>(), nullptr);
  // 500 is the number that makes the loading screen open the activity-select screen.
  EXPECT_EQ(WhichLevelToPlay, 500);
  EXPECT_TRUE(inputOn());
  // The one call is the entry's own at 1.0 s.
  EXPECT_TRUE(timesOf("host", "showMore").size() == 1u) << "play cancels the share's promotion button";
}

TEST_F(MainScreen, SoundSwitchesTheMusicVolumeAndTheHostSound) {
  // Set before entry because the screen picks the button's picture and decides about the music
  // while it is being entered.
  music = 0;
  enter();
  EXPECT_FALSE(harness.trace().has("music", "play"));
  EXPECT_NE(sprite(kSoundOff), nullptr);
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"stopListnening", "sendScreen \"Quobbleton : MAINSCREEN\"",
                                                   "startSound", "stopListnening"}))
      << "the host's sound is started whatever `music` holds";
  runUntil(4.6);

  harness.trace().clear();
  tapIn(layer(), {54, 800});
  EXPECT_EQ(music, 1);
  EXPECT_NE(sprite(kSoundOn), nullptr);
  std::vector<std::string> calls;
  for (const engine::TraceEvent& e : harness.trace().events("music")) calls.push_back(e.detail);
  // The order counts: the track starts at the low volume and is raised to 0.3 only once it plays.
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "volume 0.100", "play \"LevelScreenMusic.mp3\" loop=1 volume=0.100 ok=1", "volume 0.300"}));
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"startSound"}));

  // Past the sound button's lock of 0.25 s.
  runUntil(harness.now() + 0.3);
  harness.trace().clear();
  tapIn(layer(), {54, 800});
  EXPECT_EQ(music, 0);
  EXPECT_NE(sprite(kSoundOff), nullptr);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "silenced, not stopped";
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"stopSound"}));
  EXPECT_EQ(effectsPlayed("Other button.mp3"), 1u);
}

class MainScreenShare : public MainScreen {
 protected:
  /// Shares at 4.6 s with the scene squeezed by the host to 0.9, noting at
  /// the host's share call whether the file was already there.
  void share() {
    enterForInput();
    // A scale other than 1 makes it visible whether taking the picture puts the scene back as it
    // was.
    harness.scene()->setScaleY(0.9f);
    // The sink runs while the host call is being traced. A look at the file after the tap could
    // not tell whether it was written before the call or after it.
    sink_ = engine::addTraceSink([this](const engine::TraceEvent& e) {
      if (e.kind == "host" && e.detail.find("SaveImageAndroidJNI") != std::string::npos) {
        fileAtShareCall = engine::FileUtils::instance().isFileExist(path());
      }
    });
    shared = harness.now();
    tapIn(layer(), {54, 700});
    // The sink holds `this`, so it is taken out before the fixture can go away.
    engine::removeTraceSink(sink_);
  }
  std::string path() const {
    return engine::FileUtils::instance().writablePath() + Main_Screen_New::kShareFile;
  }
  /// What runs whether the picture was saved or not.
  void expectTheRestOfTheStep() {
    // To be called right after share(), before any frame is stepped, since the lock below is
    // expected to be still on.
    EXPECT_FLOAT_EQ(harness.scene()->getScaleY(), 0.9f);
    // The buttons must be showing again once the step is over, even when no picture came of it.
    for (const char* file : {kLanguage, kSoundOn, kShare, kSettings, kPlay}) {
      EXPECT_TRUE(sprite(file)->isVisible()) << file;
    }
    EXPECT_TRUE(harness.log().has("getsscalex===1.000000"));
    EXPECT_FALSE(inputOn());
    runUntil(shared + 0.6 + kFrame);
    EXPECT_TRUE(inputOn());
    runUntil(shared + 1.5 + kFrame);
    // The first call is the entry's own; the second brings back what the share took away with
    // "hideMore".
    expectNear(timesOf("host", "showMore"), {1.0, shared + 1.5});
  }

  double shared = 0;
  bool fileAtShareCall = false;

 private:
  int sink_ = 0;
};

TEST_F(MainScreenShare, WritesTheScreenshotAndThenCallsTheHost) {
  share();
  EXPECT_EQ(hostCallsSince(shared),
            (std::vector<std::string>{"hideMore", "SaveImageAndroidJNI \"Image_Save.png\""}));
  EXPECT_TRUE(fileAtShareCall);
  std::vector<uint8_t> bytes = engine::FileUtils::instance().getDataFromFile(path());
  // Decoding shows that the file is a whole picture, and its size is that of the 768 x 1024
  // window.
  engine::Image picture = engine::Image::decode(bytes, path());
  EXPECT_EQ(picture.width(), 768);
  EXPECT_EQ(picture.height(), 1024);
  expectTheRestOfTheStep();
}

TEST_F(MainScreenShare, AScreenshotThatCannotBeSavedIsNotShared) {
  // Without a renderer nothing can be drawn, so nothing is saved.
  engine::Director::getInstance()->setRenderer(nullptr);
  share();
  // The share begins with "hideMore" either way. Without a file the host is not asked to share,
  // and the rest of the step still runs.
  EXPECT_EQ(hostCallsSince(shared), (std::vector<std::string>{"hideMore"}));
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(path()));
  EXPECT_TRUE(harness.log().has("nothing is shared"));
  expectTheRestOfTheStep();
}

struct TitleCase {
  int language;
  const char* picture;  // null: the English words, "": no title
};

TEST_F(MainScreen, EveryLanguageOfThePopupHasItsTitleAndNoOtherDoes) {
  const TitleCase titles[] = {
      {54, "Chinese(Simplified).png"},
      {19, "French.png"},
      {10, "German.png"},
      {15, "Spanish.png"},
      {41, "Russian.png"},
      {29, "Korean.png"},
      {26, "Japanese.png"},
      {34, "Dutch.png"},
      {2, "Arabic.png"},
      {21, "Hindi.png"},
      {13, nullptr},
      {0, ""},
      {55, ""},
  };
  const char* englishWords[] = {"Main_Screen_Title_wob.png", "Main_Screen_Title_ble.png",
                                "Main_Screen_Title_noo.png", "Main_Screen_Title_kee.png"};
  std::vector<int> popupLanguages;
  for (int button = 0; button < LanguageSelection::kLanguageButtonCount; ++button) {
    popupLanguages.push_back(LanguageSelection::languageForButton(button));
  }
  // start() is for the first scene; the later ones replace the running screen and need a frame to
  // come in.
  bool first = true;
  for (const TitleCase& title : titles) {
    SCOPED_TRACE(title.language);
    LanguageID = title.language;
    if (first) {
      enter();
      first = false;
    } else {
      engine::Director::getInstance()->replaceScene(Main_Screen_New::createScene());
      harness.step();
    }
    // Exactly one button for each language, so one listed twice fails just like one that is
    // absent.
    const bool inPopup = std::count(popupLanguages.begin(), popupLanguages.end(), title.language) == 1;
    EXPECT_EQ(inPopup, title.picture == nullptr || *title.picture != '\0');
    // The four word sprites belong to English alone; every other language has one picture or none.
    for (const char* word : englishWords)
      EXPECT_EQ(sprite(word) != nullptr, title.picture == nullptr) << word;
    for (const TitleCase& other : titles) {
      if (!other.picture || !*other.picture) continue;
      // This compares pointers, not text. Both come from the same table, so they are equal only
      // for the row under test, and the rows without a picture were skipped above.
      EXPECT_EQ(sprite(other.picture) != nullptr, other.picture == title.picture) << other.picture;
    }
  }
}

TEST_F(MainScreen, ATappedTitleWobblesOnceUntilItsFadeEnds) {
  struct Case {
    int language;
    Vec2 at;
    bool keepsBobbing;
  };
  const Case cases[] = {{13, kEnglishTitlePoint, false}, {19, {393, 1020}, true}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    LanguageID = c.language;
    if (first) {
      enterForInput();
      first = false;
    } else {
      reenterForInput();
    }
    // The English title is made of word sprites, so the node that wobbles is their parent. In
    // French it is the picture itself.
    engine::Node* title =
        c.language == 13 ? sprite("Main_Screen_Title_wob.png")->getParent() : sprite("French.png");
    const double tapped = harness.now();
    tapIn(layer(), c.at);
    // The fade starts with the tap, and the opacity is back at 255 once the title can be tapped
    // again.
    EXPECT_EQ(title->getOpacity(), 254);
    EXPECT_EQ(effectsPlayed("wobblenook.mp3", tapped), 1u);

    // The title is busy for 3.1 s: a tap at 3.0 s is ignored, and by 3.2 s everything is back in
    // place.
    runUntil(tapped + 3.0);
    tapIn(layer(), c.at);
    EXPECT_EQ(effectsPlayed("wobblenook.mp3", tapped), 1u) << "busy for 3.1 s";
    runUntil(tapped + 3.2);
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_FLOAT_EQ(title->getRotation(), 0);
    EXPECT_EQ(title->getNumberOfRunningActions() > 0, c.keepsBobbing);

    const float y = title->getPositionY();
    runUntil(tapped + 9);
    // A bobbing title may happen to pass the same height again, so a running action counts as
    // bobbing too.
    EXPECT_EQ(title->getPositionY() != y || title->getNumberOfRunningActions() > 0, c.keepsBobbing);
    tapIn(layer(), c.at);
    EXPECT_EQ(effectsPlayed("wobblenook.mp3", tapped), 2u);
  }
}

TEST_F(MainScreen, ALanguageWithoutATitleIgnoresTapsWhereTheTitleWouldBe) {
  LanguageID = 0;
  enterForInput();
  // Counting starts here because the entry plays the same sound at 2.0 s, whatever the language.
  const double tapped = harness.now();
  tapIn(layer(), kEnglishTitlePoint);
  // The two points are where the English words and the French picture take their taps.
  tapIn(layer(), {393, 1020});
  EXPECT_EQ(effectsPlayed("wobblenook.mp3", tapped), 0u);
  EXPECT_TRUE(inputOn()) << "nothing reacted";
}

TEST_F(MainScreen, TheBackKeyClosesThePopupFirstThenGoesToTheHost) {
  enter();
  // The key listener has been there since 1.0 s, so only the input lock can hold the key back.
  runUntil(2);
  harness.back();
  EXPECT_TRUE(timesOf("host", "getInstance").empty()) << "input is off until 4.5 s";

  runUntil(4.6);
  tapIn(layer(), {54, 1000});
  ASSERT_NE(layer()->getChildByTag(Main_Screen_New::kLanguagePopupTag), nullptr);
  EXPECT_EQ(layer()->getChildByTag(Main_Screen_New::kLanguagePopupTag)->getLocalZOrder(),
            Main_Screen_New::kLanguagePopupZOrder);
  EXPECT_TRUE(isMainScreen);
  EXPECT_TRUE(isMultiLanguagePopupOpen);
  // Past the language button's lock of 0.6 s.
  runUntil(harness.now() + 0.65);

  const double pressed = harness.now();
  // Another key must leave the popup open, which shows that the close below comes from the back
  // key.
  harness.key(engine::KeyCode::KEY_ENTER);
  EXPECT_NE(layer()->getChildByTag(Main_Screen_New::kLanguagePopupTag), nullptr);
  harness.back();
  EXPECT_EQ(layer()->getChildByTag(Main_Screen_New::kLanguagePopupTag), nullptr);
  EXPECT_TRUE(harness.log().has("in IN Multi"));
  // Closing the popup tells the host that the main screen is in front again. Only the next press,
  // with no popup left, is passed on to the host.
  EXPECT_EQ(hostCallsSince(pressed), (std::vector<std::string>{"showMore", "mainScreenTrue"}));

  harness.back();
  EXPECT_EQ(hostCallsSince(pressed), (std::vector<std::string>{"showMore", "mainScreenTrue", "getInstance"}));
}

}  // namespace
