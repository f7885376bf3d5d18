// The wave-effect processor: each kind on small hand-checked cases, the oscillator,
// chaining, running state, and guards against bad wave numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/int_math.h"
#include "engine/presets.h"
#include "engine/wave_fx.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

using test::FlatWave;
using test::StepRamp;

// One voice playing instrument 1; unit 0 of the instrument is the unit under test.
class WaveFxTest : public testing::Test {
 protected:
  void SetUp() override {
    e_ = test::MakeEngine();
    PlayNote(*e_, 0, 1, 60);
  }
  WaveFx& Unit(int u = 0) { return e_->song.instruments[0].fx[static_cast<size_t>(u)]; }
  WaveFx& Use(FxKind kind, int dest, int src1 = 0, int src2 = 0) {
    WaveFx& fx = Unit();
    fx.kind = static_cast<int32_t>(kind);
    fx.destWave = dest;
    fx.srcWave1 = src1;
    fx.srcWave2 = src2;
    return fx;
  }
  Wave& W(int k) { return e_->voices[0].waves[static_cast<size_t>(k)]; }
  WaveFxState& State(int u = 0) { return e_->voices[0].fxState[static_cast<size_t>(u)]; }
  void Run(int ticks = 1) {
    for (int t = 0; t < ticks; ++t) RunWaveEffects(*e_, e_->voices[0], e_->song.instruments[0]);
  }
  std::unique_ptr<Engine> e_;
};

TEST_F(WaveFxTest, NegateMarchesThroughTheWave) {
  Use(FxKind::Negate, 0).fxSpeed = 3;
  W(0) = StepRamp(-32768, 1);
  Run();
  EXPECT_EQ(W(0)[0], -32768);
  EXPECT_EQ(W(0)[1], 32767);
  EXPECT_EQ(W(0)[3], 32765);
  EXPECT_EQ(W(0)[4], -32764);
  EXPECT_EQ(State().pos, 3);

  Unit().fxSpeed = 256;  // the whole wave once per tick, from point 4 round to point 3
  Wave before = W(0);
  Run();
  for (int k = 0; k < kWavePoints; ++k) EXPECT_EQ(W(0)[k], static_cast<int16_t>(-before[k]));
  EXPECT_EQ(State().pos, 3);
  EXPECT_EQ(W(0)[0], -32768);  // -(-32768) wraps to itself
  Unit().fxSpeed = 2 * 256 + 1;  // two whole turns change nothing, then one more point
  Run();
  EXPECT_EQ(W(0)[4], -32764);
  EXPECT_EQ(W(0)[5], 32763);
  EXPECT_EQ(State().pos, 4);
}

TEST_F(WaveFxTest, SweepAddsARampThatWraps) {
  Use(FxKind::Sweep, 2).fxSpeed = 0;
  W(2) = StepRamp(100, 7);
  Wave before = W(2);
  Run();
  EXPECT_EQ(W(2), before);
  Unit().fxSpeed = 1000;
  Run(2);
  EXPECT_EQ(W(2)[1], 100 + 7 + 2000);
  EXPECT_EQ(W(2)[255], -12403);  // 100 + 7 * 255 + 2 * 255 * 1000, in 16 bits
}

TEST_F(WaveFxTest, AveragerAveragesNeighbours) {
  Use(FxKind::Averager, 1, 0).fxSpeed = 1;
  W(0) = FlatWave(0);
  W(0)[1] = 100;
  W(0)[255] = -7;
  Run();
  EXPECT_EQ(W(1)[0], 46);   // (A[255] + A[1]) >> 1
  EXPECT_EQ(W(1)[1], 0);
  EXPECT_EQ(W(1)[2], 50);
  EXPECT_EQ(W(1)[254], -4);  // -7 >> 1
  EXPECT_EQ(W(1)[255], 0);
}

TEST_F(WaveFxTest, AveragerInPlaceFeedsAveragedPointsForward) {
  Use(FxKind::Averager, 0, 0).fxSpeed = 1;
  W(0) = FlatWave(0);
  W(0)[1] = 100;
  W(0)[255] = -7;
  Run();
  const std::vector<int> head = {46, 23, 11, 5, 2, 1, 0};
  for (size_t k = 0; k < head.size(); ++k) EXPECT_EQ(W(0)[k], head[k]) << k;
  EXPECT_EQ(W(0)[254], -4);
  EXPECT_EQ(W(0)[255], 21);  // (new D[254] + new D[0]) >> 1
}

TEST_F(WaveFxTest, AveragerRunsAtMostTwelveTimes) {
  auto passes = [&](int speed) {
    W(0) = StepRamp(-30000, 235);
    Unit().fxSpeed = speed;
    Run();
    return W(0);
  };
  Use(FxKind::Averager, 0, 0);
  EXPECT_EQ(passes(20), passes(12));
  EXPECT_NE(passes(11), passes(12));
  EXPECT_EQ(passes(0), StepRamp(-30000, 235));
  EXPECT_EQ(passes(-5), StepRamp(-30000, 235));
}

TEST_F(WaveFxTest, WaveMixScrollsBAgainstA) {
  Use(FxKind::WaveMix, 2, 0, 1).fxSpeed = 5;
  W(0) = FlatWave(1000);
  W(1) = StepRamp(0, 10);
  Run();
  EXPECT_EQ(W(2)[0], 525);    // (B[5] + A[0]) >> 1
  EXPECT_EQ(W(2)[250], 1775); // (B[255] + A) >> 1
  EXPECT_EQ(W(2)[251], 500);  // (B[0] + A) >> 1
  Run();
  EXPECT_EQ(W(2)[0], 550);
  EXPECT_EQ(State().pos, 10);
}

TEST_F(WaveFxTest, WaveMixWithDestinationAsSourceReadsInIndexOrder) {
  Use(FxKind::WaveMix, 1, 0, 1).fxSpeed = 255;  // D is B
  W(0) = FlatWave(0);
  W(1) = StepRamp(0, 10);
  Run();
  EXPECT_EQ(W(1)[0], 1275);  // (B[255] + A) >> 1
  EXPECT_EQ(W(1)[1], 637);   // B[0] is already the new D[0]
  EXPECT_EQ(W(1)[2], 318);
  Use(FxKind::WaveMix, 0, 0, 2).fxSpeed = 1;  // D is A
  W(0) = FlatWave(100);
  W(2) = StepRamp(0, 10);
  State().pos = 0;
  Run();
  EXPECT_EQ(W(0)[0], 55);
  EXPECT_EQ(W(0)[255], 50);
}

TEST_F(WaveFxTest, FilterIsATwoPoleResonator) {
  WaveFx& fx = Use(FxKind::Filter, 1, 0);
  fx.param1 = 50;  // centre 1000
  fx.param2 = 10;  // bandwidth 160
  W(0) = FlatWave(16384);  // x = 0.5
  Run();
  EXPECT_NEAR(State().coefB, 0.9553324411661064, 1e-15);
  EXPECT_NEAR(State().coefA, -1.8751486866718348, 1e-15);
  EXPECT_NEAR(State().gain, 0.012622332931221171, 1e-15);
  EXPECT_EQ(W(1)[0], 206);
  EXPECT_EQ(W(1)[1], 594);
  EXPECT_EQ(W(1)[2], 1124);
  EXPECT_EQ(W(1)[3], 1746);
  for (int t = 0; t < 300; ++t) Run();  // stable: it settles inside the clamp
  for (int16_t p : W(1)) EXPECT_LT(std::abs(p), 32764);
}

TEST_F(WaveFxTest, FiltWhistleRunsAwayIntoTheClampAndStaysThere) {
  WaveFx& fx = Use(FxKind::FiltWhistle, 1, 0);
  fx.param1 = 100;
  fx.param2 = 2;  // 1.2 R > 1: unstable
  W(0) = StepRamp(-20000, 150);
  Run(3000);
  EXPECT_TRUE(std::isfinite(State().y1));
  EXPECT_TRUE(std::isfinite(State().y2));
  int clamped = 0;
  for (int16_t p : W(1)) clamped += std::abs(p) == 32764;
  EXPECT_GT(clamped, 100);
}

// While the unstable filter's output history stays finite it follows the resonator's
// recursion exactly, with y1 unclamped: only the output is clamped to +-0.9999. Expected
// points are computed here straight from the recursion.
TEST_F(WaveFxTest, FiltWhistleHistoryIsNotClampedWhileFinite) {
  WaveFx& fx = Use(FxKind::FiltWhistle, 1, 0);
  fx.param1 = 100;  // F 2000
  fx.param2 = 2;    // W 32: 1.2 R > 1, the output grows by about 9 % a point
  W(0) = StepRamp(-20000, 150);
  const double pi2 = 2 * 3.14159265358979323846;
  const double r = std::exp(-pi2 * 32.0 / 22000);
  const double coefA = -4 * r / (r + 1) * std::cos(pi2 * 2000.0 / 22000);
  const double gain = (1 - r) * std::sqrt(1 - coefA * coefA / (4 * r));
  double y1 = 0, y2 = 0;
  for (int tick = 0; tick < 20; ++tick) {
    Wave expected;
    for (int j = 0; j < kWavePoints; ++j) {
      double y = gain * (W(0)[j] / 32768.0) - coefA * y1 - 1.2 * r * y2;
      y2 = y1;
      y1 = y;
      expected[j] = static_cast<int16_t>(std::trunc(std::clamp(y, -0.9999, 0.9999) * 32768));
    }
    Run();
    ASSERT_EQ(W(1), expected) << "tick " << tick;
    ASSERT_EQ(State().y1, y1) << "tick " << tick;
  }
  EXPECT_GT(std::abs(y1), 1e100);  // far past any small clamp, still finite
}

TEST_F(WaveFxTest, MorphBlendsBIntoA) {
  WaveFx& fx = Use(FxKind::Morph, 2, 0, 1);
  W(0) = FlatWave(10000);
  W(1) = FlatWave(-20000);
  fx.param1 = 0;
  Run();
  EXPECT_EQ(W(2)[9], -19921);  // B * 255 / 256
  fx.param1 = 255;
  Run();
  EXPECT_EQ(W(2)[9], 9960);    // A * 255 / 256
  fx.param1 = 65536 + 128;     // the amount is taken in 16 bits
  Run();
  EXPECT_EQ(W(2)[9], -20000 * 127 / 256 + 10000 * 128 / 256);
}

TEST_F(WaveFxTest, OscillatorSweepsTheMorphAmount) {
  WaveFx& fx = Use(FxKind::Morph, 2, 0, 1);
  W(0) = FlatWave(10000);
  W(1) = FlatWave(-20000);
  W(3) = StepRamp(-32768, 256);  // o = 256 * phase, so the amount is the phase
  fx.oscWave = 4;
  fx.oscSpeed = 1;
  fx.param1 = 200;  // replaced by the oscillator
  Run();
  EXPECT_EQ(W(2)[0], -20000 * 254 / 256 + 10000 * 1 / 256);
  Run(4);
  EXPECT_EQ(W(2)[0], -20000 * 250 / 256 + 10000 * 5 / 256);
  Run(251);
  EXPECT_EQ(State().oscPhase, 0);  // once round in 256 ticks
  EXPECT_EQ(W(2)[0], -20000 * 255 / 256);
  fx.oscTarget = 1;  // MORPH has no second parameter: the oscillator does nothing
  Run();
  EXPECT_EQ(W(2)[0], -20000 * 55 / 256 + 10000 * 200 / 256);
  fx.oscTarget = 0;
  fx.oscWave = 17;   // no such wave: no oscillator
  Run();
  EXPECT_EQ(W(2)[0], -20000 * 55 / 256 + 10000 * 200 / 256);
}

TEST_F(WaveFxTest, DynaMorphFollowsOneSineCycle) {
  WaveFx& fx = Use(FxKind::DynaMorph, 2, 0, 1);
  W(0) = FlatWave(10000);
  W(1) = FlatWave(-20000);
  fx.param1 = 64;
  Run();
  EXPECT_EQ(W(2)[0], 9960);            // sine peak: w = 255
  EXPECT_EQ(W(2)[64], -9921 + 5000);   // sine zero: w = 128
  EXPECT_EQ(W(2)[128], -19921);        // sine trough: w = 0
}

TEST_F(WaveFxTest, DistortionFoldsOverdrivenPoints) {
  WaveFx& fx = Use(FxKind::Distortion, 1, 0);
  fx.param1 = 16;
  W(0) = StepRamp(-32767, 256);
  Run();
  EXPECT_EQ(W(1), W(0));  // within +-32767 it reproduces the wave
  fx.param1 = 32;
  W(0) = FlatWave(20000);
  W(0)[1] = -20000;
  Run();
  EXPECT_EQ(W(1)[0], 25535);   // 72768 folds back to 58303
  EXPECT_EQ(W(1)[1], -25536);
}

TEST_F(WaveFxTest, ScrollLeftRotatesOnePoint) {
  Use(FxKind::ScrollLeft, 3);
  W(3) = StepRamp(0, 1);
  Run();
  EXPECT_EQ(W(3)[0], 1);
  EXPECT_EQ(W(3)[254], 255);
  EXPECT_EQ(W(3)[255], 0);
}

TEST_F(WaveFxTest, UpsampleDoublesTheFrequencyEveryParam1PlusOneTicks) {
  WaveFx& fx = Use(FxKind::Upsample, 3);
  W(3) = StepRamp(0, 1);
  fx.param1 = 0;
  Run();
  EXPECT_EQ(W(3)[5], 10);
  EXPECT_EQ(W(3)[133], 10);
  Run();  // again at once
  EXPECT_EQ(W(3)[5], 20);

  fx.param1 = 2;
  std::vector<int> acted;
  for (int t = 1; t <= 8; ++t) {
    W(3) = StepRamp(0, 1);
    Run();
    if (W(3)[1] == 2) acted.push_back(t);
  }
  EXPECT_EQ(acted, (std::vector<int>{1, 4, 7}));
}

TEST_F(WaveFxTest, ClipperAmplifiesAndClips) {
  WaveFx& fx = Use(FxKind::Clipper, 1, 0);
  W(0) = FlatWave(20000);
  W(0)[1] = -20000;
  for (auto [k, high, low] : {std::tuple{32, 32767, -32767}, {8, 10000, -10000}, {-16, -20000, 20000}}) {
    fx.param1 = k;
    Run();
    EXPECT_EQ(W(1)[0], high) << k;
    EXPECT_EQ(W(1)[1], low) << k;
  }
}

TEST_F(WaveFxTest, StateVariableFiltersFirstPoints) {
  struct Case {
    FxKind kind;
    std::array<int, 3> points;
  };
  for (Case c : {Case{FxKind::Lowpass, {0, 0, 1}}, Case{FxKind::Highpass, {10000, 10000, 9839}},
                 Case{FxKind::Bandpass, {0, -114, -228}}}) {
    SetUp();
    Use(c.kind, 1, 0);  // cut-off 0: Fc 114, resonance 0: q 707
    W(0) = FlatWave(10000);
    Run();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(W(1)[j], c.points[j]) << static_cast<int>(c.kind);
  }
}

TEST_F(WaveFxTest, StateVariableOscillatorScalesLikeTheParameters) {
  // o / 16 (o / 8 for HIGHPASS) equals param1 * 16 (* 32) when o = 256 * param1, and
  // o >> 8 equals param2 when o = 256 * param2.
  for (FxKind kind : {FxKind::Lowpass, FxKind::Highpass, FxKind::Bandpass}) {
    for (int target : {0, 1}) {
      auto render = [&](bool oscillator) {
        SetUp();
        WaveFx& fx = Use(kind, 1, 0);
        fx.param1 = target == 0 && oscillator ? 0 : 40;
        fx.param2 = target == 1 && oscillator ? 0 : 90;
        if (oscillator) {
          W(5) = FlatWave(static_cast<int16_t>(256 * (target == 0 ? 40 : 90) - 32768));
          fx.oscWave = 6;
          fx.oscTarget = static_cast<uint8_t>(target);
        }
        W(0) = StepRamp(-30000, 230);
        Run(3);
        return W(1);
      };
      EXPECT_EQ(render(true), render(false)) << static_cast<int>(kind) << " " << target;
    }
  }
}

TEST_F(WaveFxTest, RunawayStateVariableFilterStaysDefined) {
  WaveFx& fx = Use(FxKind::Lowpass, 1, 0);
  fx.param1 = 255;
  fx.param2 = 255;
  W(0) = StepRamp(-32767, 256);
  Run(100);  // the state leaves int32 and wraps, as 32-bit arithmetic does
  for (int16_t p : W(1)) EXPECT_LE(std::abs(p), 32767);
  fx.param1 = 2147483647;  // absurd values from a file
  fx.param2 = -2147483647;
  Run(3);
}

TEST_F(WaveFxTest, MetalNoiseDrawsEvenValuesAnew) {
  Use(FxKind::MetalNoise, 7);
  Run();
  Wave first = W(7);
  for (int16_t p : first) EXPECT_EQ(p % 2, 0);
  Run();
  EXPECT_NE(W(7), first);
}

TEST_F(WaveFxTest, SquashPacksCyclesTogether) {
  WaveFx& fx = Use(FxKind::Squash, 1, 0);
  W(0) = StepRamp(-32768, 256);
  fx.param2 = 1;  // coarse 1, fine 0: A scaled by 255/256
  Run();
  for (int j : {0, 7, 255}) EXPECT_EQ(W(1)[j], (W(0)[j] * 255) >> 8);
  fx.param2 = 2;  // two cycles of A
  Run();
  for (int j : {3, 127, 128, 200}) EXPECT_EQ(W(1)[j], (W(0)[(2 * j) % 256] * 255) >> 8);
  fx.param2 = 0;
  fx.param1 = 128;  // half speed: interpolates half-way
  Run();
  EXPECT_EQ(W(1)[1], ((W(0)[0] * 127) >> 8) + ((W(0)[1] * 128) >> 8));
}

TEST_F(WaveFxTest, UnitsChainWithinOneTick) {
  Use(FxKind::ScrollLeft, 3);
  WaveFx& second = Unit(1);
  second.kind = static_cast<int32_t>(FxKind::Clipper);
  second.destWave = 4;
  second.srcWave1 = 3;
  second.param1 = 16;  // a copy
  W(3) = StepRamp(0, 1);
  Run();
  EXPECT_EQ(W(4)[0], 1);  // Fx2 read what Fx1 wrote in the same tick
  EXPECT_EQ(W(4)[255], 0);
}

TEST_F(WaveFxTest, EveryUnitAdvancesItsOscillatorAndBadWavesAreSkipped) {
  for (int u = 0; u < kFxUnits; ++u) Unit(u).oscSpeed = 10 + u;
  WaveFx& fx = Use(FxKind::Clipper, 16, 0);  // no wave 16
  fx.param1 = 32;
  Unit(1) = fx;
  Unit(1).destWave = 1;
  Unit(1).srcWave1 = -1;
  Unit(1).oscSpeed = 300;
  Unit(2).kind = static_cast<int32_t>(FxKind::Negate);
  Unit(2).destWave = 2;
  Unit(2).srcWave2 = 99;  // NEGATE reads no source: it runs
  Unit(2).fxSpeed = 1;
  W(0) = FlatWave(1000);
  W(1) = FlatWave(5);
  W(2) = FlatWave(5);
  std::array<Wave, kWaves> before = e_->voices[0].waves;
  Run(2);
  EXPECT_EQ(State(0).oscPhase, 20);
  EXPECT_EQ(State(1).oscPhase, (2 * 300) % 256);
  EXPECT_EQ(State(3).oscPhase, 26);  // also a NONE unit
  EXPECT_EQ(W(1), before[1]);
  EXPECT_EQ(W(2)[1], -5);
  EXPECT_EQ(W(2)[2], -5);
  Unit(3).kind = 18;  // no such kind
  Unit(3).destWave = 0;
  Run();
  EXPECT_EQ(W(0), before[0]);
}

TEST(IntMath, WrapsInsteadOfTrapping) {
  EXPECT_EQ(Div32(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(Div32(-7, 2), -3);  // truncates toward zero
  EXPECT_EQ(Mul32(65536, 65536), 0);
  EXPECT_EQ(Add32(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(Wrap16(40000), -25536);
}

TEST(WaveFxInTick, RunRightAfterTheUpdateSoEnvelopesSeeTheResultNextTick) {
  auto e = test::MakeEngine();
  Instrument& ins = e->song.instruments[0];
  WaveFx& fx = ins.fx[0];
  fx.kind = static_cast<int32_t>(FxKind::Distortion);
  fx.destWave = 1;  // the volume envelope's wave
  fx.srcWave1 = 5;
  fx.param1 = 16;
  ins.waves[5] = FlatWave(-32767);
  PlayNote(*e, 0, 1, 60);
  Tick(*e);
  EXPECT_EQ(e->voices[0].volume, -5479);  // read the zero envelope, then the unit ran
  Tick(*e);
  EXPECT_EQ(e->voices[0].volume, -40);    // full level from the rewritten wave
  EXPECT_EQ(e->song.instruments[0].waves[1], FlatWave(0));  // the instrument is untouched
}

// Three channels play instrument 1, whose unit 1 is a MORPH of A = 10000 and B = -20000
// with amount 0. On the first row channel 1's effect sets the amount to 255. Each channel's
// effects run with the units as they are at its turn in the tick: channel 0 before the
// change, channels 1 and 2 after it.
TEST(WaveFxInTick, EachChannelUsesTheUnitsAsTheyWereAtItsTurn) {
  auto e = test::MakeEngine();
  Instrument& ins = e->song.instruments[0];
  ins.fx[0] = WaveFx{2, 0, 1, 0, 0, 0, 0, 0, static_cast<int32_t>(FxKind::Morph), 0, 0, {}};
  ins.waves[0] = FlatWave(10000);
  ins.waves[1] = FlatWave(-20000);
  ins.waveReset[0] = ins.waveReset[1] = 1;
  Subsong& s = e->song.subsongs[0];
  s.channelCount = 3;
  const int amount = effect::WaveFxField(0, 4);
  const std::array<PatternRow, 3> firstRows = {NoteRow(Note("C-4"), 1),
                                               NoteRow(Note("E-4"), 1, amount, 255),
                                               NoteRow(Note("G-4"), 1)};
  for (int c = 0; c < 3; ++c) {
    int p = AddPattern(*e, "CH" + std::to_string(c));
    e->song.patterns[static_cast<size_t>(p)].rows[0] = firstRows[static_cast<size_t>(c)];
    s.orderLists[static_cast<size_t>(c)][0] = {static_cast<int16_t>(p), 64};
  }
  ASSERT_TRUE(StartSubsong(*e, 0));
  Tick(*e);
  EXPECT_EQ(e->voices[0].waves[2][0], -20000 * 255 / 256);  // amount 0: B scaled
  EXPECT_EQ(e->voices[1].waves[2][0], 10000 * 255 / 256);   // amount 255: A scaled
  EXPECT_EQ(e->voices[2].waves[2][0], 10000 * 255 / 256);
  Tick(*e);
  EXPECT_EQ(e->voices[0].waves[2][0], 10000 * 255 / 256);   // from now on all see 255
}

// Every unit draws its noise from its own start: what other channels and units draw does
// not change it, and neighbouring units draw different noise.
TEST(MetalNoise, EachUnitDrawsItsOwnNoise) {
  auto noiseOf = [](bool othersToo) {
    auto e = test::MakeEngine();
    e->song.instruments.assign(4, DefaultInstrument());
    const uint32_t seed = TakeNoiseSeed(*e);  // one seed for the tick
    for (int c = 0; c < 4; ++c) {
      Instrument& ins = e->song.instruments[static_cast<size_t>(c)];
      for (int u = 0; u < 2; ++u) {
        ins.fx[static_cast<size_t>(u)].kind =
            static_cast<int32_t>(othersToo || c == 2 ? FxKind::MetalNoise : FxKind::None);
        ins.fx[static_cast<size_t>(u)].destWave = 3 + u;
      }
      e->voices[static_cast<size_t>(c)].instrument = c;
      RunChannelWaveEffects(seed, c, e->voices[static_cast<size_t>(c)], ins);
    }
    return std::array<Wave, 3>{e->voices[2].waves[3], e->voices[2].waves[4], e->voices[1].waves[3]};
  };
  const auto alone = noiseOf(false), together = noiseOf(true);
  EXPECT_EQ(alone[0], together[0]);
  EXPECT_EQ(alone[1], together[1]);
  EXPECT_NE(together[0], together[1]);  // another unit of the channel
  EXPECT_NE(together[0], together[2]);  // the same unit of another channel
  int distinct = 0;
  for (int j = 1; j < kWavePoints; ++j) distinct += together[0][j] != together[0][j - 1];
  EXPECT_GT(distinct, 250);
}

}  // namespace
}  // namespace plinket
