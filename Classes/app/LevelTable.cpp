/*
 * Resolves a level number to the scene factory that serves it, using one constant table.
 * levelEntry searches the rows in order and levelTable exposes the same rows for iteration, so
 * both see a new row at once.
 */
#include "app/LevelTable.h"

#include <array>

#include "activities/BathPlayarea.h"
#include "activities/BathView.h"
#include "activities/Bed_View.h"
#include "activities/Diper_View.h"
#include "activities/DressupView.h"
#include "activities/FoodView.h"
#include "activities/PlayGroundView.h"
#include "activities/PlayareaView.h"
#include "activities/ToyView.h"
#include "rhymes/RhymesView.h"
#include "screens/Level_New.h"

namespace {

// The size must equal the number of rows. Too small does not compile; too large adds zeroed rows,
// and level 0 would then match a row whose createScene is null.
constexpr std::array<LevelEntry, 11> kLevels{{
    {500, "activity_select", nullptr, &Level_New::createScene},
    {1, "bath_entry", "BATH VIEW", &BathView::createScene},
    {kBathPlayLevel, "bath_play", nullptr, &BathPlayarea::createScene},
    {2, "bedtime", "BEDTIME VIEW", &Bed_View::createScene},
    {3, "care_room", "CARE VIEW", &PlayareaView::createScene},
    {4, "diaper", "DIAPER VIEW", &Diper_View::createScene},
    {5, "dressup", "DRESSUP VIEW", &DressupView::createScene},
    {6, "food", "FOOD VIEW", &FoodView::createScene},
    {7, "playground", "OUTDOOR VIEW", &PlayGroundView::createScene},
    {8, "rhyme_player", "RHYMES VIEW", &RhymesView::createScene},
    {9, "toy_room", "TOY VIEW", &ToyView::createScene},
}};

}  // namespace

std::span<const LevelEntry> levelTable() {
  return kLevels;
}

const LevelEntry& levelEntry(int level) {
  const LevelEntry* bathPlay = nullptr;
  for (const LevelEntry& entry : kLevels) {
    if (entry.level == level) return entry;
    if (entry.level == kBathPlayLevel) bathPlay = &entry;
  }
  // Reached only after a full pass without a match, for example with level 42. The pointer is set
  // because the table has a kBathPlayLevel row, which must therefore stay.
  return *bathPlay;
}
