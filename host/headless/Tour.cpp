/*
 * Walks the scene catalogue, giving each scene its run time before its picture is taken. Failures
 * are counted and the walk goes on, while an interrupt ends it without counting as a failure.
 */
#include "host/headless/Tour.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/SceneCatalogue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/headless/Runner.h"
#include "host/headless/ScriptParser.h"

namespace headless {

int Tour::run() {
  int failures = 0;
  runner_.wait(kLaunchSeconds);
  if (!runner_.shot("launch.png")) ++failures;

  for (const CatalogueEntry& entry : sceneCatalogue()) {
    // Checked before building, so no new scene is started once the run was asked to stop.
    if (runner_.interrupted()) break;
    // Entry names are the game's, but they still become file names.
    std::optional<std::string> file = shotFileName(entry.name);
    if (!file) {
      std::fprintf(stderr, "babycare-run: tour: scene name \"%s\" is not a plain file name; skipped\n",
                   entry.name.c_str());
      ++failures;
      continue;
    }
    engine::Scene* scene = entry.build();
    if (!scene) {
      std::fprintf(stderr, "babycare-run: tour: scene %s could not be built; skipped\n", entry.name.c_str());
      ++failures;
      continue;
    }
    engine::Director::getInstance()->replaceScene(scene);
    runner_.wait(kSceneSeconds);
    // An interrupted wait returns early, so the scene has not had its full time and is not shot.
    if (runner_.interrupted()) break;
    if (!runner_.shot(*file)) ++failures;
  }
  return failures;
}

}  // namespace headless
