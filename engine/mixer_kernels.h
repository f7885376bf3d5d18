// The mixer's per-channel block kernels (internal to mixer.cpp).
//
// A channel adds a block of frames to the int32 sums: per frame the value it reads
// (interpolating qualities: value = (a * (255 - f)) >> 8 + (b * f) >> 8 between the two
// points a and b it lies between, which always fits in 16 bits), then
// sum += (gain * value) >> 8 for each of the channel's gains (-256..256).
//
// Sample voices render their runs between loop points four frames at a time in SSE2
// registers, and the frames at loop points one by one. Wave voices first gather the
// points of the whole block (their phase wraps with the wave length), then interpolate
// and add eight and four frames at a time. Every SSE2 path forms the same 32-bit
// products and shifts them before adding, so it gives exactly the scalar results, which
// the scalar tails and non-SSE2 builds use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

// PLINKET_SCALAR_MIXER builds the plain scalar kernels only (tests compare the two).
#if defined(__SSE2__) && !defined(PLINKET_SCALAR_MIXER)
#define PLINKET_MIXER_SSE2 1
#include <emmintrin.h>
#else
#define PLINKET_MIXER_SSE2 0
#endif

#include "engine/mixer.h"

namespace plinket::kernels {

inline constexpr int kBlock = 256;

struct Sums {
  alignas(16) int32_t dryLeft[kBlock];
  alignas(16) int32_t dryRight[kBlock];
  alignas(16) int32_t wetLeft[kBlock];
  alignas(16) int32_t wetRight[kBlock];
};

// A wave voice's block: the two points each frame reads and the fraction between them,
// then the frame values.
struct Points {
  alignas(16) uint32_t pair[kBlock];  // a | b << 16
  alignas(16) int16_t frac[kBlock];
  alignas(16) int16_t value[kBlock];
};

inline uint32_t Pair(int16_t a, int16_t b) {
  return static_cast<uint16_t>(a) | static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16;
}

// Wave voices: the point at the phase and the next point of the full 256-point wave
// (whatever the played length), then phase = (phase + step) AND mask.
template <bool Interp>
void GatherWave(ChannelSetup& ch, int n, Points& pt) {
  const int16_t* w = ch.data;
  uint32_t phase = ch.phase;
  const uint32_t step = ch.step, mask = ch.mask;
  for (int f = 0; f < n; ++f) {
    if constexpr (Interp) {
      pt.pair[f] = Pair(w[phase >> 8], w[((phase + 256) & 0xFFFF) >> 8]);
      pt.frac[f] = static_cast<int16_t>(phase & 255);
    } else {
      pt.value[f] = w[phase >> 8];
    }
    phase = (phase + step) & mask;
  }
  ch.phase = phase;
}

// How many frames a sample voice can play from its position without reaching a loop
// point or reading the frame after its data, so that they need no checks.
inline int FramesWithoutChecks(const ChannelSetup& ch, int wanted) {
  const auto step = static_cast<int32_t>(ch.step);
  if (step == 0) return 0;
  const int32_t readLimit = (ch.frames - 1) * 256;  // below it, frame i + 1 exists
  int64_t k;
  if (!ch.backward) {
    int32_t limit = std::min(ch.end, readLimit);
    if (ch.pos >= limit) return 0;
    k = (static_cast<int64_t>(limit) - ch.pos - 1) / step;
  } else {
    if (ch.pos >= readLimit || ch.pos <= ch.loopStart) return 0;
    k = (static_cast<int64_t>(ch.pos) - ch.loopStart - 1) / step;
  }
  return static_cast<int>(std::min<int64_t>(k, wanted));
}

inline int16_t InterpolateOne(uint32_t pair, int32_t frac) {
  auto a = static_cast<int16_t>(pair & 0xFFFF), b = static_cast<int16_t>(pair >> 16);
  return static_cast<int16_t>(((a * (255 - frac)) >> 8) + ((b * frac) >> 8));
}

#if PLINKET_MIXER_SSE2
// A gain (-256..256) in each 32-bit lane as {gain, 0}: the 16-bit multiply-add of a lane
// {value, sign} with it is the plain 32-bit product value * gain, whatever the signs.
inline __m128i GainLanes(int32_t gain) { return _mm_set1_epi32(gain & 0xFFFF); }

// (x * y) >> 8 in each 16-bit lane, for products whose shifted value fits in 16 bits:
// bits 8..23 of the 32-bit product.
inline __m128i MulShift8(__m128i x, __m128i y) {
  __m128i lo = _mm_mullo_epi16(x, y), hi = _mm_mulhi_epi16(x, y);
  return _mm_or_si128(_mm_srli_epi16(lo, 8), _mm_slli_epi16(hi, 8));
}
#endif

inline void Interpolate(Points& pt, int n) {
  int f = 0;
#if PLINKET_MIXER_SSE2
  const __m128i c255 = _mm_set1_epi16(255);
  for (; f + 8 <= n; f += 8) {
    __m128i p0 = _mm_load_si128(reinterpret_cast<const __m128i*>(pt.pair + f));
    __m128i p1 = _mm_load_si128(reinterpret_cast<const __m128i*>(pt.pair + f + 4));
    __m128i a = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(p0, 16), 16),
                                _mm_srai_epi32(_mm_slli_epi32(p1, 16), 16));
    __m128i b = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
    __m128i frac = _mm_load_si128(reinterpret_cast<const __m128i*>(pt.frac + f));
    __m128i value = _mm_add_epi16(MulShift8(a, _mm_sub_epi16(c255, frac)), MulShift8(b, frac));
    _mm_store_si128(reinterpret_cast<__m128i*>(pt.value + f), value);
  }
#endif
  for (; f < n; ++f) pt.value[f] = InterpolateOne(pt.pair[f], pt.frac[f]);
}

struct Gains {
  int32_t left, right, sendLeft, sendRight;  // -256..256
};

template <bool Stereo, bool Send>
void AddToSums(const int16_t* value, int n, Gains g, Sums& s) {
  int f = 0;
#if PLINKET_MIXER_SSE2
  // Each 32-bit lane holds a value sign-extended; GainLanes gives the products.
  const __m128i gl = GainLanes(g.left), gr = GainLanes(g.right);
  const __m128i sl = GainLanes(g.sendLeft), sr = GainLanes(g.sendRight);
  auto add = [](int32_t* sum, __m128i v, __m128i gain) {
    __m128i* p = reinterpret_cast<__m128i*>(sum);
    _mm_store_si128(p, _mm_add_epi32(_mm_load_si128(p), _mm_srai_epi32(_mm_madd_epi16(v, gain), 8)));
  };
  for (; f + 8 <= n; f += 8) {
    __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(value + f));
    __m128i lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    __m128i hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
    add(s.dryLeft + f, lo, gl), add(s.dryLeft + f + 4, hi, gl);
    if constexpr (Stereo) add(s.dryRight + f, lo, gr), add(s.dryRight + f + 4, hi, gr);
    if constexpr (Send) {
      add(s.wetLeft + f, lo, sl), add(s.wetLeft + f + 4, hi, sl);
      if constexpr (Stereo) add(s.wetRight + f, lo, sr), add(s.wetRight + f + 4, hi, sr);
    }
  }
#endif
  for (; f < n; ++f) {
    s.dryLeft[f] += (g.left * value[f]) >> 8;
    if constexpr (Stereo) s.dryRight[f] += (g.right * value[f]) >> 8;
    if constexpr (Send) {
      s.wetLeft[f] += (g.sendLeft * value[f]) >> 8;
      if constexpr (Stereo) s.wetRight[f] += (g.sendRight * value[f]) >> 8;
    }
  }
}

template <bool Stereo, bool Send>
inline void AddFrame(Sums& s, int f, const Gains& g, int32_t value) {
  s.dryLeft[f] += (g.left * value) >> 8;
  if constexpr (Stereo) s.dryRight[f] += (g.right * value) >> 8;
  if constexpr (Send) {
    s.wetLeft[f] += (g.sendLeft * value) >> 8;
    if constexpr (Stereo) s.wetRight[f] += (g.sendRight * value) >> 8;
  }
}

inline int32_t Load32(const int16_t* p) {
  int32_t x;
  std::memcpy(&x, p, 4);
  return x;
}

// Adds the first multiple of four of k frames of a sample run (positions pos,
// pos + step, ...; every frame and the frame after it inside the data) to the sums.
// Returns how many frames it added.
template <bool Stereo, bool Interp, bool Send>
int AddSampleRun(const int16_t* d, int32_t pos, int32_t step, int k, const Gains& g, Sums& s,
                 int f) {
#if PLINKET_MIXER_SSE2
  const __m128i step4 = _mm_set1_epi32(4 * step), c255 = _mm_set1_epi32(255);
  const __m128i gl = GainLanes(g.left), gr = GainLanes(g.right);
  const __m128i sl = GainLanes(g.sendLeft), sr = GainLanes(g.sendRight);
  __m128i p = _mm_add_epi32(_mm_set1_epi32(pos), _mm_setr_epi32(0, step, 2 * step, 3 * step));
  auto add = [](int32_t* sum, __m128i v, __m128i gain) {
    __m128i* q = reinterpret_cast<__m128i*>(sum);
    _mm_storeu_si128(q, _mm_add_epi32(_mm_loadu_si128(q), _mm_srai_epi32(_mm_madd_epi16(v, gain), 8)));
  };
  int done = 0;
  for (; done + 4 <= k; done += 4, f += 4) {
    const int16_t* at[4];
    for (int j = 0; j < 4; ++j) at[j] = d + ((pos + j * step) >> 8);
    pos += 4 * step;
    __m128i v;  // the four frame values, each sign-extended to 32 bits
    if constexpr (Interp) {
      // Frames i and i + 1 in one 32-bit lane; madd of a lane {a, sign} with {w, 0} is a * w.
      __m128i pairs = _mm_unpacklo_epi64(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(Load32(at[0])), _mm_cvtsi32_si128(Load32(at[1]))),
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(Load32(at[2])), _mm_cvtsi32_si128(Load32(at[3]))));
      __m128i a = _mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16);
      __m128i b = _mm_srai_epi32(pairs, 16);
      __m128i frac = _mm_and_si128(p, c255);
      v = _mm_add_epi32(_mm_srai_epi32(_mm_madd_epi16(a, _mm_sub_epi32(c255, frac)), 8),
                        _mm_srai_epi32(_mm_madd_epi16(b, frac), 8));
      p = _mm_add_epi32(p, step4);
    } else {
      v = _mm_setr_epi32(*at[0], *at[1], *at[2], *at[3]);
    }
    add(s.dryLeft + f, v, gl);
    if constexpr (Stereo) add(s.dryRight + f, v, gr);
    if constexpr (Send) {
      add(s.wetLeft + f, v, sl);
      if constexpr (Stereo) add(s.wetRight + f, v, sr);
    }
  }
  return done;
#else
  (void)d, (void)pos, (void)step, (void)k, (void)g, (void)s, (void)f;
  return 0;
#endif
}

// A sample voice: runs between loop points through AddSampleRun, the frames at loop
// points one by one with reads clamped to the data (ReadSample). An ended voice adds
// nothing.
template <bool Stereo, bool Interp, bool Send>
void AccumulateSample(ChannelSetup& ch, int n, Sums& sums, const Gains& g) {
  const int16_t* d = ch.data;
  int f = 0;
  while (f < n && ch.pos != -1) {
    int k = FramesWithoutChecks(ch, n - f);
    if (k == 0) {
      AddFrame<Stereo, Send>(sums, f++, g, ReadSample(ch, Interp));
      AdvanceSample(ch);
      continue;
    }
    const int32_t step = ch.backward ? -static_cast<int32_t>(ch.step) : static_cast<int32_t>(ch.step);
    int32_t pos = ch.pos;
    int done = AddSampleRun<Stereo, Interp, Send>(d, pos, step, k, g, sums, f);
    pos += done * step;
    for (f += done; done < k; ++done, ++f, pos += step) {
      int32_t i = pos >> 8, frac = pos & 255;
      int32_t value = Interp ? ((d[i] * (255 - frac)) >> 8) + ((d[i + 1] * frac) >> 8) : d[i];
      AddFrame<Stereo, Send>(sums, f, g, value);
    }
    ch.pos = pos;
  }
}

// A wave voice: gather the block's points, interpolate, add.
template <bool Stereo, bool Interp, bool Send>
void AccumulateWave(ChannelSetup& ch, int n, Sums& sums, const Gains& g, Points& pt) {
  GatherWave<Interp>(ch, n, pt);
  if constexpr (Interp) Interpolate(pt, n);
  AddToSums<Stereo, Send>(pt.value, n, g, sums);
}

template <bool Stereo, bool Interp, bool Send>
void AccumulateChannel(ChannelSetup& ch, int n, Sums& sums, const Gains& g, Points& pt) {
  if (ch.mode == ChannelSetup::Mode::Wave)
    AccumulateWave<Stereo, Interp, Send>(ch, n, sums, g, pt);
  else if (ch.mode == ChannelSetup::Mode::Sample)
    AccumulateSample<Stereo, Interp, Send>(ch, n, sums, g);
}

// Adds n frames of channel ch to the sums, advancing its phase or position.
template <bool Stereo, bool Interp>
void AccumulateChannel(ChannelSetup& ch, int n, Sums& sums, Points& pt) {
  const Gains g{ch.left, ch.right, ch.sendLeft, ch.sendRight};
  if (g.sendLeft != 0 || g.sendRight != 0)
    AccumulateChannel<Stereo, Interp, true>(ch, n, sums, g, pt);
  else
    AccumulateChannel<Stereo, Interp, false>(ch, n, sums, g, pt);
}

}  // namespace plinket::kernels
