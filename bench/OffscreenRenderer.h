#pragma once

// The benchmarks' drawn frames: the engine's SDL renderer on SDL's offscreen
// video driver (OpenGL on Mesa's software GL), as the runner draws.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

/// Installs an offscreen SDL renderer, drawing, in the Director and returns
/// it (owned by the Director); null, with the benchmark skipped, when no
/// accelerated renderer can be made.
inline engine::SdlRenderer* installOffscreenRenderer(benchmark::State& state) {
  engine::SdlRendererOptions options;
  options.output = engine::RenderOutput::Offscreen;
  std::unique_ptr<engine::SdlRenderer> made = engine::SdlRenderer::create(options);
  if (!made || !made->isAccelerated()) {
    state.SkipWithError("no accelerated renderer on the offscreen driver");
    return nullptr;
  }
  engine::SdlRenderer* renderer = made.get();
  renderer->setDrawing(true);
  engine::Director::getInstance()->setRenderer(std::move(made));
  return renderer;
}
