// The song model: the new song, defaults, preset tables and structural edits.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/presets.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

using test::MakeEngine;

TEST(NewSong, HoldsOneSubsongTwoPatternsAndTheDefaultInstrument) {
  auto e = MakeEngine();
  const Song& song = e->song;
  ASSERT_EQ(song.subsongs.size(), 1u);
  ASSERT_EQ(song.patterns.size(), 2u);
  EXPECT_EQ(song.patternNames, (std::vector<std::string>{"Empty", "Pat1"}));
  EXPECT_EQ(song.patterns[0], Pattern{});
  EXPECT_EQ(song.patterns[1], Pattern{});
  ASSERT_EQ(song.instruments.size(), 1u);
  Instrument expected = DefaultInstrument();
  // Only the leading record part is compared bytewise. The whole Instrument also holds a vector,
  // whose bytes would differ between equal objects.
  EXPECT_EQ(std::memcmp(&song.instruments[0], &expected, sizeof(InstrumentRecord)), 0);
  EXPECT_EQ(NameText(song.instruments[0].name), "Empty");
  EXPECT_EQ(song.version, kSongVersion);

  const Subsong& s = song.subsongs[0];
  EXPECT_EQ(s.bpm, 120);
  EXPECT_EQ(s.endPosition, 1);
  EXPECT_EQ(s.endRow, 0);
  EXPECT_EQ(s.loopSong, 0);
  EXPECT_EQ(s.channelCount, 4);
  EXPECT_EQ(s.delay, 32768);
  EXPECT_EQ(s.amplify, 100);
  EXPECT_EQ(NameText(s.name), "Empty");
  for (const OrderList& list : s.orderLists)
    for (const OrderEntry& entry : list) EXPECT_EQ(entry, (OrderEntry{0, 64}));
  // Pattern mode starts on "Pat1", not on pattern 0, which the order lists point to.
  EXPECT_EQ(e->clock.patternModePattern, 1);
}

// The tables sit inside the song, yet neither FreeSong nor NewSong may reset them, so an edited
// entry has to outlive both.
TEST(NewSong, LeavesTheArpeggioTablesAlone) {
  auto e = MakeEngine();
  e->song.arpeggios[3][5] = 42;
  FreeSong(*e);
  FreeSong(*e);  // twice is harmless
  NewSong(*e);
  EXPECT_EQ(e->song.arpeggios[3][5], 42);
}

TEST(Presets, WavesHaveTheirDocumentedExtremes) {
  const auto& w = PresetWaves();
  EXPECT_EQ(w[kZero2][17], -32767);
  EXPECT_EQ(w[kZero3][200], 32767);
  EXPECT_EQ(w[kSquare][127], -32767);
  EXPECT_EQ(w[kSquare][128], 32767);
  EXPECT_EQ(w[kSaw][0], -32767);
  // The saw climbs 256 a point: -32767 + 255 * 256 = 32513, so it ends one step short of the top.
  EXPECT_EQ(w[kSaw][255], 32513);
  // The triangle climbs 512 a point: -32767 + 127 * 512 = 32257. Another step would give 32769,
  // which int16_t cannot hold, so point 128 is 32767, and the way down ends at 32767 - 127 * 512 =
  // -32257.
  EXPECT_EQ(w[kTriangle][127], 32257);
  EXPECT_EQ(w[kTriangle][128], 32767);
  EXPECT_EQ(w[kTriangle][255], -32257);
  // One period spans the 256 points, which puts the peaks at a quarter and at three quarters.
  EXPECT_EQ(w[kSine][64], 32760);
  EXPECT_EQ(w[kSine][192], -32760);
  EXPECT_EQ(w[kSine3][0], 0);
  EXPECT_EQ(*std::max_element(w[kSine5].begin(), w[kSine5].end()), 32760);
  EXPECT_EQ(PresetWaveNames()[7], "3RD SINE");
}

TEST(Presets, DefaultArpeggioTable) {
  const auto& a = DefaultArpeggios();
  EXPECT_EQ(a[0], ArpeggioTable{});
  EXPECT_EQ(a[1], (ArpeggioTable{0, 3, 7, 12, 0, 3, 7, 12, 0, 3, 7, 12, 0, 3, 7, 12}));
  EXPECT_EQ(a[9], (ArpeggioTable{-5, 0, -5, 2, -5, 3, -5, 0, -5, 5, -5, 3, -5, 2, -5, 3}));
  EXPECT_EQ(a[12], (ArpeggioTable{0, 3, 0, 5, 0, 7, 0, 10, 0, 3, 0, 5, 0, 7, 0, 10}));
  EXPECT_EQ(a[13][14], 0);
  EXPECT_EQ(a[13][15], 12);
  EXPECT_EQ(a[15][15], 15);
}

TEST(SongHelpers, NoteNamesAndNameFields) {
  // Notes count twelve to the octave from C-0 = 0, so C#1 is 12 + 1 and Bb2 is 24 + 10. Either
  // case is accepted and an unknown letter gives 0. A wrong value here stops the build instead of
  // failing the test.
  static_assert(Note("C#1") == 13);
  static_assert(Note("a-7") == 93);
  static_assert(Note("Bb2") == 34);
  static_assert(Note("X-1") == 0);
  Name32 field;
  // Filled with a visible character so that a missing terminator would show; a 32-byte field holds
  // at most 31 characters and the NUL.
  field.fill('x');
  SetName(field, "A NAME LONGER THAN THIRTY-ONE CHARACTERS");
  EXPECT_EQ(field[31], '\0');
  EXPECT_EQ(NameText(field).size(), 31u);
  SetName(field, "LEAD");
  EXPECT_EQ(NameText(field), "LEAD");
  // The longer name had left the 'E' of "NAME" in this byte, beyond the new terminator.
  EXPECT_EQ(field[5], '\0');  // cleared first
}

TEST(SongEdit, SubsongsAreAddedNamedAndRemoved) {
  auto e = MakeEngine();
  EXPECT_FALSE(RemoveSubsong(*e, 0));  // there is always one
  EXPECT_EQ(AddSubsong(*e), 1);
  EXPECT_EQ(AddSubsong(*e), 2);
  EXPECT_EQ(NameText(e->song.subsongs[2].name), "Song3");
  e->currentSubsong = 2;
  EXPECT_TRUE(RemoveSubsong(*e, 2));
  EXPECT_EQ(e->currentSubsong, 1);  // the last one was removed: the new last
  EXPECT_TRUE(RemoveSubsong(*e, 0));
  // Subsong 1 was current and moved down to index 0, so the selection follows it.
  EXPECT_EQ(e->currentSubsong, 0);
  EXPECT_FALSE(RemoveSubsong(*e, 5));
}

// With patterns 0 to 3 and number 2 removed, references below 2 stay, those to 2 fall back to
// pattern 0 but keep their length, and 3 becomes 2. Pattern 0 cannot be removed, so the fallback
// is always there.
TEST(SongEdit, RemovingAPatternRenumbersTheOrderLists) {
  auto e = MakeEngine();
  AddPattern(*e, "TWO");
  AddPattern(*e, "THREE");
  Subsong& s = e->song.subsongs[0];
  s.orderLists[0][0] = {1, 64};
  s.orderLists[0][1] = {2, 32};
  s.orderLists[5][7] = {3, 16};
  e->clock.patternModePattern = 3;
  EXPECT_FALSE(RemovePattern(*e, 0));
  ASSERT_TRUE(RemovePattern(*e, 2));
  EXPECT_EQ(s.orderLists[0][0], (OrderEntry{1, 64}));
  EXPECT_EQ(s.orderLists[0][1], (OrderEntry{0, 32}));
  EXPECT_EQ(s.orderLists[5][7], (OrderEntry{2, 16}));
  EXPECT_EQ(e->song.patternNames, (std::vector<std::string>{"Empty", "Pat1", "THREE"}));
  EXPECT_EQ(e->clock.patternModePattern, 2);
}

// Functions take an instrument index from 0, while rows and sampleShare hold numbers from 1, with
// 0 for none. Removing index 2 therefore drops number 3: references to 3 become 0, 4 becomes 3, 5
// becomes 4, and 2 stays.
TEST(SongEdit, RemovingAnInstrumentRenumbersRowsAndSharesAndResetsVoices) {
  auto e = MakeEngine();
  for (int i = 0; i < 4; ++i) AddInstrument(*e, DefaultInstrument());
  SetSampleData(*e, 2, std::vector<int16_t>(100, 5));  // instrument 3 owns a sample
  // This refers to the vector, not to an element, so after the removal ins[2] is the former
  // ins[3].
  auto& ins = e->song.instruments;
  ins[3].sampleShare = 3;
  ins[4].sampleShare = 5;
  Pattern& p = e->song.patterns[1];
  p.rows[0].instrument = 3;
  p.rows[1].instrument = 4;
  p.rows[2].instrument = 5;
  p.rows[3].instrument = 2;
  // The voice plays instrument 5, not the one removed, and still has to be idle afterwards, since
  // its number has shifted.
  PlayNote(*e, 0, 5, 60);
  ASSERT_TRUE(RemoveInstrument(*e, 2));
  EXPECT_EQ(ins.size(), 4u);
  EXPECT_EQ(p.rows[0].instrument, 0);
  EXPECT_EQ(p.rows[1].instrument, 3);
  EXPECT_EQ(p.rows[2].instrument, 4);
  EXPECT_EQ(p.rows[3].instrument, 2);
  EXPECT_EQ(ins[2].sampleShare, 0);  // borrowed from the removed one
  EXPECT_EQ(ins[3].sampleShare, 4);
  EXPECT_TRUE(e->voices[0].Idle());
}

TEST(SongEdit, SampleDataKeepsItsSizeAndRefusesTooMuch) {
  auto e = MakeEngine();
  ASSERT_TRUE(SetSampleData(*e, 0, std::vector<int16_t>(1234)));
  EXPECT_EQ(e->song.instruments[0].sampleSize, 2468);
  // One value above the limit. The refusal must leave the 1234 earlier values in place.
  EXPECT_FALSE(SetSampleData(*e, 0, std::vector<int16_t>(kMaxSampleBytes / 2 + 1)));
  EXPECT_EQ(e->song.instruments[0].sampleData.size(), 1234u);
  EXPECT_FALSE(SetSampleData(*e, 7, {}));
  FreeSampleData(*e, 0);
  EXPECT_FALSE(e->song.instruments[0].OwnsSample());
  EXPECT_EQ(e->song.instruments[0].sampleSize, 0);
}

}  // namespace
}  // namespace plinket
