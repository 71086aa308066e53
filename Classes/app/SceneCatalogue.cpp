#include "app/SceneCatalogue.h"

#include "activities/BathPlayarea.h"
#include "activities/Bed_View.h"
#include "activities/Diper_View.h"
#include "activities/DressupView.h"
#include "activities/FoodView.h"
#include "activities/PlayGroundView.h"
#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "app/LevelTable.h"
#include "baby/BabyPreviewScene.h"
#include "common/CCSkeletonSprite.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "rhymes/RhymeTable.h"
#include "rhymes/RhymesView.h"
#include "rhymes/Rymes_level_Screen.h"
#include "screens/LanguageSelection.h"
#include "screens/Level_New.h"
#include "screens/LoadingScreen.h"
#include "screens/Main_Screen_New.h"
#include "screens/SplashActivity.h"

namespace {

/// The playground with `ride` opened as by its button, from the first frame.
engine::Scene* playgroundWith(PlayGroundView::Ride ride) {
  engine::Scene* scene = PlayGroundView::createScene();
  if (auto* layer = scene->getChildren().empty()
                        ? nullptr
                        : dynamic_cast<PlayGroundView*>(scene->getChildren().front())) {
    layer->runAction(engine::CallFunc::create([layer, ride] { layer->pressRideButton(ride); }));
  }
  return scene;
}

/// A state of a level's scene worth a screenshot of its own: built with
/// `WhichLevelToPlay` at `level`, listed right after that level's row.
struct LevelState {
  int level;
  const char* name;
  std::function<void()> prepare;
  std::function<engine::Scene*()> create;
};

/// The rhyme list opens the player for a rhyme whose video is present, as
/// the host leaves it: the file in the writable directory, its key true.
void chooseRhyme(int number) {
  RhymesCount = number;
  const Rhyme* rhyme = rhymeNumbered(number);
  engine::FileUtils::instance().writeStringToFile("placeholder video\n", rhyme->video);
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.setBoolForKey(rhyme->video, true);
  store.flush();
}

/// What a level's scene finds set by the screen before it, beyond
/// `WhichLevelToPlay`, when a tool builds it directly.
void setUpLevel(int level) {
  if (level == 8) chooseRhyme(1);
}

/// A diaper change with every step before `step` done.
engine::Scene* diaperSceneAt(int step) {
  engine::Scene* scene = Diper_View::createScene();
  if (auto* layer =
          scene->getChildren().empty() ? nullptr : dynamic_cast<Diper_View*>(scene->getChildren().front())) {
    layer->skipToStep(step);
  }
  return scene;
}

// The bedtime scene with the child's first steps, up to the lamp or up to
// the lullaby, taken all at once in its first frame. The routines those
// steps leave pending, which play would have run long before the next step,
// are dropped so that they do not cut into the later ones.
engine::Scene* bedtimeAfter(bool lullaby) {
  engine::Scene* scene = engine::Scene::create();
  Bed_View* layer = Bed_View::create();
  if (!layer) return scene;
  scene->addChild(layer);
  layer->scheduleOnce(
      [layer, lullaby](float) {
        layer->pullBlanket();
        layer->putPacifierInMouth();
        layer->unschedule(Bed_View::kSleepyAnimationKey);
        layer->unschedule(Bed_View::kIdelAniamtionKey);
        layer->switchLampOff();
        if (!lullaby) return;
        layer->startLullaby();
        // The lyrics from 2.75 s instead of 20.5 s: a shot 5 s in finds line 1
        // sung halfway.
        layer->unschedule(Bed_View::kRymesMainKey);
        layer->scheduleOnce([layer](float) { layer->rymes_main(); }, 2.75f, Bed_View::kRymesMainKey);
      },
      0, "catalogue");
  return scene;
}

/// The toy room with one toy brought out, as its button would (without the
/// baby's reaction): at once, or `delay` seconds after entry.
std::function<engine::Scene*()> toyRoomWith(void (ToyView::*open)(), float delay = 0) {
  return [open, delay] {
    engine::Scene* scene = ToyView::createScene();
    auto* room =
        scene->getChildren().empty() ? nullptr : dynamic_cast<ToyView*>(scene->getChildren().front());
    if (room && delay <= 0) (room->*open)();
    if (room && delay > 0)
      room->scheduleOnce([room, open](float) { (room->*open)(); }, delay, "catalogueOpen");
    return scene;
  };
}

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
      {8, "rhyme_player_last", [] { chooseRhyme(5); }, RhymesView::createScene},
      // Outfit 9 without goggles and lens 5, put on as the scene's own steps do.
      {5, "dressup_outfit_9", nullptr,
       [] {
         engine::Scene* scene = DressupView::createScene();
         auto* dressup = scene->getChildren().empty()
                             ? nullptr
                             : dynamic_cast<DressupView*>(scene->getChildren().front());
         if (dressup) {
           dressup->outfitNumber = 9;
           dressup->DressupMyBaby(dressup->outfitNumber);
           dressup->goggleNumber = DressupView::kNoGoggle;
           dressup->GogglesMyBaby(dressup->goggleNumber);
           dressup->lensNumber = 5;
         }
         return scene;
       }},
      {4, "diaper_legs_up", nullptr, [] { return diaperSceneAt(5); }},
      {4, "diaper_done", nullptr, [] { return diaperSceneAt(12); }},
      {2, "bedtime_dark_room", nullptr, [] { return bedtimeAfter(false); }},
      {2, "bedtime_lyric_panel", nullptr, [] { return bedtimeAfter(true); }},
      {6, "food_page_2", nullptr,
       [] {
         engine::Scene* scene = FoodView::createScene();
         if (!scene->getChildren().empty()) {
           if (auto* food = dynamic_cast<FoodView*>(scene->getChildren().front())) food->showPanelPage(2);
         }
         return scene;
       }},
      {9, "toy_room_ball", nullptr, toyRoomWith(&ToyView::OpenBall)},
      {9, "toy_room_drum", nullptr, toyRoomWith(&ToyView::Open_Drum)},
      {9, "toy_room_key", nullptr, toyRoomWith(&ToyView::Open_Key)},
      // A run lasts 10 s and is off screen at its turn, 5 s in: opened at
      // 2.0 s, the train is in the room when the tour takes its picture.
      {9, "toy_room_train", nullptr, toyRoomWith(&ToyView::OpenTrain, 2.0f)},
      {9, "toy_room_stacker", nullptr, toyRoomWith(&ToyView::Open_Stacker)},
      {9, "toy_room_piano", nullptr, toyRoomWith(&ToyView::Open_Piano)},
      {7, "playground_horse", nullptr, [] { return playgroundWith(PlayGroundView::Ride::Horse); }},
      {7, "playground_seesaw", nullptr, [] { return playgroundWith(PlayGroundView::Ride::Seesaw); }},
      {7, "playground_swing", nullptr, [] { return playgroundWith(PlayGroundView::Ride::Swing); }},
      {7, "playground_slide", nullptr, [] { return playgroundWith(PlayGroundView::Ride::Slide); }},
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
    entries.push_back({level.sceneName,
                       [number] {
                         WhichLevelToPlay = number;
                         setUpLevel(number);
                       },
                       level.createScene});
    for (const LevelState& state : levelStates()) {
      if (state.level != number) continue;
      auto prepare = state.prepare;
      entries.push_back({state.name,
                         [number, prepare] {
                           WhichLevelToPlay = number;
                           setUpLevel(number);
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
