/*
 * Plays the finger against the bath scene and checks what a pick, a drag, a release and a cancel
 * do to the tools, the baby, the sounds and the timers. A test usually goes through pick(),
 * dragTo() and lift(), then moves the harness clock and reads the scene's fields and traces. The
 * piece in hand is recognised by opacity 254 and a free one by 255, so these values act as state
 * and not just as looks. Pieces with a running action cannot be picked, so time has to pass after
 * a release before the next pick. Loops over several tools reset the director and enter a new
 * scene for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "game/activities/BathPlayareaFixture.h"

namespace {

using bathtest::Tool;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

// Adds two small readers to the shared fixture, which supplies the scene, the touch helpers and
// the traces.
class BathPlayareaToolsTest : public bathtest::BathPlayareaFixture {
 protected:
  std::string imageOf(const Sprite* sprite) const {
    return sprite->getTexture() ? sprite->getTexture()->getName() : "";
  }
  // Opacity 254 is the scene's own mark for a held piece. It looks the same as 255 on screen, so a
  // change to either number breaks the picking logic and not the picture.
  bool inHand(Tool tool) const { return bath->toolPiece(tool)->getOpacity() == 254; }
};

// The order is the order in which a touch tries the tools, and the picked column of the first test
// indexes into it.
const Tool kTools[] = {Tool::Soap, Tool::Shampoo, Tool::Shower, Tool::Dryer, Tool::Towel};

TEST_F(BathPlayareaToolsTest, APickTakesTheFirstToolWhoseAreaHoldsThePointAndWhosePieceIsIdle) {
  struct Case {
    const char* what;
    // Run on the settled scene before the touch; returns the touch point (layer space).
    std::function<Vec2(BathPlayarea*)> prepare;
    int picked;  // index into kTools, -1: none
  };
  // A thumbnail on the table, the soaps gone from it (as after the soap's step).
  auto onTable = [this](Sprite* thumb) {
    // The soap is tried first, so soaps left on the table could take a touch meant for a
    // thumbnail.
    for (size_t n = 1; n <= 3; ++n) bath->soaps[n]->setPositionX(-151);
    // Just x changes; the thumbnail keeps the height it was laid out at.
    thumb->setPosition(BathPlayarea::kThumbRestX, thumb->getPositionY());
    return thumb->getPosition();
  };
  const Case cases[] = {
      {"the soap at rest", [](BathPlayarea* b) { return b->soaps[2]->getPosition(); }, 0},
      {"the soap's box edge",
       [](BathPlayarea* b) {
         // A point exactly on the right edge still counts as inside the box.
         return Vec2{b->soaps[2]->getBoundingBox().getMaxX(), 48};
       },
       0},
      {"the shampoo thumbnail", [&](BathPlayarea* b) { return onTable(b->shampooThumb); }, 1},
      {"the shower thumbnail", [&](BathPlayarea* b) { return onTable(b->showerThumb); }, 2},
      {"the dryer thumbnail", [&](BathPlayarea* b) { return onTable(b->dryerThumb); }, 3},
      {"the towel thumbnail", [&](BathPlayarea* b) { return onTable(b->towelThumb); }, 4},
      {"a thumbnail whose piece still flies",
       [&](BathPlayarea* b) {
         // The thumbnail is under the finger, but its piece has an action that runs for a second,
         // so the touch must pick nothing.
         b->showerTool->runAction(engine::DelayTime::create(1));
         return onTable(b->showerThumb);
       },
       -1},
      {"the soap over a thumbnail wins",
       [&](BathPlayarea* b) {
         b->dryerThumb->setPosition(b->soaps[2]->getPosition());
         return b->soaps[2]->getPosition();
       },
       0},
      {"a busy soap gives way to the thumbnail under it",
       [&](BathPlayarea* b) {
         b->dryerThumb->setPosition(b->soaps[2]->getPosition());
         // Being busy removes the soap from the search without ending it: the next tool whose area
         // holds the point is the dryer, index 3.
         b->soaps[2]->runAction(engine::DelayTime::create(1));
         return b->soaps[2]->getPosition();
       },
       3},
      {"the table beside them",
       [](BathPlayarea*) {
         return Vec2{300, 40};
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    // Run after entering, because each case has a new scene and the sprites it moves belong to
    // that one.
    const Vec2 at = c.prepare(bath);
    harness.trace().clear();
    harness.touchDown(screen(at));
    // Checks all five pieces, so a touch that took two overlapping tools would fail too. With -1
    // none may be in hand.
    for (int t = 0; t < 5; ++t) EXPECT_EQ(inHand(kTools[t]), t == c.picked) << t;
    EXPECT_EQ(bath->toolInUse, c.picked >= 0);
    EXPECT_EQ(bath->homeButton->isVisible(), c.picked < 0);
    EXPECT_EQ(playCount("Other button.mp3"), c.picked >= 0 ? 1u : 0u);
    // The timer runs for whichever tool is held, in spite of the soap in its key.
    EXPECT_EQ(bath->isScheduled(BathPlayarea::kIsSoapDoneKey), c.picked >= 0);
    if (c.picked >= 0) {
      // Above the three soaps, which rest at z 4 to 6, so the held piece is drawn over them.
      EXPECT_EQ(bath->toolPiece(kTools[c.picked])->getLocalZOrder(), 7);
      EXPECT_EQ(hostMethods().back(), "stopListnening");
    }
  }
}

TEST_F(BathPlayareaToolsTest, EachPickReadiesItsPieceTheBabyAndItsSound) {
  struct Case {
    Tool tool;
    const char* animation;  // null: none
    const char* loop;       // null: none
  };
  // The soap has neither clip nor loop at the pick; the shower and the dryer are the two with a
  // looping sound.
  const Case cases[] = {{Tool::Soap, nullptr, nullptr},
                        {Tool::Shampoo, "Soap_Shampoo1", nullptr},
                        {Tool::Shower, "Shower_Happy1_1", "Shower.mp3"},
                        {Tool::Dryer, "Soap_Shampoo1", "BW_blower.mp3"},
                        {Tool::Towel, "Soap_Shampoo1", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    runUntil(6.5);  // the soap prompt has set the baby to 255
    // An empty timer under the idle key. Its delay of 5 s is too long for it to run out by itself,
    // so its absence after the pick shows that the pick cancelled it.
    bath->scheduleOnce([](float) {}, 5, BathPlayarea::kStartIdleAnimationKey);
    harness.trace().clear();
    pick(c.tool);
    Sprite* piece = bath->toolPiece(c.tool);
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kStartIdleAnimationKey))
        << "a pending idle restart is cancelled";
    if (c.tool == Tool::Soap) {
      // Soap 2 changes its image while held and gets the plain one back some frames after the
      // release.
      EXPECT_EQ(imageOf(piece), "Bath_Soap_22.png");
      EXPECT_EQ(piece->getPosition(), (Vec2{149, 48})) << "the soap stays until the finger moves";
      EXPECT_EQ(bath->baby->skeleton->getOpacity(), 255);
      EXPECT_TRUE(babyClips().empty());
    } else {
      EXPECT_TRUE(piece->isVisible());
      EXPECT_NEAR(piece->getPositionX(), bath->toolArea(c.tool)->getPositionX(), 1e-3) << "at the finger";
      EXPECT_NEAR(piece->getPositionY(), bath->toolArea(c.tool)->getPositionY(), 1e-3);
      EXPECT_FALSE(bath->toolArea(c.tool)->isVisible());
      // The other four tools also set the baby's opacity to 254, starting from the 255 that the
      // soap prompt left.
      EXPECT_EQ(bath->baby->skeleton->getOpacity(), 254);
      EXPECT_EQ(babyClips(), std::vector<std::string>{std::string("0 ") + c.animation});
    }
    if (c.loop) {
      const std::vector<std::string> effects = traced("effect");
      ASSERT_FALSE(effects.empty());
      EXPECT_EQ(effects.back().rfind(std::string("play \"") + c.loop + "\" id=", 0), 0u) << effects.back();
      EXPECT_NE(effects.back().find("loop=1"), std::string::npos);
      // The id has to be kept, as it is what lets a release or a cancel stop this one loop.
      EXPECT_NE(bath->toolSoundId, 0u);
    }
    // A quarter of a second is enough for the shampoo bottle to finish its tilt to 30 degrees. The
    // other pieces stay upright and start no drop timer.
    harness.advance(0.25);
    EXPECT_NEAR(piece->getRotation(), c.tool == Tool::Shampoo ? 30 : 0, 1e-3);
    EXPECT_EQ(bath->isScheduled(BathPlayarea::kGenerateDropKey), c.tool == Tool::Shampoo);
  }
}

TEST_F(BathPlayareaToolsTest, TheToolRides44AboveTheFingerAndSetsItsWorkRectangle) {
  struct Case {
    Tool tool;
    Rect work;  // around the raised point (0, 0)
  };
  // Offsets are from the raised point, y upwards. The shower works to the right and below: raised
  // to (300, 444), its rectangle starts at (350, 244) and is 100 wide and 200 high.
  const Case cases[] = {{Tool::Soap, {-50, -50, 100, 100}},
                        {Tool::Shampoo, {0, -50, 50, 100}},
                        {Tool::Shower, {50, -200, 100, 200}},
                        {Tool::Dryer, {50, -100, 200, 150}},
                        {Tool::Towel, {-75, -100, 150, 200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    pick(c.tool);
    // Until the finger moves there is no area to work on, so a rectangle left from an earlier drag
    // cannot act at the new touch.
    EXPECT_EQ(bath->workRect, Rect{}) << "cleared at the touch begin";
    const Vec2 finger{300, 400};  // layer space
    harness.touchMove(screen(finger));
    // The finger's y of 400 plus 44 gives 444, while x is unchanged.
    const Vec2 raised{300, 444};
    EXPECT_NEAR(bath->touchPoint.x, raised.x, 1e-3);
    EXPECT_NEAR(bath->touchPoint.y, raised.y, 1e-3);
    EXPECT_NEAR(bath->toolPiece(c.tool)->getPositionY(), raised.y, 1e-3);
    EXPECT_NEAR(bath->workRect.origin.x, raised.x + c.work.origin.x, 1e-3);
    EXPECT_NEAR(bath->workRect.origin.y, raised.y + c.work.origin.y, 1e-3);
    EXPECT_EQ(bath->workRect.size, c.work.size);
  }
}

TEST_F(BathPlayareaToolsTest, AReleaseSendsThePieceHomeCancelsItsTimersAndRestartsTheIdle) {
  struct Case {
    Tool tool;
    Vec2 home;  // null x: the thumbnail's place
    float idleAfter;
    const char* clip;  // "<track> <animation>"
    uint8_t babyOpacity;
  };
  // The soap waits 2.0 s before the idle chain, the others 1.5 s. The dryer and the towel play
  // their closing clip on track 1 and leave the baby at 255, where the first three use track 0 and
  // 254.
  const Case cases[] = {{Tool::Soap, {149, 48}, 2.0f, "0 Soap1_3", 254},
                        {Tool::Shampoo, {185, 199}, 1.5f, "0 Soap_Shampoo3", 254},
                        {Tool::Shower, {185, 111}, 1.5f, "0 Shower_Happy1_3", 254},
                        {Tool::Dryer, {185, 111}, 1.5f, "1 Soap_Shampoo3", 255},
                        {Tool::Towel, {185, 41}, 1.5f, "1 Soap_Shampoo3", 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    pick(c.tool);
    // Takes the piece well away from its place, so that the flight home is really tested.
    dragTo({500, 600});
    harness.step(3);  // the soap begins soaping here: soap 1 at 254
    harness.trace().clear();
    lift();
    const double released = harness.now();
    Sprite* piece = bath->toolPiece(c.tool);
    EXPECT_EQ(piece->getOpacity(), 255);
    EXPECT_TRUE(bath->toolInUse) << "stays set after a release";
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kIsSoapDoneKey));
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kGenerateDropKey));
    EXPECT_TRUE(bath->isScheduled(BathPlayarea::kStartIdleAnimationKey));
    EXPECT_EQ(bath->baby->skeleton->getOpacity(), c.babyOpacity);
    const std::vector<std::string> clips = babyClips();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.back(), c.clip);
    EXPECT_TRUE(bath->homeButton->isVisible());

    // The flight lasts 0.3 s; the extra millisecond keeps rounding from stopping the clock just
    // short of its end.
    runUntil(released + 0.3 + 1e-3);
    EXPECT_NEAR(piece->getPositionX(), c.home.x, 1e-3);
    EXPECT_NEAR(piece->getPositionY(), c.home.y, 1e-3);
    if (c.tool == Tool::Soap) {
      // The soap goes back to its layout depth of 5, since it lies in view on the table. The other
      // pieces keep 7 but are hidden, with their thumbnails shown again in their place.
      EXPECT_EQ(piece->getLocalZOrder(), 5);
      EXPECT_EQ(bath->soaps[1]->getOpacity(), 255) << "the soaping loop ended";
      harness.step(8);
      EXPECT_EQ(imageOf(piece), "Bath_Soap_2.png");
    } else {
      EXPECT_FALSE(piece->isVisible());
      EXPECT_TRUE(bath->toolArea(c.tool)->isVisible());
      EXPECT_EQ(piece->getLocalZOrder(), 7);
    }
    // Drops the closing clip from the trace, so that whatever appears from here on comes from the
    // idle restart.
    harness.trace().clear();
    // Sampled 0.05 s before the timer is due and again 0.02 s after it, which pins the delay and
    // not just the fact that it fires.
    runUntil(released + c.idleAfter - 0.05);
    EXPECT_TRUE(babyClips().empty());
    runUntil(released + c.idleAfter + 0.02);
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kStartIdleAnimationKey));
    EXPECT_FALSE(babyClips().empty()) << "the idle chain plays again";
  }
}

TEST_F(BathPlayareaToolsTest, APickedAgainToolGoesOnFromTheSpotsItLeft) {
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Soap);
  const Vec2 spot = worldOf(bath->bodyFoam[7]);
  // The soap's work area reaches from 6 below the finger to 94 above it (44 - 50 and 44 + 50), so
  // a finger placed on the foam covers it.
  dragTo(spot);
  harness.step(2);
  ASSERT_EQ(bath->bodyFoam[7]->getOpacity(), 254);
  lift();
  // Longer than the 0.3 s flight home; before that the soap is still busy and the second pick
  // would find nothing.
  harness.advance(0.5);
  pick(Tool::Soap);
  EXPECT_TRUE(bath->toolInUse);
  EXPECT_EQ(bath->bodyFoam[7]->getOpacity(), 254);
  // A spot the soap did not reach is still bare, so the foam on spot 7 is kept progress and not a
  // scene that was filled at the pick.
  EXPECT_EQ(bath->bodyFoam[40]->getOpacity(), 0);
}

TEST_F(BathPlayareaToolsTest, TheSoapAndTheTowelRubOneAtATimeOverTheBaby) {
  struct Case {
    Tool tool;
    const char* rub;
    double seconds;
    Vec2 over;   // in a rub area
    Vec2 aside;  // in none
  };
  // The aside points differ because the areas differ: (300, 480) is outside for the soap, while
  // the towel is moved to the left at its own height.
  const Case cases[] = {{Tool::Soap, "BW_soap rub.mp3", 1.28, {300, 700}, {300, 480}},
                        {Tool::Towel, "BW_towel RUB.mp3", 0.7, {300, 420}, {150, 420}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rub);
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    pick(c.tool);
    harness.trace().clear();
    dragTo(c.aside);
    EXPECT_EQ(playCount(c.rub), 0u);
    dragTo(c.over);
    // A second move inside the area must not start the sound again while it plays.
    dragTo(c.over + Vec2{5, 5});
    EXPECT_EQ(playCount(c.rub), 1u);
    EXPECT_EQ(bath->soaps[2]->getNumberOfRunningActions(), 1u) << "the rub runs on soap 2";
    // Stops just before the rub ends, at 1.23 s for the soap and 0.65 s for the towel; the later
    // step of 0.1 s then goes just past it.
    harness.advance(c.seconds - 0.05);
    dragTo(c.over);
    EXPECT_EQ(playCount(c.rub), 1u) << "the first rub still plays";
    harness.advance(0.1);
    dragTo(c.over);
    EXPECT_EQ(playCount(c.rub), 2u);
  }
}

TEST_F(BathPlayareaToolsTest, DropsFallFromTheTiltedBottleEveryHalfSecond) {
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Shampoo);
  harness.trace().clear();
  const double picked = harness.now();
  // Drops are looked up among the layer's children by depth and image. Depth alone is not enough,
  // because soap 3 rests at z 6 too.
  auto drops = [&] {
    std::vector<Sprite*> out;
    for (engine::Node* child : bath->getChildren()) {
      auto* sprite = dynamic_cast<Sprite*>(child);
      if (sprite && child->getLocalZOrder() == 6 && imageOf(sprite) == "Drop.png") out.push_back(sprite);
    }
    return out;
  };
  runUntil(picked + 0.5);
  ASSERT_EQ(drops().size(), 1u);
  Sprite* first = drops().front();
  // The box is taken after the tilt has finished, so it surrounds the turned bottle, and the
  // drop's start is measured from its upper right corner.
  const Rect bottle = bath->shampooTool->getBoundingBox();
  EXPECT_NEAR(first->getPositionX(), bottle.getMaxX() - 30, 1e-3);
  EXPECT_NEAR(first->getPositionY(), bottle.getMaxY() - 70, 1e-3);
  EXPECT_EQ(playCount("BW_shampoo  drop.mp3"), 1u);
  runUntil(picked + 1.05);
  EXPECT_EQ(drops().size(), 2u);
  // The start was 70 below the top of the box, so a fall of 100 ends at 170. The first drop began
  // at 0.5 s and has landed by 1.0 s, when the second appears.
  EXPECT_NEAR(first->getPositionY(), bottle.getMaxY() - 170, 1e-3) << "fallen 100 in 0.5 s";
  // The first drop goes at 0.5 + 0.7 = 1.2 s. The second, begun at 1.0 s, is still there and the
  // third is not due until 1.5 s, so one remains.
  runUntil(picked + 1.25);
  const std::vector<Sprite*> left = drops();
  EXPECT_EQ(left.size(), 1u);
  // Compares addresses without reading through the pointer, which matters because the first drop
  // may already be destroyed.
  EXPECT_EQ(std::count(left.begin(), left.end(), first), 0)
      << "gone once faded, 0.7 s after it began to fall";
  EXPECT_EQ(playCount("BW_shampoo  drop.mp3"), 2u);
}

TEST_F(BathPlayareaToolsTest, TheDuckWobblesForEightSecondsAndTheCornerToyIsSwapped) {
  ASSERT_NE(enter(), nullptr);
  // The duck's position is its foot, so the tap is aimed 40 higher to land on its body.
  const Vec2 duck = bath->duck->getPosition() + Vec2{0, 40};
  harness.tap(screen(duck));
  EXPECT_EQ(playCount("BW_Duck_Tap.mp3"), 1u);
  const double tapped = harness.now();
  runUntil(tapped + 1.0);
  EXPECT_NEAR(bath->duck->getRotation(), -15, 1e-2);
  harness.tap(screen(duck));
  EXPECT_EQ(playCount("BW_Duck_Tap.mp3"), 1u) << "a tap during the wobble does nothing";
  // Eight seconds are bracketed at 7.9 s and 8.05 s, and the wobble must end upright.
  runUntil(tapped + 7.9);
  EXPECT_GT(bath->duck->getNumberOfRunningActions(), 0u);
  runUntil(tapped + 8.05);
  EXPECT_EQ(bath->duck->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(bath->duck->getRotation(), 0, 1e-2);

  // The corner toy: (draw % 15) + 1, at the same place, popping in from 0.
  Sprite* old = bath->cornerToy;
  const Vec2 at = old->getPosition();
  engine::clearQueuedRandomValues();
  // 19 % 15 is 4, plus 1 gives toy 5.
  engine::queueRandomValue(19);
  harness.tap(screen(at));
  EXPECT_NE(bath->cornerToy, old);
  EXPECT_EQ(imageOf(bath->cornerToy), "Common_Toy_5.png");
  EXPECT_EQ(bath->cornerToy->getPosition(), at);
  EXPECT_EQ(bath->cornerToy->getLocalZOrder(), 1);
  EXPECT_EQ(bath->cornerToy->getScaleX(), 0);
  harness.advance(0.16);
  // Halfway through the pop-in, width and height differ, so the two axes are scaled separately and
  // both must settle at 1.
  EXPECT_NEAR(bath->cornerToy->getScaleX(), 0.95, 0.01);
  EXPECT_NEAR(bath->cornerToy->getScaleY(), 1.0, 0.01);
  // Tapped during its pop-in it is swapped again at once.
  engine::queueRandomValue(0);
  harness.tap(screen(at));
  EXPECT_EQ(imageOf(bath->cornerToy), "Common_Toy_1.png");
  harness.advance(0.8);
  EXPECT_EQ(bath->cornerToy->getScaleX(), 1);
  EXPECT_EQ(bath->cornerToy->getScaleY(), 1);
}

TEST_F(BathPlayareaToolsTest, AToyImageThePackageLacksKeepsTheOldToy) {
  packageWithout({"Common_Toy_9.png"});
  ASSERT_NE(enter(), nullptr);
  Sprite* old = bath->cornerToy;
  engine::clearQueuedRandomValues();
  // 8 % 15 + 1 is 9, the image that was withheld.
  engine::queueRandomValue(8);
  harness.tap(screen(old->getPosition()));
  EXPECT_EQ(bath->cornerToy, old);
  // The old toy stays on the layer when the new one cannot be made, so the corner is not left
  // empty and can still be tapped.
  EXPECT_EQ(old->getParent(), bath);
  EXPECT_TRUE(harness.log().has("corner toy \"Common_Toy_9.png\" could not be made"));
  // The next tap draws 2 and gets toy 3, which shows that the failed swap left the corner working.
  engine::queueRandomValue(2);
  harness.tap(screen(old->getPosition()));
  EXPECT_EQ(imageOf(bath->cornerToy), "Common_Toy_3.png");
  // The withheld names sit in a shared instance and would otherwise carry over into later tests.
  engine::FileUtils::instance().clearMissingFiles();
}

TEST_F(BathPlayareaToolsTest, TheSoapPromptWaitsForAFreeSoapAndTheBabyIsFreedEitherWay) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "soap in hand" : "soap at rest");
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    if (held) pick(Tool::Soap);
    // Set by hand to a value the prompt has to change, since a held soap by itself leaves the baby
    // at 255.
    bath->baby->skeleton->setOpacity(254);
    runUntil(5.88);
    harness.trace().clear();
    runUntil(5.92);
    EXPECT_EQ(playCount("APPLY SOME SOAP .mp3"), held ? 0u : 1u);
    // The lock comes with the spoken prompt; with the soap already in hand there is neither.
    EXPECT_EQ(bath->background->getNumberOfRunningActions(), held ? 0u : 1u);
    EXPECT_EQ(bath->baby->skeleton->getOpacity(), 255);
    // 5.9 + 1.49 is 7.39 s, so the lock has run out by 7.42 s.
    runUntil(7.42);
    EXPECT_EQ(bath->background->getNumberOfRunningActions(), 0u) << "the 1.49 s lock is over";
    harness.trace().clear();
    // 5.9 + 2.0 is 7.9 s. Listening resumes in both cases, whether or not the prompt was spoken.
    runUntil(7.92);
    EXPECT_EQ(hostCount("startListening"), 1u) << "listening again 2.0 s after the prompt";
  }
}

TEST_F(BathPlayareaToolsTest, HomeAtTheReleaseLeavesAndBackLeavesWithTheToolInHand) {
  // A dragged tool let go over the home button: shown again, then hit.
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Soap);
  EXPECT_FALSE(bath->homeButton->isVisible());
  // The pick has played the same button sound, so it is cleared before the release is counted.
  harness.trace().clear();
  harness.touchUp(onScreen(bath->homeButton));
  EXPECT_EQ(playCount("Other button.mp3"), 1u);
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");

  engine::Director::getInstance()->reset();
  ASSERT_NE(enter(), nullptr);
  pick(Tool::Shower);
  // Read while the scene still exists, since leaving replaces it and the id is needed for the
  // check afterwards.
  const unsigned loop = bath->toolSoundId;
  ASSERT_NE(loop, 0u);
  harness.trace().clear();
  harness.back();
  // The exact list shows that the back key plays no button sound, unlike the home button.
  EXPECT_EQ(traced("effect"), std::vector<std::string>{"stopAll"});
  EXPECT_FALSE(audio->isEffectPlaying(loop));
  harness.step();
  EXPECT_EQ(runningName(), "Level_New");
}

TEST_F(BathPlayareaToolsTest, ACancelledDragReleasesTheToolWithoutTheHomeTest) {
  struct Case {
    Tool tool;
    bool loops;
  };
  // Two tools with a looping sound and one whose timer makes drops, so both kinds of running work
  // must end on a cancel.
  for (const Case c : {Case{Tool::Shower, true}, Case{Tool::Dryer, true}, Case{Tool::Shampoo, false}}) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    engine::Director::getInstance()->reset();
    ASSERT_NE(enter(), nullptr);
    pick(c.tool);
    dragTo({400, 600});
    // Kept before the cancel, so the check is made on the loop that was really playing.
    const unsigned loop = bath->toolSoundId;
    harness.trace().clear();
    // Cancelled over the home button: the scene stays.
    harness.touchCancel(onScreen(bath->homeButton));
    harness.step();
    EXPECT_EQ(runningName(), "BathPlayarea");
    EXPECT_TRUE(bath->homeButton->isVisible());
    EXPECT_EQ(playCount("Other button.mp3"), 0u);
    if (c.loops) {
      EXPECT_FALSE(audio->isEffectPlaying(loop));
    }
    EXPECT_EQ(bath->toolPiece(c.tool)->getOpacity(), 255);
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kIsSoapDoneKey));
    EXPECT_FALSE(bath->isScheduled(BathPlayarea::kGenerateDropKey));
    EXPECT_TRUE(bath->isScheduled(BathPlayarea::kStartIdleAnimationKey));
    // Just past the 0.3 s flight, after which the piece is hidden at home and idle, ready for the
    // second pick.
    harness.advance(0.35);
    EXPECT_FALSE(bath->toolPiece(c.tool)->isVisible()) << "back home";
    // It can be picked again.
    pick(c.tool);
    EXPECT_EQ(bath->toolPiece(c.tool)->getOpacity(), 254);
  }
}

}  // namespace
