/*
 * Times how long a window takes to accept a 240 by 320 block of pixels, once on the headless
 * platform and once on the desktop one.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/desktop/desktop_platform.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace quavrel::platform;

constexpr Rect kScreen{70, 200, 240, 320};

std::vector<std::uint32_t> Pattern() {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(kScreen.width) * kScreen.height);
  // The odd multiplier, cut to 32 bits, gives all 76800 pixels different values.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  return pixels;
}

void BM_PresentScreenAreaHeadless(benchmark::State& state) {
  HeadlessPlatform platform;
  const std::vector<std::uint32_t> pixels = Pattern();
  for (auto _ : state) {
    platform.window().Present(kScreen, pixels.data(), kScreen.width);
    // Makes the frame count as used, so the compiler cannot discard the work.
    benchmark::DoNotOptimize(platform.window().Frame().data());
  }
}
BENCHMARK(BM_PresentScreenAreaHeadless);

void BM_PresentScreenAreaDesktop(benchmark::State& state) {
  // Must come before the platform is created. The final 0 keeps a driver the caller has already
  // chosen.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  auto platform = CreateDesktopPlatform({}, &error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<std::uint32_t> pixels = Pattern();
  for (auto _ : state) platform->window().Present(kScreen, pixels.data(), kScreen.width);
  state.SetLabel(platform->window().IsShaped() ? "shaped X11 window" : "plain window");
}
BENCHMARK(BM_PresentScreenAreaDesktop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
