/*
 * Drives a live host session with script commands and checks what a probe scene receives. The
 * probe's listeners write each touch phase and key into one list of strings, so a single
 * comparison covers the order of the events, their kinds and their positions. The probe must be
 * the running scene before the commands are played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/desktop/HostSession.h"
#include "host/headless/Runner.h"
#include "host/headless/ScriptParser.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Script points go to the view (a window of another size and aspect than the
// design frame) and come back to the game at the same design points.
TEST(RunnerInputTest, TouchesReachTheGameAtTheirDesignPointsAndBackIsKey6) {
  // Declared before the session, so the directory outlives it.
  testsupport::TempDir dir;
  host::HostSessionOptions options;
  options.writableDir = dir.path();
  options.audioDriver = "dummy";
  options.width = 300;
  options.height = 500;
  host::HostSession session(options);
  ASSERT_TRUE(session.launch());
  Director* director = Director::getInstance();
  // The frame is 768 x 1024 in a 300 x 500 window, and ExactFit scales each axis on its own: x by
  // 300/768, y by 500/1024. A design x of 100 is therefore 39.0625 in the window and must come
  // back as 100.
  director->getOpenGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);

  std::vector<std::string> seen;
  // Rounds to the nearest whole number, since the trip through window coordinates may return
  // 99.999 for 100 and a plain cast would make that 99.
  auto record = [&seen](const char* phase, Touch* touch) {
    seen.push_back(std::string(phase) + " " +
                   std::to_string(static_cast<int>(std::lround(touch->getLocation().x))) + " " +
                   std::to_string(static_cast<int>(std::lround(touch->getLocation().y))));
  };
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  scene->addChild(layer);
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&](Touch* t, Event*) {
    record("began", t);
    // Claims the touch, so that its later phases are delivered to this listener too.
    return true;
  };
  touches->onTouchMoved = [&](Touch* t, Event*) { record("moved", t); };
  touches->onTouchEnded = [&](Touch* t, Event*) { record("ended", t); };
  touches->onTouchCancelled = [&](Touch* t, Event*) { record("cancelled", t); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [&seen](KeyCode key, Event*) {
    seen.push_back("key " + std::to_string(static_cast<int>(key)));
  };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
  director->runWithScene(scene);

  headless::Runner runner(session, dir.path());
  runner.wait(0.05);  // whatever the launch booked has given way to the probe scene
  // If another scene had taken over, the commands would not reach the probe, so the test ends
  // here.
  ASSERT_EQ(director->getRunningScene(), scene);

  std::vector<headless::ScriptCommand> commands;
  headless::ScriptError error;
  ASSERT_TRUE(headless::parseScript(
      "tap 100 200\ndown 10 20\nmove 700 1000\nup 768 0\ndown 5 6\ncancel 50 60\nback\n", commands, error))
      << error.message;
  for (const headless::ScriptCommand& command : commands) EXPECT_TRUE(runner.run(command));
  // Seven commands give eight entries because a tap is both a began and an ended. The up at 768 0
  // reports its own position, not that of the move before it, and lies on the edge of the frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"began 100 200", "ended 100 200", "began 10 20", "moved 700 1000",
                                            "ended 768 0", "began 5 6", "cancelled 50 60", "key 6"}));
}

}  // namespace
