// The mixer's block loops (internal to the engine).
//
// A chunk is rendered in blocks of up to kBlock frames. Every channel adds its block into
// int32 sums (dry left/right, echo-send left/right): per frame the value it reads
// (interpolating qualities: value = (a * (255 - f)) >> 8 + (b * f) >> 8 between the two
// points a and b it lies between, which always fits in 16 bits), then
// sum += (gain * value) >> 8 for each of the channel's gains (-256..256). Then the output
// pass turns the sums into output values and echo feedback.
//
// The loops are plain integer code over whole blocks, which the compiler vectorises. They
// exist once per instruction set: a portable build and, with GCC on x86-64, an AVX2 build
// of the same source (mixer_kernels.inc), chosen at run time. Both give the same bits.
#pragma once

#include <cstdint>
#include <span>

#include "engine/engine.h"

namespace plinket::kernels {

inline constexpr int kBlock = 256;

struct Sums {
  alignas(32) int32_t dryLeft[kBlock];
  alignas(32) int32_t dryRight[kBlock];
  alignas(32) int32_t wetLeft[kBlock];
  alignas(32) int32_t wetRight[kBlock];
};

struct Gains {
  int32_t left, right, sendLeft, sendRight;  // -256..256; mono uses left and sendLeft
};

// A wave as the block loops read it: its 256 points and point 0 again after them, so
// that the point after the last one is one step on.
struct WrappedWave {
  alignas(32) int16_t point[kWavePoints + 16];
};

// Adds frames first..first+n-1 of a wave voice to the sums: frame first + j reads the wave
// at phase (phase + j * step) AND mask, for a mask of low bits only (2^k - 1, at most
// 65535) and a phase that the mask keeps as it is.
using AddWaveFn = void (*)(const WrappedWave& w, uint32_t phase, uint32_t step, uint32_t mask,
                           int first, int n, const Gains& g, Sums& s);
// Adds frames first..first+n-1 of a sample run to the sums: frame first + j reads the data
// at position pos + j * step (1/256 frame); each of those frames and the frame after it lie
// inside the data.
using AddSampleRunFn = void (*)(const int16_t* data, int32_t pos, int32_t step, int first, int n,
                                const Gains& g, Sums& s);
// Frames first..first+n-1 of the sums -> output values out[] (stereo: left, right),
// reading echo[0..n-1] (stereo: echoLeft and echoRight) and, when the pass writes the
// echo, storing the feedback there. N, the active channel count, is part of the choice.
using OutputRunFn = void (*)(const Sums& s, int first, int n, int32_t amplify, int16_t* echoLeft,
                             int16_t* echoRight, int16_t* out);

struct MixerKernels {
  const char* name;
  AddWaveFn addWave[2][2][2];              // [stereo][interpolate][send]
  AddSampleRunFn addSampleRun[2][2][2];    // [stereo][interpolate][send]
  OutputRunFn outputRun[2][2][kChannels];  // [stereo][write echo][N - 1]
};

// The build the mixer uses: the widest this processor runs, unless a test or benchmark
// chose another with UseMixerKernels.
const MixerKernels& ActiveMixerKernels();
// Every build this processor can run, portable first.
std::span<const MixerKernels* const> SupportedMixerKernels();
// Makes `k` (one of SupportedMixerKernels) the active build. For tests and benchmarks;
// not to be called while another thread mixes.
void UseMixerKernels(const MixerKernels& k);

}  // namespace plinket::kernels
