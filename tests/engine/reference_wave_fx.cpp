// The wave-effect processor in its plain form: one channel, units in order, every kind a
// straightforward scalar loop exactly as the effects are defined. The engine's processor
// (engine/wave_fx.cpp) runs all channels of a tick together, vectorises the point-wise
// kinds and runs the recursive filters of several channels side by side; the tests
// compare the two bit for bit.
#include "reference_wave_fx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/int_math.h"
#include "engine/presets.h"
#include "engine/wave_fx.h"

namespace plinket::reference {
namespace {

// ---- Integer helpers ------------------------------------------------------------------

constexpr int32_t Mod256(int32_t x) { return x & 255; }  // the mathematical x mod 256

// A real converted to int32 by truncation; values outside int32 (and NaN) give INT32_MIN,
// as the processor's own conversion instruction does.
int32_t TruncToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

FxKind KindOf(const WaveFx& fx) { return static_cast<FxKind>(fx.kind); }

// ---- Oscillator ------------------------------------------------------------------------

// Which parameter the unit's oscillator replaces this tick, and its value o (0..65535).
struct Modulation {
  bool param1 = false, param2 = false;
  int32_t o = 0;
};

bool HasOscillator(FxKind k) {
  switch (k) {
    case FxKind::Filter: case FxKind::FiltWhistle: case FxKind::Morph: case FxKind::DynaMorph:
    case FxKind::Distortion: case FxKind::Clipper: case FxKind::Lowpass: case FxKind::Highpass:
    case FxKind::Bandpass: case FxKind::Squash:
      return true;
    default:
      return false;
  }
}

bool UsesParam2(FxKind k) {
  switch (k) {
    case FxKind::Filter: case FxKind::FiltWhistle: case FxKind::Lowpass: case FxKind::Highpass:
    case FxKind::Bandpass: case FxKind::Squash:
      return true;
    default:
      return false;
  }
}

// The oscillator is wave oscWave - 1, read at the unit's phase. An oscWave outside 1..16
// names no wave and counts as no oscillator. With oscTarget 1 on a kind without a second
// parameter the oscillator does nothing.
Modulation OscillatorOf(const Voice& v, const WaveFx& fx, const WaveFxState& st) {
  Modulation m;
  FxKind k = KindOf(fx);
  if (fx.oscWave < 1 || fx.oscWave > kWaves || !HasOscillator(k)) return m;
  m.o = v.waves[static_cast<size_t>(fx.oscWave - 1)][static_cast<size_t>(st.oscPhase)] + 32768;
  if (fx.oscTarget == 0) m.param1 = true;
  else m.param2 = UsesParam2(k);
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

// In index order: when A is D, the points already averaged feed the later ones.
void Averager(Wave& d, const Wave& a, int32_t speed) {
  int n = std::min(speed, 12);
  for (int pass = 0; pass < n; ++pass) {
    d[0] = static_cast<int16_t>((a[255] + a[1]) >> 1);
    for (int j = 1; j < 255; ++j) d[j] = static_cast<int16_t>((a[j - 1] + a[j + 1]) >> 1);
    d[255] = static_cast<int16_t>((a[254] + a[0]) >> 1);
  }
}

// B scrolls against A by fxSpeed points per tick. In index order: when D is B, points
// already written are read again further on.
void WaveMix(Wave& d, const Wave& a, const Wave& b, int32_t speed, WaveFxState& st) {
  st.pos = Mod256(Add32(st.pos, speed));
  const auto pos = static_cast<size_t>(st.pos);
  if (&d == &b) {
    for (size_t j = 0; j < kWavePoints; ++j)
      d[j] = static_cast<int16_t>((b[(pos + j) & 255] + a[j]) >> 1);
    return;
  }
  // D is A or another wave: each point reads A at its own place, so two straight runs.
  const size_t split = kWavePoints - pos;
#pragma GCC ivdep
  for (size_t j = 0; j < split; ++j) d[j] = static_cast<int16_t>((b[pos + j] + a[j]) >> 1);
#pragma GCC ivdep
  for (size_t j = split; j < kWavePoints; ++j)
    d[j] = static_cast<int16_t>((b[j - split] + a[j]) >> 1);
}

// ---- 5, 6: two-pole resonators (double precision) ---------------------------------------

// A state this large has run away; keeping it finite keeps the output in the clamp
// instead of letting it turn into infinities and NaN. Every finite run of the
// recursion stays below it, so until then y1 is y itself.
constexpr double kMaxFilterState = 1e300;

void TwoPole(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m, WaveFxState& st,
             double feedbackScale) {
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  double f = m.param1 ? m.o / 13 : static_cast<double>(Mul32(fx.param1, 20));
  double w = m.param2 ? m.o * 0.0625 : static_cast<double>(Mul32(fx.param2, 16));
  double r = std::exp(-kTwoPi * w / 22000);
  st.coefB = r;
  st.coefA = -4 * r / (r + 1) * std::cos(kTwoPi * f / 22000);
  st.gain = r > 0 ? (1 - r) * std::sqrt(1 - st.coefA * st.coefA / (4 * r)) : 1.0;
  const double r2 = feedbackScale * r;
  for (int j = 0; j < kWavePoints; ++j) {
    double y = st.gain * (a[j] / 32768.0) - st.coefA * st.y1 - r2 * st.y2;
    st.y2 = st.y1;
    st.y1 = std::isfinite(y) ? std::clamp(y, -kMaxFilterState, kMaxFilterState) : 0.0;
    double out = std::clamp(st.y1, -0.9999, 0.9999);
    d[j] = static_cast<int16_t>(std::trunc(out * 32768));
  }
}

// ---- 7..12 -----------------------------------------------------------------------------

// The kinds below write each point of D from the same point of A and B only, so D may
// be A or B: "ivdep" lets the compiler vectorise them all the same.

// B * (255 - m) / 256 + A * m / 256, each product divided separately. With m in 16 bits
// no product leaves int32.
void Blend(Wave& d, const Wave& a, const Wave& b, int32_t m) {
#pragma GCC ivdep
  for (int j = 0; j < kWavePoints; ++j) d[j] = Wrap16(b[j] * (255 - m) / 256 + a[j] * m / 256);
}

void Morph(Wave& d, const Wave& a, const Wave& b, const WaveFx& fx, const Modulation& m) {
  Blend(d, a, b, m.param1 ? m.o / 256 : static_cast<int16_t>(fx.param1));  // 16-bit amount
}

// DYNAMORPH's morph amounts: (SINE[i mod 256] >> 8) + 128 for i = 0..511, so that the
// 256 amounts starting at any k lie one after the other.
const std::array<int32_t, 2 * kWavePoints>& SineAmounts() {
  static const auto table = [] {
    std::array<int32_t, 2 * kWavePoints> t{};
    const Wave& sine = PresetWaves()[kSine];
    for (size_t i = 0; i < t.size(); ++i) t[i] = (sine[i % kWavePoints] >> 8) + 128;
    return t;
  }();
  return table;
}

// The morph amount follows one sine cycle across the wave, rotated by param1.
void DynaMorph(Wave& d, const Wave& a, const Wave& b, const WaveFx& fx, const Modulation& m) {
  const int32_t* w = SineAmounts().data() + (m.param1 ? m.o / 256 : Mod256(fx.param1));
#pragma GCC ivdep
  for (int j = 0; j < kWavePoints; ++j)
    d[j] = Wrap16(b[j] * (255 - w[j]) / 256 + a[j] * w[j] / 256);
}

// A point times k / 16. Factors up to 65535 cannot overflow; larger ones (only a file
// holds them) wrap as 32-bit arithmetic does.
constexpr bool SmallFactor(int32_t k) { return k >= -65535 && k <= 65535; }

// Overdriven points fold back (triangle folding) instead of clipping.
inline int16_t Fold(int32_t v) {
  v = (v < 0 ? -v : v) & 131071;  // |v| mod 131072 (v is never INT32_MIN)
  return static_cast<int16_t>((v > 65535 ? 131071 - v : v) - 32768);
}

void Distortion(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m) {
  const int32_t k = m.param1 ? m.o / 256 : fx.param1;
  if (SmallFactor(k)) {
#pragma GCC ivdep
    for (int j = 0; j < kWavePoints; ++j) d[j] = Fold(a[j] * k / 16 + 32768);
  } else {
    for (int j = 0; j < kWavePoints; ++j) {
      int32_t v = Add32(Div32(Mul32(a[j], k), 16), 32768);
      d[j] = Fold(v == INT32_MIN ? 0 : v);  // |INT32_MIN| mod 131072 is 0 as well
    }
  }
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
  if (SmallFactor(k)) {
#pragma GCC ivdep
    for (int j = 0; j < kWavePoints; ++j)
      d[j] = static_cast<int16_t>(std::clamp(a[j] * k / 16, -32767, 32767));
  } else {
    for (int j = 0; j < kWavePoints; ++j)
      d[j] = static_cast<int16_t>(std::clamp(Div32(Mul32(a[j], k), 16), -32767, 32767));
  }
}

// ---- 13..15: integer state-variable filters ----------------------------------------------

void StateVariable(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m,
                   WaveFxState& st) {
  const FxKind kind = KindOf(fx);
  const bool high = kind == FxKind::Highpass;
  int32_t c = m.param1 ? m.o / (high ? 8 : 16) : Mul32(fx.param1, high ? 32 : 16);
  int32_t r = m.param2 ? m.o >> 8 : fx.param2;
  int32_t f0 = TruncToInt32(Add32(c, 228) * 6.28318530718);
  int32_t fc = Div32(Mul32(f0, 8), 100);
  int32_t q = Add32(Div32(Mul32(r, 1000), 128), 707);
  const InvariantDivisor byQ(q != 0 ? q : 1);  // no integer resonance gives q = 0
  for (int j = 0; j < kWavePoints; ++j) {
    int32_t s1 = Sub32(st.s1, Mul32(st.hp / 100, fc) / 100);
    int32_t s2 = Sub32(st.s2, Mul32(st.s1 / 100, fc) / 100);
    int32_t hp = Sub32(Add32(byQ.Divide(Mul32(st.s1, 1000)), a[j]), st.s2);
    st.s1 = s1;
    st.s2 = s2;
    st.hp = hp;
    int32_t x = kind == FxKind::Lowpass ? s2 : kind == FxKind::Highpass ? hp : s1;
    d[j] = static_cast<int16_t>(std::clamp(x, -32767, 32767));
  }
}

// ---- 16, 17 ----------------------------------------------------------------------------

// The noise of one unit in one run: a linear congruential sequence from the unit's own
// start, stepped once per point.
void MetalNoise(Wave& d, uint32_t state) {
  for (int16_t& p : d) {
    state = state * 214013u + 2531011u;
    p = static_cast<int16_t>(static_cast<int32_t>((state >> 16) & 0x7FFF) * 2 - 32768);
  }
}

// A read faster than normal, wrapping: several cycles of A squeezed into one.
void Squash(Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m) {
  int32_t fine = m.param1 ? m.o / 256 : fx.param1;
  int32_t coarse = m.param2 ? m.o / 256 : fx.param2;
  auto step = static_cast<uint32_t>(Add32(Mul32(coarse, 256), fine)) & 0xFFFF;
  for (uint32_t j = 0; j < kWavePoints; ++j) {
    uint32_t p = (j * step) & 0xFFFF;
    uint32_t i = p >> 8;
    auto f = static_cast<int32_t>(p & 255);
    d[j] = static_cast<int16_t>(((a[i] * (255 - f)) >> 8) + ((a[(i + 1) & 255] * f) >> 8));
  }
}

// ---- The runner --------------------------------------------------------------------------

bool ReadsSource1(FxKind k) {
  return k != FxKind::Negate && k != FxKind::Sweep && k != FxKind::ScrollLeft &&
         k != FxKind::Upsample && k != FxKind::MetalNoise;
}

bool ReadsSource2(FxKind k) {
  return k == FxKind::WaveMix || k == FxKind::Morph || k == FxKind::DynaMorph;
}

bool ValidWave(int32_t index) { return index >= 0 && index < kWaves; }

// A unit whose destination, or a source it reads, lies outside waves 0..15 is skipped.
bool WavesValid(const WaveFx& fx) {
  FxKind k = KindOf(fx);
  return ValidWave(fx.destWave) && (!ReadsSource1(k) || ValidWave(fx.srcWave1)) &&
         (!ReadsSource2(k) || ValidWave(fx.srcWave2));
}

void RunUnit(uint32_t noise, Voice& v, const WaveFx& fx, WaveFxState& st) {
  if (fx.kind < 1 || fx.kind >= kFxKinds || !WavesValid(fx)) return;
  Wave& d = v.waves[static_cast<size_t>(fx.destWave)];
  const Wave& a = v.waves[static_cast<size_t>(ReadsSource1(KindOf(fx)) ? fx.srcWave1 : 0)];
  const Wave& b = v.waves[static_cast<size_t>(ReadsSource2(KindOf(fx)) ? fx.srcWave2 : 0)];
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

void RunChannelEffects(uint32_t seed, int channel, Voice& v, const Instrument& ins) {
  for (int u = 0; u < kFxUnits; ++u) {
    const WaveFx& fx = ins.fx[static_cast<size_t>(u)];
    WaveFxState& st = v.fxState[static_cast<size_t>(u)];
    st.oscPhase = Mod256(Add32(st.oscPhase, fx.oscSpeed));  // every unit, also NONE
    RunUnit(NoiseStart(seed, channel, u), v, fx, st);
  }
}

void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins) {
  const uint32_t seed = e.noiseSeed;
  e.noiseSeed = NextNoiseSeed(seed);
  RunChannelEffects(seed, static_cast<int>(&v - e.voices.data()), v, ins);
}

}  // namespace plinket::reference
