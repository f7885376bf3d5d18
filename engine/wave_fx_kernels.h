// The inner loops of the wave-effect processor (internal to the engine).
//
// Every kernel exists once per instruction set: a portable build (SSE2 on x86-64) and, on
// x86-64, AVX2 and AVX-512 builds of the same source, chosen at run time by what the
// processor supports. All of them give exactly the same bits: the loops are written as
// plain integer and double operations (no fused multiply-add, no reassociation), which
// the compiler vectorises lane for lane.
//
// Point-wise kernels write d[j] from point j of their sources only (DYNAMORPH's weights,
// SQUASH's and WAVEMIX's reads excepted, see there), so d may be one of the sources.
// The filter kernel runs the recursive filters of independent units side by side, one
// unit per vector lane, all kinds of a batch in one loop over the points: their 256 steps
// are chains, and independent units fill each other's waiting time.
#pragma once

#include <cstdint>
#include <span>

#include "engine/engine.h"

namespace plinket::fx {

// One FILTER or FILTWHISTLE unit: the coefficients are in st (gain, coefA) and `feedback`
// is the coefficient applied to y2 (R, or 1.2 R for FILTWHISTLE).
struct TwoPoleLane {
  const int16_t* src;
  int16_t* dst;
  WaveFxState* st;
  double feedback;
};

// Which state a state-variable unit writes out.
enum class SvfOutput : int32_t { Lowpass, Highpass, Bandpass };

// One LOWPASS, HIGHPASS or BANDPASS unit: cut-off factor Fc and resonance divisor q
// (never 0: the caller divides by 1 instead).
struct StateVariableLane {
  const int16_t* src;
  int16_t* dst;
  WaveFxState* st;
  int32_t fc, q;
  SvfOutput output;
};

struct Kernels {
  const char* name;
  // MORPH: d = b * (255 - m) / 256 + a * m / 256 in 16 bits, m an int16.
  void (*blend)(int16_t* d, const int16_t* a, const int16_t* b, int32_t m);
  // DYNAMORPH: as blend with a weight 0..255 per point.
  void (*weightedBlend)(int16_t* d, const int16_t* a, const int16_t* b, const int16_t* w);
  // DISTORTION and CLIPPER with |k| <= 65535: a * k / 16 folded, or clamped to +-32767.
  void (*distortion)(int16_t* d, const int16_t* a, int32_t k);
  void (*clipper)(int16_t* d, const int16_t* a, int32_t k);
  // SQUASH with its 16-bit step; d must not be a.
  void (*squash)(int16_t* d, const int16_t* a, uint32_t step);
  // SWEEP: d[j] += j * step in 16 bits.
  void (*sweep)(int16_t* d, uint32_t step);
  // WAVEMIX with offset pos 0..255: d[j] = (b[(pos + j) mod 256] + a[j]) >> 1; d must not be b.
  void (*waveMix)(int16_t* d, const int16_t* a, const int16_t* b, uint32_t pos);
  // One AVERAGER pass from a into another wave d.
  void (*average)(int16_t* d, const int16_t* a);
  // METALNOISE from a generator start (see NoiseStart in wave_fx.h).
  void (*metalNoise)(int16_t* d, uint32_t start);
  // The recursive filters of independent units: all of a batch together, or one family.
  void (*filters)(const TwoPoleLane* twoPole, int twoPoleCount,
                  const StateVariableLane* stateVariable, int stateVariableCount);
  void (*twoPole)(const TwoPoleLane* lanes, int n);
  void (*stateVariable)(const StateVariableLane* lanes, int n);
};

// The kernels the processor uses: the widest build this processor supports, unless a
// test or benchmark chose another with UseKernels.
const Kernels& ActiveKernels();
// Every build this processor can run, portable first.
std::span<const Kernels* const> SupportedKernels();
// Makes `k` (one of SupportedKernels) the active set. For tests and benchmarks; not to be
// called while another thread mixes.
void UseKernels(const Kernels& k);

}  // namespace plinket::fx
