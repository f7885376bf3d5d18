// Times the recursive-filter pass of two builds of the wave-effect kernels, "before" and
// "after" (kernel_ab.sh compiles each into its own namespace), on the same batch of
// units, alternating between them so that both meet the same phase of the machine. There
// are two copies of the units' state and waves, which the builds take in turn; after
// every round both copies must hold the same bits.
#include <x86intrin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/wave_fx_kernels.h"

namespace plinket::fxbefore { std::span<const fx::Kernels* const> SupportedKernels(); }
namespace plinket::fxafter { std::span<const fx::Kernels* const> SupportedKernels(); }

namespace {

using namespace plinket;

constexpr int kMostLanes = kChannels * kFxUnits;

// A half-loud sawtooth of a different frequency in every lane.
Wave SourceWave(int lane) {
  Wave w{};
  for (int j = 0; j < kWavePoints; ++j)
    w[static_cast<size_t>(j)] = static_cast<int16_t>(((j * (lane + 1) * 97) % 65536 - 32768) / 2);
  return w;
}

// FILTER units, then LOWPASS, BANDPASS and HIGHPASS ones, then runaway HIGHPASS ones
// (state far past what 32-bit steps keep exact).
struct Batch {
  std::vector<Wave> src, dst;
  std::vector<WaveFxState> st;
  std::vector<fx::TwoPoleLane> twoPole;
  std::vector<fx::StateVariableLane> stateVariable;

  explicit Batch(const int count[5]) : src(kMostLanes), dst(kMostLanes), st(kMostLanes) {
    int l = 0;
    for (int i = 0; i < count[0] && l < kMostLanes; ++i, ++l) {
      src[l] = SourceWave(l);
      st[l].gain = 0.0126;  // centre 1000, bandwidth 160
      st[l].coefA = -1.875;
      twoPole.push_back({src[l].data(), dst[l].data(), &st[l], 0.955});
    }
    const fx::SvfOutput outputs[4] = {fx::SvfOutput::Lowpass, fx::SvfOutput::Bandpass,
                                      fx::SvfOutput::Highpass, fx::SvfOutput::Highpass};
    for (int kind = 0; kind < 4; ++kind)
      for (int i = 0; i < count[kind + 1] && l < kMostLanes; ++i, ++l) {
        src[l] = SourceWave(l);
        if (kind == 3) {
          st[l].s1 = 2000000000;
          st[l].hp = -2000000000;
        }
        stateVariable.push_back({src[l].data(), dst[l].data(), &st[l], 300 + 37 * i, 1200 + 11 * i, outputs[kind]});
      }
  }

  void Run(const fx::Kernels& k) {
    k.filters(twoPole.data(), static_cast<int>(twoPole.size()), stateVariable.data(),
              static_cast<int>(stateVariable.size()));
  }

  bool SameAs(const Batch& o) const {
    return std::memcmp(dst.data(), o.dst.data(), dst.size() * sizeof(Wave)) == 0 &&
           std::memcmp(st.data(), o.st.data(), st.size() * sizeof(WaveFxState)) == 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int count[5] = {4, 8, 4, 0, 0};  // the musical benchmark song's batch
  for (int i = 0; i < 5 && i + 1 < argc; ++i) count[i] = std::atoi(argv[i + 1]);
  const fx::Kernels& before = *fxbefore::SupportedKernels().back();
  const fx::Kernels& after = *fxafter::SupportedKernels().back();
  Batch a(count), b(count);
  uint64_t best[2] = {UINT64_MAX, UINT64_MAX};
  int differing = 0;
  for (int round = 0; round < 400; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      // Each build goes first in every other round, and works on each copy of the batch
      // (placed apart in memory) in every other pair of rounds.
      const int which = (turn + round) % 2;
      Batch& batch = (which + round / 2) % 2 ? b : a;
      for (int r = 0; r < 20; ++r) {
        const uint64_t start = __rdtsc();
        batch.Run(which ? after : before);
        const uint64_t ticks = __rdtsc() - start;
        if (ticks < best[which]) best[which] = ticks;
      }
    }
    if (!a.SameAs(b)) ++differing;
  }
  std::printf("%d two-pole, %d lowpass, %d bandpass, %d highpass, %d runaway (%s): "
              "before %llu, after %llu TSC ticks (best), after/before %.3f; %s\n",
              count[0], count[1], count[2], count[3], count[4], after.name,
              static_cast<unsigned long long>(best[0]), static_cast<unsigned long long>(best[1]),
              static_cast<double>(best[1]) / static_cast<double>(best[0]),
              differing ? "RESULTS DIFFER" : "same bits");
  return differing ? 1 : 0;
}
