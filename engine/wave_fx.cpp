// The wave-effect processor.
//
// Every tick, for each sounding voice, units Fx1..Fx4 of its instrument run in order on
// the voice's working waves: first the unit's oscillator phase advances, then its kind
// rewrites the destination wave D from the sources A and B. Units may chain and feed back.
// Every kind is one plain loop over the 256 points in index order, so a unit whose
// destination is one of its sources reads the points it has already written, as the
// effects define.
//
// Arithmetic is 32-bit integer as the effects define it: divisions truncate toward zero,
// right shifts are arithmetic, and an int32 operation that overflows wraps as two's
// complement (int_math.h), so that parameters from a file, and the integer state-variable
// filters when they run away, give defined and repeatable results. Only FILTER and
// FILTWHISTLE use floating point; the build compiles this file with -ffp-contract=off so
// that no multiply and add of theirs is fused into one rounding on any compiler or target.
//
// Index: kind table and oscillator .. kinds 1-4 (NEGATE, SWEEP, AVERAGER, WAVEMIX) ..
// 5-6 two-pole filters .. 7-12 morphs, distortion, scroll, upsample, clipper .. 13-15
// state-variable filters .. 16-17 METALNOISE, SQUASH .. one unit, one channel.
#include "engine/wave_fx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/int_math.h"
#include "engine/presets.h"

namespace plinket {
namespace {

constexpr int32_t Mod256(int32_t x) { return x & 255; }  // the mathematical x mod 256

// A real converted to int32 by truncation; values outside int32 (and NaN) give INT32_MIN,
// as the processor's own conversion instruction does.
int32_t TruncToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

FxKind KindOf(const WaveFx& fx) { return static_cast<FxKind>(fx.kind); }

// ---- Kind table and oscillator -----------------------------------------------------------

// What each kind reads (SWEEP, SCROLL LEFT and UPSAMPLE work on D alone) and which
// parameters an oscillator may drive.
struct KindTraits {
  bool source1, source2;  // reads A, B
  bool oscillator;        // an oscillator may replace param1 (or param2, below)
  bool param2;            // has a second parameter
};

constexpr std::array<KindTraits, kFxKinds> kKinds = {{
    {false, false, false, false},  // NONE
    {false, false, false, false},  // NEGATE
    {false, false, false, false},  // SWEEP
    {true, false, false, false},   // AVERAGER
    {true, true, false, false},    // WAVEMIX
    {true, false, true, true},     // FILTER
    {true, false, true, true},     // FILTWHISTLE
    {true, true, true, false},     // MORPH
    {true, true, true, false},     // DYNAMORPH
    {true, false, true, false},    // DISTORTION
    {false, false, false, false},  // SCROLL LEFT
    {false, false, false, false},  // UPSAMPLE
    {true, false, true, false},    // CLIPPER
    {true, false, true, true},     // LOWPASS
    {true, false, true, true},     // HIGHPASS
    {true, false, true, true},     // BANDPASS
    {false, false, false, false},  // METALNOISE
    {true, false, true, true},     // SQUASH
}};

// The traits of a kind that exists (1..17); see Runs().
const KindTraits& TraitsOf(const WaveFx& fx) { return kKinds[static_cast<size_t>(fx.kind)]; }

bool ValidWave(int32_t index) { return index >= 0 && index < kWaves; }

// A unit runs if its kind exists and its destination and the sources it reads lie in
// waves 0..15.
bool Runs(const WaveFx& fx) {
  if (fx.kind < 1 || fx.kind >= kFxKinds) return false;
  const KindTraits& k = TraitsOf(fx);
  return ValidWave(fx.destWave) && (!k.source1 || ValidWave(fx.srcWave1)) &&
         (!k.source2 || ValidWave(fx.srcWave2));
}

// Which parameter the unit's oscillator replaces this tick, and its value o (0..65535).
struct Modulation {
  bool param1 = false, param2 = false;
  int32_t o = 0;
};

// The oscillator is wave oscWave - 1, read at the unit's phase; an oscWave outside 1..16
// names no wave and counts as no oscillator. With oscTarget 1 on a kind without a second
// parameter the oscillator does nothing.
Modulation OscillatorOf(const Voice& v, const WaveFx& fx, const WaveFxState& st) {
  Modulation m;
  if (fx.oscWave < 1 || fx.oscWave > kWaves || !TraitsOf(fx).oscillator) return m;
  m.o = v.waves[static_cast<size_t>(fx.oscWave - 1)][static_cast<size_t>(st.oscPhase)] + 32768;
  if (fx.oscTarget == 0) m.param1 = true;
  else m.param2 = TraitsOf(fx).param2;
  return m;
}

// ---- 1..4 ------------------------------------------------------------------------------

void Negate(Wave& d, int32_t speed, WaveFxState& st) {
  if (speed <= 0) return;
  // Every 256 steps negate each point once (twice is no change, also for -32768).
  if ((speed / 256) % 2 == 1)
    for (int16_t& p : d) p = Wrap16(-p);
  for (int32_t i = 0; i < speed % 256; ++i) {
    st.pos = Mod256(st.pos + 1);
    d[static_cast<size_t>(st.pos)] = Wrap16(-d[static_cast<size_t>(st.pos)]);
  }
}

// D[j] + j * fxSpeed in 16 bits (unsigned arithmetic keeps the low bits of any speed).
void Sweep(Wave& d, int32_t speed) {
  const auto step = static_cast<uint32_t>(speed);
  for (uint32_t j = 0; j < kWavePoints; ++j)
    d[j] = Wrap16(static_cast<int32_t>(static_cast<uint32_t>(d[j]) + j * step));
}

void Averager(Wave& d, const Wave& a, int32_t speed) {
  const int n = std::min(speed, 12);
  for (int pass = 0; pass < n; ++pass) {
    d[0] = static_cast<int16_t>((a[255] + a[1]) >> 1);
    for (int j = 1; j < 255; ++j) d[j] = static_cast<int16_t>((a[j - 1] + a[j + 1]) >> 1);
    d[255] = static_cast<int16_t>((a[254] + a[0]) >> 1);
  }
}

// B scrolls against A by fxSpeed points per tick.
void WaveMix(Wave& d, const Wave& a, const Wave& b, int32_t speed, WaveFxState& st) {
  st.pos = Mod256(Add32(st.pos, speed));
  const auto pos = static_cast<size_t>(st.pos);
  for (size_t j = 0; j < kWavePoints; ++j)
    d[j] = static_cast<int16_t>((b[(pos + j) & 255] + a[j]) >> 1);
}

// ---- 5, 6: two-pole resonators (double precision) ---------------------------------------

// A state this large has run away; keeping it finite keeps the output in the clamp
// instead of letting it turn into infinities and NaN. Every finite run of the recursion
// stays below it, so until then y1 is y itself.
constexpr double kMaxFilterState = 1e300;

// The constant 22000 plays the role of the sample rate whatever the output rate.
// `feedbackScale` is 1 for FILTER and 1.2 for FILTWHISTLE (applied to y2 only).
void TwoPole(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m, WaveFxState& st,
             double feedbackScale) {
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  const double f = m.param1 ? m.o / 13 : static_cast<double>(Mul32(fx.param1, 20));
  const double w = m.param2 ? m.o * 0.0625 : static_cast<double>(Mul32(fx.param2, 16));
  const double r = std::exp(-kTwoPi * w / 22000);
  st.coefB = r;
  st.coefA = -4 * r / (r + 1) * std::cos(kTwoPi * f / 22000);
  st.gain = r > 0 ? (1 - r) * std::sqrt(1 - st.coefA * st.coefA / (4 * r)) : 1.0;
  const double feedback = feedbackScale * r;
  for (int j = 0; j < kWavePoints; ++j) {
    const double y = st.gain * (a[j] / 32768.0) - st.coefA * st.y1 - feedback * st.y2;
    st.y2 = st.y1;
    st.y1 = std::isfinite(y) ? std::clamp(y, -kMaxFilterState, kMaxFilterState) : 0.0;
    d[j] = static_cast<int16_t>(std::trunc(std::clamp(st.y1, -0.9999, 0.9999) * 32768));
  }
}

// ---- 7..12 -----------------------------------------------------------------------------

// B * (255 - m) / 256 + A * m / 256, each product divided separately. With m in 16 bits
// no product leaves int32.
int16_t Blend(int16_t a, int16_t b, int32_t m) { return Wrap16(b * (255 - m) / 256 + a * m / 256); }

void Morph(Wave& d, const Wave& a, const Wave& b, const WaveFx& fx, const Modulation& m) {
  const int32_t amount = m.param1 ? m.o / 256 : static_cast<int16_t>(fx.param1);  // 16-bit
  for (int j = 0; j < kWavePoints; ++j) d[j] = Blend(a[j], b[j], amount);
}

// The morph amount follows one sine cycle across the wave, rotated by param1.
void DynaMorph(Wave& d, const Wave& a, const Wave& b, const WaveFx& fx, const Modulation& m) {
  const Wave& sine = PresetWaves()[kSine];
  int32_t k = m.param1 ? m.o / 256 : Mod256(fx.param1);
  for (int j = 0; j < kWavePoints; ++j, k = Mod256(k + 1))
    d[j] = Blend(a[j], b[j], (sine[static_cast<size_t>(k)] >> 8) + 128);
}

// A point times k / 16, in 32-bit arithmetic that wraps for factors beyond the editor's
// (only a file holds them).
int32_t Amplified(int16_t x, int32_t k) { return Div32(Mul32(x, k), 16); }

// Overdriven points fold back (triangle folding) instead of clipping.
int16_t Fold(int32_t v) {
  if (v == std::numeric_limits<int32_t>::min()) v = 0;  // |INT32_MIN| mod 131072 is 0 too
  v = (v < 0 ? -v : v) & 131071;                         // |v| mod 131072
  return static_cast<int16_t>((v > 65535 ? 131071 - v : v) - 32768);
}

void Distortion(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m) {
  const int32_t k = m.param1 ? m.o / 256 : fx.param1;
  for (int j = 0; j < kWavePoints; ++j) d[j] = Fold(Add32(Amplified(a[j], k), 32768));
}

void ScrollLeft(Wave& d) { std::rotate(d.begin(), d.begin() + 1, d.end()); }

// Acts every param1 + 1 ticks: D becomes two copies of itself at double speed.
void Upsample(Wave& d, const WaveFx& fx, WaveFxState& st) {
  if ((st.pos & 0xFFFF) != 0) {
    st.pos = Sub32(st.pos, 1);
    return;
  }
  st.pos = fx.param1;
  for (int k = 0; k < 128; ++k) d[static_cast<size_t>(k)] = d[static_cast<size_t>(2 * k)];
  std::copy_n(d.begin(), 128, d.begin() + 128);
}

void Clipper(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m) {
  const int32_t k = m.param1 ? m.o / 256 : fx.param1;
  for (int j = 0; j < kWavePoints; ++j)
    d[j] = static_cast<int16_t>(std::clamp(Amplified(a[j], k), -32767, 32767));
}

// ---- 13..15: integer state-variable filters ----------------------------------------------

void StateVariable(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m,
                   WaveFxState& st) {
  const FxKind kind = KindOf(fx);
  const bool high = kind == FxKind::Highpass;
  const int32_t c = m.param1 ? m.o / (high ? 8 : 16) : Mul32(fx.param1, high ? 32 : 16);
  const int32_t r = m.param2 ? m.o >> 8 : fx.param2;
  const int32_t f0 = TruncToInt32(Add32(c, 228) * 6.28318530718);
  const int32_t fc = Div32(Mul32(f0, 8), 100);
  const int32_t q = Add32(Div32(Mul32(r, 1000), 128), 707);
  const int32_t divisor = q != 0 ? q : 1;  // no resonance in the editor's range gives 0
  for (int j = 0; j < kWavePoints; ++j) {
    const int32_t s1 = Sub32(st.s1, Mul32(st.hp / 100, fc) / 100);
    const int32_t s2 = Sub32(st.s2, Mul32(st.s1 / 100, fc) / 100);
    const int32_t hp = Sub32(Add32(Div32(Mul32(st.s1, 1000), divisor), a[j]), st.s2);
    st.s1 = s1;
    st.s2 = s2;
    st.hp = hp;
    const int32_t x = kind == FxKind::Lowpass ? s2 : high ? hp : s1;
    d[j] = static_cast<int16_t>(std::clamp(x, -32767, 32767));
  }
}

// ---- 16, 17 ----------------------------------------------------------------------------

// The noise of one unit in one run: a linear congruential sequence from the unit's own
// start (NoiseStart), stepped once per point.
void MetalNoise(Wave& d, uint32_t state) {
  for (int16_t& p : d) {
    state = state * 214013u + 2531011u;
    p = static_cast<int16_t>(static_cast<int32_t>((state >> 16) & 0x7FFF) * 2 - 32768);
  }
}

// A read faster than normal, wrapping: several cycles of A squeezed into one.
void Squash(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m) {
  const int32_t fine = m.param1 ? m.o / 256 : fx.param1;
  const int32_t coarse = m.param2 ? m.o / 256 : fx.param2;
  const auto step = static_cast<uint32_t>(Add32(Mul32(coarse, 256), fine)) & 0xFFFF;
  for (uint32_t j = 0; j < kWavePoints; ++j) {
    const uint32_t p = (j * step) & 0xFFFF;
    const uint32_t i = p >> 8;
    const auto f = static_cast<int32_t>(p & 255);
    d[j] = static_cast<int16_t>(((a[i] * (255 - f)) >> 8) + ((a[(i + 1) & 255] * f) >> 8));
  }
}

// ---- One unit ----------------------------------------------------------------------------

// Runs a unit that Runs(); `noise` is its METALNOISE start.
void RunUnit(uint32_t noise, Voice& v, const WaveFx& fx, WaveFxState& st) {
  const KindTraits& traits = TraitsOf(fx);
  Wave& d = v.waves[static_cast<size_t>(fx.destWave)];
  const Wave& a = v.waves[static_cast<size_t>(traits.source1 ? fx.srcWave1 : 0)];
  const Wave& b = v.waves[static_cast<size_t>(traits.source2 ? fx.srcWave2 : 0)];
  const Modulation m = OscillatorOf(v, fx, st);
  switch (KindOf(fx)) {
    case FxKind::None: break;
    case FxKind::Negate: Negate(d, fx.fxSpeed, st); break;
    case FxKind::Sweep: Sweep(d, fx.fxSpeed); break;
    case FxKind::Averager: Averager(d, a, fx.fxSpeed); break;
    case FxKind::WaveMix: WaveMix(d, a, b, fx.fxSpeed, st); break;
    case FxKind::Filter: TwoPole(d, a, fx, m, st, 1.0); break;
    case FxKind::FiltWhistle: TwoPole(d, a, fx, m, st, 1.2); break;
    case FxKind::Morph: Morph(d, a, b, fx, m); break;
    case FxKind::DynaMorph: DynaMorph(d, a, b, fx, m); break;
    case FxKind::Distortion: Distortion(d, a, fx, m); break;
    case FxKind::ScrollLeft: ScrollLeft(d); break;
    case FxKind::Upsample: Upsample(d, fx, st); break;
    case FxKind::Clipper: Clipper(d, a, fx, m); break;
    case FxKind::Lowpass: case FxKind::Highpass: case FxKind::Bandpass:
      StateVariable(d, a, fx, m, st);
      break;
    case FxKind::MetalNoise: MetalNoise(d, noise); break;
    case FxKind::Squash: Squash(d, a, fx, m); break;
  }
}

}  // namespace

uint32_t NextNoiseSeed(uint32_t seed) { return seed * 214013u + 2531011u; }

// A well-mixed hash of the seed, the channel and the unit, so that neighbouring units
// start far apart in the generator's sequence.
uint32_t NoiseStart(uint32_t seed, int channel, int unit) {
  uint32_t x = seed ^ (static_cast<uint32_t>(channel * kFxUnits + unit + 1) * 0x9E3779B9u);
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

uint32_t TakeNoiseSeed(Engine& e) {
  const uint32_t seed = e.noiseSeed;
  e.noiseSeed = NextNoiseSeed(seed);
  return seed;
}

// Every unit's oscillator phase advances, also for NONE and for a unit that cannot run.
void RunChannelWaveEffects(uint32_t seed, int channel, Voice& v, const Instrument& ins) {
  for (int u = 0; u < kFxUnits; ++u) {
    const WaveFx& fx = ins.fx[static_cast<size_t>(u)];
    WaveFxState& st = v.fxState[static_cast<size_t>(u)];
    st.oscPhase = Mod256(Add32(st.oscPhase, fx.oscSpeed));
    if (Runs(fx)) RunUnit(NoiseStart(seed, channel, u), v, fx, st);
  }
}

void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins) {
  RunChannelWaveEffects(TakeNoiseSeed(e), static_cast<int>(&v - e.voices.data()), v, ins);
}

}  // namespace plinket
