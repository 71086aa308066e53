/*
 * Checks the host entry points when they are called on the game thread. Surface creation makes the
 * view and launches the application; touches, keys and lifecycle calls then act before they
 * return. JournalApp and the listeners of the recording scene write into one journal, so a single
 * comparison covers the order across all of them. hostSurfaceCreated has to come first, because
 * the later calls need its view and application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// Records its hooks into a shared journal.
class JournalApp final : public Application {
 public:
  explicit JournalApp(std::vector<std::string>* journal) : journal_(journal) {}
  bool applicationDidFinishLaunching() override {
    journal_->push_back("launch");
    return true;
  }
  void applicationDidEnterBackground() override { journal_->push_back("background"); }
  void applicationWillEnterForeground() override { journal_->push_back("foreground"); }

 private:
  std::vector<std::string>* journal_;
};

class HostEntryPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting without a view lets the tests show that hostSurfaceCreated makes one instead of
    // finding one already there.
    Director::getInstance()->setOpenGLView(nullptr);
    Application::setFactory([this] { return std::make_unique<JournalApp>(&journal); });
  }
  void TearDown() override {
    stopApplication();
    Application::setFactory(nullptr);
  }
  // A scene whose listeners log every touch phase (design point) and key.
  void runRecordingScene() {
    Scene* scene = Scene::create();
    auto* touches = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that the moved, ended and cancelled callbacks would
    // not follow.
    touches->onTouchBegan = [this](Touch* t, Event*) {
      record("began", t);
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
    touches->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event*) {
      journal.push_back("key " + std::to_string(int(code)));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    Director::getInstance()->runWithScene(scene);
  }
  void record(const char* phase, Touch* t) {
    // Coordinates are cut to whole numbers so that the entries can be compared as exact strings,
    // such as "began 3 384,768".
    journal.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                      std::to_string(int(t->getLocation().x)) + "," +
                      std::to_string(int(t->getLocation().y)));
  }

  testsupport::EngineHarness harness;
  std::vector<std::string> journal;
};

TEST_F(HostEntryPointsTest, TheSurfaceMakesTheViewOnceAndStartsTheApplicationOnce) {
  hostSurfaceCreated(384, 512);
  GLView* view = Director::getInstance()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getFrameSize(), (Size{384, 512}));
  EXPECT_TRUE(isHostGameThread());

  hostSurfaceCreated(400, 600);  // a surface made again: same view, new size, no second launch
  EXPECT_EQ(Director::getInstance()->getOpenGLView(), view);
  EXPECT_EQ(view->getFrameSize(), (Size{400, 600}));

  testsupport::LogCapture log;
  // A zero width is refused with one assertion: the view keeps its 400 x 600 and the application
  // is not launched again.
  hostSurfaceCreated(0, 600);
  EXPECT_EQ(view->getFrameSize(), (Size{400, 600}));
  EXPECT_EQ(log.assertCount(), 1u);
  EXPECT_EQ(journal, std::vector<std::string>{"launch"});
}

TEST_F(HostEntryPointsTest, FramesTouchesKeysAndLifecycleActOnTheGameThreadAtOnce) {
  hostSurfaceCreated(384, 512);
  // ExactFit scales each axis by itself, here both by 2 (768 / 384 and 1024 / 512), and design y
  // points up. View pixel (192, 128) thus becomes x = 384 and y = 1024 - 256 = 768.
  Director::getInstance()->getOpenGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
  runRecordingScene();
  // Index and clock are read right before the draw, so the checks measure exactly one frame.
  uint64_t frame = Director::getInstance()->getFrameIndex();
  double time = harness.now();
  hostDrawFrame();
  EXPECT_EQ(Director::getInstance()->getFrameIndex(), frame + 1);
  EXPECT_NEAR(harness.now() - time, 1.0 / 60, 1e-9);

  hostTouchBegan(3, 192, 128);  // view pixels, y down: the middle of the top half
  // The bottom left corner of the view is the design origin, hence 0,0 in the journal.
  hostTouchMoved(3, 0, 512);
  hostTouchEnded(3, 384, 0);
  hostTouchBegan(4, 0, 0);
  hostTouchCancelled(4, 384, 512);
  hostKeyReleased(6);
  hostPause();
  hostResume();
  // No frame is drawn after the input was sent, so these entries show that nothing was queued for
  // a later one.
  EXPECT_EQ(journal, (std::vector<std::string>{"launch", "began 3 384,768", "moved 3 0,0", "ended 3 768,1024",
                                               "began 4 0,1024", "cancelled 4 768,0", "key 6", "background",
                                               "foreground"}));
}

}  // namespace
