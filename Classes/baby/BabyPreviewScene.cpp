/*
 * Puts the game's global scene state into the shape one baby form expects, then builds a layer
 * holding a single idling baby. The two halves share nothing but those globals, so prepare has to
 * run before create or createScene for the chosen form to apply.
 */
#include "baby/BabyPreviewScene.h"

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"

namespace {

// The level numbers of the loading screen's table (50 builds the bath play
// scene, being in no row of it).
constexpr int kCareRoomLevel = 3;
constexpr int kDressUpLevel = 5;
constexpr int kToyRoomLevel = 9;
constexpr int kDiaperLevel = 4;
constexpr int kBedtimeLevel = 2;
constexpr int kBathPlayLevel = 50;

}  // namespace

// Clearing the six view flags first leaves at most one set, whatever was prepared before: Diaper
// after Bedtime ends with isBedView false, isDiperView true and level 4. Default sets none and
// differs only by its level number.
void BabyPreviewScene::prepare(Form form) {
  isBathView = isBedView = isDiperView = isDressupView = isFoodView = isToyView = false;
  isLevelScreen = false;
  isdiper_main_done = isbed_main_done = 0;
  isFoodMoving = isBallMoving = disableTapAnimation = false;
  switch (form) {
    case Form::Default:
      WhichLevelToPlay = kCareRoomLevel;
      break;
    case Form::DressUp:
      isDressupView = true;
      WhichLevelToPlay = kDressUpLevel;
      break;
    case Form::ToyRoom:
      isToyView = true;
      WhichLevelToPlay = kToyRoomLevel;
      break;
    case Form::Diaper:
      isDiperView = true;
      WhichLevelToPlay = kDiaperLevel;
      break;
    case Form::Bedtime:
      isBedView = true;
      WhichLevelToPlay = kBedtimeLevel;
      break;
    case Form::BathPlay:
      isBathView = true;
      WhichLevelToPlay = kBathPlayLevel;
      break;
  }
}

BabyPreviewScene* BabyPreviewScene::create() {
  return engine::autoreleased(new BabyPreviewScene());
}

engine::Scene* BabyPreviewScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

BabyPreviewScene::BabyPreviewScene() {
  BabyAnimation* baby = BabyAnimation::create();
  addChild(baby, 0, kBabyTag);
  // As every scene that embeds the baby does at its entry.
  baby->IdleAnimation();
}

// Relies on the constructor having added the baby under the same tag.
BabyAnimation* BabyPreviewScene::getBaby() const {
  return getChildByTag<BabyAnimation>(kBabyTag);
}
