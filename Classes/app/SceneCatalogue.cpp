#include "app/SceneCatalogue.h"

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "app/LevelTable.h"
#include "baby/BabyPreviewScene.h"
#include "common/CCSkeletonSprite.h"
#include "engine/scene/Scene.h"
#include "rhymes/Rymes_level_Screen.h"
#include "screens/LanguageSelection.h"
#include "screens/Level_New.h"
#include "screens/LoadingScreen.h"
#include "screens/Main_Screen_New.h"
#include "screens/SplashActivity.h"

namespace {

/// A state of a level's scene worth a screenshot of its own: built with
/// `WhichLevelToPlay` at `level`, listed right after that level's row.
struct LevelState {
  int level;
  const char* name;
  std::function<void()> prepare;
  std::function<engine::Scene*()> create;
};

const std::vector<LevelState>& levelStates() {
  static const std::vector<LevelState> states = {
      {500, "activity_select_rhyme_list", nullptr,
       [] {
         engine::Scene* scene = Level_New::createScene();
         Rymes_level_Screen* list = Rymes_level_Screen::create();
         if (list && !scene->getChildren().empty()) {
           scene->getChildren().front()->addChild(list, Level_New::kRhymeListZOrder,
                                                  Level_New::kRhymeListTag);
         }
         return scene;
       }},
      // Every foam lathered and every drop that can show shown.
      {kBathPlayLevel, "bath_play_spots", nullptr,
       [] {
         engine::Scene* scene = BathPlayarea::createScene();
         auto* bath = scene->getChildren().empty()
                          ? nullptr
                          : dynamic_cast<BathPlayarea*>(scene->getChildren().front());
         if (!bath) return scene;
         auto lather = [](const auto& foam, int last) {
           for (int i = 0; i <= last; ++i) {
             if (foam[static_cast<size_t>(i)])
               foam[static_cast<size_t>(i)]->setOpacity(BathPlayarea::kBusyOpacity);
           }
         };
         auto wet = [](const auto& drops, int last) {
           for (int i = 0; i <= last; i += 2) {
             if (drops[static_cast<size_t>(i)]) drops[static_cast<size_t>(i)]->setOpacity(255);
           }
         };
         lather(bath->bodyFoam, bath->lastBodySpot);
         lather(bath->headFoam, bath->lastHeadSpot);
         wet(bath->bodyDrops, bath->lastBodySpot);
         wet(bath->headDrops, bath->lastHeadSpot);
         return scene;
       }},
  };
  return states;
}

std::vector<CatalogueEntry> buildCatalogue() {
  std::vector<CatalogueEntry> entries = {
      {"splash", nullptr, SplashActivity::createScene},
      {"main_screen", nullptr, Main_Screen_New::createScene},
      {"main_screen_language_popup",
       [] {
         isMainScreen = true;
         isMultiLanguagePopupOpen = true;
       },
       [] {
         engine::Scene* scene = Main_Screen_New::createScene();
         LanguageSelection* popup = LanguageSelection::create();
         if (popup && !scene->getChildren().empty()) {
           scene->getChildren().front()->addChild(popup, Main_Screen_New::kLanguagePopupZOrder,
                                                  Main_Screen_New::kLanguagePopupTag);
         }
         return scene;
       }},
      {"loading_screen", [] { WhichLevelToPlay = 500; }, LoadingScreen::createScene},
  };

  for (const LevelEntry& level : levelTable()) {
    const int number = level.level;
    entries.push_back({level.sceneName, [number] { WhichLevelToPlay = number; }, level.createScene});
    for (const LevelState& state : levelStates()) {
      if (state.level != number) continue;
      auto prepare = state.prepare;
      entries.push_back({state.name,
                         [number, prepare] {
                           WhichLevelToPlay = number;
                           if (prepare) prepare();
                         },
                         state.create});
    }
  }

  using Form = BabyPreviewScene::Form;
  const std::pair<const char*, Form> babies[] = {
      {"baby_default", Form::Default}, {"baby_dressup", Form::DressUp}, {"baby_toy_room", Form::ToyRoom},
      {"baby_diaper", Form::Diaper},   {"baby_bedtime", Form::Bedtime}, {"baby_bath_play", Form::BathPlay},
  };
  for (const auto& [name, form] : babies) {
    entries.push_back(
        {name, [form = form] { BabyPreviewScene::prepare(form); }, BabyPreviewScene::createScene});
  }
  return entries;
}

}  // namespace

const std::vector<CatalogueEntry>& sceneCatalogue() {
  static const std::vector<CatalogueEntry> entries = buildCatalogue();
  return entries;
}

engine::Scene* CatalogueEntry::build() const {
  // A row must not inherit the form or progress an earlier row left.
  resetSceneFlags();
  if (prepare) prepare();
  return create ? create() : nullptr;
}

const CatalogueEntry* findCatalogueEntry(const std::string& name) {
  for (const CatalogueEntry& entry : sceneCatalogue()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}
