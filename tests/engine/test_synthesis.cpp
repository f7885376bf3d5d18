// Per-tick synthesis: pitch table, volume, envelopes, arpeggio, frequency envelope.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/mixer.h"
#include "engine/synthesis.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

using test::FlatWave;
using test::MakeEngine;
using test::RunTicks;

// An engine whose instrument 1 has wave k filled with k * 100 + point, so a read
// envelope value tells which point was read.
std::unique_ptr<Engine> IndexedWavesEngine() {
  auto e = MakeEngine();
  Instrument& ins = e->song.instruments[0];
  for (int k = 0; k < kWaves; ++k)
    for (int p = 0; p < kWavePoints; ++p) ins.waves[k][p] = static_cast<int16_t>(p);
  return e;
}

TEST(PitchTable, MatchesItsFormula) {
  const PitchTable& p = Pitches();
  EXPECT_EQ(p[0][0], 262);
  EXPECT_EQ(p[0][127], 401403);
  EXPECT_EQ(p[0][12], 2 * p[0][0] - 1);  // an octave, rounded
  EXPECT_LT(p[15][60], p[0][60]);        // finetune lowers
  EXPECT_GT(p[15][60], p[0][59]);
  EXPECT_EQ(PitchOf(40, 200), p[15][127]);  // clamped into the table
  EXPECT_EQ(PitchOf(-1, -5), p[0][0]);
}

TEST(Synthesis, DefaultInstrumentPlaysAtAboutHalfLevel) {
  auto e = MakeEngine();
  PlayNote(*e, 0, 1, 60);
  Tick(*e);
  EXPECT_EQ(e->voices[0].volume, -5479);
  EXPECT_EQ(MixerGain(e->voices[0].volume), 115);
  e->song.instruments[0].volEnvWave = 0;
  Tick(*e);
  EXPECT_EQ(e->voices[0].volume, -40);
  EXPECT_EQ(MixerGain(e->voices[0].volume), 255);
}

TEST(Synthesis, VolumeConversions) {
  EXPECT_EQ(EnvelopeAttenuation(-32768), 0);
  EXPECT_EQ(EnvelopeAttenuation(0), -5461);
  EXPECT_EQ(EnvelopeAttenuation(27232), -10000);
  EXPECT_EQ(EnvelopeAttenuation(32767), -10000);
  EXPECT_EQ(VoiceVolume(256, 0, 256), 0);
  EXPECT_EQ(VoiceVolume(0, 0, 256), -10000);
}

TEST(Synthesis, EnvelopeStepping) {
  struct Case {
    int speed, loop;
    std::vector<int> points;
  };
  for (const Case& c : {Case{0, 0, {0, 0, 0}}, Case{1, 0, {1, 2, 3}},
                        Case{255, 0, {255, 254, 253, 252}}, Case{255, 255, {255, 255, 255}},
                        Case{200, 10, {200, 154, 108}}, Case{300, 0, {44, 88}},
                        Case{-3, 0, {253, 250}}}) {
    int32_t pos = 0;
    for (int expected : c.points) EXPECT_EQ(StepEnvelope(pos, c.speed, c.loop), expected);
  }
}

TEST(Synthesis, PanEnvelopeAndPanGains) {
  auto e = IndexedWavesEngine();
  Instrument& ins = e->song.instruments[0];
  ins.waves[3] = FlatWave(-32768);
  PlayNote(*e, 0, 1, 60);
  Tick(*e);
  EXPECT_EQ(e->voices[0].pan, -256);
  e->voices[0].waves[3] = FlatWave(32767);  // envelopes read the voice's working copy
  Tick(*e);
  EXPECT_EQ(e->voices[0].pan, 255);
  ins.panEnvWave = 0;
  Tick(*e);
  EXPECT_EQ(e->voices[0].pan, 0);
  EXPECT_EQ(PanGain(0).left, 256);
  EXPECT_EQ(PanGain(255).left, 1);
  EXPECT_EQ(PanGain(255).right, 256);
  EXPECT_EQ(PanGain(-256).right, 0);
}

TEST(Synthesis, ArpeggioStepsOncePerTick) {
  auto e = MakeEngine();
  e->song.instruments[0].arpeggio = 13;  // 0, 12, 0, 12, ...
  e->song.instruments[0].freqEnvWave = 0;
  PlayNote(*e, 0, 1, 60);
  for (int t = 0; t < 8; ++t) {
    Tick(*e);
    EXPECT_EQ(e->voices[0].pitch, PitchOf(0, t % 2 ? 72 : 60)) << t;
  }
  e->song.instruments[0].arpeggio = 99;  // from a file: clamped to table 15
  e->voices[0].arpPos = 15;
  Tick(*e);
  EXPECT_EQ(e->voices[0].pitch, PitchOf(0, 75));
}

TEST(Synthesis, FinetuneAndNoteOutsideTheTableAreClamped) {
  auto e = MakeEngine();
  Instrument& ins = e->song.instruments[0];
  ins.freqEnvWave = 0;
  ins.finetune = 99;
  ins.arpeggio = 1;  // 0, 3, 7, 12
  PlayNote(*e, 0, 1, 125);
  RunTicks(*e, 4);
  EXPECT_EQ(e->voices[0].pitch, Pitches()[15][127]);
}

TEST(Synthesis, FrequencyEnvelopeWaitsForItsDelay) {
  auto e = IndexedWavesEngine();
  Instrument& ins = e->song.instruments[0];
  ins.freqEnvDelay = 10;
  ins.freqEnvSpeed = 4;
  PlayNote(*e, 0, 1, 60);
  for (int t = 0; t < 10; ++t) {
    Tick(*e);
    EXPECT_EQ(e->voices[0].pitch, PitchOf(0, 60));
  }
  Tick(*e);  // the eleventh tick reads point 4 of wave 2 (the value 4)
  EXPECT_EQ(e->voices[0].pitch, PitchOf(0, 60) - 4);
  // A negative delay (only a file holds one) is not 0: it counts on down, and the
  // envelope never starts.
  ins.freqEnvDelay = -7;
  PlayNote(*e, 0, 1, 60);
  RunTicks(*e, 20);
  EXPECT_EQ(e->voices[0].pitch, PitchOf(0, 60));
  EXPECT_EQ(e->voices[0].freqEnvDelay, -27);
  e->voices[0].freqEnvDelay = INT32_MIN;  // the count wraps instead of overflowing
  Tick(*e);
  EXPECT_EQ(e->voices[0].freqEnvDelay, INT32_MAX);
  EXPECT_EQ(e->voices[0].pitch, PitchOf(0, 60));
}

TEST(Synthesis, EnvelopesReadTheWorkingWavesAndIgnoreBadWaveNumbers) {
  auto e = MakeEngine();
  Instrument& ins = e->song.instruments[0];
  ins.volEnvWave = 17;  // outside 1..16: off
  ins.panEnvWave = -2;
  ins.freqEnvWave = 1000;
  PlayNote(*e, 0, 1, 60);
  Tick(*e);
  EXPECT_EQ(e->voices[0].volume, -40);
  EXPECT_EQ(e->voices[0].pan, 0);
  EXPECT_EQ(e->voices[0].pitch, PitchOf(0, 60));
  ins.volEnvWave = 16;
  e->voices[0].waves[15] = FlatWave(-32768);  // the voice's copy, not the instrument's
  Tick(*e);
  EXPECT_EQ(e->voices[0].volume, -40);
}

}  // namespace
}  // namespace plinket
