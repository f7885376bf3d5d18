// Mixer speed: 60 s of the benchmark songs, stereo 44100 Hz, against the minimal scalar
// mixer for the same voices; 60 s of a song whose every channel is muted (the output
// pass alone); and 60 s of each demo song.
//   ./build/engine_mixer_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
// Counters: x_realtime (seconds of sound per second of work), ns_voice_frame (engine time
// per voice and output frame), ratio_to_ref (engine time / scalar reference time for the
// same voices), ns_frame (muted song: engine time per output frame). The label names the
// build of the mixer's loops (portable or avx2; "build:0" rows measure the portable one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_songs.h"
#include "demo_songs.h"
#include "engine/mixer.h"
#include "engine/mixer_kernels.h"
#include "scalar_reference.h"

namespace plinket::bench {
namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kBufferFrames = 4410;  // a tenth of a second per mix call

// The scalar reference voices: the same data, step, loop and gains the engine's channels
// have once the song has started (a wave voice loops over its points).
std::vector<ScalarVoice> ReferenceVoices(Engine& e) {
  std::vector<ScalarVoice> voices;
  for (int c = 0; c < e.channelCount; ++c) {
    ChannelSetup ch = SetUpChannel(e, c, kRate, true);
    if (ch.mode == ChannelSetup::Mode::Wave) {
      voices.push_back({ch.data, ch.phase, ch.step, 0, ch.mask + 1 - 256, ch.left, ch.right});
      continue;
    }
    uint32_t end = static_cast<uint32_t>(std::min(ch.end, (ch.frames - 1) * 256));
    voices.push_back({ch.data, static_cast<uint32_t>(ch.pos), ch.step,
                      static_cast<uint32_t>(ch.loopStart), end, ch.left, ch.right});
  }
  return voices;
}

enum SongKind { kSampleVoices, kWaveVoices };

void BuildBenchSong(Engine& e, SongKind kind, int channels, bool echo) {
  if (kind == kWaveVoices)
    BuildWaveSong(e, channels, echo);
  else
    BuildSampleSong(e, channels, echo);
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Mixes kSeconds of e, kBufferFrames a call, and returns the seconds it took.
double TimeMixing(Engine& e, std::vector<int16_t>& buffer, int quality, int layout) {
  auto t0 = std::chrono::steady_clock::now();
  for (int done = 0; done < kSeconds * kRate; done += kBufferFrames)
    Mix(e, buffer.data(), kBufferFrames, kRate, quality, layout);
  auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(buffer.data());
  return Seconds(t1 - t0);
}

// Mixes with build `index` of SupportedMixerKernels while it lives.
class UsingBuild {
 public:
  explicit UsingBuild(int64_t index) : before_(kernels::ActiveMixerKernels()) {
    auto builds = kernels::SupportedMixerKernels();
    size_t i = std::min(static_cast<size_t>(index), builds.size() - 1);
    kernels::UseMixerKernels(*builds[i]);
  }
  ~UsingBuild() { kernels::UseMixerKernels(before_); }
  const char* Name() const { return kernels::ActiveMixerKernels().name; }

 private:
  const kernels::MixerKernels& before_;
};

// Args: song kind, channels, echo, quality and, optionally, the build of the mixer's
// loops (an index into SupportedMixerKernels; by default the one the processor picks).
void BM_Mixer(benchmark::State& state) {
  const auto kind = static_cast<SongKind>(state.range(0));
  const int channels = static_cast<int>(state.range(1));
  const bool echo = state.range(2) != 0;
  const int quality = static_cast<int>(state.range(3));
  UsingBuild build(state.range(4));
  state.SetLabel(build.Name());
  std::vector<int16_t> buffer(2 * kBufferFrames);
  double engineTime = 0, referenceTime = 0;
  for (auto _ : state) {
    auto e = std::make_unique<Engine>();
    StartBuiltSong(*e, [&](Engine& en) { BuildBenchSong(en, kind, channels, echo); });
    e->clock.samplesLeftInTick = 0;
    Mix(*e, nullptr, 1, kRate, quality, 2);  // first tick: every voice sounds
    auto voices = ReferenceVoices(*e);

    double engine = TimeMixing(*e, buffer, quality, 2);
    auto t0 = std::chrono::steady_clock::now();
    for (int done = 0; done < kSeconds * kRate; done += kBufferFrames)
      ScalarMix(voices, buffer.data(), kBufferFrames);
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(buffer.data());
    state.SetIterationTime(engine);
    engineTime += engine;
    referenceTime += Seconds(t1 - t0);
  }
  double audio = static_cast<double>(kSeconds) * static_cast<double>(state.iterations());
  state.counters["x_realtime"] = audio / engineTime;
  state.counters["ref_x_realtime"] = audio / referenceTime;
  state.counters["ratio_to_ref"] = engineTime / referenceTime;
  state.counters["ns_voice_frame"] = engineTime * 1e9 / (audio * kRate * channels);
}

// An index past the builds: the widest, which the mixer picks by itself.
constexpr int64_t kPickedBuild = 99;

BENCHMARK(BM_Mixer)
    ->ArgNames({"waves", "channels", "echo", "quality", "build"})
    ->ArgsProduct({{kSampleVoices, kWaveVoices}, {8, 16}, {0, 1}, {1, 3}, {kPickedBuild}})
    ->ArgsProduct({{kSampleVoices, kWaveVoices}, {16}, {0}, {1}, {0}})  // the portable build
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every channel muted: no voice sounds, so this is the per-frame output pass (echo,
// amplify, clip, de-click, store) and the per-tick work around it.
void BM_MixerMuted(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  const bool echo = state.range(1) != 0;
  const int quality = static_cast<int>(state.range(2));
  const int layout = static_cast<int>(state.range(3));
  UsingBuild build(state.range(4));
  state.SetLabel(build.Name());
  std::vector<int16_t> buffer(2 * kBufferFrames);
  double work = 0;
  for (auto _ : state) {
    auto e = std::make_unique<Engine>();
    StartBuiltSong(*e, [&](Engine& en) {
      BuildSampleSong(en, channels, echo);
      en.muteSwitches.fill(1);
    });
    double t = TimeMixing(*e, buffer, quality, layout);
    state.SetIterationTime(t);
    work += t;
  }
  double frames = static_cast<double>(kSeconds) * kRate * static_cast<double>(state.iterations());
  state.counters["ns_frame"] = work * 1e9 / frames;
}

BENCHMARK(BM_MixerMuted)
    ->ArgNames({"channels", "echo", "quality", "layout", "build"})
    ->ArgsProduct({{8, 16}, {0, 1}, {1, 3}, {2}, {kPickedBuild}})
    ->Args({8, 1, 1, 1, kPickedBuild})
    ->Args({8, 1, 1, 2, 0})  // the portable build
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The demo songs (examples/), composed in memory: real songs with wave effects, samples,
// echo and groove, 60 s from their start at 44100 Hz (they loop, so this covers them).
void BM_MixerDemoSong(benchmark::State& state) {
  const auto& demo = quavrel::demo::DemoSongs()[static_cast<size_t>(state.range(0))];
  const int quality = static_cast<int>(state.range(1));
  const int channels = static_cast<int>(state.range(2));
  std::vector<int16_t> buffer(2 * kBufferFrames);
  double work = 0;
  for (auto _ : state) {
    auto e = std::make_unique<Engine>();
    StartBuiltSong(*e, demo.build);
    double t = TimeMixing(*e, buffer, quality, channels);
    state.SetIterationTime(t);
    work += t;
  }
  state.SetLabel(std::string(demo.file));
  state.counters["x_realtime"] = kSeconds * static_cast<double>(state.iterations()) / work;
}

BENCHMARK(BM_MixerDemoSong)
    ->ArgNames({"song", "quality", "channels"})
    ->ArgsProduct({{0, 1}, {1, 3}, {2}})
    ->Args({0, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinket::bench

BENCHMARK_MAIN();
