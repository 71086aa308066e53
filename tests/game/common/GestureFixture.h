#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/CCGesture.h"
#include "common/CCGestureRecognizer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

namespace gametest {

/// The set-up the baby layer makes: a layer with its own touch listener, a
/// child node standing in for the skeleton (with a content size), and a
/// scene listener behind both. Recognizers are added to the skeleton and
/// attached to it once more, as the baby layer does. Everything that hears a
/// touch or a gesture writes one line to `log`.
class GestureFixture : public ::testing::Test {
 protected:
  GestureFixture() {
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    baby = engine::Layer::create();
    scene->addChild(baby);
    skeleton = engine::Node::create();
    skeleton->setContentSize(engine::Size{300, 400});
    skeleton->setAnchorPoint(engine::Vec2{0.5f, 0});
    skeleton->setPosition(engine::Vec2{384, 300});
    baby->addChild(skeleton);
    listen(baby, "baby");
    listen(scene, "scene");
  }

  /// Adds `recognizer` to the skeleton and attaches it again.
  void attach(CCGestureRecognizer* recognizer) {
    skeleton->addChild(recognizer);
    recognizer->setParent(skeleton);
  }

  /// A callback that logs "name(x,y)" with the gesture's location.
  CCGestureRecognizer::Callback logGesture(const std::string& name) {
    return [this, name](CCGesture* gesture) { log.push_back(at(name, gesture->location)); };
  }

  static std::string at(const std::string& name, engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", p.x, p.y);
    return name + text;
  }

  /// The log lines of one touch that reaches both listeners, with the
  /// gesture lines the recognizers write at its end.
  static void expectTouch(std::vector<std::string>& out, const std::vector<std::string>& gestures) {
    out.push_back("baby:began");
    out.push_back("scene:began");
    out.insert(out.end(), gestures.begin(), gestures.end());
    out.push_back("baby:ended");
    out.push_back("scene:ended");
  }

  testsupport::EngineHarness harness;
  engine::Scene* scene = nullptr;
  engine::Layer* baby = nullptr;
  engine::Node* skeleton = nullptr;
  std::vector<std::string> log;

 private:
  void listen(engine::Node* node, const std::string& name) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
      log.push_back(name + ":began");
      return true;
    };
    listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { log.push_back(name + ":ended"); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  node);
  }
};

}  // namespace gametest
