// Cost of the wave effects.
//   ./build/engine_wave_fx_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
// BM_WaveEffectsTick: one tick of wave effects for 16 voices x 4 active units (the 17
// kinds in turn; filters:0 leaves out the five recursive filters). BM_WaveFxKind: one
// unit of each kind for one tick. BM_WaveFxSong: 60 s of the 16-channel song with every
// unit active (stereo, quality 1, 44100 Hz); counter wavefx_share = the part of its
// render time the wave effects take, from the same render with every unit set to NONE
// (goal: at most 0.10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "bench_songs.h"
#include "engine/mixer.h"
#include "engine/presets.h"
#include "engine/wave_fx.h"
#include "engine/wave_fx_kernels.h"

namespace plinket::bench {
namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kBufferFrames = 4410;

std::unique_ptr<Engine> StartedWaveFxSong(bool effects, bool filters = true) {
  auto e = std::make_unique<Engine>();
  StartBuiltSong(*e, [&](Engine& en) { BuildWaveFxSong(en, 16, effects, filters); });
  e->clock.samplesLeftInTick = 0;
  Mix(*e, nullptr, 1, kRate, 1, 2);  // first tick: every voice sounds
  return e;
}

void BM_WaveEffectsTick(benchmark::State& state) {
  auto e = StartedWaveFxSong(true, state.range(0) != 0);
  for (auto _ : state) {
    for (int c = 0; c < 16; ++c) {
      Voice& v = e->voices[static_cast<size_t>(c)];
      RunWaveEffects(*e, v, *e->InstrumentOf(v));
    }
    benchmark::ClobberMemory();
  }
  state.counters["units"] = 64;
}
BENCHMARK(BM_WaveEffectsTick)->ArgName("filters")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_WaveFxKind(benchmark::State& state) {
  auto e = StartedWaveFxSong(true);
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
BENCHMARK(BM_WaveFxKind)->DenseRange(1, kFxKinds - 1)->Unit(benchmark::kNanosecond);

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
  std::vector<Wave> src(64), dst(64);
  std::vector<WaveFxState> st(64);
  for (int l = 0; l < 64; ++l) {
    src[l] = PresetWaves()[static_cast<size_t>(l % kPresetWaves)];
    st[l].gain = 0.01;
    st[l].coefA = -1.87;
  }
  std::vector<fx::TwoPoleLane> two;
  std::vector<fx::StateVariableLane> sv;
  for (int l = 0; l < lanes; ++l) {
    two.push_back({src[l].data(), dst[l].data(), &st[l], 0.95});
    sv.push_back({src[l].data(), dst[l].data(), &st[l], 300, 1200, fx::SvfOutput::Lowpass});
  }
  for (auto _ : state) {
    if (svf) k.stateVariable(sv.data(), lanes);
    else k.twoPole(two.data(), lanes);
    benchmark::ClobberMemory();
  }
  state.SetLabel(k.name);
}
BENCHMARK(BM_FilterKernel)
    ->ArgNames({"svf", "lanes", "build"})
    ->ArgsProduct({{0, 1}, {1, 4, 8, 16}, {0, 1, 2}})
    ->Unit(benchmark::kNanosecond);

double RenderSeconds(Engine& e, std::vector<int16_t>& buffer) {
  auto t0 = std::chrono::steady_clock::now();
  for (int done = 0; done < kSeconds * kRate; done += kBufferFrames)
    Mix(e, buffer.data(), kBufferFrames, kRate, 1, 2);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_WaveFxSong(benchmark::State& state) {
  std::vector<int16_t> buffer(2 * kBufferFrames);
  double with = 0, without = 0;
  const bool filters = state.range(0) != 0;
  for (auto _ : state) {
    auto on = StartedWaveFxSong(true, filters);
    auto off = StartedWaveFxSong(false, filters);
    double t = RenderSeconds(*on, buffer);
    without += RenderSeconds(*off, buffer);
    with += t;
    state.SetIterationTime(t);
  }
  double audio = static_cast<double>(kSeconds) * static_cast<double>(state.iterations());
  state.counters["x_realtime"] = audio / with;
  state.counters["x_realtime_fx_off"] = audio / without;
  state.counters["wavefx_share"] = (with - without) / with;
}
BENCHMARK(BM_WaveFxSong)->ArgName("filters")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinket::bench

// --fx_build=portable|avx2|avx512 runs everything with that build of the kernels
// (default: the widest this processor supports).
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
