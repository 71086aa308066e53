#pragma once

// The renderer the drawing benchmarks measure: SDL's accelerated renderer on
// the offscreen video driver (OpenGL on Mesa's software GL), drawing on.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/SdlRenderer.h"

namespace bench {

/// A drawing offscreen renderer, or null with `state` skipped when the
/// offscreen driver gives no accelerated renderer.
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

}  // namespace bench
