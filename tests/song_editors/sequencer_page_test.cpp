// The sequencer page as a user works it with the mouse: order entries placed,
// deleted and trimmed, the partly shown entry at the left edge, marks and
// their limits, subsongs, channels, names, the view toggle and the play head.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/text_entry.h"
#include "song_editors/sequencer_timeline.h"
#include "sequencer_test_support.h"

namespace quavrel::shell::testing {
namespace {

using platform::DialogKind;
using platform::ScriptedAnswer;
using toolkit::Property;

// The session opens in the eight-row view. In the order area one pixel is one pattern row and a
// position is 64 rows, so position 1 starts at x 64; the channel rows are 16 pixels high.
class SequencerPage : public SequencerSession {
 protected:
  // Scrolls the order area to `position` with the POS slider's "+" button.
  void ScrollTo(int position) {
    while (State().firstShownPosition < position) ClickWidget(199, A() + 118, 24, 24);
  }
  // Reads what the widget shows, apart from the song's own field, so a test can tell a missed
  // refresh from a missed store.
  int WidgetValue(ControlId id) { return static_cast<int>(window->Widgets().GetProperty(id, Property::Value)); }
};

TEST_F(SequencerPage, APressAndInsPlacesTheChosenPatternAtTheChosenLength) {
  ChoosePattern(1);          // PAT1
  ChoosePatternLength(3);    // 32 rows
  PressEntry(2, 10);         // channel 3, its first entry
  EXPECT_EQ(State().selectedEntry, 0);
  EXPECT_EQ(State().selectedChannel, 2);
  Insert();
  EXPECT_EQ(Entry(2, 0), (plinket::OrderEntry{1, 32}));
  // The entry that stood at 0 has moved to 1: INS shifts the list up instead of overwriting.
  EXPECT_EQ(Entry(2, 1), (plinket::OrderEntry{0, 64}));
  EXPECT_EQ(State().pressX, 0);
  EXPECT_EQ(State().selectedEntry, -1) << "the press is forgotten";
  Insert();
  EXPECT_EQ(Entry(2, 1), (plinket::OrderEntry{0, 64})) << "nothing is selected any more";
}

TEST_F(SequencerPage, TheOrderAreaShowsEntriesInTheirColours) {
  PressEntry(0, 20);  // channel 1's PAT1
  EXPECT_EQ(ScreenPixel(70 + 30, 81 + 12), 0x00CCCCu) << "the pressed entry";
  // The next 64-row block starts at x 64; x 62 already belongs to the separator before it.
  EXPECT_EQ(ScreenPixel(70 + 62, 81 + 12), 0x000000u) << "the separator after it";
  EXPECT_EQ(ScreenPixel(70 + 30, 81 + 16 + 12), 0x000066u) << "an entry of pattern 0";
  EXPECT_EQ(ScreenPixel(70 + 30, 96), 0x000000u) << "the line under a row";
  const std::uint32_t dimmed = ScreenPixel(70 + 30, 81 + 4 * 16 + 12);
  EXPECT_GT(dimmed & 0xFF, 0u) << "channel 5 is beyond the count: grey, dimmed";
  EXPECT_LE(dimmed & 0xFF, 0x33u) << "(0x66 / 2) AND 0x7F7F7F, or less";
  EXPECT_EQ(ScreenPixel(70, 81 + 100), 0x00FFFFu) << "the cursor at the snapped press (0)";
  PressEntry(1, 100);
  // Written straight to the song, so the block on the screen changes colour only with the redraw
  // that INS brings.
  Entry(0, 0).pattern = 0;
  Insert();  // channel 2 gets an entry: the area is redrawn, channel 1's block is pattern 0 now
  EXPECT_EQ(ScreenPixel(70 + 30, 81 + 12), 0x000066u);
  // The ruler: its band, a position's tick and the numbers' row.
  EXPECT_EQ(ScreenPixel(200, 69 + 11), 0x0077FFu);
  EXPECT_EQ(ScreenPixel(70 + 64, 72), 0x00FFFFu) << "the tick at the start of position 1";
}

TEST_F(SequencerPage, EntriesAtTheEndOfTheList) {
  // With 64-row entries, entry n starts at position n, so after this scroll entry 254 is at x 0
  // and entry 255, the last, at x 64.
  ScrollTo(254);
  ASSERT_EQ(State().firstShownPosition, 254);
  ChoosePattern(1);
  PressEntry(0, 70);  // entry 255 at x 64..124
  ASSERT_EQ(State().selectedEntry, 255);
  Insert();
  EXPECT_EQ(Entry(0, 255), (plinket::OrderEntry{1, 64})) << "INSERT at 255 replaces it";
  EXPECT_EQ(Entry(0, 254), (plinket::OrderEntry{0, 64}));

  PressEntry(0, 70);
  Delete();
  EXPECT_EQ(Entry(0, 255), (plinket::OrderEntry{0, 64})) << "DELETE at 255 leaves {0, 64}";

  // The 48 rows tell the moved entry from the {0, 64} that fills the freed slot.
  Entry(0, 255) = {1, 48};
  PressEntry(0, 10);  // entry 254
  ASSERT_EQ(State().selectedEntry, 254);
  Delete();
  EXPECT_EQ(Entry(0, 254), (plinket::OrderEntry{1, 48})) << "DELETE at 254 moves 255 down";
  EXPECT_EQ(Entry(0, 255), (plinket::OrderEntry{0, 64}));
}

TEST_F(SequencerPage, ThePartlyShownEntryAtTheLeftEdgeOnlyLeadsToItsPattern) {
  ChoosePatternLength(3);  // 32 rows
  PressEntry(0, 10);
  Insert();  // entry 1 (PAT1, 64 rows) now runs from row 32 to 96
  // Position 1 starts at row 64, so of the entry's rows 32 to 96 the last 32 are in view.
  ScrollTo(1);
  const plinket::OrderList before = Subsong().orderLists[0];
  PressEntry(0, 10);  // on its tail, 32 pixels wide
  EXPECT_EQ(State().selectedPattern, 1);
  EXPECT_EQ(State().selectedEntry, -1);
  Insert();
  // The press is made again before each command, as a command may forget it; DEL and TRIM would
  // otherwise do nothing merely because nothing was pressed.
  PressEntry(0, 10);
  Delete();
  PressEntry(0, 10);
  Trim();
  EXPECT_EQ(Subsong().orderLists[0], before) << "INS, DEL and TRIM do nothing";
  PressEntry(0, 10);
  ChooseEditMenuRow(4);  // GO TO PATTERN
  EXPECT_EQ(window->CurrentPage(), PageKind::PatternEditor);
  EXPECT_EQ(engine->clock.patternModePattern, 1);
}

TEST_F(SequencerPage, GoToPatternOnAnEmptyOrMissingPatternStays) {
  PressEntry(1, 10);  // channel 2: pattern 0
  ChooseEditMenuRow(4);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  Entry(1, 0).pattern = 7;  // as a file may hold: there are only 2 patterns
  Entry(1, 1) = {-3, -20};  // and worse
  Entry(1, 2) = {1, 0};
  PressEntry(1, 10);
  EXPECT_EQ(State().selectedPattern, 7);
  ChooseEditMenuRow(4);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_EQ(engine->clock.patternModePattern, 1);
  Subsong().startPosition = -2147483647 - 1;  // a mark far outside: not drawn, no overflow
  // The steps make the page show the order area again with the broken entries and the far mark in
  // place; getting to position 2 is the check.
  ScrollTo(2);
  EXPECT_EQ(State().firstShownPosition, 2);
}

TEST_F(SequencerPage, TrimCutsAnEntryAtTheSnappedPress) {
  ChooseSnap(1);          // 16
  PressEntry(0, 5);       // within half a snap of the start: trimRows 0
  EXPECT_EQ(State().trimRows, 0);
  Trim();
  // 5 + 8 = 13 rounds down to 0, and a trim at 0 leaves the entry whole rather than making it
  // empty.
  EXPECT_EQ(Entry(0, 0).rows, 64);
  PressEntry(0, 41);      // (41 + 8) rounded down to 16 = 48
  EXPECT_EQ(State().trimRows, 48);
  ChooseEditMenuRow(2);   // TRIM from the edit menu
  EXPECT_EQ(Entry(0, 0), (plinket::OrderEntry{1, 48}));
}

TEST_F(SequencerPage, ChannelsBeyondTheCountAreDimmedAndTheCountRebuildsTheOutput) {
  auto& w = window->Widgets();
  // The ids run on by row: 2028 + n belongs to row n, so + 4 is the fifth channel.
  EXPECT_EQ(w.GetProperty(2028 + 4, Property::Enabled), 0) << "channel 5 of 4";
  EXPECT_EQ(w.GetProperty(2044 + 4, Property::Alpha), 64);
  EXPECT_EQ(w.GetProperty(2028 + 3, Property::Enabled), 1);
  ShowSubsongSettings();
  const int opened = platform.sound().OpenCount();
  ClickWidget(216, 264, 24, 24);  // CHANNELS +
  EXPECT_EQ(Subsong().channelCount, 5);
  EXPECT_EQ(engine->channelCount, 5);
  EXPECT_EQ(platform.sound().OpenCount(), opened + 1);
  // Three presses go from 5 to 8 and the other five change nothing; below, seven go from 8 to 1
  // and two change nothing.
  for (int i = 0; i < 8; ++i) ClickWidget(216, 264, 24, 24);
  EXPECT_EQ(Subsong().channelCount, 8) << "at most 8";
  for (int i = 0; i < 9; ++i) ClickWidget(168, 264, 24, 24);
  EXPECT_EQ(Subsong().channelCount, 1) << "at least 1";
}

TEST_F(SequencerPage, MuteAndEchoBoxesFollowTheShownChannels) {
  ClickWidget(12, 77 + 16 * 2, 24, 24);  // mute channel 3
  EXPECT_EQ(engine->muteSwitches[2], 1);
  ShowSubsongSettings();
  ClickWidget(220, 78, 20, 20);  // the channel scroll thumb...
  // The drag starts at the thumb's middle, (220 + 10, 78 + 10), and 8 pixels down bring channel
  // index 2 to the first row.
  const platform::Point p = OnScreen(230, 88);
  ui.Press(p.x, p.y);
  ui.DragTo(p.x, p.y + 8);
  ui.Release();
  ASSERT_EQ(State().firstShownChannel, 2);
  // Box 2028 now stands for channel 3. The press above set the engine's switch, not the subsong's
  // mute, so the box reads 0.
  EXPECT_EQ(WidgetValue(2028), 0) << "the scroll shows the subsong's own mutes";
  ClickWidget(12, 77 + 16, 24, 24);  // the second row: channel 4
  EXPECT_EQ(engine->muteSwitches[3], 1);
  DragNumber(42, 86, 5);  // echo of channel 3
  EXPECT_EQ(Subsong().echoSend[2], 5);
}

TEST_F(SequencerPage, MarkStepsStopAtTheirLimits) {
  struct Case {
    Mark from;
    bool later;
    Mark to;
  };
  // A step is 8 rows and 56 is the last mark in a position, so {0, 56} goes on to {1, 0}. Steps
  // stop at {0, 0} and {253, 56}.
  const Case cases[] = {
      {{0, 0}, true, {0, 8}},      {{0, 56}, true, {1, 0}},    {{253, 48}, true, {253, 56}},
      {{253, 56}, true, {253, 56}}, {{0, 0}, false, {0, 0}},   {{1, 0}, false, {0, 56}},
      {{5, 16}, false, {5, 8}},
  };
  for (const Case& c : cases) {
    const Mark got = c.later ? MarkLater(c.from) : MarkEarlier(c.from);
    EXPECT_EQ(got, c.to) << c.from.position << "," << c.from.row << (c.later ? " later" : " earlier");
  }
  ShowSubsongSettings();
  // Setting the fields directly leaves the boxes behind, so the values read below come from the
  // press's own refresh, though the mark did not move.
  Subsong().startPosition = 253;
  Subsong().startRow = 56;
  ClickWidget(216, 212, 24, 24);  // START +
  EXPECT_EQ(Subsong().startPosition, 253);
  EXPECT_EQ(Subsong().startRow, 56);
  EXPECT_EQ(WidgetValue(2065), 253);
  EXPECT_EQ(WidgetValue(2066), 56);
}

TEST_F(SequencerPage, EqualEndAndLoopMarksClearLoopSongButTheStartMarkNever) {
  ShowSubsongSettings();
  ASSERT_EQ(Subsong().loopSong, 1) << "the start-up song loops";
  Subsong().startPosition = 0;
  Subsong().startRow = 8;
  ClickWidget(136, 212, 24, 24);  // START -: the start mark meets the loop mark at 0, 0
  EXPECT_EQ(Subsong().loopSong, 1);
  // The end mark (0, 16) two steps earlier meets the loop mark (0, 0).
  ClickWidget(136, 224, 24, 12);
  // The end mark is now {0, 8}, not yet equal to the loop mark; the next step makes it {0, 0}.
  EXPECT_EQ(Subsong().loopSong, 1);
  ClickWidget(136, 224, 24, 12);
  EXPECT_EQ(Subsong().endRow, 0);
  EXPECT_EQ(Subsong().loopSong, 0);
  EXPECT_EQ(WidgetValue(2021), 0) << "the LOOPSONG box shows it";
}

TEST_F(SequencerPage, RowBoxesStoreMultiplesOfEight) {
  ShowSubsongSettings();
  // The drag gives 13, which is rounded down to 8 when stored. Without the write-back the box
  // would go on showing a row the song does not hold.
  DragNumber(192, 218, 13);  // the start row dragged to 13
  EXPECT_EQ(Subsong().startRow, 8);
  EXPECT_EQ(WidgetValue(2066), 8) << "written back on release";
}

TEST_F(SequencerPage, APressOnTheRulerSetsTheStartMarkUpToTwoPositionsOn) {
  // The ruler counts from the first position shown, so two positions on is 3 + 2 = 5.
  ScrollTo(3);
  ChooseSnap(0);                          // 8
  Screen(70 + 150, 69 + 6);               // 150 + 4 = 154: position 2 on, row 26 -> 24
  EXPECT_EQ(Subsong().startPosition, 5);
  EXPECT_EQ(Subsong().startRow, 24);
  // 191 is 2 x 64 + 63, one short of a third position, so even the widest snap does not carry this
  // press further.
  ChooseSnap(3);                          // 64
  Screen(70 + 159, 69 + 6);               // 159 + 32 = 191: position 2 on, row 0
  EXPECT_EQ(Subsong().startPosition, 5);
  EXPECT_EQ(Subsong().startRow, 0);
}

TEST_F(SequencerPage, NewSubsongsStartWithoutLoopingAndTheLastOneCannotGo) {
  ClickWidget(152, 44, 40, 24);  // DEL with one subsong
  ASSERT_EQ(LastAsked().title, "Quavrel Error!");
  EXPECT_EQ(LastAsked().text, "There should always be at least 1 subsong");
  EXPECT_EQ(LastAsked().icon, platform::MessageIcon::Warning);
  EXPECT_EQ(engine->song.subsongs.size(), 1u);

  const int opened = platform.sound().OpenCount();
  ClickWidget(112, 44, 40, 24);  // NEW
  ClickWidget(112, 44, 40, 24);
  ASSERT_EQ(engine->song.subsongs.size(), 3u);
  // NEW makes the added subsong current. Its default name counts from 1, so index 2 is Song3.
  EXPECT_EQ(engine->currentSubsong, 2);
  EXPECT_EQ(plinket::NameText(Subsong(2).name), "Song3");
  EXPECT_EQ(Subsong(2).loopSong, 0) << "a new subsong does not loop";
  EXPECT_EQ(Subsong(2).endPosition, 1);
  EXPECT_EQ(platform.sound().OpenCount(), opened + 2) << "the output is rebuilt each time";

  platform.dialogs().Answer(ScriptedAnswer::No());
  ClickWidget(152, 44, 40, 24);
  EXPECT_EQ(LastAsked().title, "Just Wondering");
  EXPECT_EQ(LastAsked().text, "This will remove the selected subsong.\nAre you sure?");
  EXPECT_EQ(LastAsked().buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(engine->song.subsongs.size(), 3u);

  platform.dialogs().Answer(ScriptedAnswer::Yes());
  ClickWidget(152, 44, 40, 24);
  // Index 2 is past the end of a list of two, so the current index has to drop to 1.
  EXPECT_EQ(engine->song.subsongs.size(), 2u);
  EXPECT_EQ(engine->currentSubsong, 1) << "the last went: the second is current";
  // The second press of each pair meets an end of the list, where the index stays: 1, 0, 0 going
  // down and 0, 1, 1 going up.
  ClickWidget(6, 44, 24, 24);  // "-"
  ClickWidget(6, 44, 24, 24);
  EXPECT_EQ(engine->currentSubsong, 0);
  ClickWidget(84, 44, 24, 24);  // "+"
  ClickWidget(84, 44, 24, 24);
  EXPECT_EQ(engine->currentSubsong, 1);
  ChooseRow(20, 44, 72, 0, 2);  // the subsong list
  EXPECT_EQ(engine->currentSubsong, 0);
}

TEST_F(SequencerPage, TheNewEmptySongDoesNotLoopEither) {
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  ChooseFileMenuRow(0);  // NEW
  EXPECT_EQ(Subsong().loopSong, 0);
  plinket::Engine fresh;
  plinket::NewSong(fresh);
  EXPECT_EQ(fresh.song.subsongs.at(0).loopSong, 0);
}

TEST_F(SequencerPage, EditNamesTheSubsongWithAtMostTwentyCharactersAndStopsPlayback) {
  PressPlayStop();
  ASSERT_TRUE(engine->clock.playing);
  ClickWidget(192, 44, 40, 24);  // EDIT
  EXPECT_FALSE(engine->clock.playing);
  ASSERT_TRUE(window->TextEntryOpen());
  EXPECT_EQ(std::string(window->Editor<TextEntryState>().editText.data()), "EMPTY");
  // EMPTY has 5 characters, so 15 of the 20 presses fit the limit of 20; the rest, and the 0 after
  // them, are dropped.
  for (int i = 0; i < 20; ++i) ClickWidget(40, 172, 16, 16);  // A
  ClickWidget(168, 140, 16, 16);                               // 0
  ClickWidget(170, 206, 72, 24);                               // OKAY
  EXPECT_EQ(plinket::NameText(Subsong().name), "EMPTY" + std::string(15, 'A'));
}

TEST_F(SequencerPage, TempoGrooveAmplifyAndDelayReachTheSubsong) {
  ShowSubsongSettings();
  // The drag adds its pixels to the value: 120 + 20 = 140 BPM.
  DragNumber(18, 256, 20);  // BPM box
  EXPECT_EQ(Subsong().bpm, 140);
  EXPECT_EQ(WidgetValue(2009), 140) << "the knob follows";
  // 140 / 60 x 32 is 74.67 ticks a second, and 44100 / 74.67 is 590.6, cut to 590.
  EXPECT_EQ(engine->clock.samplesPerTick, 590);  // trunc(44100 / (140 / 60 * 32))
  ChooseRow(168, 192, 72, 2, 4);  // SWING
  EXPECT_EQ(Subsong().groove, 2);
  DragNumber(58, 256, -10);  // AMPLIFY
  EXPECT_EQ(Subsong().amplify, 90);
  DragNumber(186, 302, 7);  // DELAY box
  EXPECT_EQ(Subsong().delay, 32775);
  // The tolerance is an integer division, 567, because one pixel of the slider covers that many
  // values.
  EXPECT_NEAR(WidgetValue(2006), 32775, 59000 / 104) << "the slider follows, to its pixel";
  ClickWidget(4, 264, 24, 24);  // LOOPSONG off
  EXPECT_EQ(Subsong().loopSong, 0);
}

TEST_F(SequencerPage, TheTimerMovesThePlayHeadAndFollowsTheSong) {
  window->MutableSettings().followSong = 1;
  PressPlayStop();
  platform.sound().DeliverNext();
  // The clock is set after the delivery and before the timer fires, so the refresh sees position
  // 0, row 20, whatever the delivery did to it.
  engine->clock.position = 0;
  engine->clock.rowInPosition = 20;
  platform.timers().Fire(kRefreshTimerId);
  const toolkit::Widget* head = window->Widgets().FindWidget(kPlayHeadId);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->GetProperty(Property::Alpha), 255);
  // Row 20 lies 20 pixels into the order area, at x 90; the head's left edge is 3 pixels before
  // it.
  EXPECT_EQ(head->X(), 20 + 67);

  platform.sound().DeliverNext();
  engine->clock.position = 7;
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_EQ(State().firstShownPosition, 7);
  EXPECT_NEAR(WidgetValue(2060), 7, 3) << "the POS slider follows, to its pixel";

  PressPlayStop();
  platform.sound().DeliverNext();
  engine->clock.position = 20;
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_EQ(State().firstShownPosition, 7) << "stopped: nothing scrolls";
}

TEST_F(SequencerPage, TheViewToggleKeepsThePlaceAndShowsTwoRows) {
  ScrollTo(2);
  ToggleView();
  EXPECT_EQ(State().showAllChannels, 0);
  EXPECT_EQ(State().firstShownPosition, 2);
  // Widget 2019 exists in the two-row view alone. By the row ids, 2030 is 2028 + 2, the third row,
  // and 2035 is 2028 + 7, the eighth.
  EXPECT_NE(window->Widgets().FindWidget(2019), nullptr) << "the groove list";
  EXPECT_EQ(window->Widgets().FindWidget(2030), nullptr) << "only two channel rows";
  ToggleView();
  EXPECT_EQ(window->Widgets().FindWidget(2019), nullptr);
  EXPECT_NE(window->Widgets().FindWidget(2035), nullptr);
}

}  // namespace
}  // namespace quavrel::shell::testing
