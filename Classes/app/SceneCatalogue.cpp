#include "app/SceneCatalogue.h"

#include "activities/BathPlayarea.h"
#include "activities/BathView.h"
#include "activities/Bed_View.h"
#include "activities/Diper_View.h"
#include "activities/DressupView.h"
#include "activities/FoodView.h"
#include "activities/PlayGroundView.h"
#include "activities/PlayareaView.h"
#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "baby/BabyPreviewScene.h"
#include "engine/scene/Scene.h"
#include "rhymes/RhymesView.h"
#include "rhymes/Rymes_level_Screen.h"
#include "screens/LanguageSelection.h"
#include "screens/Level_New.h"
#include "screens/LoadingScreen.h"
#include "screens/Main_Screen_New.h"
#include "screens/SplashActivity.h"

const std::vector<CatalogueEntry>& sceneCatalogue() {
  static const std::vector<CatalogueEntry> entries = {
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
      {"activity_select", [] { WhichLevelToPlay = 500; }, Level_New::createScene},
      {"activity_select_rhyme_list", [] { WhichLevelToPlay = 500; },
       [] {
         engine::Scene* scene = Level_New::createScene();
         Rymes_level_Screen* list = Rymes_level_Screen::create();
         if (list && !scene->getChildren().empty()) {
           scene->getChildren().front()->addChild(list, Level_New::kRhymeListZOrder,
                                                  Level_New::kRhymeListTag);
         }
         return scene;
       }},
      {"bath_entry", [] { WhichLevelToPlay = 1; }, BathView::createScene},
      {"bath_play", [] { WhichLevelToPlay = 50; }, BathPlayarea::createScene},
      {"bedtime", [] { WhichLevelToPlay = 2; }, Bed_View::createScene},
      {"care_room", [] { WhichLevelToPlay = 3; }, PlayareaView::createScene},
      {"diaper", [] { WhichLevelToPlay = 4; }, Diper_View::createScene},
      {"dressup", [] { WhichLevelToPlay = 5; }, DressupView::createScene},
      {"food", [] { WhichLevelToPlay = 6; }, FoodView::createScene},
      {"playground", [] { WhichLevelToPlay = 7; }, PlayGroundView::createScene},
      {"rhyme_player", [] { WhichLevelToPlay = 8; }, RhymesView::createScene},
      {"toy_room", [] { WhichLevelToPlay = 9; }, ToyView::createScene},
      {"baby_default", [] { BabyPreviewScene::prepare(BabyPreviewScene::Form::Default); },
       BabyPreviewScene::createScene},
      {"baby_dressup", [] { BabyPreviewScene::prepare(BabyPreviewScene::Form::DressUp); },
       BabyPreviewScene::createScene},
      {"baby_toy_room", [] { BabyPreviewScene::prepare(BabyPreviewScene::Form::ToyRoom); },
       BabyPreviewScene::createScene},
      {"baby_diaper", [] { BabyPreviewScene::prepare(BabyPreviewScene::Form::Diaper); },
       BabyPreviewScene::createScene},
      {"baby_bedtime", [] { BabyPreviewScene::prepare(BabyPreviewScene::Form::Bedtime); },
       BabyPreviewScene::createScene},
      {"baby_bath_play", [] { BabyPreviewScene::prepare(BabyPreviewScene::Form::BathPlay); },
       BabyPreviewScene::createScene},
  };
  return entries;
}

engine::Scene* CatalogueEntry::build() const {
  if (prepare) prepare();
  return create ? create() : nullptr;
}

const CatalogueEntry* findCatalogueEntry(const std::string& name) {
  for (const CatalogueEntry& entry : sceneCatalogue()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}
