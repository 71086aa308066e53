#pragma once

// The levels: every scene the loading screen can build, by the number that
// `WhichLevelToPlay` holds when it dispatches. The scene catalogue reads the
// same table, so a scene that joins the game is one row here.

#include <span>

namespace engine {
class Scene;
}

/// One level.
struct LevelEntry {
  /// The number in `WhichLevelToPlay` that leads here.
  int level;
  /// The scene's stable name in the scene catalogue ("bath_entry").
  const char* sceneName;
  /// What the loading screen logs before it builds the scene; null for none.
  const char* loadingLog;
  /// Builds the scene (autoreleased; never null).
  engine::Scene* (*createScene)();
};

/// The level the bath entry stores before its transition: the bath play
/// scene, which is also where every number the table lacks leads.
inline constexpr int kBathPlayLevel = 50;

/// Every level, in the order a player meets the scenes.
std::span<const LevelEntry> levelTable();

/// The row of `level`, or the bath play row for a number the table lacks.
const LevelEntry& levelEntry(int level);
