// The engine's wave-effect processor against the plain reference form (reference_wave_fx),
// bit for bit: random channels, units, waves, parameters (musical and absurd) and running
// state, many ticks, with every kernel build this processor supports. The engine runs all
// channels of a tick together (WaveFxTick); the reference runs channel after channel,
// unit after unit, as the effects are defined.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/int_math.h"
#include "engine/wave_fx.h"
#include "engine/wave_fx_kernels.h"
#include "engine_test_util.h"
#include "reference_wave_fx.h"

namespace plinket {
namespace {

using Random = std::mt19937;

int Pick(Random& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
bool Chance(Random& r, int percent) { return Pick(r, 0, 99) < percent; }

// Which units a scene is made of.
enum class Mix {
  Any,        // every kind, also NONE and kinds that do not exist, any wave numbers
  Filters,    // mostly recursive filters on separate waves: many side by side
  Feedback,   // units that read what an earlier unit of the channel wrote, and in place
};

Wave RandomWave(Random& r) {
  Wave w;
  switch (Pick(r, 0, 3)) {
    case 0: for (int16_t& p : w) p = static_cast<int16_t>(Pick(r, -32768, 32767)); break;
    case 1: {
      int start = Pick(r, -32768, 32767), step = Pick(r, -600, 600);
      for (int k = 0; k < kWavePoints; ++k) w[k] = static_cast<int16_t>(start + k * step);
      break;
    }
    case 2: w.fill(static_cast<int16_t>(Chance(r, 50) ? -32768 : 32767)); break;
    default: for (int16_t& p : w) p = static_cast<int16_t>(Pick(r, -300, 300)); break;
  }
  return w;
}

// A parameter: mostly what the editor offers, sometimes what only a file holds.
int32_t RandomParam(Random& r) {
  switch (Pick(r, 0, 9)) {
    case 0: return static_cast<int32_t>(r());
    case 1: return Pick(r, -70000, 70000);
    case 2: return Pick(r, -3, 3);
    default: return Pick(r, 0, 255);
  }
}

int RandomKind(Random& r, Mix mix) {
  static constexpr int kFilters[] = {5, 6, 13, 14, 15};
  if (mix == Mix::Filters && Chance(r, 80)) return kFilters[Pick(r, 0, 4)];
  if (mix == Mix::Any && Chance(r, 5)) return Chance(r, 50) ? -1 : 18 + Pick(r, 0, 3);
  return Pick(r, 0, kFxKinds - 1);
}

WaveFx RandomUnit(Random& r, Mix mix, int u) {
  WaveFx fx{};
  fx.kind = RandomKind(r, mix);
  auto wave = [&] { return mix == Mix::Any && Chance(r, 4) ? Pick(r, -2, 18) : Pick(r, 0, 15); };
  if (mix == Mix::Filters) {  // each unit on its own waves
    fx.destWave = 4 * u;
    fx.srcWave1 = 4 * u + 1;
    fx.srcWave2 = 4 * u + 2;
    fx.oscWave = Chance(r, 60) ? 4 * u + 4 : 0;  // wave 4u + 3
  } else if (mix == Mix::Feedback) {  // a few waves shared by all units
    fx.destWave = Pick(r, 0, 2);
    fx.srcWave1 = Pick(r, 0, 2);
    fx.srcWave2 = Pick(r, 0, 2);
    fx.oscWave = Chance(r, 60) ? Pick(r, 1, 3) : 0;
  } else {
    fx.destWave = wave();
    fx.srcWave1 = wave();
    fx.srcWave2 = wave();
    fx.oscWave = Chance(r, 50) ? wave() + 1 : 0;
  }
  fx.param1 = RandomParam(r);
  fx.param2 = RandomParam(r);
  fx.fxSpeed = Chance(r, 10) ? RandomParam(r) : Pick(r, -2, 20);
  fx.oscSpeed = Chance(r, 10) ? RandomParam(r) : Pick(r, 0, 255);
  fx.oscTarget = static_cast<uint8_t>(Pick(r, 0, 1));
  return fx;
}

// Running state as earlier ticks may have left it, now and then far out.
WaveFxState RandomState(Random& r) {
  WaveFxState st;
  st.pos = Chance(r, 20) ? static_cast<int32_t>(r()) : Pick(r, 0, 255);
  st.oscPhase = Pick(r, 0, 255);
  st.y1 = std::uniform_real_distribution<double>(-2, 2)(r);
  st.y2 = std::uniform_real_distribution<double>(-2, 2)(r);
  st.hp = Chance(r, 10) ? static_cast<int32_t>(r()) : Pick(r, -40000, 40000);
  st.s1 = Chance(r, 10) ? static_cast<int32_t>(r()) : Pick(r, -40000, 40000);
  st.s2 = Chance(r, 10) ? static_cast<int32_t>(r()) : Pick(r, -40000, 40000);
  return st;
}

// An engine whose first `channels` voices each play their own instrument of random units.
std::unique_ptr<Engine> RandomScene(uint32_t seed, int channels, Mix mix) {
  Random r(seed);
  auto e = test::MakeEngine();
  e->song.instruments.assign(static_cast<size_t>(channels), DefaultInstrument());
  e->noiseSeed = static_cast<uint32_t>(r());
  for (int c = 0; c < channels; ++c) {
    Instrument& ins = e->song.instruments[static_cast<size_t>(c)];
    Voice& v = e->voices[static_cast<size_t>(c)];
    v.instrument = c;
    for (int u = 0; u < kFxUnits; ++u) {
      ins.fx[static_cast<size_t>(u)] = RandomUnit(r, mix, u);
      v.fxState[static_cast<size_t>(u)] = RandomState(r);
    }
    for (Wave& w : v.waves) w = RandomWave(r);
  }
  return e;
}

void EngineTick(Engine& e, int channels) {
  WaveFxTick tick;
  for (int c = 0; c < channels; ++c)
    tick.Add(e.voices[static_cast<size_t>(c)], c, e.song.instruments[static_cast<size_t>(c)]);
  tick.Run(e);
}

void ReferenceTick(Engine& e, int channels) {
  const uint32_t seed = e.noiseSeed;
  for (int c = 0; c < channels; ++c)
    reference::RunChannelEffects(seed, c, e.voices[static_cast<size_t>(c)],
                                 e.song.instruments[static_cast<size_t>(c)]);
  e.noiseSeed = NextNoiseSeed(seed);
}

// A real's bits, every NaN counting as one value: which NaN a product or a square root of
// NaN gives (its sign and payload) follows the order in which the compiler puts the
// operands, not the arithmetic. (Coefficients from absurd file values are NaN, and a
// filter that meets one resets to silence either way.)
uint64_t RealBits(double x) { return std::isnan(x) ? ~uint64_t{0} : std::bit_cast<uint64_t>(x); }

// The first difference between two engines' voices, or "".
std::string Difference(const Engine& a, const Engine& b, int channels) {
  auto bits = RealBits;
  for (int c = 0; c < channels; ++c) {
    const Voice& va = a.voices[static_cast<size_t>(c)];
    const Voice& vb = b.voices[static_cast<size_t>(c)];
    std::string where = "channel " + std::to_string(c);
    for (int k = 0; k < kWaves; ++k)
      for (int j = 0; j < kWavePoints; ++j)
        if (va.waves[k][j] != vb.waves[k][j])
          return where + " wave " + std::to_string(k) + " point " + std::to_string(j) + ": " +
                 std::to_string(va.waves[k][j]) + " vs " + std::to_string(vb.waves[k][j]);
    for (int u = 0; u < kFxUnits; ++u) {
      const WaveFxState& x = va.fxState[u];
      const WaveFxState& y = vb.fxState[u];
      bool same = x.pos == y.pos && x.oscPhase == y.oscPhase && bits(x.gain) == bits(y.gain) &&
                  bits(x.coefA) == bits(y.coefA) && bits(x.coefB) == bits(y.coefB) &&
                  bits(x.y1) == bits(y.y1) && bits(x.y2) == bits(y.y2) && x.hp == y.hp &&
                  x.s1 == y.s1 && x.s2 == y.s2;
      if (!same) return where + " state of unit " + std::to_string(u);
    }
  }
  if (a.noiseSeed != b.noiseSeed) return "noise seed";
  return "";
}

// Builds one scene in an engine and in the reference and runs both for `ticks` ticks,
// comparing every tick.
void ExpectSceneMatchesTheReference(const std::function<void(Engine&)>& build, int channels,
                                    int ticks, const std::string& what = "") {
  auto engine = test::MakeEngine();
  auto reference = test::MakeEngine();
  build(*engine);
  build(*reference);
  for (int t = 0; t < ticks; ++t) {
    EngineTick(*engine, channels);
    ReferenceTick(*reference, channels);
    ASSERT_EQ(Difference(*engine, *reference, channels), "") << what << "tick " << t;
  }
}

// A scene of every channel playing its own instrument: `unit` sets up unit u of channel c
// and its running state; every working wave is a different sawtooth-like pattern over the
// whole int16 range.
using UnitSetup = std::function<void(int c, int u, WaveFx& fx, WaveFxState& st)>;

void SetUpEveryUnit(Engine& e, const UnitSetup& unit, int offset, int factor) {
  e.song.instruments.assign(kChannels, DefaultInstrument());
  for (int c = 0; c < kChannels; ++c) {
    Instrument& ins = e.song.instruments[static_cast<size_t>(c)];
    Voice& v = e.voices[static_cast<size_t>(c)];
    v.instrument = c;
    for (int u = 0; u < kFxUnits; ++u)
      unit(c, u, ins.fx[static_cast<size_t>(u)], v.fxState[static_cast<size_t>(u)]);
    for (int k = 0; k < kWaves; ++k)
      for (int j = 0; j < kWavePoints; ++j)
        v.waves[k][j] = static_cast<int16_t>((j * (k + offset) * factor) % 65536 - 32768);
  }
}

// Restores the kernels the engine chose when a test ends.
class KernelBuilds : public testing::TestWithParam<const fx::Kernels*> {
 protected:
  void SetUp() override { fx::UseKernels(*GetParam()); }
  void TearDown() override { fx::UseKernels(*fx::SupportedKernels().back()); }

  void ExpectSameAsReference(Mix mix, int scenes, int ticks) {
    for (int scene = 0; scene < scenes; ++scene) {
      const auto seed = static_cast<uint32_t>(1000 * static_cast<int>(mix) + scene);
      const int channels = scene % 4 == 3 ? 1 + scene % kChannels : kChannels;
      auto engine = RandomScene(seed, channels, mix);
      auto reference = RandomScene(seed, channels, mix);
      for (int t = 0; t < ticks; ++t) {
        EngineTick(*engine, channels);
        ReferenceTick(*reference, channels);
        std::string diff = Difference(*engine, *reference, channels);
        ASSERT_EQ(diff, "") << "scene " << scene << " tick " << t;
      }
    }
  }
};

TEST_P(KernelBuilds, AnyUnitsMatchTheReference) { ExpectSameAsReference(Mix::Any, 40, 12); }

TEST_P(KernelBuilds, FiltersSideBySideMatchTheReference) {
  ExpectSameAsReference(Mix::Filters, 24, 60);
}

TEST_P(KernelBuilds, ChainedAndInPlaceUnitsMatchTheReference) {
  ExpectSameAsReference(Mix::Feedback, 40, 12);
}

// A voice keeps the order its units may run in from tick to tick; when a unit's waves
// change, so may the order. Here unit 1 first reads a wave no other unit writes, so it may
// run before the filter of unit 0 has finished; then it is set to read the filter's output
// and must wait for it. Every channel changes at a different tick, and one changes back.
TEST_P(KernelBuilds, UnitsFollowAChangeOfTheirWaves) {
  auto unit = [](int c, int u, WaveFx& fx, WaveFxState&) {
    fx = u == 0 ? WaveFxUnit(FxKind::Lowpass, 9, 4) : u == 1 ? WaveFxUnit(FxKind::Clipper, 11, 10) : WaveFx{};
    fx.param1 = 30 + 7 * c;
    fx.param2 = 40;
  };
  auto engine = test::MakeEngine();
  auto reference = test::MakeEngine();
  SetUpEveryUnit(*engine, unit, 5, 331);
  SetUpEveryUnit(*reference, unit, 5, 331);
  for (int t = 0; t < 24; ++t) {
    for (Engine* e : {engine.get(), reference.get()})
      for (int c = 0; c < kChannels; ++c) {
        WaveFx& clipper = e->song.instruments[static_cast<size_t>(c)].fx[1];
        if (t == c) clipper.srcWave1 = 9;
        if (c == 0 && t == 20) clipper.srcWave1 = 10;
      }
    EngineTick(*engine, kChannels);
    ReferenceTick(*reference, kChannels);
    ASSERT_EQ(Difference(*engine, *reference, kChannels), "") << "tick " << t;
  }
}

// A resonance r whose Mul32(r, 1000) is `product` (a multiple of 8): 1000 = 8 * 125 and
// 125 is odd, so r = (product / 8) * 125^-1 mod 2^32 will do.
int32_t ResonanceFor(int32_t product) {
  uint32_t inverse = 1;
  for (int i = 0; i < 5; ++i) inverse *= 2 - 125u * inverse;  // Newton's step doubles the bits
  return static_cast<int32_t>(static_cast<uint32_t>(product / 8) * inverse);
}

// Runaway filters: FILTWHISTLE into its clamp, state-variable filters past int32, and
// resonances whose divisor q = Mul32(r, 1000) / 128 + 707 is -1 (it wraps INT32_MIN) or 0
// (divides by 1).
TEST_P(KernelBuilds, RunawayFiltersMatchTheReference) {
  const int32_t minusOne = ResonanceFor(-90624), zero = ResonanceFor(-90496);
  ASSERT_EQ(Mul32(minusOne, 1000) / 128 + 707, -1);
  ASSERT_EQ(Mul32(zero, 1000) / 128 + 707, 0);
  auto unit = [&](int c, int u, WaveFx& fx, WaveFxState&) {
    fx.kind = u == 0 ? static_cast<int32_t>(FxKind::FiltWhistle) : 13 + (c + u) % 3;
    fx.destWave = 4 * u;
    fx.srcWave1 = 4 * u + 1;
    fx.param1 = 40 + 13 * c;
    fx.param2 = u == 0 ? 2 : c % 4 == 0 ? minusOne : c % 4 == 1 ? zero : 255;
  };
  ExpectSceneMatchesTheReference([&](Engine& e) { SetUpEveryUnit(e, unit, 3, 977); }, kChannels,
                                 400);
}

// The one quotient that leaves int32: Mul32(s1, 1000) = INT32_MIN divided by q = -1 wraps
// to INT32_MIN. Every channel's units start there, side by side, on each output.
TEST_P(KernelBuilds, Int32MinByMinusOneWrapsInEveryLane) {
  const int32_t minusOne = ResonanceFor(-90624);
  // s1 * 1000 = -2^31 (mod 2^32): s1 * 125 = -2^28 (mod 2^29).
  const int32_t s1 = ResonanceFor(INT32_MIN);
  ASSERT_EQ(Mul32(s1, 1000), INT32_MIN);
  auto unit = [&](int c, int u, WaveFx& fx, WaveFxState& st) {
    fx.kind = 13 + (c + u) % 3;
    fx.destWave = 2 * u;
    fx.srcWave1 = 2 * u + 1;
    fx.param1 = 20 + c;
    fx.param2 = minusOne;
    st.s1 = s1;
    st.hp = -c * 100;
  };
  ExpectSceneMatchesTheReference([&](Engine& e) { SetUpEveryUnit(e, unit, 2, 611); }, kChannels, 3);
}

// Units past the small range (the exact integer form) dividing by q across the whole range
// a resonance can give, q = Mul32(r, 1000) / 128 + 707 up to 2^24 + 706: small ones, powers
// of two and their neighbours, the largest. Their first steps divide exact multiples of q,
// INT32_MIN and ordinary products, of both signs.
TEST_P(KernelBuilds, WrappingDivisionsAcrossTheDivisorRangeMatchTheReference) {
  const int32_t divisors[] = {2,     3,     5,      7,       100,     127,     128,      129,
                              707,   1000,  2699,   65535,   65536,   65537,   8388607,  8388608,
                              8388609, 16777215, 16777216, 16777922};
  auto unit = [&](int c, int u, WaveFx& fx, WaveFxState& st) {
    const int32_t q = divisors[(4 * c + u) % std::size(divisors)];
    fx.kind = 13 + (c + u) % 3;
    fx.destWave = 2 * u;
    fx.srcWave1 = 2 * u + 1;
    fx.param1 = 9 * c + 31 * u;
    fx.param2 = ResonanceFor(128 * (q - 707));
    const int sign = (c + u) % 2 == 0 ? 1 : -1;
    const int32_t product = u == 0   ? sign * 8 * q * (1 + c)  // an exact multiple of q
                            : u == 1 ? INT32_MIN
                                     : sign * 8 * (123456789 / 8 + c);
    st.s1 = ResonanceFor(product);  // Mul32(s1, 1000) = product
    st.hp = -sign * 300000000;
    st.s2 = sign * 2100000000;
  };
  for (const int32_t q : divisors) ASSERT_EQ(Mul32(ResonanceFor(128 * (q - 707)), 1000) / 128 + 707, q);
  ExpectSceneMatchesTheReference([&](Engine& e) { SetUpEveryUnit(e, unit, 4, 1543); }, kChannels,
                                 12);
}

// State-variable units side by side whose first steps divide exact multiples: 1000 * s1 a
// multiple of q, hp and s1 multiples of 100, positive and negative; once well inside the
// range of the short chain, once at its limit and just past it.
TEST_P(KernelBuilds, StateVariableDivisionsAtExactMultiplesMatchTheReference) {
  for (auto [reach, past] : {std::pair{400000, false}, std::pair{2147483, true}}) {
    auto unit = [&](int c, int u, WaveFx& fx, WaveFxState& st) {
      fx.kind = 13 + (c + u) % 3;
      fx.destWave = 2 * u;
      fx.srcWave1 = 2 * u + 1;
      fx.param1 = 17 * c + 5 * u;
      fx.param2 = 16 * c + u;
      const int32_t q = fx.param2 * 1000 / 128 + 707;
      const int sign = (c + u) % 2 == 0 ? 1 : -1;
      const int32_t near = past && c % 4 == 3 ? reach + 1 : reach;
      st.s1 = sign * (near / (100 * q)) * 100 * q;
      st.hp = -sign * (near / 100) * 100;
      st.s2 = past ? sign * near : 0;
    };
    ExpectSceneMatchesTheReference([&](Engine& e) { SetUpEveryUnit(e, unit, 5, 1237); },
                                   kChannels, 20, "reach " + std::to_string(reach) + " ");
  }
}

// Cut-off factors Fc at both ends of the fast bank's range, where its rounded factors
// Fc / 100 have the fewest and the most integer bits: cut-offs from a file just above
// -228 (Fc 2..50), the editor's lowest, the top of the editor's high-pass range, and
// cut-offs whose Fc lies near 100000, with resonances from none to the largest.
TEST_P(KernelBuilds, StateVariableCutOffExtremesMatchTheReference) {
  auto unit = [](int c, int u, WaveFx& fx, WaveFxState& st) {
    const int32_t cutOffs[8] = {-14, -13, -12, -10, 0, 255, 12400, 6200};
    fx.kind = 13 + (c + u) % 3;
    fx.destWave = 2 * u;
    fx.srcWave1 = 2 * u + 1;
    fx.param1 = cutOffs[(c + 3 * u) % 8];
    fx.param2 = (c * 37 + u * 101) % 256;
    st.s1 = ((c + u) % 2 ? 1 : -1) * 30000 * c;
    st.hp = -20000 * u;
  };
  ExpectSceneMatchesTheReference([&](Engine& e) { SetUpEveryUnit(e, unit, 3, 911); }, kChannels, 30);
}

// One batch with every kind of filter lane: two-pole units, state-variable units whose
// small state outgrows the watched range during the tick (their fast pass is dropped and
// run again exactly), units already past it (wrapping form) and ordinary ones.
TEST_P(KernelBuilds, FiltersOfEveryFormInOneBatchMatchTheReference) {
  auto unit = [](int c, int u, WaveFx& fx, WaveFxState& st) {
    const int form = (c + u) % 4;
    fx.kind = form == 0 ? static_cast<int32_t>(FxKind::Filter) : 13 + (c + 2 * u) % 3;
    fx.destWave = 4 * u;
    fx.srcWave1 = 4 * u + 1;
    fx.param1 = 30 + 11 * c;
    fx.param2 = 20 + 9 * u;
    if (form == 2) {  // small, but leaves the watched range within a few steps
      st.s1 = 860000 * ((c % 2) ? 1 : -1);
      st.hp = 860000;
      st.s2 = -2000000;
    } else if (form == 3) {  // past the small range: the wrapping form
      st.s1 = 300000000;
      st.hp = -5000000;
      st.s2 = 2100000000;
    }
  };
  ExpectSceneMatchesTheReference([&](Engine& e) { SetUpEveryUnit(e, unit, 7, 1031); }, kChannels,
                                 30);
}

// Waves at the extremes of int16 (where 16-bit forms of the arithmetic overflow first),
// small ones (where truncation and flooring differ most often) and a random one.
std::vector<Wave> EdgeWaves() {
  Random r(17);
  std::vector<Wave> waves(6);
  for (int k = 0; k < kWavePoints; ++k) {
    waves[0][k] = static_cast<int16_t>(k % 2 == 0 ? 32767 : -32768);
    waves[1][k] = static_cast<int16_t>(k % 3 == 0 ? 32767 : -32768);
    waves[2][k] = -32768;
    waves[3][k] = static_cast<int16_t>(k % 5 == 0 ? -32767 : 32766);
    waves[4][k] = static_cast<int16_t>(k - 128);
    waves[5][k] = static_cast<int16_t>(Pick(r, -32768, 32767));
  }
  return waves;
}

// One unit of `kind` reading waves 0 and 2 (B: wave 0 reversed) into wave 1, with each
// setting `set(fx, state, value)` of `values`, on each edge wave: every build against the
// reference, the wave written and the unit's position.
template <typename Setting>
void ExpectOneUnitMatchesTheReference(FxKind kind, const std::vector<int32_t>& values, Setting set) {
  auto engine = test::MakeEngine();
  auto reference = test::MakeEngine();
  for (Engine* e : {engine.get(), reference.get()}) {
    e->song.instruments.assign(1, DefaultInstrument());
    e->voices[0].instrument = 0;
    e->song.instruments[0].fx[0] = WaveFxUnit(kind, 1, 0, 2);
  }
  for (const Wave& wave : EdgeWaves()) {
    Wave reversed = wave;
    std::reverse(reversed.begin(), reversed.end());
    for (int32_t value : values) {
      for (Engine* e : {engine.get(), reference.get()}) {
        e->voices[0].waves[0] = wave;
        e->voices[0].waves[2] = reversed;
        e->voices[0].fxState[0] = WaveFxState{};
        set(e->song.instruments[0].fx[0], e->voices[0].fxState[0], value);
      }
      reference::RunWaveEffects(*reference, reference->voices[0], reference->song.instruments[0]);
      const WaveFxState state = engine->voices[0].fxState[0];
      for (const fx::Kernels* build : fx::SupportedKernels()) {
        fx::UseKernels(*build);
        engine->voices[0].waves[1] = Wave{};
        engine->voices[0].fxState[0] = state;
        RunWaveEffects(*engine, engine->voices[0], engine->song.instruments[0]);
        const std::string where = std::string(build->name) + " value " + std::to_string(value) +
                                  " wave starting " + std::to_string(wave[0]) + ", " +
                                  std::to_string(wave[1]);
        ASSERT_EQ(engine->voices[0].waves[1], reference->voices[0].waves[1]) << where;
        ASSERT_EQ(engine->voices[0].fxState[0].pos, reference->voices[0].fxState[0].pos) << where;
      }
    }
  }
  fx::UseKernels(*fx::SupportedKernels().back());
}

std::vector<int32_t> Range(int32_t first, int32_t last, int32_t step = 1) {
  std::vector<int32_t> values;
  for (int32_t v = first; v <= last; v += step) values.push_back(v);
  return values;
}

std::vector<int32_t> Joined(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// SQUASH at every one of its 65536 steps: 0, 1, 255, 256, 257, 65535 and every pattern of
// indices and weights the kernels may treat apart.
TEST(PointKernelsAtTheEdges, SquashAtEveryStep) {
  ExpectOneUnitMatchesTheReference(FxKind::Squash, Range(0, 65535), [](WaveFx& fx, WaveFxState&, int32_t step) {
    fx.param1 = step & 255;  // fine
    fx.param2 = step >> 8;   // coarse
  });
}

// MORPH with every amount near the editor's 0..255 (16-bit lanes inside, the general form
// outside) and at the ends of int16.
TEST(PointKernelsAtTheEdges, MorphAmounts) {
  ExpectOneUnitMatchesTheReference(
      FxKind::Morph, Joined(Range(-600, 900), {-32768, -32767, -256, 32766, 32767, 65535, 65536 + 128}),
      [](WaveFx& fx, WaveFxState&, int32_t m) { fx.param1 = m; });
}

// DYNAMORPH at every rotation of its weights (which take every value 0..255).
TEST(PointKernelsAtTheEdges, DynaMorphRotations) {
  ExpectOneUnitMatchesTheReference(FxKind::DynaMorph, Range(0, 255),
                                    [](WaveFx& fx, WaveFxState&, int32_t k) { fx.param1 = k; });
}

// CLIPPER and DISTORTION with every factor up to 4200 either way, a sample beyond, and the
// limits of the kernels' range (65535) and just past it.
TEST(PointKernelsAtTheEdges, ClipperAndDistortionFactors) {
  const auto factors = Joined(Range(-65537, 65537, 61),
                              Joined(Range(-4200, 4200), {-65535, -65534, -32768, 32768, 65534, 65535}));
  for (FxKind kind : {FxKind::Clipper, FxKind::Distortion})
    ExpectOneUnitMatchesTheReference(kind, factors, [](WaveFx& fx, WaveFxState&, int32_t k) { fx.param1 = k; });
}

// WAVEMIX at every offset, AVERAGER from another wave.
TEST(PointKernelsAtTheEdges, WaveMixOffsetsAndAverager) {
  ExpectOneUnitMatchesTheReference(FxKind::WaveMix, Range(0, 256), [](WaveFx& fx, WaveFxState& st, int32_t pos) {
    fx.fxSpeed = 1;
    st.pos = pos - 1;  // the unit steps it on first
  });
  ExpectOneUnitMatchesTheReference(FxKind::Averager, {1, 12},
                                   [](WaveFx& fx, WaveFxState&, int32_t n) { fx.fxSpeed = n; });
}

// The two-pole coefficients (partly looked up in tables) for every parameter of the
// editor's range and beyond, and for every oscillator value on either parameter: the same
// bits as the reference's direct computation.
TEST(TwoPoleCoefficients, SameBitsAsTheDirectComputation) {
  auto engine = test::MakeEngine();
  auto reference = test::MakeEngine();
  const auto bits = RealBits;
  const auto expectSame = [&](const std::string& where) {
    const WaveFxState& got = engine->voices[0].fxState[0];
    const WaveFxState& want = reference->voices[0].fxState[0];
    ASSERT_EQ(bits(got.gain), bits(want.gain)) << where;
    ASSERT_EQ(bits(got.coefA), bits(want.coefA)) << where;
    ASSERT_EQ(bits(got.coefB), bits(want.coefB)) << where;
  };
  const auto run = [&](const std::function<void(WaveFx&, Wave&)>& set) {
    for (Engine* e : {engine.get(), reference.get()}) {
      e->song.instruments.assign(1, DefaultInstrument());
      e->voices[0].instrument = 0;
      e->voices[0].fxState[0] = WaveFxState{};
      WaveFx& fx = e->song.instruments[0].fx[0];
      fx = WaveFxUnit(FxKind::Filter, 1, 0);
      set(fx, e->voices[0].waves[3]);
    }
    RunWaveEffects(*engine, engine->voices[0], engine->song.instruments[0]);
    reference::RunWaveEffects(*reference, reference->voices[0], reference->song.instruments[0]);
  };
  const auto values = Joined(Range(-3, 300), {-100000, 4096, 65535, 1 << 20});
  for (int32_t p1 : values)
    for (int32_t p2 : {-1, 0, 1, 40, 255, 256, 5000}) {
      run([&](WaveFx& fx, Wave&) {
        fx.param1 = p1;
        fx.param2 = p2;
      });
      expectSame("param1 " + std::to_string(p1) + " param2 " + std::to_string(p2));
    }
  for (int target : {0, 1})
    for (int32_t o = 0; o < 65536; o += target == 0 ? 1 : 7) {
      run([&](WaveFx& fx, Wave& osc) {
        fx.param1 = 100;
        fx.param2 = 40;
        fx.oscWave = 4;
        fx.oscTarget = static_cast<uint8_t>(target);
        osc.fill(static_cast<int16_t>(o - 32768));
      });
      expectSame("oscillator on param" + std::to_string(target + 1) + ", o " + std::to_string(o));
    }
}

INSTANTIATE_TEST_SUITE_P(EverySupportedBuild, KernelBuilds,
                         testing::ValuesIn(fx::SupportedKernels().begin(),
                                           fx::SupportedKernels().end()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace plinket
