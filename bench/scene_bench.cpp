// Every scene of the game's scene catalogue, built as the headless runner's
// tour builds it and run for 5 s so its entry has settled: the cost of one
// frame's update (no drawing), and one drawn frame (offscreen, OpenGL on
// SDL's offscreen driver) against bare SDL drawing the same triangles,
// captured from that frame, with one SDL_RenderGeometry call each. Both
// drawn frames end alike (present, then a one-pixel read that waits for the
// GPU). A scene that hands over to another while it settles (the splash,
// the loading screen) is measured as what runs then; the table names it.
// Prints one row per scene (aims: update under 0.5 ms, drawn frame 1.1 x
// bare SDL or less). Scenes join through the catalogue.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneCatalogue.h"
#include "bench/BareSdl.h"
#include "bench/MedianReporter.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/desktop/HostSession.h"
#include "host/headless/TempDirectory.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSettleFrames = 300;  // 5 s, as the tour lets each scene run
constexpr int kUpdateFrames = 600;  // 10 s of the scene's life per repetition
constexpr int kWidth = 768;
constexpr int kHeight = 1024;

host::HostSession* session = nullptr;
SDL_Renderer* bare = nullptr;
std::map<std::string, std::string> runningScene;  // catalogue entry -> what ran

/// Keeps the triangles a frame hands to the renderer.
class CaptureRenderer final : public engine::Renderer {
 public:
  struct Call {
    engine::Texture* texture;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::BlendMode blend;
  };
  void beginFrame(const engine::Color4F&) override {}
  void endFrame() override {}
  void drawTriangles(engine::Texture* texture, const engine::Vertex* vertices, size_t vertexCount,
                     const int* indices, size_t indexCount, engine::BlendMode blend) override {
    calls.push_back(Call{texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                         std::vector<int>(indices, indices + indexCount), blend});
  }
  bool isDrawing() const override { return false; }
  std::vector<Call> calls;
};

// Builds the entry's scene, lets it run 5 s and says what runs then.
engine::Scene* settle(benchmark::State& state, const CatalogueEntry& entry) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = entry.build();
  if (!scene) {
    state.SkipWithError("the scene could not be built");
    return nullptr;
  }
  director->replaceScene(scene);
  for (int i = 0; i < kSettleFrames; ++i) director->mainLoop(kFrame);
  engine::Scene* running = director->getRunningScene();
  runningScene[entry.name] = running->getDescription();
  return running;
}

void update(benchmark::State& state, const CatalogueEntry* entry) {
  if (!settle(state, *entry)) return;
  engine::Director* director = engine::Director::getInstance();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    director->mainLoop(kFrame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void drawn(benchmark::State& state, const CatalogueEntry* entry) {
  if (!settle(state, *entry)) return;
  engine::Director* director = engine::Director::getInstance();
  engine::SdlRenderer* renderer = session->sdlRenderer();
  renderer->setDesignSize(director->getOpenGLView()->getDesignResolutionSize());
  director->drawScene();  // uploads the textures
  renderer->finish();
  for (auto _ : state) {
    director->drawScene();
    renderer->finish();
  }
}

Uint8 toByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void bareSdl(benchmark::State& state, const CatalogueEntry* entry) {
  engine::Scene* running = settle(state, *entry);
  if (!running) return;
  engine::Size design = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
  CaptureRenderer capture;
  running->visit(capture, engine::AffineTransform::identity(), 1.0f);

  struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::map<engine::Texture*, SDL_Texture*> textures;
  std::vector<Batch> batches;
  const float scaleX = kWidth / design.width, scaleY = kHeight / design.height;
  for (const CaptureRenderer::Call& call : capture.calls) {
    SDL_Texture* texture = nullptr;
    if (call.texture) {
      auto [it, added] = textures.try_emplace(call.texture, nullptr);
      if (added) it->second = bench::uploadImage(bare, call.texture->getImage());
      texture = it->second;
      if (!texture) continue;
    }
    Batch batch{texture,
                call.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                {},
                call.indices};
    for (const engine::Vertex& v : call.vertices) {
      batch.vertices.push_back(
          SDL_Vertex{SDL_FPoint{v.position.x * scaleX, kHeight - v.position.y * scaleY},
                     SDL_Color{toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
                     SDL_FPoint{v.uv.x, v.uv.y}});
    }
    batches.push_back(std::move(batch));
  }
  auto frame = [&batches] {
    SDL_SetRenderDrawColor(bare, 0, 0, 0, 255);
    SDL_RenderClear(bare);
    for (const Batch& b : batches) {
      if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
      SDL_RenderGeometry(bare, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                         b.indices.data(), static_cast<int>(b.indices.size()));
    }
    bench::presentAndWait(bare);
  };
  frame();
  for (auto _ : state) frame();
  for (auto& [texture, sdl] : textures) {
    if (sdl) SDL_DestroyTexture(sdl);
  }
}

void registerScenes() {
  for (const CatalogueEntry& entry : sceneCatalogue()) {
    benchmark::RegisterBenchmark(("BM_Update/" + entry.name).c_str(), update, &entry)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(kUpdateFrames)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    using Measure = void (*)(benchmark::State&, const CatalogueEntry*);
    const std::pair<const char*, Measure> drawings[] = {{"BM_Drawn/", drawn}, {"BM_BareSdl/", bareSdl}};
    for (const auto& [prefix, function] : drawings) {
      benchmark::RegisterBenchmark((prefix + entry.name).c_str(), function, &entry)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(0.5)
          ->Repetitions(7)
          ->ReportAggregatesOnly(true);
    }
  }
}

// A window and renderer of bare SDL beside the game's, on the same driver.
bool openBareRenderer() {
  static SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  bare = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  return bare != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogToStderr(false);
  headless::TempDirectory writable("babycare-bench-");
  host::HostSessionOptions options;
  options.assetsDir = BABYCARE_DEFAULT_ASSETS;
  options.writableDir = writable.path();
  options.language = "en";
  options.audioDriver = "dummy";
  options.width = kWidth;
  options.height = kHeight;
  options.picture = host::HostSessionOptions::Picture::Offscreen;
  host::HostSession game(options);
  session = &game;
  if (!game.sdlRenderer() || !game.hasAssets() || !game.launch() || !openBareRenderer()) {
    std::fprintf(stderr, "scene_bench: no offscreen renderer, asset package or game\n");
    return 1;
  }
  registerScenes();
  bench::MedianReporter reporter;
  bench::runInterleaved(argc, argv, reporter);

  std::printf(
      "\n| Scene (what runs after 5 s) | Update | Drawn frame | Bare SDL | Ratio |\n|---|---|---|---|---|\n");
  for (const CatalogueEntry& entry : sceneCatalogue()) {
    double update = reporter.median("BM_Update/" + entry.name + "/");
    double drawnFrame = reporter.median("BM_Drawn/" + entry.name + "/");
    double bareFrame = reporter.median("BM_BareSdl/" + entry.name + "/");
    if (update <= 0 || drawnFrame <= 0 || bareFrame <= 0) continue;
    std::printf("| `%s` (%s) | %.1f µs | %.2f ms | %.2f ms | %.2f |\n", entry.name.c_str(),
                runningScene[entry.name].c_str(), update, drawnFrame, bareFrame, drawnFrame / bareFrame);
  }
  std::printf("aims: update under 0.5 ms, drawn frame 1.1 x bare SDL or less\n");
  if (bare) SDL_DestroyRenderer(bare);
  return 0;
}
