// The wave-effect kernels for each instruction set, and the choice among them.
//
// wave_fx_kernels.inc holds the loops. It is compiled here three times: for the portable
// target, and on x86-64 under "#pragma GCC target" for AVX2 and for AVX-512, each copy in
// its own namespace; the tables below pick from them. PLINKET_FX_X86_LEVEL tells the
// copy which x86 instructions it may name directly (0 none, 1 AVX2, 2 AVX-512). The same
// source with the same operations gives the same bits on every target; the build
// compiles this file with -ffp-contract=off so that no multiply and add of the two-pole
// filters is fused into one rounding.
#include "engine/wave_fx_kernels.h"

#include <array>
#include <cstdint>
#include <limits>

#include "engine/int_math.h"

// The vector helpers pass wide vectors by value; they are inline and internal to this
// file, so the note that such arguments depend on the target's ABI does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace plinket::fx {
namespace {

// A two-pole state this large has run away. The bound only keeps a runaway filter out of
// infinities and NaN: it lies so far out that every finite run of the recursion stays
// below it, while one more step from it (coefficients of a few units) is still finite.
constexpr double kMaxFilterState = 1e300;
constexpr double kLargestReal = std::numeric_limits<double>::max();

// METALNOISE's generator, state = state * 214013 + 2531011, jumped ahead: after j + 1
// steps from s the state is multiplier[j] * s + increment[j] (mod 2^32).
struct NoiseJumps {
  uint32_t multiplier[kWavePoints];
  uint32_t increment[kWavePoints];
};

constexpr NoiseJumps MakeNoiseJumps() {
  NoiseJumps t{};
  uint32_t m = 1, c = 0;
  for (int j = 0; j < kWavePoints; ++j) {
    m *= 214013u;
    c = c * 214013u + 2531011u;
    t.multiplier[j] = m;
    t.increment[j] = c;
  }
  return t;
}

constexpr NoiseJumps kNoiseJumps = MakeNoiseJumps();
inline const NoiseJumps& NoiseJumpTable() { return kNoiseJumps; }

// What the state-variable units of a vector of lanes write out: one output for all of
// them (lanes past the units count as any), or each its own (kEach), which the steps then
// pick lane by lane.
constexpr int32_t kEach = -1;

int32_t CommonOutput(const StateVariableLane* lanes, int first, int end, int n) {
  int32_t common = kEach;
  for (int l = first; l < end && l < n; ++l) {
    const auto output = static_cast<int32_t>(lanes[l].output);
    if (common != kEach && common != output) return kEach;
    common = output;
  }
  return common == kEach ? static_cast<int32_t>(SvfOutput::Lowpass) : common;
}

// Where a unit's output goes when units are grouped by output: lowpass, bandpass, then
// highpass side by side, so that more vectors write one output for all of their lanes.
constexpr int kOutputGroups = 3;
inline int OutputGroup(SvfOutput o) {
  return o == SvfOutput::Lowpass ? 0 : o == SvfOutput::Bandpass ? 1 : 2;
}

}  // namespace

// Loops whose iterations are independent (GCC's ivdep; clang needs no hint for these).
#if defined(__clang__)
#define PLINKET_FX_INDEPENDENT_ITERATIONS
#else
#define PLINKET_FX_INDEPENDENT_ITERATIONS _Pragma("GCC ivdep")
#endif

// ---- The builds --------------------------------------------------------------------------

#define PLINKET_FX_ISA portable
#define PLINKET_FX_VECTOR_BYTES 16
#if defined(__x86_64__) && !defined(__SSE4_1__)
#define PLINKET_FX_VECTOR_MULTIPLIES false  // SSE2 has no 32-bit vector multiplication
#else
#define PLINKET_FX_VECTOR_MULTIPLIES true
#endif
#define PLINKET_FX_X86_LEVEL 0
#include "engine/wave_fx_kernels.inc"
#undef PLINKET_FX_ISA
#undef PLINKET_FX_VECTOR_BYTES
#undef PLINKET_FX_VECTOR_MULTIPLIES
#undef PLINKET_FX_X86_LEVEL

// The wide builds need GCC: its target pragmas and vector builtins (clang, used for the
// fuzzing build, gets the portable kernels, which give the same bits).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PLINKET_FX_WIDE 1

#pragma GCC push_options
#pragma GCC target("avx2")
#define PLINKET_FX_ISA avx2
#define PLINKET_FX_VECTOR_BYTES 32
#define PLINKET_FX_VECTOR_MULTIPLIES true
#define PLINKET_FX_X86_LEVEL 1  // vroundpd on 4 doubles
#include "engine/wave_fx_kernels.inc"
#undef PLINKET_FX_ISA
#undef PLINKET_FX_VECTOR_BYTES
#undef PLINKET_FX_VECTOR_MULTIPLIES
#undef PLINKET_FX_X86_LEVEL
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512dq,avx512vl,prefer-vector-width=512")
#define PLINKET_FX_ISA avx512
#define PLINKET_FX_VECTOR_BYTES 64
#define PLINKET_FX_VECTOR_MULTIPLIES true
#define PLINKET_FX_X86_LEVEL 2  // vrndscalepd, vmaxpd, vcvtdq2pd, vpmovsdw on 8 lanes
#include "engine/wave_fx_kernels.inc"
#undef PLINKET_FX_ISA
#undef PLINKET_FX_VECTOR_BYTES
#undef PLINKET_FX_VECTOR_MULTIPLIES
#undef PLINKET_FX_X86_LEVEL
#pragma GCC pop_options

#else
#define PLINKET_FX_WIDE 0
#endif

namespace {

#define PLINKET_FX_POINT_KERNELS(ns)                                                          \
  ns::Blend, ns::WeightedBlend, ns::Distortion, ns::Clipper, ns::Squash, ns::Sweep,          \
      ns::WaveMix, ns::Average, ns::MetalNoise

#define PLINKET_FX_FILTER_KERNELS(ns) ns::Filters, ns::TwoPole, ns::StateVariable

const Kernels kPortable = {"portable", PLINKET_FX_POINT_KERNELS(portable),
                           PLINKET_FX_FILTER_KERNELS(portable)};
#if PLINKET_FX_WIDE
const Kernels kAvx2 = {"avx2", PLINKET_FX_POINT_KERNELS(avx2), PLINKET_FX_FILTER_KERNELS(avx2)};
const Kernels kAvx512 = {"avx512", PLINKET_FX_POINT_KERNELS(avx512), PLINKET_FX_FILTER_KERNELS(avx512)};
#endif

struct Choice {
  std::array<const Kernels*, 3> supported{};
  size_t count = 0;
  const Kernels* active = nullptr;
};

Choice& TheChoice() {
  static Choice choice = [] {
    Choice c;
    c.supported[c.count++] = &kPortable;
#if PLINKET_FX_WIDE
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
      c.supported[c.count++] = &kAvx2;
      if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
          __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
        c.supported[c.count++] = &kAvx512;
    }
#endif
    c.active = c.supported[c.count - 1];
    return c;
  }();
  return choice;
}

}  // namespace

const Kernels& ActiveKernels() { return *TheChoice().active; }

std::span<const Kernels* const> SupportedKernels() {
  const Choice& c = TheChoice();
  return {c.supported.data(), c.count};
}

void UseKernels(const Kernels& k) { TheChoice().active = &k; }

}  // namespace plinket::fx
