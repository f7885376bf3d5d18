// Cost of the wave effects.
//   ./build/engine_wave_fx_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
//   (--fx_build=portable|avx2|avx512 runs everything with that build of the kernels)
//
// BM_WaveFxSong: 60 s of a song (stereo, quality 1, 44100 Hz), rendered with its wave
// effects and, buffer by buffer in turn, with every unit set to NONE. Counter
// wavefx_share = the part of the render time the wave effects take, (with - without) /
// with (goal: at most 0.10).
// Songs: all_kinds (16 channels, all units active, the 17 kinds in turn), no_filters (the
// same without the 5 recursive filter kinds), musical (16 channels, all units active in
// chains as instruments use them), filter_chains (16 channels, every unit a recursive
// filter), and the demo songs.
// BM_WaveFxTick: the wave effects of one tick of the 16-channel songs, as Tick() runs them.
// BM_WaveFxKind: one unit of each kind on one channel for one tick (with the fixed cost
// of a run of the processor). BM_FilterKernel: the recursive-filter kernels of each build
// for 1..64 units of one kind side by side. BM_FilterBatch: the filter kernel on a batch
// of two-pole and state-variable units together (some of them run away).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_songs.h"
#include "demo_songs.h"
#include "engine/mixer.h"
#include "engine/presets.h"
#include "engine/wave_fx.h"
#include "engine/wave_fx_kernels.h"

namespace plinket::bench {
namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kBufferFrames = 4410;

struct BenchSong {
  const char* name;
  std::function<void(Engine&)> build;
};

std::vector<BenchSong> Songs() {
  std::vector<BenchSong> songs = {
      {"all_kinds", [](Engine& e) { BuildWaveFxSong(e, 16, true); }},
      {"no_filters", [](Engine& e) { BuildWaveFxSong(e, 16, false); }},
      {"musical", [](Engine& e) { BuildMusicalWaveFxSong(e, 16); }},
      {"filter_chains", [](Engine& e) { BuildFilterChainSong(e, 16); }},
  };
  for (const auto& demo : quavrel::demo::DemoSongs())
    songs.push_back({demo.file.data(), demo.build});
  return songs;
}

// The song started, after its first tick (every channel sounds from then on).
std::unique_ptr<Engine> Started(const BenchSong& song, bool effects) {
  auto e = std::make_unique<Engine>();
  StartBuiltSong(*e, [&](Engine& en) {
    song.build(en);
    if (!effects) RemoveWaveEffects(en.song);
  });
  e->clock.samplesLeftInTick = 0;
  Mix(*e, nullptr, 1, kRate, 1, 2);
  return e;
}

double MixSeconds(Engine& e, std::vector<int16_t>& buffer) {
  auto t0 = std::chrono::steady_clock::now();
  Mix(e, buffer.data(), kBufferFrames, kRate, 1, 2);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The two renders take turns buffer by buffer, the order swapping each time, so that both
// meet the same cache and clock conditions: this machine's speed drifts by tens of per
// cent over seconds, more than the difference measured.
void BM_WaveFxSong(benchmark::State& state) {
  const BenchSong song = Songs()[static_cast<size_t>(state.range(0))];
  std::vector<int16_t> buffer(2 * kBufferFrames);
  double with = 0, without = 0;
  for (auto _ : state) {
    auto on = Started(song, true);
    auto off = Started(song, false);
    double t = 0;
    for (int done = 0, turn = 0; done < kSeconds * kRate; done += kBufferFrames, ++turn) {
      if (turn % 2 == 0) {
        t += MixSeconds(*on, buffer);
        without += MixSeconds(*off, buffer);
      } else {
        without += MixSeconds(*off, buffer);
        t += MixSeconds(*on, buffer);
      }
    }
    with += t;
    state.SetIterationTime(t);
  }
  double audio = static_cast<double>(kSeconds) * static_cast<double>(state.iterations());
  state.SetLabel(song.name);
  state.counters["x_realtime"] = audio / with;
  state.counters["x_realtime_fx_off"] = audio / without;
  state.counters["wavefx_share"] = (with - without) / with;
}
BENCHMARK(BM_WaveFxSong)->ArgName("song")->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WaveFxTick(benchmark::State& state) {
  const BenchSong song = Songs()[static_cast<size_t>(state.range(0))];
  auto e = Started(song, true);
  for (auto _ : state) {
    WaveFxTick tick;
    for (int c = 0; c < e->channelCount; ++c) {
      Voice& v = e->voices[static_cast<size_t>(c)];
      tick.Add(v, c, *e->InstrumentOf(v));
    }
    tick.Run(*e);
    benchmark::ClobberMemory();
  }
  state.SetLabel(song.name);
}
BENCHMARK(BM_WaveFxTick)->ArgName("song")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_WaveFxKind(benchmark::State& state) {
  auto e = Started(Songs()[0], true);
  Voice& v = e->voices[0];
  Instrument ins = *e->InstrumentOf(v);
  for (int u = 1; u < kFxUnits; ++u) ins.fx[u].kind = 0;
  ins.fx[0].kind = static_cast<int32_t>(state.range(0));
  ins.fx[0].oscWave = 0;
  for (auto _ : state) {
    RunWaveEffects(*e, v, ins);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaveFxKind)->DenseRange(0, kFxKinds - 1)->Unit(benchmark::kNanosecond);

// One call of a recursive-filter kernel on `lanes` units side by side (range 0: 0 two-pole,
// 1 state-variable; range 1: lanes; range 2: index into the supported builds).
void BM_FilterKernel(benchmark::State& state) {
  const bool svf = state.range(0) != 0;
  const int lanes = static_cast<int>(state.range(1));
  const auto builds = fx::SupportedKernels();
  if (static_cast<size_t>(state.range(2)) >= builds.size()) {
    state.SkipWithError("build not supported here");
    return;
  }
  const fx::Kernels& k = *builds[static_cast<size_t>(state.range(2))];
  std::vector<Wave> src(static_cast<size_t>(lanes)), dst(src.size());
  std::vector<WaveFxState> st(src.size());
  std::vector<fx::TwoPoleLane> twoPole;
  std::vector<fx::StateVariableLane> stateVariable;
  for (size_t l = 0; l < src.size(); ++l) {
    src[l] = PresetWaves()[l % kPresetWaves];
    st[l].gain = 0.0126;  // FILTER at centre 1000, bandwidth 160
    st[l].coefA = -1.875;
    twoPole.push_back({src[l].data(), dst[l].data(), &st[l], 0.955});
    stateVariable.push_back({src[l].data(), dst[l].data(), &st[l], 300, 1200, fx::SvfOutput::Lowpass});
  }
  for (auto _ : state) {
    if (svf) k.stateVariable(stateVariable.data(), lanes);
    else k.twoPole(twoPole.data(), lanes);
    benchmark::ClobberMemory();
  }
  state.SetLabel(k.name);
}
BENCHMARK(BM_FilterKernel)
    ->ArgNames({"svf", "lanes", "build"})
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8, 16, 32, 64}, {0, 1, 2}})
    ->Unit(benchmark::kNanosecond);

// One call of the filter kernel on a batch of `twoPole` FILTER units and `stateVariable`
// LOWPASS units side by side, with the active build (as a tick runs them). The last
// `runaway` of the LOWPASS units start from a state past 32 bits' reach (exact integer form).
void BM_FilterBatch(benchmark::State& state) {
  const auto twoPoleCount = static_cast<size_t>(state.range(0));
  const auto stateVariableCount = static_cast<size_t>(state.range(1));
  const auto runawayCount = static_cast<size_t>(state.range(2));
  const size_t n = twoPoleCount + stateVariableCount;
  std::vector<Wave> src(n), dst(n);
  std::vector<WaveFxState> st(n);
  std::vector<fx::TwoPoleLane> twoPole;
  std::vector<fx::StateVariableLane> stateVariable;
  for (size_t l = 0; l < n; ++l) {
    src[l] = PresetWaves()[l % kPresetWaves];
    if (l < twoPoleCount) {
      st[l].gain = 0.0126;  // FILTER at centre 1000, bandwidth 160
      st[l].coefA = -1.875;
      twoPole.push_back({src[l].data(), dst[l].data(), &st[l], 0.955});
    } else {
      stateVariable.push_back({src[l].data(), dst[l].data(), &st[l], 300, 1200, fx::SvfOutput::Lowpass});
      if (n - l <= runawayCount) {
        st[l].s1 = 2000000000;
        st[l].hp = -2000000000;
      }
    }
  }
  const fx::Kernels& k = fx::ActiveKernels();
  for (auto _ : state) {
    k.filters(twoPole.data(), static_cast<int>(twoPole.size()), stateVariable.data(),
              static_cast<int>(stateVariable.size()));
    benchmark::ClobberMemory();
  }
  state.SetLabel(k.name);
}
BENCHMARK(BM_FilterBatch)
    ->ArgNames({"two_pole", "state_variable", "runaway"})
    ->ArgsProduct({{0, 4, 8, 16}, {0, 4, 12, 16, 32}, {0}})
    ->Args({0, 4, 4})
    ->Args({0, 16, 16})
    ->Args({8, 12, 4})
    ->Args({0, 8, 0})
    ->Args({0, 24, 0})
    ->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace plinket::bench

// --fx_build=NAME runs everything with that build of the kernels (default: the widest
// this processor supports).
int main(int argc, char** argv) {
  const std::string flag = "--fx_build=";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind(flag, 0) != 0) {
      rest.push_back(argv[i]);
      continue;
    }
    bool found = false;
    for (const plinket::fx::Kernels* k : plinket::fx::SupportedKernels())
      if (arg.substr(flag.size()) == k->name) {
        plinket::fx::UseKernels(*k);
        found = true;
      }
    if (!found) {
      std::fprintf(stderr, "%s: no such build here\n", argv[i]);
      return 1;
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  std::fprintf(stderr, "wave-effect kernels: %s\n", plinket::fx::ActiveKernels().name);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
