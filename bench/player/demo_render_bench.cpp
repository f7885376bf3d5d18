// Rendering speed of the demo songs through the player library, as a host renders them:
// stereo, quality 1, 44100 Hz, 4410-frame buffers, from the start to the loop point.
//   ./build/player_demo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
// Counter x_realtime: seconds of music rendered per second of work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plinket.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 4410;

std::vector<char> Image(const std::string& file) {
  std::ifstream in(std::string(QUAVREL_DEMO_DIR) + "/" + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Renders subsong `subsong` until it loops or stops; returns the frames rendered.
int64_t RenderToEnd(int subsong, std::vector<int16_t>& buffer) {
  PlinketPlay(subsong);
  for (int64_t done = 0; done < int64_t{kRate} * 600; done += kFrames) {
    PlinketMix(buffer.data(), kFrames, kRate, 1, 2);
    if (PlinketEndDetect() >= 0) return done + PlinketEndDetect() / 2;
  }
  return int64_t{kRate} * 600;
}

void BM_RenderDemoSong(benchmark::State& state, const char* file, int subsong) {
  std::vector<char> image = Image(file);
  if (image.empty()) {
    state.SkipWithError("demo song missing: build the demo_songs target");
    return;
  }
  std::vector<int16_t> buffer(2 * kFrames);
  double audio = 0, work = 0;
  for (auto _ : state) {
    PlinketInit(image.data(), static_cast<int>(image.size()));  // the same start every time
    auto t0 = std::chrono::steady_clock::now();
    int64_t frames = RenderToEnd(subsong, buffer);
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(buffer.data());
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    audio += static_cast<double>(frames) / kRate;
    work += seconds;
  }
  state.counters["x_realtime"] = audio / work;
  state.counters["song_seconds"] = audio / static_cast<double>(state.iterations());
  PlinketEnd();
}

BENCHMARK_CAPTURE(BM_RenderDemoSong, neon_drive, "neon_drive.zvs", 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderDemoSong, lantern_swing, "lantern_swing.zvs", 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderDemoSong, lantern_coda, "lantern_swing.zvs", 1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
