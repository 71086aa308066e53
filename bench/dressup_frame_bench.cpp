// The dress-up scene on the placeholder package: one frame of the running
// scene (the baby idling, the lens put on both eyes, the baby polling the
// host's events), and one outfit change on the baby's skeleton. Targets:
// 0.25 ms a frame, 0.1 ms an outfit.
#include <benchmark/benchmark.h>

#include <memory>

#include "activities/DressupView.h"
#include "bench/BenchGame.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Slot.h"

namespace {

/// The dress-up scene running past its entry (input on, prompt played,
/// listening asked for).
class RunningDressup {
 public:
  RunningDressup() {
    WhichLevelToPlay = 5;
    view = game_.start<DressupView>(DressupView::createScene());
    BenchGame::step(6 * 60);
  }
  static void step() { BenchGame::step(); }

  DressupView* view = nullptr;

 private:
  BenchGame game_;
};

void BM_DressupFrame(benchmark::State& state) {
  RunningDressup game;
  if (!game.view) {
    state.SkipWithError("the dress-up scene was not built");
    return;
  }
  game.view->lensNumber = 4;
  for (auto _ : state) RunningDressup::step();
  // The frames did put the lens on.
  auto* eye = dynamic_cast<engine::RegionAttachment*>(
      game.view->baby->skeleton->findSlot("R_EyeBall")->getAttachment());
  auto* texture = eye ? dynamic_cast<engine::Texture*>(eye->getTexture()) : nullptr;
  if (!texture || texture->getName() != "Dressup_EyeLance_4.png") state.SkipWithError("the lens is not on");
}
BENCHMARK(BM_DressupFrame)->Unit(benchmark::kMicrosecond);

void BM_DressupMyBaby(benchmark::State& state) {
  RunningDressup game;
  if (!game.view) {
    state.SkipWithError("the dress-up scene was not built");
    return;
  }
  int outfit = 0;
  for (auto _ : state) {
    game.view->DressupMyBaby(outfit + 1);
    outfit = (outfit + 1) % 16;
  }
}
BENCHMARK(BM_DressupMyBaby)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
