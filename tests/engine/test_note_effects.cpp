// Note-on and the pattern effect codes.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

using test::MakeEngine;
using test::RunTicks;

// Drives PlayNote and ApplyEffect directly on a fresh engine and reads back the song and voice
// fields they change. An effect needs a voice playing on its channel, so the tests start a note
// first; on an idle channel nothing is written. Instrument numbers count from 1, so a note with
// instrument 1 uses instruments[0], and 0 retriggers the voice with the instrument it already has.
// Instrument and tempo effects write into the song itself, while a slide lives in the voice and
// needs Tick to move the pitch.
struct EffectCase {
  int code, value;
  // A pointer to member lets one test body check a different field for each row of the table.
  int16_t InstrumentRecord::*field;
  int expected;
};

class InstrumentEffect : public testing::TestWithParam<EffectCase> {};

TEST_P(InstrumentEffect, WritesThePlayingInstrument) {
  auto e = MakeEngine();
  PlayNote(*e, 2, 1, 60);
  const EffectCase& c = GetParam();
  // The last argument is the channel and must match the one PlayNote used, since the effect
  // reaches the instrument through that voice.
  ApplyEffect(*e, 0, c.code, c.value, 0, 2);
  EXPECT_EQ(e->song.instruments[0].*c.field, c.expected) << "code " << c.code;
}

// Out-of-range values are limited, not refused: wave 40 becomes 15. Wave lengths go to the nearest
// power of two, and a tie goes down: 48 lies midway between 32 and 64 and gives 32, 49 gives 64.
INSTANTIATE_TEST_SUITE_P(
    Codes, InstrumentEffect,
    testing::Values(EffectCase{2, 40, &InstrumentRecord::wave, 15},
                    EffectCase{3, 48, &InstrumentRecord::waveLength, 32},
                    EffectCase{3, 49, &InstrumentRecord::waveLength, 64},
                    EffectCase{3, 192, &InstrumentRecord::waveLength, 128},
                    EffectCase{3, 193, &InstrumentRecord::waveLength, 256},
                    EffectCase{4, 128, &InstrumentRecord::volume, 128},
                    EffectCase{5, 99, &InstrumentRecord::volEnvWave, 15},
                    EffectCase{6, 200, &InstrumentRecord::volEnvSpeed, 200},
                    EffectCase{7, 17, &InstrumentRecord::volEnvLoop, 17},
                    EffectCase{8, 16, &InstrumentRecord::finetune, 15},
                    EffectCase{9, 3, &InstrumentRecord::freqEnvWave, 3},
                    EffectCase{10, 9, &InstrumentRecord::freqEnvSpeed, 9},
                    EffectCase{11, 8, &InstrumentRecord::freqEnvLoop, 8},
                    EffectCase{12, 7, &InstrumentRecord::freqEnvDelay, 7},
                    EffectCase{13, 200, &InstrumentRecord::arpeggio, 15}),
    [](const testing::TestParamInfo<EffectCase>& info) {
      // The value is part of the name because code 3 occurs four times and gtest needs unique
      // names.
      return "Code" + std::to_string(info.param.code) + "Value" + std::to_string(info.param.value);
    });

TEST(Effects, WaveFxCodesWriteTheirUnitField) {
  auto e = MakeEngine();
  PlayNote(*e, 0, 1, 60);
  const auto& fx = e->song.instruments[0].fx;
  ApplyEffect(*e, 0, effect::WaveFxField(0, 0), 30, 0, 0);
  ApplyEffect(*e, 0, effect::WaveFxField(1, 3), 200, 0, 0);
  ApplyEffect(*e, 0, effect::WaveFxField(2, 4), 201, 0, 0);
  ApplyEffect(*e, 0, 51, 202, 0, 0);  // "Fx4 Param1"
  ApplyEffect(*e, 0, 54, 9, 0, 0);    // "Fx4 OscSpd"
  ApplyEffect(*e, 0, effect::WaveFxField(3, 8), 5, 0, 0);
  ApplyEffect(*e, 0, effect::WaveFxField(3, 9), 99, 0, 0);
  ApplyEffect(*e, 0, 57, 2, 0, 0);
  // Each field has its own limit: waves stop at 15, kind at 17, and oscTarget and resetOnNote at
  // 1, while param1 takes 201 and 202 unchanged.
  EXPECT_EQ(fx[0].destWave, 15);
  EXPECT_EQ(fx[1].oscWave, 15);
  EXPECT_EQ(fx[2].param1, 201);
  EXPECT_EQ(fx[3].param1, 202);
  EXPECT_EQ(fx[3].oscSpeed, 9);
  EXPECT_EQ(fx[3].oscTarget, 1);
  EXPECT_EQ(fx[3].kind, 17);
  EXPECT_EQ(fx[3].resetOnNote, 1);
  ApplyEffect(*e, 0, effect::WaveResetFlag(0), 0, 0, 0);
  ApplyEffect(*e, 0, effect::WaveResetFlag(15), 7, 0, 0);
  EXPECT_EQ(e->song.instruments[0].waveReset[0], 0);
  // The flag is stored as 0 or 1, so 7 becomes 1.
  EXPECT_EQ(e->song.instruments[0].waveReset[15], 1);
}

TEST(Effects, TempoAndGrooveWriteThePlayingSubsong) {
  auto e = MakeEngine();
  PlayNote(*e, 0, 1, 60);
  const Subsong& s = e->song.subsongs[0];
  ApplyEffect(*e, 0, effect::kChangeBpm, 5, 0, 0);
  EXPECT_EQ(s.bpm, 10);
  ApplyEffect(*e, 0, effect::kChangeBpm, 250, 0, 0);
  EXPECT_EQ(s.bpm, 220);
  ApplyEffect(*e, 0, effect::kChangeBpm, 120, 0, 0);
  // No tick runs in between, so the effect itself must leave samplesPerTick in step with the new
  // tempo.
  EXPECT_EQ(e->clock.samplesPerTick, 689);
  ApplyEffect(*e, 0, effect::kChangeGroove, 9, 0, 0);
  EXPECT_EQ(s.groove, 3);
}

TEST(Effects, IdleChannelIgnoresEverythingAndUnknownCodesDoNothing) {
  auto e = MakeEngine();
  Song before = e->song;
  PlayNote(*e, 1, 0, 60);  // no instrument on an idle channel: nothing starts
  EXPECT_TRUE(e->voices[1].Idle());
  ApplyEffect(*e, 60, effect::kChangeBpm, 200, 0, 1);
  EXPECT_EQ(e->song.subsongs[0].bpm, 120);
  PlayNote(*e, 1, 2, 60);  // instrument 2 does not exist
  EXPECT_TRUE(e->voices[1].Idle());
  PlayNote(*e, 1, 1, 60);
  // The voice is playing now, so these codes are ignored for being unknown and not because the
  // channel is idle.
  for (int code : {0, 76, 77, 255, -1}) ApplyEffect(*e, 0, code, 100, 100, 1);
  EXPECT_EQ(test::SongBytes(e->song), test::SongBytes(before));
}

TEST(Effects, SlideMovesLinearlyInPitchAndStopsOnTheTarget) {
  auto e = MakeEngine();
  Voice& v = e->voices[0];
  PlayNote(*e, 0, 1, 60);
  ApplyEffect(*e, 60, effect::kSlide, 67, 40, 0);
  // The target is an offset from the pitch of the playing note, not an absolute pitch.
  int32_t target = PitchOf(0, 67) - PitchOf(0, 60);
  EXPECT_EQ(v.slideTarget, target);
  // Speed 40 is scaled by 20 to 800 pitch units per tick.
  EXPECT_EQ(v.slideSpeed, 800);
  Tick(*e);  // tick() without a playing sequencer still updates the voice
  int ticks = 1;
  while (v.slideOffset < target) {
    Tick(*e);
    ++ticks;
  }
  EXPECT_EQ(v.slideOffset, target);
  // The division rounds up because the last step is cut short at the target: a distance of 1700
  // would take 3 ticks, through 800, 1600 and 1700.
  EXPECT_EQ(ticks, (target + 799) / 800);
  // Further ticks must not carry the pitch past the target.
  RunTicks(*e, 2);
  EXPECT_EQ(v.pitch, PitchOf(0, 67));

  // The next slide starts from the last target, whatever the row's note.
  ApplyEffect(*e, 0, effect::kSlide, 72, 10, 0);
  // The old target has become the voice's note, so the new offset counts from 67 although the row
  // note passed is 0.
  EXPECT_EQ(v.note, 67);
  EXPECT_EQ(v.slideTarget, PitchOf(0, 72) - PitchOf(0, 67));
}

TEST(Effects, SlideEdgeCases) {
  auto e = MakeEngine();
  Voice& v = e->voices[0];
  PlayNote(*e, 0, 1, 60);
  ApplyEffect(*e, 60, effect::kSlide, 60, 55, 0);  // to the note it is on
  RunTicks(*e, 3);
  EXPECT_EQ(v.pitch, PitchOf(0, 60));

  PlayNote(*e, 0, 1, 60);
  ApplyEffect(*e, 60, effect::kSlide, 70, -30, 0);  // wrong direction: stays
  RunTicks(*e, 5);
  EXPECT_EQ(v.pitch, PitchOf(0, 60));

  PlayNote(*e, 0, 1, 100);
  ApplyEffect(*e, 100, effect::kSlide, 250, 127, 0);  // no note above 127
  EXPECT_EQ(v.slideNote, 127);
  EXPECT_EQ(v.slideTarget, PitchOf(0, 127) - PitchOf(0, 100));
  RunTicks(*e, 300);
  EXPECT_EQ(v.pitch, Pitches()[0][127]);
}

TEST(NoteOn, WithoutInstrumentRestartsEnvelopesButNotSampleWavesOrDelay) {
  auto e = MakeEngine();
  Instrument& ins = e->song.instruments[0];
  ins.freqEnvDelay = 5;
  ins.waveReset[1] = 0;
  ins.waves[0][0] = 111;
  SetSampleData(*e, 0, std::vector<int16_t>(1000, 1));
  ins.sampleEnd = 1000;
  Voice& v = e->voices[0];
  PlayNote(*e, 0, 1, 60);
  EXPECT_EQ(v.waves[0][0], 111);
  EXPECT_EQ(v.waves[1][0], 0);  // not reset: the working wave starts zero
  // Three ticks take the delay from 5 to 2 and move the envelopes, so a restart can be told from a
  // kept value.
  RunTicks(*e, 3);
  v.samplePos = 4096;
  v.waves[0][0] = 5;
  v.waves[1][0] = 6;
  PlayNote(*e, 0, 0, 62);
  EXPECT_EQ(v.note, 62);
  EXPECT_EQ(v.volEnvPos, 0);
  EXPECT_EQ(v.arpPos, 0);
  EXPECT_EQ(v.samplePos, 4096);
  EXPECT_EQ(v.freqEnvDelay, 2);
  EXPECT_EQ(v.waves[0][0], 5);
  // Naming the instrument again, even the same one, makes this a full note-on: sample position,
  // delay and flagged waves start over.
  PlayNote(*e, 0, 1, 62);
  EXPECT_EQ(v.samplePos, 0);
  EXPECT_EQ(v.freqEnvDelay, 5);
  EXPECT_EQ(v.waves[0][0], 111);  // restored
  EXPECT_EQ(v.waves[1][0], 6);    // flag 0: keeps what it became
  EXPECT_EQ(e->clock.lastNoteChannel, 0);
}

TEST(NoteOn, ClearsTheStateOfUnitsThatAskForIt) {
  auto e = MakeEngine();
  auto& fx = e->song.instruments[0].fx;
  fx[0].kind = static_cast<int32_t>(FxKind::Lowpass);
  fx[0].resetOnNote = 1;
  fx[1].kind = static_cast<int32_t>(FxKind::Lowpass);
  fx[2].kind = 0;
  fx[2].resetOnNote = 1;
  PlayNote(*e, 3, 1, 60);
  // The values follow the member order, so pos gets 1 and hp gets 8, which the checks below look
  // for.
  for (auto& state : e->voices[3].fxState) state = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  PlayNote(*e, 3, 0, 61);
  // A note clears hp as well, unlike ResetVoices, which keeps it. Clearing takes both a kind other
  // than 0 and resetOnNote.
  EXPECT_EQ(e->voices[3].fxState[0].hp, 0);
  EXPECT_EQ(e->voices[3].fxState[0].pos, 0);
  EXPECT_EQ(e->voices[3].fxState[1].hp, 8);   // resetOnNote off
  EXPECT_EQ(e->voices[3].fxState[2].pos, 1);  // kind NONE
  EXPECT_EQ(e->clock.lastNoteChannel, 3);
}

TEST(NoteOn, SamplePointsOutsideTheDataAreKeptInside) {
  auto e = MakeEngine();
  Instrument& ins = e->song.instruments[0];
  SetSampleData(*e, 0, std::vector<int16_t>(100, 1));
  ins.sampleStart = -20;
  ins.sampleLoopStart = 5000;
  // The limit has to apply in frames: 1 << 30 times 256 would not fit in 32 bits.
  ins.sampleEnd = 1 << 30;
  PlayNote(*e, 0, 1, 60);
  const Voice& v = e->voices[0];
  EXPECT_EQ(v.samplePos, 0);
  // Voice positions carry 8 fraction bits, so 100 frames become 25600.
  EXPECT_EQ(v.sampleEnd, 100 * 256);
  EXPECT_EQ(v.sampleLoopStart, 100 * 256);
  EXPECT_EQ(v.sampleFrames, 100);

  AddInstrument(*e, DefaultInstrument());
  e->song.instruments[1].sampleShare = 9;  // names no instrument: plays its wave
  PlayNote(*e, 1, 2, 60);
  EXPECT_EQ(e->voices[1].sample, nullptr);
  e->song.instruments[1].sampleShare = 1;
  PlayNote(*e, 1, 2, 60);
  // sampleShare counts from 1 too. The voice points straight into the other instrument's data and
  // holds no copy.
  EXPECT_EQ(e->voices[1].sample, e->song.instruments[0].sampleData.data());
}

}  // namespace
}  // namespace plinket
