#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

/// Every scene the game can build, by name, for the tools that visit them
/// all: the headless runner's tour (a screenshot of each) and the
/// missing-asset check (each played with random touches). Every level of
/// the level table (LevelTable.h) is a row; a state of a level's scene worth
/// a screenshot of its own (a toy out, a step done) is a row of the state
/// table in SceneCatalogue.cpp, listed after its level.
struct CatalogueEntry {
  /// A stable name, used for screenshot files ("main_screen.png").
  std::string name;
  /// Game state the scene expects before it is built (scene flags, the
  /// level number); run right before `create`.
  std::function<void()> prepare;
  /// Builds the scene (autoreleased), or null.
  std::function<engine::Scene*()> create;

  /// Clears the scene and progress flags (`resetSceneFlags`), runs
  /// `prepare`, then `create`: the scene as the game would have it.
  engine::Scene* build() const;
};

/// The catalogue, in the order a player meets the scenes.
const std::vector<CatalogueEntry>& sceneCatalogue();

/// The entry called `name`, or null.
const CatalogueEntry* findCatalogueEntry(const std::string& name);
