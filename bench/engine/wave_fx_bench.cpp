// Cost of the wave effects, against an absolute budget: 16 channels x 4 active units of
// any kind take at most 5 % of one core, that is at most 50 ms of wave-effect work per
// second of audio (44100 Hz; the effects run once per tick whatever the output format).
//   ./build/engine_wave_fx_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
//
// BM_WaveFxBudget: the first 60 s of a song, tick by tick (Tick() alone, no mixing), with
// its wave effects and, in alternating blocks of ticks, a copy with every unit set to NONE;
// the difference is the wave effects' time. Counters: fx_us_per_tick, fx_ms_per_audio_s
// and core_pct (wave-effect time per second of audio, in per cent of one core; goal <= 5).
// Songs: no_filters (16 channels, all units active, the 12 kinds that are not recursive
// filters), musical (16 x 4 units in chains as instruments use them), all_kinds (the 17
// kinds in turn), filter_chains (every unit a recursive filter filtering the one before),
// and the demo songs with their subsongs.
// BM_WaveFxKind: one unit of each kind on one channel for one tick; counter core_pct_16x4
// = 64 such units per tick at 120 BPM (a tick every 689 samples), in per cent of one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_songs.h"
#include "demo_songs.h"
#include "engine/wave_fx.h"

namespace plinket::bench {
namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 60;
constexpr int kBlockTicks = 32;

struct BenchSong {
  std::string name;
  std::function<void(Engine&)> build;
  int subsong = 0;
};

std::vector<BenchSong> Songs() {
  std::vector<BenchSong> songs = {
      {"no_filters", [](Engine& e) { BuildWaveFxSong(e, 16, false); }},
      {"musical", [](Engine& e) { BuildMusicalWaveFxSong(e, 16); }},
      {"all_kinds", [](Engine& e) { BuildWaveFxSong(e, 16, true); }},
      {"filter_chains", [](Engine& e) { BuildFilterChainSong(e, 16); }},
  };
  for (const auto& demo : quavrel::demo::DemoSongs()) {
    Engine probe;
    demo.build(probe);
    for (size_t n = 0; n < probe.song.subsongs.size(); ++n)
      songs.push_back({std::string(demo.file) + "/" + std::to_string(n), demo.build, static_cast<int>(n)});
  }
  return songs;
}

std::unique_ptr<Engine> Started(const BenchSong& song, bool effects) {
  auto e = std::make_unique<Engine>();
  song.build(*e);
  if (!effects) RemoveWaveEffects(e->song);
  InitOutputStage(*e);
  StartSubsong(*e, song.subsong);
  return e;
}

// Runs n ticks; adds the audio they stand for to `audio` and returns the time taken.
double TimeTicks(Engine& e, int n, double& audio) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    Tick(e);
    audio += static_cast<double>(e.clock.samplesPerTick) / kRate;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The two engines take turns block by block, the order swapping each time, so that both
// meet the same cache and clock conditions (this machine's speed drifts over seconds).
void BM_WaveFxBudget(benchmark::State& state) {
  const BenchSong song = Songs()[static_cast<size_t>(state.range(0))];
  double effects = 0, audio = 0, ticks = 0;
  for (auto _ : state) {
    auto on = Started(song, true);
    auto off = Started(song, false);
    double with = 0, without = 0, audioOn = 0, audioOff = 0;
    for (int turn = 0; audioOn < kSeconds; ++turn, ticks += kBlockTicks) {
      if (turn % 2 == 0) {
        with += TimeTicks(*on, kBlockTicks, audioOn);
        without += TimeTicks(*off, kBlockTicks, audioOff);
      } else {
        without += TimeTicks(*off, kBlockTicks, audioOff);
        with += TimeTicks(*on, kBlockTicks, audioOn);
      }
    }
    state.SetIterationTime(with);
    effects += with - without;
    audio += audioOn;
  }
  state.SetLabel(song.name);
  state.counters["fx_us_per_tick"] = 1e6 * effects / ticks;
  state.counters["fx_ms_per_audio_s"] = 1e3 * effects / audio;
  state.counters["core_pct"] = 100 * effects / audio;
}
BENCHMARK(BM_WaveFxBudget)
    ->DenseRange(0, static_cast<int>(Songs().size()) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WaveFxKind(benchmark::State& state) {
  auto e = Started(Songs()[2], true);
  Tick(*e);
  Voice& v = e->voices[0];
  Instrument ins = *e->InstrumentOf(v);
  for (int u = 1; u < kFxUnits; ++u) ins.fx[u].kind = 0;
  ins.fx[0].kind = static_cast<int32_t>(state.range(0));
  ins.fx[0].oscWave = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    RunWaveEffects(*e, v, ins);
    benchmark::ClobberMemory();
  }
  const double perUnit = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                         static_cast<double>(state.iterations());
  const double ticksPerSecond = static_cast<double>(kRate) / TickLength(120);
  state.counters["core_pct_16x4"] = 100 * perUnit * kChannels * kFxUnits * ticksPerSecond;
}
BENCHMARK(BM_WaveFxKind)->DenseRange(0, kFxKinds - 1)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace plinket::bench

BENCHMARK_MAIN();
