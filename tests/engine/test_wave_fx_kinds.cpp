// The wave-effect kinds against their definitions, with nothing taken from the engine but
// the processor itself: the table of what each kind reads and which parameters an
// oscillator may drive (written out here as the effects define it), the two-pole
// coefficients from their formulas, and the 32-bit corner cases worked out by hand.
// test_wave_fx.cpp holds each kind's small hand-checked cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/wave_fx.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

using test::FlatWave;
using test::StepRamp;

// ---- The kind table ----------------------------------------------------------------------

struct KindRow {
  FxKind kind;
  const char* name;
  bool readsA, readsB;  // SWEEP, SCROLL LEFT and UPSAMPLE work on the destination alone
  bool oscillator;      // an oscillator may replace a parameter
  bool param2;          // the second parameter is used (oscTarget 1 means something)
};

constexpr KindRow kKindTable[] = {
    {FxKind::Negate, "Negate", false, false, false, false},
    {FxKind::Sweep, "Sweep", false, false, false, false},
    {FxKind::Averager, "Averager", true, false, false, false},
    {FxKind::WaveMix, "WaveMix", true, true, false, false},
    {FxKind::Filter, "Filter", true, false, true, true},
    {FxKind::FiltWhistle, "FiltWhistle", true, false, true, true},
    {FxKind::Morph, "Morph", true, true, true, false},
    {FxKind::DynaMorph, "DynaMorph", true, true, true, false},
    {FxKind::Distortion, "Distortion", true, false, true, false},
    {FxKind::ScrollLeft, "ScrollLeft", false, false, false, false},
    {FxKind::Upsample, "Upsample", false, false, false, false},
    {FxKind::Clipper, "Clipper", true, false, true, false},
    {FxKind::Lowpass, "Lowpass", true, false, true, true},
    {FxKind::Highpass, "Highpass", true, false, true, true},
    {FxKind::Bandpass, "Bandpass", true, false, true, true},
    {FxKind::MetalNoise, "MetalNoise", false, false, false, false},
    {FxKind::Squash, "Squash", true, false, true, true},
};

const Wave kDestination = StepRamp(7, 3);

// Wave 1 after two ticks of one unit of the row's kind writing wave 1 from A = wave 0 (a
// ramp) and B = wave 2 (the ramp reversed), param1 40, param2 20, fxSpeed 3; `change`
// adjusts the unit first. Wave 3 is flat 20000, so an oscillator on it gives o = 52768,
// which differs from every parameter above however a kind scales it.
Wave Render(FxKind kind, const std::function<void(WaveFx&)>& change) {
  auto e = test::MakeEngine();
  e->noiseSeed = 99;
  Voice& v = e->voices[0];
  v.instrument = 0;
  v.waves[0] = StepRamp(-30000, 230);
  v.waves[1] = kDestination;
  v.waves[2] = v.waves[0];
  std::reverse(v.waves[2].begin(), v.waves[2].end());
  v.waves[3] = FlatWave(20000);
  Instrument& ins = e->song.instruments[0];
  ins.fx = {};
  WaveFx& fx = ins.fx[0];
  fx = WaveFxUnit(kind, 1, 0, 2);
  fx.param1 = 40;
  fx.param2 = 20;
  fx.fxSpeed = 3;
  change(fx);
  for (int t = 0; t < 2; ++t) RunWaveEffects(*e, v, ins);
  return v.waves[1];
}

class KindTable : public testing::TestWithParam<KindRow> {};

// A unit whose source wave is out of range is skipped exactly when its kind reads that
// source; an oscillator changes the result exactly when the kind has one, and on param2
// exactly when the kind has a second parameter.
TEST_P(KindTable, SourcesAndOscillatorAreUsedAsTheKindDefines) {
  const KindRow row = GetParam();
  const Wave plain = Render(row.kind, [](WaveFx&) {});
  ASSERT_NE(plain, kDestination) << "every kind changes the wave here";

  const Wave badA = Render(row.kind, [](WaveFx& fx) { fx.srcWave1 = 16; });
  EXPECT_EQ(badA, row.readsA ? kDestination : plain);
  const Wave badB = Render(row.kind, [](WaveFx& fx) { fx.srcWave2 = -1; });
  EXPECT_EQ(badB, row.readsB ? kDestination : plain);

  const Wave onParam1 = Render(row.kind, [](WaveFx& fx) { fx.oscWave = 4; });
  EXPECT_EQ(onParam1 != plain, row.oscillator);
  const Wave onParam2 = Render(row.kind, [](WaveFx& fx) {
    fx.oscWave = 4;
    fx.oscTarget = 1;
  });
  EXPECT_EQ(onParam2 != plain, row.oscillator && row.param2);
  const Wave noSuchWave = Render(row.kind, [](WaveFx& fx) { fx.oscWave = 17; });
  EXPECT_EQ(noSuchWave, plain);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindTable, testing::ValuesIn(kKindTable),
                         [](const testing::TestParamInfo<KindRow>& info) { return std::string(info.param.name); });

TEST(KindTable, KindsThatDoNotExistDoNothing) {
  for (int kind : {0, 18, 100, -1}) {
    const Wave after = Render(static_cast<FxKind>(kind), [](WaveFx&) {});
    EXPECT_EQ(after, kDestination) << kind;
  }
}

// ---- One unit on a voice of its own ---------------------------------------------------------

struct OneUnit {
  std::unique_ptr<Engine> e = test::MakeEngine();
  OneUnit(FxKind kind, int dest, int src1) {
    e->voices[0].instrument = 0;
    e->song.instruments[0].fx = {};
    Fx() = WaveFxUnit(kind, dest, src1);
  }
  WaveFx& Fx() { return e->song.instruments[0].fx[0]; }
  WaveFxState& State() { return e->voices[0].fxState[0]; }
  Wave& W(int k) { return e->voices[0].waves[static_cast<size_t>(k)]; }
  void Run(int ticks = 1) {
    for (int t = 0; t < ticks; ++t) RunWaveEffects(*e, e->voices[0], e->song.instruments[0]);
  }
};

// ---- State-variable filters at the ends of 32 bits -----------------------------------------

// A resonance r whose r * 1000 (wrapping in 32 bits) is `product`, a multiple of 8:
// 1000 = 8 * 125 and 125 is odd, so r = (product / 8) * 125^-1 mod 2^32 will do.
int32_t ResonanceFor(int32_t product) {
  uint32_t inverse = 1;
  for (int i = 0; i < 5; ++i) inverse *= 2 - 125u * inverse;  // Newton's step doubles the bits
  return static_cast<int32_t>(static_cast<uint32_t>(product / 8) * inverse);
}

int32_t Times1000(int32_t x) { return static_cast<int32_t>(static_cast<uint32_t>(x) * 1000u); }

// With cut-off 0 (Fc 114) and zero state but s1, the first HIGHPASS point is
// hp' = s1 * 1000 / q + A[0]. A resonance whose q is -1 divides INT32_MIN by -1, which
// wraps to INT32_MIN (the point clamps to -32767); one whose q is 0 divides by 1.
TEST(StateVariableFilter, DivisorsMinusOneAndZero) {
  const int32_t minusOne = ResonanceFor(-90624), zero = ResonanceFor(-90496);
  ASSERT_EQ(Times1000(minusOne) / 128 + 707, -1);
  ASSERT_EQ(Times1000(zero) / 128 + 707, 0);
  const int32_t s1ToInt32Min = ResonanceFor(INT32_MIN);
  ASSERT_EQ(Times1000(s1ToInt32Min), INT32_MIN);

  struct Case {
    int32_t resonance, s1;
    int16_t a0;
    int16_t firstPoint;
    int32_t hp;
  };
  for (const Case& c : {Case{minusOne, s1ToInt32Min, 0, -32767, INT32_MIN},
                        Case{minusOne, 21, 4, -20996, -20996},
                        Case{zero, 30, 5, 30005, 30005},
                        Case{zero, 40, 0, 32767, 40000}}) {
    OneUnit unit(FxKind::Highpass, 1, 0);
    unit.Fx().param2 = c.resonance;
    unit.State().s1 = c.s1;
    unit.W(0) = FlatWave(c.a0);
    unit.W(0)[1] = 0;
    unit.Run();
    EXPECT_EQ(unit.W(1)[0], c.firstPoint) << c.s1;
    // The state after point 0 shows hp' itself: point 1 subtracts hp' / 100 * Fc / 100.
    const int32_t s1AfterPoint1 = static_cast<int32_t>(
        static_cast<uint32_t>(c.s1) -
        static_cast<uint32_t>(static_cast<int32_t>(static_cast<uint32_t>(c.hp / 100) * 114u) / 100));
    OneUnit two(FxKind::Bandpass, 1, 0);  // writes s1 out: point 1 is s1 after point 1
    two.Fx().param2 = c.resonance;
    two.State().s1 = c.s1;
    two.W(0) = unit.W(0);
    two.Run();
    EXPECT_EQ(two.W(1)[1], std::clamp(s1AfterPoint1, -32767, 32767)) << c.s1;
  }
}

// Runaway filters stay defined tick after tick: FILTWHISTLE into its clamp, the
// state-variable filters at the largest resonance and at q = -1 and 0, from file values.
TEST(RunawayFilters, StayDefinedOverManyTicks) {
  auto e = test::MakeEngine();
  Voice& v = e->voices[0];
  v.instrument = 0;
  Instrument& ins = e->song.instruments[0];
  ins.fx[0] = WaveFxUnit(FxKind::FiltWhistle, 1, 0);
  ins.fx[0].param1 = 100;
  ins.fx[0].param2 = 2;
  ins.fx[1] = WaveFxUnit(FxKind::Lowpass, 2, 1);
  ins.fx[1].param1 = 255;
  ins.fx[1].param2 = ResonanceFor(-90624);
  ins.fx[2] = WaveFxUnit(FxKind::Highpass, 3, 2);
  ins.fx[2].param1 = 2147483647;
  ins.fx[2].param2 = ResonanceFor(-90496);
  ins.fx[3] = WaveFxUnit(FxKind::Bandpass, 4, 3);
  ins.fx[3].param1 = -100000;
  ins.fx[3].param2 = 255;
  v.waves[0] = StepRamp(-32767, 256);
  for (int t = 0; t < 400; ++t) RunWaveEffects(*e, v, ins);
  EXPECT_TRUE(std::isfinite(v.fxState[0].y1));
  for (int k = 1; k <= 4; ++k)
    for (int16_t p : v.waves[static_cast<size_t>(k)]) ASSERT_GE(p, -32767) << k;
}

// ---- Two-pole coefficients --------------------------------------------------------------

bool SameReal(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// R = e^(-2 pi W / 22000), coefA = -4R / (R + 1) cos(2 pi F / 22000),
// gain = (1 - R) sqrt(1 - coefA^2 / 4R), for F = param1 * 20 or o / 13 and W = param2 * 16
// or o / 16, over the editor's range and beyond and every oscillator value.
TEST(TwoPoleCoefficients, FollowTheFormulas) {
  const double twoPi = 2 * 3.14159265358979323846;
  auto check = [&](double f, double w, const std::function<void(OneUnit&)>& set, const std::string& where) {
    OneUnit unit(FxKind::Filter, 1, 0);
    set(unit);
    unit.Run();
    const double r = std::exp(-twoPi * w / 22000);
    const double coefA = -4 * r / (r + 1) * std::cos(twoPi * f / 22000);
    const double gain = r > 0 ? (1 - r) * std::sqrt(1 - coefA * coefA / (4 * r)) : 1.0;
    ASSERT_TRUE(SameReal(unit.State().coefB, r)) << where;
    ASSERT_TRUE(SameReal(unit.State().coefA, coefA)) << where;
    ASSERT_TRUE(SameReal(unit.State().gain, gain)) << where;
  };
  std::vector<int32_t> params = {-100000, 4096, 65535, 1 << 20};
  for (int32_t p = -3; p <= 300; ++p) params.push_back(p);
  for (int32_t p1 : params)
    for (int32_t p2 : {-1, 0, 1, 40, 255, 256, 5000})
      check(p1 * 20.0, p2 * 16.0, [&](OneUnit& u) {
        u.Fx().param1 = p1;
        u.Fx().param2 = p2;
      }, "param1 " + std::to_string(p1) + " param2 " + std::to_string(p2));
  for (int target : {0, 1})
    for (int32_t o = 0; o < 65536; o += target == 0 ? 1 : 7) {
      const double f = target == 0 ? static_cast<double>(o / 13) : 100 * 20.0;
      const double w = target == 1 ? o * 0.0625 : 40 * 16.0;
      check(f, w, [&](OneUnit& u) {
        u.Fx().param1 = 100;
        u.Fx().param2 = 40;
        u.Fx().oscWave = 4;
        u.Fx().oscTarget = static_cast<uint8_t>(target);
        u.W(3) = FlatWave(static_cast<int16_t>(o - 32768));
      }, "oscillator on param" + std::to_string(target + 1) + ", o " + std::to_string(o));
    }
}

// ---- Factors from a file: the 32-bit product wraps ------------------------------------------

TEST(LargeFactors, ClipperAndDistortionWrapIn32Bits) {
  struct Case {
    FxKind kind;
    int16_t a;
    int32_t k;
    int16_t expected;
  };
  // 32767 * 70000 = 2293690000 wraps to -2001277296; / 16 = -125079831.
  for (const Case& c : {Case{FxKind::Clipper, 32767, 70000, -32767},
                        Case{FxKind::Clipper, -32768, 70000, 32767},
                        Case{FxKind::Clipper, 20000, -300000, -32767},
                        // v = -125079831 + 32768; |v| mod 131072 = 4375, no fold.
                        Case{FxKind::Distortion, 32767, 70000, -28393},
                        Case{FxKind::Distortion, -32768, 70000, 32767},
                        Case{FxKind::Distortion, 20000, -300000, -3009}}) {
    OneUnit unit(c.kind, 1, 0);
    unit.Fx().param1 = c.k;
    unit.W(0) = FlatWave(c.a);
    unit.Run();
    EXPECT_EQ(unit.W(1)[0], c.expected) << static_cast<int>(c.kind) << " " << c.a << " * " << c.k;
  }
}

// ---- SQUASH at the ends of its step, and in place -----------------------------------------

TEST(Squash, StepEndsAndInPlaceReadsInIndexOrder) {
  OneUnit unit(FxKind::Squash, 1, 0);
  unit.W(0) = StepRamp(-32768, 256);
  unit.Run();  // step 0: every point reads A[0]
  EXPECT_EQ(unit.W(1), FlatWave((-32768 * 255) >> 8));
  unit.Fx().param1 = 255;  // step 65535: p = -j mod 65536
  unit.Fx().param2 = 255;
  unit.Run();
  EXPECT_EQ(unit.W(1)[0], (-32768 * 255) >> 8);
  EXPECT_EQ(unit.W(1)[1], ((32512 * 0) >> 8) + ((-32768 * 255) >> 8));  // A[255], A[0]
  EXPECT_EQ(unit.W(1)[2], ((32512 * 1) >> 8) + ((-32768 * 254) >> 8));  // A[255], A[0]

  OneUnit inPlace(FxKind::Squash, 0, 0);
  inPlace.Fx().param2 = 2;  // two cycles: point 128 reads point 0, already rewritten
  inPlace.W(0) = StepRamp(-32768, 256);
  inPlace.Run();
  const int16_t first = static_cast<int16_t>((-32768 * 255) >> 8);
  EXPECT_EQ(inPlace.W(0)[0], first);
  EXPECT_EQ(inPlace.W(0)[1], (-32256 * 255) >> 8);  // A[2], not yet written
  EXPECT_EQ(inPlace.W(0)[128], (first * 255) >> 8);
}

}  // namespace
}  // namespace plinket
