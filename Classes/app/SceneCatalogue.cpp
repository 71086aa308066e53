#include "app/SceneCatalogue.h"

#include "app/GameGlobals.h"
#include "baby/BabyPreviewScene.h"
#include "engine/scene/Scene.h"
#include "screens/LanguageSelection.h"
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
