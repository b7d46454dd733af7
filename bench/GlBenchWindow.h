#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/GlWindow.h"

namespace bench_support {

// A 540 × 960 GL window under SDL's offscreen driver (Mesa's software renderer), or the
// benchmark skipped with the reason.
inline std::unique_ptr<engine::GlWindow> OpenGlWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto w = engine::GlWindow::Open({540, 960, false, "bench", false}, error);
  if (!w) state.SkipWithError(error.c_str());
  return w;
}

}  // namespace bench_support
