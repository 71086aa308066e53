/*
 * Looks up six baby entries of the scene catalogue by name and checks the two steps a caller
 * takes: prepare sets the global scene flags and the level, then create builds a scene from them.
 * After one frame the scene must hold a single preview child, whose baby is compared with the
 * row's skeleton file and position. The order matters, because the baby is built for the flags as
 * they stand.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SceneCatalogue.h"
#include "baby/BabyPreviewScene.h"
#include "game/baby/BabyFixture.h"

namespace {

class BabyPreviewSceneTest : public babytest::BabyFixture {};

TEST_F(BabyPreviewSceneTest, EachBabyRowOfTheCatalogueShowsItsForm) {
  struct Row {
    const char* name;
    bool* flag;
    const char* skeletonFile;
    int level;
    engine::Vec2 feet;
  };
  const Row rows[] = {
      {"baby_default", nullptr, "DressUp_Baby.json", 3, {403, 208}},
      {"baby_dressup", &isDressupView, "DressUp_Baby.json", 5, {403, 278}},
      {"baby_toy_room", &isToyView, "Toy_Baby.json", 9, {378, 346}},
      {"baby_diaper", &isDiperView, "Diaper_Baby.json", 4, {404, 252}},
      {"baby_bedtime", &isBedView, "Diaper_Baby.json", 2, {444, 238}},
      {"baby_bath_play", &isBathView, "Bath_Character.json", 50, {386, 177}},
  };
  bool* flags[] = {&isBathView, &isBedView, &isDiperView,  &isDressupView,
                   &isFoodView, &isToyView, &isLevelScreen};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CatalogueEntry* entry = nullptr;
    for (const CatalogueEntry& e : sceneCatalogue()) {
      if (e.name == row.name) entry = &e;
    }
    ASSERT_NE(entry, nullptr);
    // Every flag starts raised, so an entry that sets its own flag but leaves another one standing
    // fails. For baby_default the row's flag is null and matches no address, so all seven must end
    // up false.
    for (bool* flag : flags) *flag = true;
    isdiper_main_done = 1;
    entry->prepare();
    for (bool* flag : flags) EXPECT_EQ(*flag, flag == row.flag);
    EXPECT_EQ(isdiper_main_done, 0);
    EXPECT_EQ(WhichLevelToPlay, row.level);

    engine::Scene* scene = entry->create();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(scene);
    harness.step();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* preview = dynamic_cast<BabyPreviewScene*>(scene->getChildren().front());
    ASSERT_NE(preview, nullptr);
    BabyAnimation* baby = preview->getBaby();
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->skeleton->getSkeletonFile(), row.skeletonFile);
    EXPECT_EQ(baby->skeleton->getPosition(), row.feet);
    // The idle chain runs: the looping "Idle" of construction was replaced.
    ASSERT_NE(baby->skeleton->getCurrent(0), nullptr);
    EXPECT_FALSE(baby->skeleton->getCurrent(0)->getLoop());
  }
}

}  // namespace
