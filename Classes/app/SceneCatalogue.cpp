#include "app/SceneCatalogue.h"

#include "baby/BabyPreviewScene.h"
#include "engine/scene/Scene.h"

const std::vector<CatalogueEntry>& sceneCatalogue() {
  static const std::vector<CatalogueEntry> entries = {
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
