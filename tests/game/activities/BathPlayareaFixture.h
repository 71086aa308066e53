#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/BathPlayarea.h"
#include "baby/BabyAnimation.h"
#include "common/CCSkeletonSprite.h"
#include "engine/storage/FileUtils.h"
#include "game/GameFixture.h"
#include "support/TempDir.h"

namespace bathtest {

using Tool = BathPlayarea::Tool;

/// The bath play scene on the game fixture, with the points a child
/// touches: a layer point on the screen, the finger that raises a dragged
/// tool to a layer point, and each tool's pick point.
class BathPlayareaFixture : public gametest::GameFixture {
 protected:
  /// The scene started; with `settled`, run to 2.0 s, when the soap rests.
  BathPlayarea* enter(bool settled = true) {
    start(BathPlayarea::createScene());
    bath = running<BathPlayarea>();
    if (bath && settled) runUntil(2.0);
    return bath;
  }
  /// Where layer point `p` is on the screen.
  engine::Vec2 screen(engine::Vec2 p) const { return onScreen(bath, p); }
  /// The finger's screen point that raises a dragged tool to layer point `p`.
  engine::Vec2 fingerFor(engine::Vec2 p) const {
    return screen(p - engine::Vec2{0, static_cast<float>(I5_Width)});
  }
  /// Brings `tool`'s thumbnail onto the table, the soaps off it as after
  /// the soap's step (the soap rests there already), and touches it down
  /// there.
  void pick(Tool tool) {
    engine::Sprite* area = bath->toolArea(tool);
    if (tool != Tool::Soap) {
      for (size_t n = 1; n <= 3; ++n) bath->soaps[n]->setPositionX(-151);
      area->setPosition(BathPlayarea::kThumbRestX, area->getPositionY());
    }
    harness.touchDown(screen(area->getPosition()));
  }
  /// Drags the tool in hand so that it rides at layer point `p`.
  void dragTo(engine::Vec2 p) { harness.touchMove(fingerFor(p)); }
  /// Lifts the finger at layer point `p` (off the home button by default).
  void lift(engine::Vec2 p = {600, 300}) { harness.touchUp(screen(p)); }

  /// Where a spot's sprite is on the screen.
  engine::Vec2 worldOf(const CCSkeletonSprite* sprite) const {
    return bath->baby->skeleton->convertToWorldSpace(sprite->getPosition());
  }
  /// Every sprite of the step of `tool`, in the order its rule reads them.
  std::vector<CCSkeletonSprite*> spotsOf(Tool tool) const {
    std::vector<CCSkeletonSprite*> out;
    auto add = [&](const auto& sprites, int last) {
      for (int i = 0; i <= last; ++i) out.push_back(sprites[static_cast<size_t>(i)]);
    };
    switch (tool) {
      case Tool::Soap:
        add(bath->bodyFoam, bath->lastBodySpot);
        break;
      case Tool::Shampoo:
        add(bath->headFoam, bath->lastHeadSpot);
        break;
      case Tool::Shower:
        add(bath->bodyFoam, bath->lastBodySpot);
        add(bath->headFoam, bath->lastHeadSpot);
        break;
      case Tool::Dryer:
        add(bath->headDrops, bath->lastHeadSpot);
        break;
      case Tool::Towel:
        add(bath->bodyDrops, bath->lastBodySpot);
        break;
    }
    return out;
  }
  /// The step's rule holds for `sprite` / undoes it.
  static void makeDone(Tool tool, CCSkeletonSprite* sprite) {
    switch (tool) {
      case Tool::Soap:
      case Tool::Shampoo:
        sprite->setOpacity(254);
        break;
      case Tool::Shower:
        sprite->setOpacity(0);
        break;
      case Tool::Dryer:
      case Tool::Towel:
        sprite->setVisible(false);
        break;
    }
  }
  static void makeUndone(Tool tool, CCSkeletonSprite* sprite) {
    switch (tool) {
      case Tool::Soap:
      case Tool::Shampoo:
        sprite->setOpacity(127);
        break;
      case Tool::Shower:
        sprite->setOpacity(127);
        break;
      case Tool::Dryer:
      case Tool::Towel:
        sprite->setVisible(true);
        break;
    }
  }

  /// The sounds played since the trace was cleared, in order.
  std::vector<std::string> played() {
    std::vector<std::string> files;
    for (const std::string& e : traced("effect")) {
      if (e.rfind("play \"", 0) != 0) continue;
      files.push_back(e.substr(6, e.find('"', 6) - 6));
    }
    return files;
  }
  size_t playCount(const std::string& file) {
    const std::vector<std::string> all = played();
    return static_cast<size_t>(std::count(all.begin(), all.end(), file));
  }
  /// The animations added or set on the baby's skeleton since the trace was
  /// cleared, as "<track> <name>".
  std::vector<std::string> babyClips() {
    std::vector<std::string> clips;
    for (const std::string& e : traced("skeleton")) {
      if (e.find("\"Bath_Character.json\"") == std::string::npos) continue;
      const size_t track = e.find("track=");
      const size_t name = e.find('"', track);
      if (track == std::string::npos || name == std::string::npos) continue;
      clips.push_back(e.substr(track + 6, 1) + " " + e.substr(name + 1, e.find('"', name + 1) - name - 1));
    }
    return clips;
  }

  /// Makes the package a copy of the generated one without `left` (links to
  /// every other file); the test calls `clearMissingFiles` at its end.
  void packageWithout(const std::vector<std::string>& left) {
    const std::filesystem::path from{BABYCARE_DEFAULT_ASSETS};
    for (const auto& item : std::filesystem::directory_iterator(from)) {
      const std::string name = item.path().filename().string();
      if (std::find(left.begin(), left.end(), name) != left.end()) continue;
      std::filesystem::create_symlink(item.path(), package_.file(name));
    }
    engine::FileUtils::instance().setSearchPaths({package_.path()});
  }
  const testsupport::TempDir& package() const { return package_; }

  BathPlayarea* bath = nullptr;

 private:
  testsupport::TempDir package_;
};

}  // namespace bathtest
