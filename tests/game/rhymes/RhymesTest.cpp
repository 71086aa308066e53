/*
 * Plays through the rhyme list and the rhyme player with the host's side imitated by the tests. A
 * rhyme counts as downloaded by a key in the store, with its video file beside it, and RhymesCount
 * carries the chosen number from the list to the player. Host reports enter through the native
 * functions and are acted on in a later frame, so a harness step follows them before the result is
 * checked. Loops reset the director between cases, while the store keeps its keys for the whole
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/HostNatives.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameFixture.h"
#include "rhymes/RhymeTable.h"
#include "rhymes/RhymesView.h"
#include "rhymes/Rymes_level_Screen.h"
#include "screens/Level_New.h"

namespace {

using engine::Vec2;

class RhymesFixture : public gametest::GameFixture {
 protected:
  /// Rhyme `number`'s video as the host leaves it: the file in the writable
  /// directory and its download key true.
  void download(int number, bool withFile = true) {
    const Rhyme* rhyme = rhymeNumbered(number);
    ASSERT_NE(rhyme, nullptr);
    // The stream is a temporary, so the file is written and closed before the key is set. Without
    // the file, the key alone claims a video that is not there.
    if (withFile) std::ofstream(store.path() + "/" + rhyme->video) << "video";
    store.store().setBoolForKey(rhyme->video, true);
    store.store().flush();
  }
  // A key that was never written reads the same as one set to false.
  bool key(const char* name) { return store.store().getBoolForKey(name, false); }
  /// The rhymes whose download the host was asked for, in order.
  std::vector<std::string> requests() {
    std::vector<std::string> out;
    for (const std::string& call : hostCalls()) {
      // Finding the name at position 0 makes this a prefix test. The text is kept from its first
      // quote on, so results carry their quotes: downloadVideoFromURL "Rain_Rain_mout.3gp" becomes
      // "Rain_Rain_mout.3gp" with both quote marks.
      if (call.rfind("downloadVideoFromURL ", 0) == 0) out.push_back(call.substr(call.find('"')));
    }
    return out;
  }
};

// --- The rhyme list ----------------------------------------------------------

class RymesLevelScreenTest : public RhymesFixture {
 protected:
  /// The list opened from the activity-select screen's tile, once its 1.0 s
  /// input lock has passed.
  Rymes_level_Screen* open() {
    start(Level_New::createScene());
    runUntil(2.0);
    Level_New* level = running<Level_New>();
    harness.tap(onScreen(level, level->getTile(Level_New::kRhymesTile)->getPosition()));
    runUntil(3.1);
    // Forgets the host calls and sounds made on the way here, so that tests count from the open
    // list. The cast below gives null if the tap opened no list.
    harness.trace().clear();
    return dynamic_cast<Rymes_level_Screen*>(level->getChildByTag(Level_New::kRhymeListTag));
  }
};

// A thumbnail, a frame and a badge choose the same rhyme: a missing one asks
// the host on every tap and the list stays; a present one opens the player
// at once.
TEST_F(RymesLevelScreenTest, ThumbnailFrameAndBadgeChooseTheSameRhyme) {
  for (const Rhyme& rhyme : kRhymes) {
    SCOPED_TRACE(rhyme.video);
    // Each rhyme starts from a fresh activity-select screen, because the previous pass ended in
    // the player.
    engine::Director::getInstance()->reset();
    Rymes_level_Screen* list = open();
    ASSERT_NE(list, nullptr);
    // The badge lies over the frame, the frame over the thumbnail: the
    // badge is tapped, the frame at its top edge, the thumbnail's own item
    // fired directly (no point of it is uncovered).
    const engine::Rect frame = list->getFrame(rhyme.number)->getBoundingBox();
    harness.tap(onScreen(list->getBadge(rhyme.number)));
    // Half the width across and 2 units below the top edge, a point of the frame that the badge
    // leaves free.
    harness.tap(onScreen(list->getFrame(rhyme.number), Vec2{frame.size.width / 2, frame.size.height - 2}));
    list->getThumbnail(rhyme.number)->activate();
    EXPECT_EQ(requests(), std::vector<std::string>(3, "\"" + std::string(rhyme.video) + "\""));
    EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), 3u);
    // A scene change asked for by the taps would show after this frame.
    harness.step();
    EXPECT_EQ(runningName(), "Level_New") << "the list stays";

    download(rhyme.number);
    harness.step();
    list->getThumbnail(rhyme.number)->activate();
    EXPECT_EQ(RhymesCount, rhyme.number);
    harness.step();
    EXPECT_EQ(runningName(), "RhymesView") << "at once, no transition";
  }
}

TEST_F(RymesLevelScreenTest, ADownloadReportedFromAHostThreadHidesItsBadgeAndOpensNothing) {
  Rymes_level_Screen* list = open();
  ASSERT_NE(list, nullptr);
  for (int n = 1; n <= kRhymeCount; ++n) EXPECT_TRUE(list->getBadge(n)->isVisible());
  // The report comes from a second thread, as a host may send it, and the join makes sure it has
  // been delivered before the next frame looks for it. The name belongs to rhyme 4, so badge 4
  // alone disappears.
  std::thread host([] { native_downloadVideoSuccess("Rain_Rain_mout.3gp"); });
  host.join();
  harness.step();
  for (int n = 1; n <= kRhymeCount; ++n) EXPECT_EQ(list->getBadge(n)->isVisible(), n != 4) << n;
  // Half a second more, to catch a player that would open late.
  harness.step(30);
  EXPECT_EQ(runningName(), "Level_New");

  // A new list hides the present rhyme's badge in its first frame.
  engine::Director::getInstance()->reset();
  Rymes_level_Screen* again = open();
  EXPECT_FALSE(again->getBadge(4)->isVisible());
}

TEST_F(RymesLevelScreenTest, CloseKeepsThePromotionHiddenTheBackKeyShowsIt) {
  Rymes_level_Screen* list = open();
  ASSERT_NE(list, nullptr);
  harness.tap(onScreen(list->getCloseButton()));
  harness.advance(0.6);
  Level_New* level = running<Level_New>();
  EXPECT_EQ(level->getChildByTag(Level_New::kRhymeListTag), nullptr);
  EXPECT_EQ(hostCount("showMore"), 0u);

  engine::Director::getInstance()->reset();
  // Opening the list clears the trace, so the single showMore counted below comes from the back
  // key.
  ASSERT_NE(open(), nullptr);
  harness.back();
  EXPECT_EQ(running<Level_New>()->getChildByTag(Level_New::kRhymeListTag), nullptr);
  EXPECT_EQ(hostCount("showMore"), 1u);
}

// --- The rhyme player --------------------------------------------------------

class RhymesViewTest : public RhymesFixture {
 protected:
  RhymesView* play(int number) {
    // The player takes its rhyme from this global, so it must be set before the scene is created.
    RhymesCount = number;
    start(RhymesView::createScene());
    harness.step();
    return running<RhymesView>();
  }
  static std::string file(const RhymesView* player) {
    const std::string& path = player->getVideoView()->getFileName();
    // Keeps what follows the last slash. With no slash, rfind gives npos, and npos + 1 wraps to 0,
    // which keeps the whole name.
    return path.substr(path.rfind('/') + 1);
  }
  void tap(const engine::Node* button) { harness.tap(onScreen(button)); }
};

TEST_F(RhymesViewTest, EntryCallsTheHostAndPlaysTheRhymeBehindTheOverlay) {
  download(3);
  RhymesView* player = play(3);
  ASSERT_NE(player, nullptr);
  // The comparison covers order as well as content, so an added, dropped or moved host call fails
  // here.
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"stopListnening", "sendScreen", "mainScreenFalse",
                                                     "hideMore", "startSound"}));
  EXPECT_TRUE(harness.trace().has("host", "\"Quobbleton : RhymesView\""));
  EXPECT_TRUE(key("isRhymesView"));
  EXPECT_EQ(_videoPlayer, player->getVideoView());
  EXPECT_EQ(file(player), "Old_Mac_Donalds_mout.3gp");
  EXPECT_TRUE(player->getVideoView()->isPlaying());
  EXPECT_FALSE(player->loadingOverlay->isVisible()) << "gone at the first PLAYING";
  EXPECT_TRUE(player->prevButton->isVisible());
  EXPECT_TRUE(player->nextButton->isVisible());
  EXPECT_FALSE(player->replayButton->isVisible());
  EXPECT_TRUE(inputOn());
}

TEST_F(RhymesViewTest, ThePreviousOrNextButtonIsHiddenAtTheEndsOfTheTable) {
  for (int number : {1, 5}) {
    engine::Director::getInstance()->reset();
    download(number);
    RhymesView* player = play(number);
    EXPECT_EQ(player->prevButton->isVisible(), number != 1);
    EXPECT_EQ(player->nextButton->isVisible(), number != 5);
  }
}

TEST_F(RhymesViewTest, AStepToAPresentRhymeReplacesTheViewAndHoldsTheButton) {
  for (int n = 1; n <= kRhymeCount; ++n) download(n);
  RhymesView* player = play(4);
  // Holding the old view lets its parent be read after the step, and stops a new view from being
  // allocated at the same address, which would make the pointer comparison meaningless.
  engine::RefPtr<engine::VideoPlayer> before(player->getVideoView());
  // Finishing the video brings up the replay button, so that the step has something to hide.
  player->getVideoView()->complete();
  ASSERT_TRUE(player->replayButton->isVisible());
  tap(player->nextButton);
  EXPECT_EQ(RhymesCount, 5);
  EXPECT_EQ(file(player), "Twinkle_Twinkle_mout.3gp");
  EXPECT_NE(player->getVideoView(), before.get());
  EXPECT_EQ(before->getParent(), nullptr) << "one live view";
  EXPECT_EQ(_videoPlayer, player->getVideoView());
  EXPECT_FALSE(player->replayButton->isVisible());
  EXPECT_FALSE(player->nextButton->isVisible()) << "the end of the table";
  EXPECT_FALSE(player->innerFrame->isVisible());
  harness.advance(0.55);
  EXPECT_TRUE(player->innerFrame->isVisible());

  // The previous button steps back at once; a second tap within 2.0 s of
  // its step is ignored.
  tap(player->prevButton);
  tap(player->prevButton);
  EXPECT_EQ(RhymesCount, 4);
  // Counted from the accepted tap that led to rhyme 4, this passes the 2.0 s hold, so the next tap
  // leads to 3.
  harness.advance(2.1);
  tap(player->prevButton);
  EXPECT_EQ(RhymesCount, 3);
}

// After next from rhyme 3 asked for rhyme 4 and previous then stepped to
// rhyme 2, the reported download steps forward, to rhyme 3.
TEST_F(RhymesViewTest, AReportedDownloadStepsFromTheRhymeShownInTheRecordedDirection) {
  download(2);
  download(3);
  RhymesView* player = play(3);
  tap(player->nextButton);
  // Rhyme 4 is not downloaded, so the tap sends a request and records its direction in isNext
  // instead of stepping.
  EXPECT_EQ(requests(), (std::vector<std::string>{"\"Rain_Rain_mout.3gp\""}));
  EXPECT_TRUE(key("isNext"));
  EXPECT_EQ(RhymesCount, 3) << "nothing changes until the download";
  // Rhyme 2 is present, so this step happens at once and leaves the recorded forward direction
  // alone. The download of rhyme 4 then leads to 2 + 1 = 3, not to 4.
  tap(player->prevButton);
  EXPECT_EQ(RhymesCount, 2);

  native_downloadVideoSuccess("Rain_Rain_mout.3gp");
  harness.step();
  EXPECT_EQ(RhymesCount, 3);
  EXPECT_FALSE(key("isRhymesViewSuccess"));
}

// A download the player did not ask for, with the step it would take
// leaving the table: the key is cleared, the rhyme and its view stay.
TEST_F(RhymesViewTest, ACompletionThatWouldLeaveTheTableChangesNothing) {
  struct Case {
    int number;
    bool isNext;
  };
  // Back from rhyme 1 would give 0 and forward from rhyme 5 would give 6, both outside the table.
  for (const Case& c : {Case{1, false}, Case{5, true}}) {
    SCOPED_TRACE(c.number);
    engine::Director::getInstance()->reset();
    download(c.number);
    // Written before the player opens, as a direction left over from an earlier request.
    store.store().setBoolForKey("isNext", c.isNext);
    RhymesView* player = play(c.number);
    engine::VideoPlayer* view = player->getVideoView();
    // This is a name from the table, so the name check cannot be what stops the step; the range
    // must.
    native_downloadVideoSuccess("Incy_Wincy_mout.3gp");
    harness.step();
    EXPECT_EQ(RhymesCount, c.number);
    EXPECT_EQ(player->getVideoView(), view);
    EXPECT_TRUE(view->isPlaying());
    EXPECT_FALSE(key("isRhymesViewSuccess"));
  }
}

TEST_F(RhymesViewTest, AReportedNameOutsideTheTableStepsNothing) {
  // Rhyme 1 is present and isNext reads false, so a step back would succeed if the unknown name
  // were accepted.
  download(1);
  download(2);
  RhymesView* player = play(2);
  engine::VideoPlayer* view = player->getVideoView();
  native_downloadVideoSuccess("Nothing.3gp");
  harness.step();
  EXPECT_EQ(RhymesCount, 2);
  EXPECT_EQ(player->getVideoView(), view);
  EXPECT_FALSE(key("isRhymesViewSuccess"));
  EXPECT_TRUE(key("Nothing.3gp")) << "the name is stored as before";
}

TEST_F(RhymesViewTest, AStepOntoARhymeWhoseFileIsAbsentPlaysNothing) {
  download(2);
  // The key says downloaded while the file is absent. The player goes by the key, so the tap steps
  // to rhyme 3 without a request and then finds nothing to play.
  download(3, false);
  RhymesView* player = play(2);
  tap(player->nextButton);
  EXPECT_EQ(RhymesCount, 3);
  EXPECT_FALSE(player->getVideoView()->isPlaying());
  EXPECT_TRUE(harness.trace().has("video", "missing \"Old_Mac_Donalds_mout.3gp\""));
  // Waits out the 2.0 s hold of the step just taken, or the tap would be ignored.
  harness.advance(2.1);
  tap(player->prevButton);
  EXPECT_EQ(RhymesCount, 2) << "still usable";

  // Entered on such a rhyme: no overlay waits for a video that cannot come.
  engine::Director::getInstance()->reset();
  player = play(3);
  EXPECT_FALSE(player->getVideoView()->isPlaying());
  EXPECT_FALSE(player->loadingOverlay->isVisible());
}

TEST_F(RhymesViewTest, EitherCompletionRouteShowsReplayWhichPlaysTheRhymeAgain) {
  // The end of a video can arrive as the view's own event or as a key the host sets, and both must
  // lead to the same button. The key is looked at once a frame, hence the step before the checks.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the host's key" : "the view's event");
    engine::Director::getInstance()->reset();
    download(2);
    RhymesView* player = play(2);
    if (byKey) {
      native_videoCompleteCallBack();
    } else {
      player->getVideoView()->complete();
    }
    harness.step();
    EXPECT_TRUE(player->replayButton->isVisible());
    EXPECT_FALSE(key("VideoCompleteCallBack"));
    // The first showing has already logged PLAYING, so without this the check after the replay tap
    // would pass by itself.
    harness.trace().clear();
    tap(player->replayButton);
    EXPECT_TRUE(harness.trace().has("video", "PLAYING \"Incy_Wincy_mout.3gp\""));
    EXPECT_FALSE(player->replayButton->isVisible());
  }
}

TEST_F(RhymesViewTest, TheSoundButtonSwitchesMusicWithAShortLock) {
  download(1);
  RhymesView* player = play(1);
  tap(player->soundButton);
  tap(player->soundButton);
  EXPECT_EQ(music, 0) << "the second tap falls in the lock";
  EXPECT_EQ(player->soundButton->getTexture()->getName(), "Main_Screen_sounof.png");
  EXPECT_TRUE(harness.trace().has("music", "volume 0.000"));
  harness.trace().clear();
  // With the trace just cleared, one frame gives exactly one stopSound.
  harness.step();
  EXPECT_EQ(hostCount("stopSound"), 1u) << "every frame while muted";
  // Lets the button's lock run out so that the third tap counts.
  harness.advance(0.3);
  tap(player->soundButton);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(player->soundButton->getTexture()->getName(), "Main_Screen_soundon.png");
  EXPECT_TRUE(harness.trace().has("music", "volume 0.100"));
  // The startSound of the player's entry was cleared with the trace, so this one belongs to
  // switching the music back on.
  EXPECT_EQ(hostCount("startSound"), 1u);
}

TEST_F(RhymesViewTest, HomeWithTheTapSoundBackWithoutAndTheViewPointerIsClearedOnLeaving) {
  for (bool byHome : {true, false}) {
    SCOPED_TRACE(byHome ? "home" : "back");
    engine::Director::getInstance()->reset();
    download(1);
    RhymesView* player = play(1);
    harness.advance(1.1);
    harness.trace().clear();
    if (byHome) {
      // The second press must be ignored: stopAll is counted once for either way out, and the tap
      // sound once for the button.
      tap(player->homeButton);
      tap(player->homeButton);
    } else {
      harness.back();
      harness.back();
    }
    EXPECT_EQ(harness.trace().count("effect", "stopAll"), 1u);
    EXPECT_EQ(harness.trace().count("effect", "play \"Other button.mp3\""), byHome ? 1u : 0u);
    harness.step(2);
    EXPECT_EQ(runningName(), "Level_New");
    // The global must not outlive the view it points to, which goes with the player's scene.
    EXPECT_EQ(_videoPlayer, nullptr);
    EXPECT_TRUE(key("isRhymesView")) << "kept until the list opens again";
  }
}

}  // namespace
