// The mixer's block loops for each instruction set, and the choice between them.
//
// mixer_kernels.inc holds the loops. It is compiled here for the portable target and, with
// GCC on x86-64, once more under "#pragma GCC target("avx2")", each copy in its own
// namespace. The same integer operations give the same bits on both. PLINKET_SCALAR_MIXER
// (a test build) leaves the AVX2 copy out.
#include "engine/mixer_kernels.h"

#include <array>
#include <bit>
#include <cstdint>

namespace plinket::kernels {
namespace {
constexpr int32_t kClip = 32760;
}  // namespace

// The channel loops read the points through char-typed loads, which the compiler must
// otherwise assume may alias the sums they add to (GCC's ivdep; clang needs no hint).
#if defined(__clang__)
#define PLINKET_MIX_INDEPENDENT_ITERATIONS
#else
#define PLINKET_MIX_INDEPENDENT_ITERATIONS _Pragma("GCC ivdep")
#endif

#define PLINKET_MIX_ISA portable
#define PLINKET_MIX_ISA_NAME "portable"
#include "engine/mixer_kernels.inc"
#undef PLINKET_MIX_ISA
#undef PLINKET_MIX_ISA_NAME

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(PLINKET_SCALAR_MIXER)
#define PLINKET_MIX_WIDE 1
#pragma GCC push_options
#pragma GCC target("avx2")
#define PLINKET_MIX_ISA avx2
#define PLINKET_MIX_ISA_NAME "avx2"
#include "engine/mixer_kernels.inc"
#undef PLINKET_MIX_ISA
#undef PLINKET_MIX_ISA_NAME
#pragma GCC pop_options
#else
#define PLINKET_MIX_WIDE 0
#endif

namespace {

struct Choice {
  std::array<const MixerKernels*, 2> supported{};
  size_t count = 0;
  const MixerKernels* active = nullptr;
};

Choice& TheChoice() {
  static Choice choice = [] {
    Choice c;
    c.supported[c.count++] = &portable::kKernels;
#if PLINKET_MIX_WIDE
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) c.supported[c.count++] = &avx2::kKernels;
#endif
    c.active = c.supported[c.count - 1];
    return c;
  }();
  return choice;
}

}  // namespace

const MixerKernels& ActiveMixerKernels() { return *TheChoice().active; }

std::span<const MixerKernels* const> SupportedMixerKernels() {
  const Choice& c = TheChoice();
  return {c.supported.data(), c.count};
}

void UseMixerKernels(const MixerKernels& k) { TheChoice().active = &k; }

}  // namespace plinket::kernels
