#pragma once

// The benchmarks' drawn frames: the engine's SDL renderer on SDL's offscreen
// video driver (OpenGL on Mesa's software GL), as the runner draws.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

/// An offscreen SDL renderer, drawing; null, with the benchmark skipped,
/// when no accelerated renderer can be made.
inline std::unique_ptr<engine::SdlRenderer> makeOffscreenRenderer(benchmark::State& state) {
  engine::SdlRendererOptions options;
  options.output = engine::RenderOutput::Offscreen;
  std::unique_ptr<engine::SdlRenderer> made = engine::SdlRenderer::create(options);
  if (!made || !made->isAccelerated()) {
    state.SkipWithError("no accelerated renderer on the offscreen driver");
    return nullptr;
  }
  made->setDrawing(true);
  return made;
}

/// `makeOffscreenRenderer`, installed in the Director (which owns it).
inline engine::SdlRenderer* installOffscreenRenderer(benchmark::State& state) {
  std::unique_ptr<engine::SdlRenderer> made = makeOffscreenRenderer(state);
  engine::SdlRenderer* renderer = made.get();
  if (made) engine::Director::getInstance()->setRenderer(std::move(made));
  return renderer;
}
