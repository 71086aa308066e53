#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/RenderTestFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// A scene with a layer holding a menu with one 100 x 50 item at (200, 300),
// and a listener on the scene that records the touches reaching it.
class MenuTest : public rendertest::RenderTest {
 protected:
  void SetUp() override { build(); }

  // Builds the scene afresh (replacing any running one) and lets it enter.
  void build() {
    log.clear();
    onFire = nullptr;
    writeImage("button.png", 100, 50, Color4B{255, 0, 0, 255});
    writeImage("button_pressed.png", 100, 50, Color4B{0, 255, 0, 255});
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* behind = EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [this](Touch*, Event*) {
      log.push_back("behind");
      return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind, scene);
    layer = Layer::create();
    scene->addChild(layer);
    item = MenuItemImage::create("button.png", "button_pressed.png", [this](Ref* sender) {
      log.push_back(sender == item ? "fired" : "fired by a stranger");
      if (onFire) onFire();
    });
    ASSERT_NE(item, nullptr);
    item->setPosition(200, 300);
    menu = Menu::create(item);
    layer->addChild(menu);
    harness.step();
  }

  // Public: the case tables below reach them through a reference.
 public:
  Scene* scene = nullptr;
  Layer* layer = nullptr;
  Menu* menu = nullptr;
  MenuItemImage* item = nullptr;
  std::function<void()> onFire;
  std::vector<std::string> log;
};

TEST_F(MenuTest, ATapOnTheItemIsSwallowedAndFiresOthersPassThrough) {
  EXPECT_EQ(menu->getPosition(), Vec2::ZERO);
  EXPECT_EQ(menu->getContentSize(), (Size{768, 1024}));
  harness.tap(Vec2{249, 324});  // the item's corner region, edges included
  EXPECT_EQ(log, (std::vector<std::string>{"fired"}));
  log.clear();
  harness.tap(Vec2{260, 300});  // beside the item
  EXPECT_EQ(log, (std::vector<std::string>{"behind"}));
}

TEST_F(MenuTest, PressedImageShowsWhileHeldAndReleaseOffTheItemFiresNothing) {
  harness.touchDown(Vec2{200, 300});
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  harness.touchMove(Vec2{400, 600});
  EXPECT_FALSE(item->isSelected());
  harness.touchMove(Vec2{210, 310});
  EXPECT_TRUE(item->isSelected());
  harness.touchUp(Vec2{500, 500});
  EXPECT_FALSE(item->isSelected());
  EXPECT_TRUE(item->getNormalImage()->isVisible());
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, HiddenAncestorDisabledItemOrDisabledMenuLetTheTouchThrough) {
  struct Case {
    const char* name;
    std::function<void(MenuTest&, bool)> set;
  } cases[] = {
      {"layer hidden", [](MenuTest& t, bool off) { t.layer->setVisible(!off); }},
      {"item hidden", [](MenuTest& t, bool off) { t.item->setVisible(!off); }},
      {"item disabled", [](MenuTest& t, bool off) { t.item->setEnabled(!off); }},
      {"menu disabled", [](MenuTest& t, bool off) { t.menu->setEnabled(!off); }},
  };
  for (const Case& c : cases) {
    log.clear();
    c.set(*this, true);
    harness.tap(Vec2{200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"behind"})) << c.name;
    c.set(*this, false);
    log.clear();
    harness.tap(Vec2{200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"fired"})) << c.name << ", restored";
  }
}

// Run under AddressSanitizer: a menu that read its own state after the
// callback freed it would be caught here.
TEST_F(MenuTest, CallbackMayRemoveItsMenuOrTheMenusParent) {
  struct Case {
    const char* name;
    std::function<void(MenuTest&)> remove;
  } cases[] = {
      {"menu", [](MenuTest& t) { t.menu->removeFromParent(); }},
      {"menu's parent", [](MenuTest& t) { t.layer->removeFromParent(); }},
      {"whole menu content", [](MenuTest& t) { t.menu->removeAllChildren(); }},
  };
  for (const Case& c : cases) {
    build();
    onFire = [this, &c] { c.remove(*this); };
    harness.tap(Vec2{200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"fired"})) << c.name;
    harness.step();  // the autorelease pool drains: the removed nodes die
    log.clear();
    harness.tap(Vec2{200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"behind"})) << c.name << ": nothing left to take the touch";
  }
}

}  // namespace
