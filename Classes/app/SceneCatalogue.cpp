#include "app/SceneCatalogue.h"

#include "engine/scene/Scene.h"

const std::vector<CatalogueEntry>& sceneCatalogue() {
  static const std::vector<CatalogueEntry> entries = {
  };
  return entries;
}
