// The clock and the sequencer: tick lengths, groove, start points, order entries of any
// length, mute, end and loop with their end report, and single-pattern mode.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/mixer.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

using test::MakeEngine;
using test::MixFrames;
using test::RunTicks;

// An engine whose pattern 1 row r starts note 10 + r with instrument 1 on every channel.
std::unique_ptr<Engine> NumberedRowsEngine() {
  auto e = MakeEngine();
  for (int r = 0; r < kPatternRows; ++r) e->song.patterns[1].rows[r] = NoteRow(10 + r, 1);
  for (OrderList& list : e->song.subsongs[0].orderLists) list.fill({1, 64});
  e->song.subsongs[0].endPosition = 100;
  return e;
}

// Runs ticks until the next row begins and returns the note channel c then plays.
int NextRowNote(Engine& e, int c) {
  do Tick(e);
  while (e.clock.tickCountdown != e.clock.rowTicks);
  return e.voices[c].note;
}

TEST(Clock, TickLengthFollowsTheTempoAndTheRate) {
  EXPECT_EQ(TickLength(120), 689);
  EXPECT_EQ(TickLength(10), 8268);
  EXPECT_EQ(TickLength(220), 375);
  EXPECT_EQ(TickLength(1), 32767);   // held in 16 bits
  EXPECT_EQ(TickLength(0), 32767);
  EXPECT_EQ(TickLength(100000), 16);  // every tick lasts at least a few frames
  for (auto [rate, frames] : {std::pair{44100, 689}, {22050, 344}, {11025, 172}}) {
    auto e = MakeEngine();
    e->clock.samplesLeftInTick = 0;   // a tick boundary right now
    MixFrames(*e, 1, rate, 1, 2);
    EXPECT_EQ(e->clock.samplesLeftInTick, frames - 1) << rate;
  }
}

TEST(Clock, TickRunsOnlyWhenTheCounterWasReloaded) {
  auto e = NumberedRowsEngine();
  ASSERT_TRUE(StartSubsong(*e, 0));
  e->clock.samplesLeftInTick = 2 * 689;
  MixFrames(*e, 689, 44100, 1, 2);  // counts down to exactly one tick length: no tick
  EXPECT_EQ(e->clock.samplesLeftInTick, 689);
  EXPECT_EQ(e->clock.tickCountdown, 1);
  MixFrames(*e, 690, 44100, 1, 2);  // crosses the boundary: one tick
  EXPECT_EQ(e->clock.tickCountdown, e->clock.rowTicks);
}

TEST(Sequencer, GrooveAlternatesRowLengths) {
  for (auto [groove, even, odd] : {std::tuple{0, 8, 8}, {2, 10, 6}, {3, 11, 5}, {9, 11, 5}}) {
    auto e = NumberedRowsEngine();
    e->song.subsongs[0].groove = groove;  // 9 from a file counts as 3
    ASSERT_TRUE(StartSubsong(*e, 0));
    Tick(*e);  // row 0 begins
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(e->clock.rowTicks, row % 2 == 0 ? even : odd) << groove;
      RunTicks(*e, e->clock.rowTicks);
    }
  }
  auto e = NumberedRowsEngine();
  ASSERT_TRUE(StartSubsong(*e, 0));
  RunTicks(*e, 1 + 512);  // a 64-row position lasts 512 ticks without groove
  EXPECT_EQ(e->clock.position, 1);
  EXPECT_EQ(e->clock.rowInPosition, 0);
}

TEST(Sequencer, StartPointsPlayTheirRowFirst) {
  struct Case {
    int position, row, entry, entryRow;
  };
  for (Case c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}, Case{0, 2, 0, 2}, Case{3, 63, 3, 63}}) {
    auto e = NumberedRowsEngine();
    Subsong& s = e->song.subsongs[0];
    s.startPosition = c.position;
    s.startRow = c.row;
    ASSERT_TRUE(StartSubsong(*e, 0));
    EXPECT_EQ(e->clock.rowInPosition, (c.row + 63) % 64);  // one row before the start
    Tick(*e);
    EXPECT_EQ(e->voices[2].orderIndex, c.entry);
    EXPECT_EQ(e->voices[2].row, c.entryRow);
    EXPECT_EQ(e->voices[2].note, 10 + c.entryRow);
    EXPECT_EQ(e->clock.position, c.position);
    EXPECT_EQ(e->clock.rowInPosition, c.row);
  }
}

TEST(Sequencer, StartBeyondTheOrderListsStartsNothing) {
  auto e = NumberedRowsEngine();
  e->song.subsongs[0].startPosition = 256;  // one row past the 256 entries of 64 rows
  e->song.subsongs[0].startRow = 1;
  EXPECT_FALSE(StartSubsong(*e, 0));
  EXPECT_EQ(e->clock.playing, 0);
  // Already playing: the voices were reset, so the sequencer stops rather than running on
  // from half-moved channels.
  e->song.subsongs[0].startPosition = 0;
  ASSERT_TRUE(StartSubsong(*e, 0));
  e->song.subsongs[0].startPosition = 256;
  EXPECT_FALSE(StartSubsong(*e, 0));
  EXPECT_EQ(e->clock.playing, 0);
  EXPECT_EQ(e->clock.patternMode, 0);
  EXPECT_FALSE(StartSubsong(*e, 1));  // no such subsong
  EXPECT_FALSE(StartSubsong(*e, -1));
}

TEST(Sequencer, ShortEntriesMoveOnWhileThePositionCountsBlocksOf64) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.orderLists[0][0] = {1, 16};
  s.orderLists[0][1] = {1, 16};
  ASSERT_TRUE(StartSubsong(*e, 0));
  for (int row = 0; row < 16; ++row) EXPECT_EQ(NextRowNote(*e, 0), 10 + row);
  EXPECT_EQ(NextRowNote(*e, 0), 10);  // entry 1, row 0
  EXPECT_EQ(e->voices[0].orderIndex, 1);
  EXPECT_EQ(e->clock.rowInPosition, 16);
  EXPECT_EQ(e->voices[1].row, 16);    // a 64-row channel goes on
}

TEST(Sequencer, OddEntryLengthsAndMissingPatternsAreGuarded) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.orderLists[0][0] = {1, 0};      // counts as 1 row
  s.orderLists[0][1] = {1, 200};    // counts as 64 rows
  s.orderLists[1][0] = {99, 64};    // no such pattern: silent
  s.orderLists[2][0] = {-3, 64};
  ASSERT_TRUE(StartSubsong(*e, 0));
  EXPECT_EQ(NextRowNote(*e, 0), 10);
  EXPECT_TRUE(e->voices[1].Idle());
  EXPECT_TRUE(e->voices[2].Idle());
  EXPECT_EQ(NextRowNote(*e, 0), 10);  // entry 1 already
  EXPECT_EQ(e->voices[0].orderIndex, 1);
  for (int row = 2; row < 66; ++row) NextRowNote(*e, 0);
  EXPECT_EQ(e->voices[0].orderIndex, 2);
}

TEST(Sequencer, AChannelPastItsLastEntryFallsSilent) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.orderLists[0].fill({1, 1});  // 256 rows in all
  s.endPosition = 10;
  ASSERT_TRUE(StartSubsong(*e, 0));
  for (int row = 0; row < 256; ++row) EXPECT_EQ(NextRowNote(*e, 0), 10);
  e->voices[0].note = 99;
  for (int row = 0; row < 70; ++row) NextRowNote(*e, 0);
  EXPECT_EQ(e->voices[0].note, 99);
  EXPECT_EQ(e->voices[0].orderIndex, kOrderEntries);
}

TEST(Sequencer, MutedChannelAdvancesButTriggersNothingUntilItsNextEntry) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.orderLists[1][0] = {1, 4};
  e->muteSwitches[1] = 1;
  ASSERT_TRUE(StartSubsong(*e, 0));
  EXPECT_EQ(s.channelMute[1], 1);
  NextRowNote(*e, 1);
  EXPECT_TRUE(e->voices[1].Idle());
  EXPECT_EQ(e->voices[0].note, 10);
  e->muteSwitches[1] = 0;  // the switch is read again at the entry change
  NextRowNote(*e, 1);
  NextRowNote(*e, 1);
  EXPECT_TRUE(e->voices[1].Idle());
  NextRowNote(*e, 1);
  EXPECT_EQ(e->voices[1].row, 3);
  EXPECT_TRUE(e->voices[1].Idle());
  EXPECT_EQ(NextRowNote(*e, 1), 10);  // entry 1, unmuted
}

TEST(Sequencer, SongStopsAtItsEndAndReportsTheOffsetAcrossCalls) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.endPosition = 0;
  s.endRow = 2;
  ASSERT_TRUE(StartSubsong(*e, 0));
  e->clock.samplesLeftInTick = 0;  // row 0 starts at frame 0; rows last 8 x 689 frames
  MixFrames(*e, 10000, 44100, 1, 2);
  EXPECT_EQ(e->clock.endDetect, -1);
  MixFrames(*e, 10000, 44100, 1, 2);
  EXPECT_EQ(e->clock.endDetect, 2 * (2 * 8 * 689 - 10000));  // int16 values, stereo
  EXPECT_FALSE(e->clock.wasItALoop);
  EXPECT_EQ(e->clock.playing, 0);
  EXPECT_EQ(e->voices[0].note, 11);  // the end row itself is never triggered
  EXPECT_EQ(e->clock.rowInPosition, 0);  // rewound to the start
  MixFrames(*e, 10000, 44100, 1, 1);
  EXPECT_EQ(e->clock.endDetect, -1);
}

TEST(Sequencer, LoopingSongJumpsAndTriggersTheLoopRow) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.endPosition = 0;
  s.endRow = 5;
  s.loopSong = 1;
  s.loopRow = 2;
  ASSERT_TRUE(StartSubsong(*e, 0));
  e->clock.samplesLeftInTick = 0;
  // 11025 Hz: ticks of 172 frames. The end tick falls exactly on the end of this call,
  // so it runs at the very start of the next one.
  MixFrames(*e, 5 * 8 * 172, 11025, 3, 1);
  EXPECT_EQ(e->clock.endDetect, -1);
  EXPECT_EQ(e->voices[3].note, 14);
  MixFrames(*e, 100, 11025, 3, 1);
  EXPECT_EQ(e->clock.endDetect, 0);
  EXPECT_TRUE(e->clock.wasItALoop);
  EXPECT_EQ(e->clock.playing, 1);
  EXPECT_EQ(e->voices[3].note, 12);  // the loop row is triggered on the end tick
  EXPECT_EQ(e->clock.position, 0);
  EXPECT_EQ(e->clock.rowInPosition, 2);
  EXPECT_EQ(NextRowNote(*e, 3), 13);
}

TEST(Sequencer, LoopPointBeyondTheOrderListsStops) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.endPosition = 0;
  s.endRow = 1;
  s.loopSong = 1;
  s.loopPosition = 300;
  ASSERT_TRUE(StartSubsong(*e, 0));
  NextRowNote(*e, 0);
  NextRowNote(*e, 0);
  EXPECT_EQ(e->clock.playing, 0);
  EXPECT_TRUE(e->clock.wasItALoop);
}

TEST(Sequencer, LoopSeekStopsAtTheFirstChannelThatCannotReachTheLoopPoint) {
  auto e = NumberedRowsEngine();
  Subsong& s = e->song.subsongs[0];
  s.orderLists[1].fill({1, 1});  // channel 1 ends after 256 rows
  s.endPosition = 0;
  s.endRow = 3;
  s.loopSong = 1;
  s.loopPosition = 4;  // song row 256 + 7: channels 0 and 2.. reach it, channel 1 does not
  s.loopRow = 7;
  ASSERT_TRUE(StartSubsong(*e, 0));
  for (int row = 0; row < 3; ++row) NextRowNote(*e, 0);
  RunTicks(*e, 8);  // the end tick
  EXPECT_EQ(e->clock.playing, 0);
  EXPECT_TRUE(e->clock.wasItALoop);
  EXPECT_EQ(e->voices[0].orderIndex, 4);  // moved before the failure
  EXPECT_EQ(e->voices[0].row, 7);
  EXPECT_EQ(e->voices[1].orderIndex, 3);  // the failing channel keeps its place
  EXPECT_EQ(e->voices[2].orderIndex, 0);  // later channels are not moved
  EXPECT_EQ(e->voices[2].row, 3);
  EXPECT_EQ(e->clock.position, 0);  // the position stays at the end point
  EXPECT_EQ(e->clock.rowInPosition, 3);
}

TEST(Sequencer, StopPlaybackRewindsAndKeepsVoicesSounding) {
  auto e = NumberedRowsEngine();
  e->song.subsongs[0].startPosition = 2;
  e->song.subsongs[0].startRow = 5;
  ASSERT_TRUE(StartSubsong(*e, 0));
  RunTicks(*e, 30);
  StopPlayback(*e);
  EXPECT_EQ(e->clock.playing, 0);
  EXPECT_EQ(e->clock.position, 2);
  EXPECT_EQ(e->clock.rowInPosition, 5);
  EXPECT_FALSE(e->voices[0].Idle());
  int volEnvPos = e->voices[0].volEnvPos;
  Tick(*e);  // envelopes keep running
  EXPECT_NE(e->voices[0].volEnvPos, volEnvPos);
}

TEST(Sequencer, PatternModePlaysOnePatternOnChannelZero) {
  auto e = NumberedRowsEngine();
  AddPattern(*e, "TWO");
  e->song.patterns[2].rows[0] = NoteRow(70, 1);
  e->song.patterns[2].rows[15] = NoteRow(85, 1);
  e->clock.patternModePattern = 2;
  e->clock.patternModeRows = 16;
  SetActiveChannelCount(*e, 4);
  StartPatternMode(*e);
  EXPECT_EQ(NextRowNote(*e, 0), 70);
  for (int row = 1; row < 16; ++row) NextRowNote(*e, 0);
  EXPECT_EQ(e->voices[0].note, 85);
  EXPECT_EQ(NextRowNote(*e, 0), 70);  // wraps after 16 rows
  EXPECT_EQ(e->clock.patternModeRow, 0);
  EXPECT_TRUE(e->voices[1].Idle());
  e->clock.patternModePattern = 9;  // no such pattern: nothing plays, nothing breaks
  e->clock.patternModeRows = 0;
  RunTicks(*e, 40);
}

TEST(Sequencer, ResetVoicesKeepsOnlyTheIntegerFilterStateAndPhase) {
  auto e = MakeEngine();
  Voice& v = e->voices[4];
  v.instrument = 0;
  v.note = 50;
  v.waves[3][7] = 99;
  v.wavePhase = 1234;
  v.fxState[1] = {5, 6, 1.0, 2.0, 3.0, 4.0, 5.0, 7, 8, 9};
  ResetVoices(*e);
  EXPECT_TRUE(v.Idle());
  EXPECT_EQ(v.note, 0);
  EXPECT_EQ(v.waves[3][7], 0);
  EXPECT_EQ(v.orderIndex, 0);
  EXPECT_EQ(v.wavePhase, 1234);
  EXPECT_EQ(v.fxState[1].pos, 0);
  EXPECT_EQ(v.fxState[1].oscPhase, 0);
  EXPECT_EQ(v.fxState[1].y1, 0.0);
  EXPECT_EQ(v.fxState[1].coefA, 0.0);
  EXPECT_EQ(v.fxState[1].hp, 7);
  EXPECT_EQ(v.fxState[1].s1, 8);
  EXPECT_EQ(v.fxState[1].s2, 9);
}

}  // namespace
}  // namespace plinket
