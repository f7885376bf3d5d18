// The wave-effect processor.
//
// Every tick, for each sounding voice, units Fx1..Fx4 of its instrument run in order on
// the voice's working waves: first the unit's oscillator phase advances, then its kind
// rewrites the destination wave D from the sources A and B. Units may chain and feed back.
//
// Arithmetic is 32-bit integer as the effects define it: divisions truncate toward zero,
// right shifts are arithmetic, and an int32 operation that overflows wraps as two's
// complement (Wrap32), so that parameters from a file, and the integer state-variable
// filters when they run away, give defined and repeatable results. Only FILTER and
// FILTWHISTLE use floating point.
//
// The loops themselves are in wave_fx_kernels (vectorised, one build per instruction
// set); here are the parameters, the oscillator, the in-place cases and the schedule.
//
// Index: oscillator and parameters (Modulation) .. kinds 1-4 (NEGATE, SWEEP, AVERAGER,
// WAVEMIX) .. 5-6 two-pole filters .. 7-12 morphs, distortion, scroll, upsample,
// clipper .. 13-15 state-variable filters .. 16-17 METALNOISE, SQUASH .. one unit ..
// the schedule of a tick.
#include "engine/wave_fx.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/int_math.h"
#include "engine/presets.h"
#include "engine/wave_fx_kernels.h"

namespace plinket {
namespace {

using Kernels = fx::Kernels;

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

// What each kind reads and which parameters an oscillator may drive, by kind.
struct KindTraits {
  bool source1, source2;  // reads A, B
  bool oscillator;        // an oscillator may replace param1 (or param2, below)
  bool param2;            // has a second parameter
  bool filter;            // a recursive filter: runs side by side with the others
};

constexpr std::array<KindTraits, kFxKinds> kKinds = {{
    {false, false, false, false, false},  // NONE
    {false, false, false, false, false},  // NEGATE (D only)
    {false, false, false, false, false},  // SWEEP (D only)
    {true, false, false, false, false},   // AVERAGER
    {true, true, false, false, false},    // WAVEMIX
    {true, false, true, true, true},      // FILTER
    {true, false, true, true, true},      // FILTWHISTLE
    {true, true, true, false, false},     // MORPH
    {true, true, true, false, false},     // DYNAMORPH
    {true, false, true, false, false},    // DISTORTION
    {false, false, false, false, false},  // SCROLL LEFT (D only)
    {false, false, false, false, false},  // UPSAMPLE (D only)
    {true, false, true, false, false},    // CLIPPER
    {true, false, true, true, true},      // LOWPASS
    {true, false, true, true, true},      // HIGHPASS
    {true, false, true, true, true},      // BANDPASS
    {false, false, false, false, false},  // METALNOISE
    {true, false, true, true, false},     // SQUASH
}};

// The traits of a kind that exists (1..17); see Runs().
const KindTraits& TraitsOf(const WaveFx& fx) { return kKinds[static_cast<size_t>(fx.kind)]; }

// An oscWave outside 1..16 names no wave and counts as no oscillator.
bool OscillatorReads(const WaveFx& fx) {
  return fx.oscWave >= 1 && fx.oscWave <= kWaves && TraitsOf(fx).oscillator;
}

// The oscillator is wave oscWave - 1, read at the unit's phase. With oscTarget 1 on a
// kind without a second parameter the oscillator does nothing.
Modulation OscillatorOf(const Voice& v, const WaveFx& fx, const WaveFxState& st) {
  Modulation m;
  if (!OscillatorReads(fx)) return m;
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
void Sweep(const Kernels& k, Wave& d, int32_t speed) { k.sweep(d.data(), static_cast<uint32_t>(speed)); }

// In index order: when A is D, the points already averaged feed the later ones, pass after
// pass. From another wave every pass computes the same, so one pass is enough.
void Averager(const Kernels& k, Wave& d, const Wave& a, int32_t speed) {
  const int n = std::min(speed, 12);
  if (n <= 0) return;
  if (&d != &a) {
    k.average(d.data(), a.data());
    return;
  }
  for (int pass = 0; pass < n; ++pass) {
    d[0] = static_cast<int16_t>((d[255] + d[1]) >> 1);
    for (int j = 1; j < 255; ++j) d[j] = static_cast<int16_t>((d[j - 1] + d[j + 1]) >> 1);
    d[255] = static_cast<int16_t>((d[254] + d[0]) >> 1);
  }
}

// B scrolls against A by fxSpeed points per tick. In index order: when D is B, points
// already written are read again further on.
void WaveMix(const Kernels& k, Wave& d, const Wave& a, const Wave& b, int32_t speed,
             WaveFxState& st) {
  st.pos = Mod256(Add32(st.pos, speed));
  const auto pos = static_cast<size_t>(st.pos);
  if (&d == &b) {
    for (size_t j = 0; j < kWavePoints; ++j)
      d[j] = static_cast<int16_t>((b[(pos + j) & 255] + a[j]) >> 1);
    return;
  }
  k.waveMix(d.data(), a.data(), b.data(), static_cast<uint32_t>(pos));
}

// ---- 5, 6: two-pole resonators (double precision) ---------------------------------------

constexpr double kTwoPi = 2 * 3.14159265358979323846;

double ComputedCentreCosine(double f) { return std::cos(kTwoPi * f / 22000); }
double ComputedPoleRadius(double w) { return std::exp(-kTwoPi * w / 22000); }

// The centre frequency F is a whole number: o / 13 (0..5041) or param1 * 20. Those of
// the editor's and the oscillator's range, 0..5100, are looked up, the table being filled
// by the same call, so that an entry is bit for bit what the call returns.
constexpr int32_t kTabledCentres = 255 * 20 + 1;

double CosineOfCentre(int32_t f) {
  static const auto table = [] {
    std::array<double, kTabledCentres> t{};
    for (int32_t i = 0; i < kTabledCentres; ++i) t[static_cast<size_t>(i)] = ComputedCentreCosine(i);
    return t;
  }();
  if (f >= 0 && f < kTabledCentres) return table[static_cast<size_t>(f)];
  return ComputedCentreCosine(f);
}

// A pole radius r and the factor -4 r / (r + 1) that coefA takes from it.
struct Pole {
  double r, factor;
};

Pole PoleOfRadius(double r) { return {r, -4 * r / (r + 1)}; }

// The pole of a bandwidth parameter (W = param2 * 16), looked up for 0..255.
Pole PoleOfBandwidth(int32_t param2) {
  static const auto table = [] {
    std::array<Pole, 256> t{};
    for (int32_t i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = PoleOfRadius(ComputedPoleRadius(i * 16));
    return t;
  }();
  if (param2 >= 0 && param2 < 256) return table[static_cast<size_t>(param2)];
  return PoleOfRadius(ComputedPoleRadius(Mul32(param2, 16)));
}

// Sets the unit's coefficients for this tick, but for the gain (SetTwoPoleGain), and returns
// the coefficient applied to y2.
double TwoPoleCoefficients(const WaveFx& fx, const Modulation& m, WaveFxState& st,
                           double feedbackScale) {
  const int32_t f = m.param1 ? m.o / 13 : Mul32(fx.param1, 20);
  const Pole pole = m.param2 ? PoleOfRadius(ComputedPoleRadius(m.o * 0.0625)) : PoleOfBandwidth(fx.param2);
  st.coefB = pole.r;
  st.coefA = pole.factor * CosineOfCentre(f);
  return feedbackScale * pole.r;
}

// The gain that goes with the coefficients. Worked out for a whole batch at once, where
// the divisions and square roots of its units overlap instead of each holding up the
// units after it.
void SetTwoPoleGain(WaveFxState& st) {
  const double r = st.coefB;
  st.gain = r > 0 ? (1 - r) * std::sqrt(1 - st.coefA * st.coefA / (4 * r)) : 1.0;
}

// ---- 7..12 -----------------------------------------------------------------------------

void Morph(const Kernels& k, Wave& d, const Wave& a, const Wave& b, const WaveFx& fx,
           const Modulation& m) {
  const int32_t amount = m.param1 ? m.o / 256 : static_cast<int16_t>(fx.param1);  // 16-bit
  k.blend(d.data(), a.data(), b.data(), amount);
}

// DYNAMORPH's morph amounts: (SINE[i mod 256] >> 8) + 128 for i = 0..511, so that the
// 256 amounts starting at any k lie one after the other.
const std::array<int16_t, 2 * kWavePoints>& SineAmounts() {
  static const auto table = [] {
    std::array<int16_t, 2 * kWavePoints> t{};
    const Wave& sine = PresetWaves()[kSine];
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = static_cast<int16_t>((sine[i % kWavePoints] >> 8) + 128);
    return t;
  }();
  return table;
}

// The morph amount follows one sine cycle across the wave, rotated by param1.
void DynaMorph(const Kernels& k, Wave& d, const Wave& a, const Wave& b, const WaveFx& fx,
               const Modulation& m) {
  const int16_t* w = SineAmounts().data() + (m.param1 ? m.o / 256 : Mod256(fx.param1));
  k.weightedBlend(d.data(), a.data(), b.data(), w);
}

// A point times k / 16. Factors up to 65535 cannot overflow; larger ones (only a file
// holds them) wrap as 32-bit arithmetic does.
constexpr bool SmallFactor(int32_t k) { return k >= -65535 && k <= 65535; }

// Overdriven points fold back (triangle folding) instead of clipping.
inline int16_t Fold(int32_t v) {
  v = (v < 0 ? -v : v) & 131071;  // |v| mod 131072 (v is never INT32_MIN)
  return static_cast<int16_t>((v > 65535 ? 131071 - v : v) - 32768);
}

void Distortion(const Kernels& kernels, Wave& d, const Wave& a, const WaveFx& fx,
                const Modulation& m) {
  const int32_t k = m.param1 ? m.o / 256 : fx.param1;
  if (SmallFactor(k)) {
    kernels.distortion(d.data(), a.data(), k);
    return;
  }
  for (int j = 0; j < kWavePoints; ++j) {
    int32_t v = Add32(Div32(Mul32(a[j], k), 16), 32768);
    d[j] = Fold(v == INT32_MIN ? 0 : v);  // |INT32_MIN| mod 131072 is 0 as well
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

void Clipper(const Kernels& kernels, Wave& d, const Wave& a, const WaveFx& fx,
             const Modulation& m) {
  const int32_t k = m.param1 ? m.o / 256 : fx.param1;
  if (SmallFactor(k)) {
    kernels.clipper(d.data(), a.data(), k);
    return;
  }
  for (int j = 0; j < kWavePoints; ++j)
    d[j] = static_cast<int16_t>(std::clamp(Div32(Mul32(a[j], k), 16), -32767, 32767));
}

// ---- 13..15: integer state-variable filters ----------------------------------------------

// Cut-off factor Fc and resonance divisor q for this tick.
fx::StateVariableLane StateVariableSetup(const Wave& a, Wave& d, const WaveFx& fx,
                                         const Modulation& m, WaveFxState& st) {
  const FxKind kind = KindOf(fx);
  const bool high = kind == FxKind::Highpass;
  int32_t c = m.param1 ? m.o / (high ? 8 : 16) : Mul32(fx.param1, high ? 32 : 16);
  int32_t r = m.param2 ? m.o >> 8 : fx.param2;
  int32_t f0 = TruncToInt32(Add32(c, 228) * 6.28318530718);
  int32_t fc = Div32(Mul32(f0, 8), 100);
  int32_t q = Add32(Div32(Mul32(r, 1000), 128), 707);
  const auto output = kind == FxKind::Lowpass    ? fx::SvfOutput::Lowpass
                      : kind == FxKind::Highpass ? fx::SvfOutput::Highpass
                                                 : fx::SvfOutput::Bandpass;
  return {a.data(), d.data(), &st, fc, q != 0 ? q : 1, output};  // q = 0 divides by 1
}

// ---- 16, 17 ----------------------------------------------------------------------------

void MetalNoise(const Kernels& k, Wave& d, uint32_t start) { k.metalNoise(d.data(), start); }

// A read faster than normal, wrapping: several cycles of A squeezed into one. In index
// order: when D is A, points already written are read again further on.
void Squash(const Kernels& k, Wave& d, const Wave& a, const WaveFx& fx, const Modulation& m) {
  int32_t fine = m.param1 ? m.o / 256 : fx.param1;
  int32_t coarse = m.param2 ? m.o / 256 : fx.param2;
  auto step = static_cast<uint32_t>(Add32(Mul32(coarse, 256), fine)) & 0xFFFF;
  if (&d != &a) {
    k.squash(d.data(), a.data(), step);
    return;
  }
  for (uint32_t j = 0; j < kWavePoints; ++j) {
    uint32_t p = (j * step) & 0xFFFF;
    uint32_t i = p >> 8;
    auto f = static_cast<int32_t>(p & 255);
    d[j] = static_cast<int16_t>(((a[i] * (255 - f)) >> 8) + ((a[(i + 1) & 255] * f) >> 8));
  }
}

// ---- One unit ----------------------------------------------------------------------------

bool ValidWave(int32_t index) { return index >= 0 && index < kWaves; }

// A unit runs if its kind exists and its destination and the sources it reads lie in
// waves 0..15.
bool Runs(const WaveFx& fx) {
  if (fx.kind < 1 || fx.kind >= kFxKinds) return false;
  const KindTraits& k = TraitsOf(fx);
  return ValidWave(fx.destWave) && (!k.source1 || ValidWave(fx.srcWave1)) &&
         (!k.source2 || ValidWave(fx.srcWave2));
}

// The recursive filters of one step of the schedule, run side by side at its end.
struct FilterBatch {
  std::array<fx::TwoPoleLane, kChannels * kFxUnits> twoPole;
  std::array<fx::StateVariableLane, kChannels * kFxUnits> stateVariable;
  int twoPoleCount = 0, stateVariableCount = 0;

  void Run(const Kernels& k) const {
    for (int l = 0; l < twoPoleCount; ++l) SetTwoPoleGain(*twoPole[l].st);
    k.filters(twoPole.data(), twoPoleCount, stateVariable.data(), stateVariableCount);
  }
};

// Which unit of which channel runs, in a run with noise seed `seed`.
struct UnitOf {
  uint32_t seed;
  int channel, unit;
};

// Runs one unit of a voice, or queues it in `filters` if it is a recursive filter.
void RunUnit(const Kernels& k, Voice& v, const WaveFx& fx, WaveFxState& st, UnitOf which,
             FilterBatch& filters) {
  const KindTraits& traits = TraitsOf(fx);
  Wave& d = v.waves[static_cast<size_t>(fx.destWave)];
  const Wave& a = v.waves[static_cast<size_t>(traits.source1 ? fx.srcWave1 : 0)];
  const Wave& b = v.waves[static_cast<size_t>(traits.source2 ? fx.srcWave2 : 0)];
  const Modulation m = OscillatorOf(v, fx, st);
  switch (KindOf(fx)) {
    case FxKind::None: break;
    case FxKind::Negate: Negate(d, fx.fxSpeed, st); break;
    case FxKind::Sweep: Sweep(k, d, fx.fxSpeed); break;
    case FxKind::Averager: Averager(k, d, a, fx.fxSpeed); break;
    case FxKind::WaveMix: WaveMix(k, d, a, b, fx.fxSpeed, st); break;
    case FxKind::Filter: case FxKind::FiltWhistle: {
      double scale = KindOf(fx) == FxKind::Filter ? 1.0 : 1.2;
      filters.twoPole[filters.twoPoleCount++] = {a.data(), d.data(), &st,
                                                 TwoPoleCoefficients(fx, m, st, scale)};
      break;
    }
    case FxKind::Morph: Morph(k, d, a, b, fx, m); break;
    case FxKind::DynaMorph: DynaMorph(k, d, a, b, fx, m); break;
    case FxKind::Distortion: Distortion(k, d, a, fx, m); break;
    case FxKind::ScrollLeft: ScrollLeft(d); break;
    case FxKind::Upsample: Upsample(d, fx, st); break;
    case FxKind::Clipper: Clipper(k, d, a, fx, m); break;
    case FxKind::Lowpass: case FxKind::Highpass: case FxKind::Bandpass:
      filters.stateVariable[filters.stateVariableCount++] = StateVariableSetup(a, d, fx, m, st);
      break;
    case FxKind::MetalNoise:
      MetalNoise(k, d, NoiseStart(which.seed, which.channel, which.unit));
      break;
    case FxKind::Squash: Squash(k, d, a, fx, m); break;
  }
}

// ---- The schedule of a tick ----------------------------------------------------------------


// The waves a unit reads (with its destination, which several kinds read, and the
// oscillator) and the one it writes, as bit masks.
struct WaveUse {
  uint32_t reads = 0, writes = 0;
};

WaveUse UseOf(const WaveFx& fx) {
  const KindTraits& k = TraitsOf(fx);
  WaveUse use;
  use.writes = 1u << fx.destWave;
  use.reads = use.writes;
  if (k.source1) use.reads |= 1u << fx.srcWave1;
  if (k.source2) use.reads |= 1u << fx.srcWave2;
  if (OscillatorReads(fx)) use.reads |= 1u << (fx.oscWave - 1);
  return use;
}

// For each unit of a channel that runs, the earlier units it must wait for: those that
// write a wave it reads, or read a wave it writes. Units that share no wave may run in
// any order.
// Kept in whole words so that building and copying a plan stays in registers (byte
// fields are stored one by one and read back wider, which stalls store forwarding).
struct ChannelPlan {
  uint32_t pending;  // units still to run (bit u)
  uint32_t after;    // bits 4u..4u+3: the units unit u waits for
};

constexpr uint32_t kUnitBits = (1u << kFxUnits) - 1;
static_assert(kFxUnits * kFxUnits <= 32, "every unit's predecessors fit one word");

ChannelPlan PlanOf(const std::array<WaveFx, kFxUnits>& units) {
  ChannelPlan plan{0, 0};
  std::array<WaveUse, kFxUnits> use{};
  for (int u = 0; u < kFxUnits; ++u) {
    if (!Runs(units[u])) continue;
    use[u] = UseOf(units[u]);
    for (int before = 0; before < u; ++before) {
      if (!(plan.pending & (1u << before))) continue;
      if ((use[before].writes & use[u].reads) || (use[u].writes & use[before].reads))
        plan.after |= 1u << (kFxUnits * u + before);
    }
    plan.pending |= 1u << u;
  }
  return plan;
}

bool Ready(const ChannelPlan& plan, int u) {
  return (plan.pending & (1u << u)) && !((plan.after >> (kFxUnits * u)) & kUnitBits & plan.pending);
}

// The rounds of a tick in which a channel's units run (bits 4r..4r+3: the units of round
// r). In each round every unit whose earlier units are done runs, in order, so that a
// chain of point-wise units completes in one round; a recursive filter is done only when
// the round's batch has run, so the units that wait for it run in a later round. The
// first unit still to run is always ready, so there are at most kFxUnits rounds.
uint32_t RoundsOf(const std::array<WaveFx, kFxUnits>& units) {
  ChannelPlan plan = PlanOf(units);
  uint32_t rounds = 0;
  for (int r = 0; plan.pending != 0; ++r) {
    uint32_t queued = 0;
    for (int u = 0; u < kFxUnits; ++u) {
      if (!Ready(plan, u)) continue;
      rounds |= 1u << (kFxUnits * r + u);
      if (TraitsOf(units[u]).filter) queued |= 1u << u;
      else plan.pending &= ~(1u << u);  // later units may run now
    }
    plan.pending &= ~queued;
  }
  return rounds;
}

// A unit's four wave numbers lie side by side, so that a plan's check compares them in
// one piece.
static_assert(offsetof(WaveFx, srcWave1) == offsetof(WaveFx, destWave) + 4 &&
              offsetof(WaveFx, srcWave2) == offsetof(WaveFx, destWave) + 8 &&
              offsetof(WaveFx, oscWave) == offsetof(WaveFx, destWave) + 12);
using UnitWaves = WaveFxPlanMemo::UnitWaves;

UnitWaves WavesOf(const WaveFx& fx) {
  UnitWaves w;
  std::memcpy(w.waves.data(), &fx.destWave, sizeof w.waves);
  w.kind = fx.kind;
  return w;
}

// The bits in which a unit's waves and kind differ from those noted (0 if none), in
// whole words and without branches.
uint64_t WavesDiffer(const WaveFx& fx, const UnitWaves& w) {
  uint64_t now[2], noted[2];
  std::memcpy(now, &fx.destWave, sizeof now);
  std::memcpy(noted, w.waves.data(), sizeof noted);
  return (now[0] ^ noted[0]) | (now[1] ^ noted[1]) | static_cast<uint32_t>(fx.kind ^ w.kind);
}

// The rounds of a voice's units, worked out again only when their kinds or waves differ
// from those of the plan the voice keeps.
uint32_t RoundsOf(const std::array<WaveFx, kFxUnits>& units, WaveFxPlanMemo& memo) {
  uint64_t differ = memo.known ? 0 : 1;
  for (int u = 0; u < kFxUnits; ++u) differ |= WavesDiffer(units[u], memo.units[u]);
  if (differ != 0) {
    for (int u = 0; u < kFxUnits; ++u) memo.units[u] = WavesOf(units[u]);
    memo.rounds = RoundsOf(units);
    memo.known = true;
  }
  return memo.rounds;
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

// Every unit's oscillator phase advances first, also for NONE (a unit's phase is its
// own and nothing else in the tick reads it), here while the voice is fresh in the cache.
// The oscillator's point is read when the unit runs (an earlier unit may write its wave);
// its line is fetched now, so that the read does not wait for it.
void WaveFxTick::Add(Voice& v, int channel, const Instrument& ins) {
  if (count_ == kChannels) return;
  Channel& ch = channels_[static_cast<size_t>(count_++)];
  ch.voice = &v;
  ch.index = channel;
  ch.fx = ins.fx;
  for (int u = 0; u < kFxUnits; ++u) {
    WaveFxState& st = v.fxState[static_cast<size_t>(u)];
    st.oscPhase = Mod256(Add32(st.oscPhase, ins.fx[u].oscSpeed));
    const int32_t osc = ins.fx[u].oscWave;
    if (osc >= 1 && osc <= kWaves)
      __builtin_prefetch(&v.waves[static_cast<size_t>(osc - 1)][static_cast<size_t>(st.oscPhase)]);
  }
}

// The rounds (RoundsOf): in each, the units of every channel that belong to it run or, if
// they are recursive filters, are queued; the queued filters of all channels then run
// together. A chain with a filter in it therefore costs one filter batch, whichever unit
// the filter is.
void WaveFxTick::Run(Engine& e) {
  const Kernels& kernels = fx::ActiveKernels();
  const uint32_t seed = e.noiseSeed;
  e.noiseSeed = NextNoiseSeed(seed);
  std::array<uint32_t, kChannels> rounds;  // the first count_ are set below
  uint32_t anyRound = 0;
  for (int c = 0; c < count_; ++c) {
    Channel& ch = channels_[static_cast<size_t>(c)];
    rounds[c] = RoundsOf(ch.fx, ch.voice->fxPlan);
    anyRound |= rounds[c];
  }
  for (int shift = 0; (anyRound >> shift) != 0; shift += kFxUnits) {
    FilterBatch filters;
    for (int c = 0; c < count_; ++c) {
      Channel& ch = channels_[static_cast<size_t>(c)];
      for (uint32_t units = (rounds[c] >> shift) & kUnitBits; units != 0; units &= units - 1) {
        const int u = std::countr_zero(units);
        RunUnit(kernels, *ch.voice, ch.fx[u], ch.voice->fxState[static_cast<size_t>(u)],
                {seed, ch.index, u}, filters);
      }
    }
    filters.Run(kernels);
  }
}

void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins) {
  WaveFxTick tick;
  tick.Add(v, static_cast<int>(&v - e.voices.data()), ins);
  tick.Run(e);
}

}  // namespace plinket
