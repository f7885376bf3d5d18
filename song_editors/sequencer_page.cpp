// The sequencer page (ids 2000..2099): subsongs, order lists, tempo, groove,
// echo and mute.
//
// Index:
//   ids and layout tables: the eight-row view (a = 94) and the two-row view
//     (a = 0) with the subsong settings
//   RefreshSequencerPage: modes 0 (full), 1 and 2 (ruler and order area),
//     3 (channel scroll), 4 (play head), 5 (ruler)
//   the commands: subsongs, marks, INSERT / DELETE / TRIM / GO TO PATTERN
//   Handle: every event case
// The ruler and the order area are drawn in sequencer_timeline.cpp, the file
// menu's song commands live in song_commands.cpp and wav_export.cpp.
#include "song_editors/sequencer_page.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/engine.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/text_entry.h"
#include "song_editors/sequencer_timeline.h"
#include "song_editors/song_commands.h"
#include "song_editors/wav_export.h"

namespace quavrel::shell {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using toolkit::Property;
using toolkit::WidgetManager;

// ---- ids ----
constexpr ControlId kSubsongList = 2000, kNextSubsong = 2001, kPreviousSubsong = 2002;
constexpr ControlId kNewSubsong = 2003, kDeleteSubsong = 2004, kEditName = 2005;
constexpr ControlId kDelaySlider = 2006, kDelayBox = 2007, kBpmBox = 2008, kBpmKnob = 2009;
constexpr ControlId kStartLater = 2011, kStartEarlier = 2012;
constexpr ControlId kEndLater = 2014, kEndEarlier = 2015;
constexpr ControlId kLoopLater = 2017, kLoopEarlier = 2018;
constexpr ControlId kGrooveList = 2019, kLoopSongBox = 2021, kSnapList = 2022;
constexpr ControlId kPatternList = 2023, kPatternLengthList = 2024;
constexpr ControlId kInsertButton = 2025, kDeleteButton = 2026, kTrimButton = 2027;
// The mute and echo ids each start a run of kMaxChannels ids, one per channel row: 2028..2035 and
// 2044..2051. HandleChannelRowEvent finds the row by subtracting the first id, so a new control
// must not take an id inside either run.
constexpr ControlId kFirstMuteBox = 2028, kFirstEchoBox = 2044;
constexpr ControlId kPositionSlider = 2060, kChannelSlider = 2061;
constexpr ControlId kChannelCountBox = 2062, kMoreChannels = 2063, kFewerChannels = 2064;
constexpr ControlId kStartPositionBox = 2065, kStartRowBox = 2066;
constexpr ControlId kLoopPositionBox = 2067, kLoopRowBox = 2068;
constexpr ControlId kEndPositionBox = 2069, kEndRowBox = 2070;
// The labels of the channel rows take 2071..2078, which is why the next control starts at 2079.
constexpr ControlId kFirstChannelLabel = 2071;
constexpr ControlId kNextPosition = 2079, kPreviousPosition = 2080;
constexpr ControlId kAmplifyBox = 2081, kAmplifyKnob = 2082, kViewToggle = 2083;

constexpr int kEightRowOffset = 94;  // "a": how far the eight-row view moves the lower block down
// The order area holds two positions, so with 254 as the first one shown the second is 255, the
// highest position the mark boxes accept. The slider's range and the "+" button share this limit.
constexpr int kLastFirstPosition = 254;
constexpr int kMaxChannels = 8;
// The row chosen in the snap list is the index into this table, so kSnapRows must keep the same
// order and length. SnapRow does the reverse lookup.
constexpr int kSnaps[] = {8, 16, 32, 64};

const char* const kSnapRows[] = {"      8", "     16", "     32", "     64"};
// Row r stands for 8 * r + 8 pattern rows: row 0 is 8, row 3 is 32 and row 7 is 64. The labels
// must follow that formula, because the handler computes the length and never reads the text.
const char* const kLengthRows[] = {"      8", "     16", "     24", "     32",
                                   "     40", "     48", "     56", "     64"};
// The row number itself is stored as the subsong's groove, so reordering these labels would change
// what saved values are shown as.
const char* const kGrooveRows[] = {"NONE", "SHUFFLE", "SWING", "JERKY"};

constexpr MenuRow kFileMenu[] = {
    kNewSongRow,       kMenuSeparator, {"LOAD SONG", &LoadSongCommand}, kMenuSeparator,
    {"SAVE SONG", &SaveSongCommand}, {"SAVE SONG AS", &SaveSongAsCommand}, kMenuSeparator,
    {"EXPORT TO WAV", &ExportToWavCommand}, kMenuSeparator, kSettingsRow, kMenuSeparator,
    kAllNotesOffRow,   kMenuSeparator, kExitRow};
// Declared ahead of their definitions because the edit menu table below needs their addresses. The
// INS, DEL and TRIM buttons call the same functions.
void InsertCommand(MainWindow& window);
void DeleteCommand(MainWindow& window);
void TrimCommand(MainWindow& window);
void GoToPatternCommand(MainWindow& window);
constexpr MenuRow kEditMenu[] = {{"INSERT", &InsertCommand}, {"DELETE", &DeleteCommand},
                                 {"TRIM", &TrimCommand}, kMenuSeparator,
                                 {"GO TO PATTERN", &GoToPatternCommand}};

// ---- layout ----

constexpr WidgetSpec kHeader[] = {
    Picture(70, 15, 104, 41, "labelsequencer.tga"),
    Text(30, 38, 80, "SUBSONG:"),
    Button(kPreviousSubsong, 6, 44, kSmallButton, "-"),
    List(kSubsongList, 20, 44).Rows(12),
    Button(kNextSubsong, 84, 44, kSmallButton, "+"),
    Button(kNewSubsong, 112, 44, kMediumButton, "NEW"),
    Button(kDeleteSubsong, 152, 44, kMediumButton, "DEL"),
    Button(kEditName, 192, 44, kMediumButton, "EDIT"),
    Rule(4, 66, 232),
    Label(kDecorationId, 6, 74, 20, 8, "MUTE"),
    Label(kDecorationId, 36, 74, 20, 8, "ECHO"),
};
// One channel row (row i moves down by 16 i); each widget of it is added for
// every row before the next widget.
constexpr WidgetSpec kChannelRow[] = {
    Label(kFirstChannelLabel, 2, 86, 16, 8, ""),
    CheckBox(kFirstMuteBox, 12, 77, kCheckBox),
    Picture(34, 80, 40, 24, "display32.tga"),
    Number(kFirstEchoBox, 42, 86, 24, 12, 0, 255).Coloured(kWhite),
};
// Runs parallel to kChannelRow: entry k is the id that widget k has in row 0. Adding or moving a
// widget in one table needs the same change in the other.
constexpr ControlId kChannelRowFirstIds[] = {kFirstChannelLabel, kFirstMuteBox, kDecorationId, kFirstEchoBox};
// The two-row view's channel scroll.
constexpr WidgetSpec kChannelScroll[] = {
    Picture(220, 78, 16, 16, "scrollbarupper.tga"),
    Picture(220, 94, 16, 16, "scrollbarlower.tga"),
    VSlider(kChannelSlider, 220, 78, 0, 6, 24),
};
// Moved down by "a".
constexpr WidgetSpec kPositionBlock[] = {
    Button(kPreviousPosition, 69, 118, kSmallButton, "-"),
    Button(kNextPosition, 199, 118, kSmallButton, "+"),
    Label(kDecorationId, 28, 124, 38, 8, "  POS:"),
    Picture(89, 118, 16, 16, "scrollbarleft.tga"),
    Picture(101, 118, 16, 16, "scrollbarhormid.tga"),
    Picture(117, 118, 16, 16, "scrollbarhormid.tga"),
    Picture(133, 118, 16, 16, "scrollbarhormid.tga"),
    Picture(149, 118, 16, 16, "scrollbarhormid.tga"),
    Picture(165, 118, 16, 16, "scrollbarhormid.tga"),
    Picture(181, 118, 16, 16, "scrollbarright.tga"),
    HSlider(kPositionSlider, 84, 118, 0, kLastFirstPosition, 100),
    Button(kInsertButton, 133, 140, kMediumButton, "INS"),
    Button(kDeleteButton, 168, 140, kMediumButton, "DEL"),
    Button(kTrimButton, 203, 140, kMediumButton, "TRIM"),
};
// Also moved down by "a"; they open upward in the eight-row view.
constexpr WidgetSpec kEntryLists[] = {
    Text(4, 147, 48, "PATTERN:"),
    List(kPatternList, 51, 140).Rows(9),
    Text(4, 167, 48, "   SNAP:"),
    List(kSnapList, 51, 160).Rows(4).Items(kSnapRows),
    Text(124, 167, 40, "PATLEN:"),
    List(kPatternLengthList, 168, 160).Rows(8).Items(kLengthRows),
    Rule(4, 180, 232),
};
// Built only in the two-row view. In the eight-row view the position block and the entry lists
// move down by 94, to y 212 and below, and take up this space.
constexpr WidgetSpec kSubsongSettings[] = {
    Text(106, 199, 56, "   GROOVE:"),
    List(kGrooveList, 168, 192).Rows(12).Items(kGrooveRows),
    Text(99, 218, 48, "START:"),
    Text(99, 234, 48, "  END:"),
    Text(99, 250, 48, " LOOP:"),
    Button(kStartEarlier, 136, 212, kSmallButton, "-"),
    Button(kStartLater, 216, 212, kSmallButton, "+"),
    Button(kEndEarlier, 136, 224, kSmallButton, "-"),
    Button(kEndLater, 216, 228, kSmallButton, "+"),
    Button(kLoopEarlier, 136, 244, kSmallButton, "-"),
    Button(kLoopLater, 216, 244, kSmallButton, "+"),
    Picture(152, 212, 72, 24, "display64.tga"),
    Picture(152, 228, 72, 24, "display64.tga"),
    Picture(152, 244, 72, 24, "display64.tga"),
    Number(kStartPositionBox, 162, 218, 24, 12, 0, 255).Coloured(kWhite),
    Number(kEndPositionBox, 162, 234, 24, 12, 0, 255).Coloured(kWhite),
    Number(kLoopPositionBox, 162, 250, 24, 12, 0, 255).Coloured(kWhite),
    Label(kDecorationId, 183, 220, 5, 5, ","),
    Label(kDecorationId, 183, 236, 5, 5, ","),
    Label(kDecorationId, 183, 252, 5, 5, ","),
    Number(kStartRowBox, 192, 218, 24, 12, 0, 56).Coloured(kWhite),
    Number(kEndRowBox, 192, 234, 24, 12, 0, 56).Coloured(kWhite),
    Number(kLoopRowBox, 192, 250, 24, 12, 0, 56).Coloured(kWhite),
    Text(106, 270, 58, " CHANNELS:"),
    Button(kFewerChannels, 168, 264, kSmallButton, "-"),
    Picture(184, 264, 40, 24, "display32.tga"),
    Button(kMoreChannels, 216, 264, kSmallButton, "+"),
    Number(kChannelCountBox, 192, 270, 24, 12, 1, kMaxChannels).Coloured(kWhite),
    Text(16, 214, 60, "BPM"),
    Knob(kBpmKnob, 10, 222, 40, 300),
    Number(kBpmBox, 18, 256, 24, 12, 40, 300),
    Text(46, 214, 60, "AMPLIFY"),
    Knob(kAmplifyKnob, 50, 222, 0, 999),
    Number(kAmplifyBox, 58, 256, 24, 12, 0, 999),
    CheckBox(kLoopSongBox, 4, 264, kCheckBox),
    Text(28, 274, 80, "LOOPSONG"),
};
// Placed at the same height in both views. The delay slider and its box have the same range, so a
// value copied from one fits the other, and the upper end of 60000 still fits the 16-bit delay
// field of the subsong.
constexpr WidgetSpec kFooter[] = {
    Rule(4, 288, 232),
    Text(4, 302, 80, "DELAY:"),
    Picture(47, 296, 16, 16, "scrollbarleft.tga"),
    Picture(63, 296, 16, 16, "scrollbarhormid.tga"),
    Picture(79, 296, 16, 16, "scrollbarhormid.tga"),
    Picture(95, 296, 16, 16, "scrollbarhormid.tga"),
    Picture(107, 296, 16, 16, "scrollbarhormid.tga"),
    Picture(123, 296, 16, 16, "scrollbarhormid.tga"),
    Picture(139, 296, 16, 16, "scrollbarright.tga"),
    HSlider(kDelaySlider, 40, 296, 1000, 60000, 104),
    Picture(166, 296, 72, 24, "display64.tga"),
    Number(kDelayBox, 186, 302, 35, 8, 1000, 60000).Coloured(kWhite),
};

// Creates the widgets for the given number of rows. Row i gets the id first + i and is moved down
// by i row heights, so the mute box of the second row is 2029.
void AddChannelRows(WidgetManager& w, int rows) {
  for (size_t k = 0; k < std::size(kChannelRow); ++k)
    for (int i = 0; i < rows; ++i) {
      const WidgetSpec& spec = kChannelRow[k];
      const ControlId first = kChannelRowFirstIds[k];
      // Decorations share one id in all rows; adding the row number to it would turn it into some
      // other id.
      const ControlId id = first == kDecorationId ? kDecorationId : first + i;
      AddWidget(w, spec.WithId(id), 0, kChannelRowHeight * i);
    }
}

// Creates the widgets for the view chosen in the page state but fills in no song values; those
// come from RefreshSequencerPage. Since the two views have different sets of widgets, a switch of
// view needs a new build, not just a refresh.
void Build(MainWindow& window) {
  WidgetManager& w = window.Widgets();
  const SequencerState& state = window.Editor<SequencerState>();
  const bool all = state.showAllChannels != 0;
  const int a = all ? kEightRowOffset : 0;
  AddWidgets(w, kHeader);
  AddChannelRows(w, ShownRows(state));
  // With eight rows each channel has its own row, so there is nothing to scroll.
  if (!all) AddWidgets(w, kChannelScroll);
  AddWidgets(w, kPositionBlock, 0, a);
  // Only the combo boxes take the opening direction; the texts and the rule in the same table are
  // added unchanged.
  for (const WidgetSpec& spec : kEntryLists)
    AddWidget(w, spec.kind == WidgetKind::ComboBox ? spec.Upward(all) : spec, 0, a);
  // Both variants carry the same id, so the handler needs no knowledge of the view; they differ in
  // place and in the check box picture.
  AddWidget(w, all ? CheckBox(kViewToggle, 8, 276, kShowHideToggle)
                   : CheckBox(kViewToggle, 8, 181, kHideShowToggle));
  if (!all) AddWidgets(w, kSubsongSettings);
  AddWidgets(w, kFooter);
}

// ---- refresh ----

plinket::Subsong& Current(MainWindow& window) { return *window.Engine().CurrentSubsong(); }

void SetValue(WidgetManager& w, ControlId id, int value) { w.SetProperty(id, Property::Value, value); }
int ValueOf(MainWindow& window, ControlId id) {
  return static_cast<int>(window.Widgets().GetProperty(id, Property::Value));
}

// Rebuilds both name lists from the song. Rows are added in index order with nothing skipped,
// because InsertCommand takes the pattern list's row as the pattern number and SelectSubsong takes
// the subsong list's row as the index. Sorting or filtering here would make them act on the wrong
// item.
void FillNameLists(MainWindow& window) {
  WidgetManager& w = window.Widgets();
  const plinket::Song& song = window.Engine().song;
  // The old rows are removed first; otherwise each full refresh would append the names once more.
  w.SetProperty(kPatternList, Property::ClearItems, 0);
  for (const std::string& name : song.patternNames)
    w.SetProperty(kPatternList, Property::AddItem, UpperCase(name).c_str());
  w.SetProperty(kSubsongList, Property::ClearItems, 0);
  for (const plinket::Subsong& s : song.subsongs)
    w.SetProperty(kSubsongList, Property::AddItem, UpperCase(plinket::NameText(s.name)).c_str());
  // Set after the rows are back in the list, so that the selected row exists.
  SetValue(w, kSubsongList, window.Engine().currentSubsong);
}

// Turns a snap distance into its list row: 16 gives 1. A value that is not in the table shows as
// row 3, the entry for 64.
int SnapRow(int snap) {
  const auto* found = std::find(std::begin(kSnaps), std::end(kSnaps), snap);
  return found == std::end(kSnaps) ? 3 : static_cast<int>(found - std::begin(kSnaps));
}

// Copies the current subsong and the page state into the widgets. Values with two widgets, such as
// the BPM knob and box, are written to both here, since CopyToPartner runs only for widget events.
void ShowSubsongValues(MainWindow& window) {
  WidgetManager& w = window.Widgets();
  const plinket::Subsong& s = Current(window);
  const SequencerState& state = window.Editor<SequencerState>();
  SetValue(w, kGrooveList, s.groove);
  SetValue(w, kChannelCountBox, s.channelCount);
  SetValue(w, kStartPositionBox, s.startPosition);
  SetValue(w, kStartRowBox, s.startRow);
  SetValue(w, kEndPositionBox, s.endPosition);
  SetValue(w, kEndRowBox, s.endRow);
  SetValue(w, kLoopPositionBox, s.loopPosition);
  SetValue(w, kLoopRowBox, s.loopRow);
  SetValue(w, kBpmKnob, s.bpm);
  SetValue(w, kBpmBox, s.bpm);
  SetValue(w, kAmplifyKnob, s.amplify);
  SetValue(w, kAmplifyBox, s.amplify);
  SetValue(w, kDelaySlider, s.delay);
  SetValue(w, kDelayBox, s.delay);
  SetValue(w, kLoopSongBox, s.loopSong);
  // The inverse of the handler's 8 * row + 8: a length of 40 gives 40 / 8 - 1 = 4, the fifth row.
  SetValue(w, kPatternLengthList, state.newPatternLength / 8 - 1);
  SetValue(w, kSnapList, SnapRow(state.snap));
  SetValue(w, kPositionSlider, state.firstShownPosition);
}

// The channel rows: numbers, echo sends and mute boxes (the switches, or with
// `subsongMutes` the playing subsong's copy of them), dimmed beyond the
// channel count.
void ShowChannelRows(MainWindow& window, bool subsongMutes) {
  WidgetManager& w = window.Widgets();
  const plinket::Subsong& s = Current(window);
  const SequencerState& state = window.Editor<SequencerState>();
  for (int i = 0; i < ShownRows(state); ++i) {
    // A row is not the same as a channel once the two-row view is scrolled, so the channel arrays
    // below are indexed with c and the widget ids with i.
    const int c = ShownChannel(state, i);
    char number[16];
    // Channels count from 0 in the song and from 1 on the page: channel 0 shows as " 1", padded to
    // two characters.
    std::snprintf(number, sizeof number, "%2d", c + 1);
    w.SetProperty(kFirstChannelLabel + i, Property::Text, number);
    SetValue(w, kFirstEchoBox + i, s.echoSend[static_cast<size_t>(c)]);
    const auto channel = static_cast<size_t>(c);
    SetValue(w, kFirstMuteBox + i,
             subsongMutes ? s.channelMute[channel] : window.Engine().muteSwitches[channel]);
    // With a channel count of 4, channels 0 to 3 are active and 4 to 7 are dimmed and disabled.
    // Their values are still shown and kept, and the number label is not dimmed.
    const bool active = c < s.channelCount;
    for (const ControlId id : {kFirstMuteBox + i, kFirstEchoBox + i}) {
      w.SetProperty(id, Property::Alpha, active ? 256 : 64);
      w.SetProperty(id, Property::Enabled, active ? 1 : 0);
    }
  }
}

void DrawTimeline(MainWindow& window) {
  DrawRuler(window);
  DrawOrderArea(window);
}

}  // namespace

// Mode 0 reloads the lists, values, rows and timeline and asks for a Redraw(true). The other modes
// update just the part that changed, which suits calls made during drags and from the timer, and
// finish with Redraw(false).
void RefreshSequencerPage(MainWindow& window, int mode) {
  WidgetManager& w = window.Widgets();
  // Current dereferences the subsong pointer unchecked, so this test has to come before any helper
  // that uses it.
  if (!window.Engine().CurrentSubsong()) return w.Redraw(true);
  switch (mode) {
    case 0:
      FillNameLists(window);
      ShowSubsongValues(window);
      ShowChannelRows(window, false);
      DrawTimeline(window);
      return w.Redraw(true);
    // Used after a channel scroll and by FollowSong. The latter changes the first shown position
    // itself, so the position slider has to be brought into line here.
    case 3:
      ShowChannelRows(window, true);
      SetValue(w, kPositionSlider, window.Editor<SequencerState>().firstShownPosition);
      DrawTimeline(window);
      break;
    case 4: MovePlayHead(window); break;
    case 5: DrawRuler(window); break;
    default: DrawTimeline(window); break;  // 1 and 2
  }
  w.Redraw(false);
}

namespace {

void Refresh(MainWindow& window) { RefreshSequencerPage(window, 0); }

// Resets the press point that the order area's press event stored. The order commands and NEW and
// DEL call it, so that a point pressed before the change is not applied to the changed lists.
void ForgetPress(MainWindow& window) {
  SequencerState& state = window.Editor<SequencerState>();
  state.pressX = state.pressY = 0;
}

// ---- the order-list commands (buttons and edit menu) ----

bool EntrySelected(const SequencerState& state) {
  // A negative value in either field means that nothing is selected. Both must be tested before
  // SelectedList is used, because casting -1 to size_t gives a huge index.
  return state.selectedEntry >= 0 && state.selectedChannel >= 0;
}

// Returns a reference into the current subsong, so changes through it edit the song directly. Call
// it only after EntrySelected has returned true.
plinket::OrderList& SelectedList(MainWindow& window) {
  return Current(window).orderLists[static_cast<size_t>(window.Editor<SequencerState>().selectedChannel)];
}

// Inserts at the index of the selected entry, using the pattern picked in the PATTERN list and the
// length picked in PATLEN. With nothing selected it does nothing, so an empty selection gives no
// place to insert at.
void InsertCommand(MainWindow& window) {
  const SequencerState& state = window.Editor<SequencerState>();
  if (!EntrySelected(state)) return;
  const auto pattern = static_cast<std::int16_t>(ValueOf(window, kPatternList));
  InsertOrderEntry(SelectedList(window), state.selectedEntry,
                   {pattern, static_cast<std::int16_t>(state.newPatternLength)});
  ForgetPress(window);
  RefreshSequencerPage(window, 2);
}

void DeleteCommand(MainWindow& window) {
  const SequencerState& state = window.Editor<SequencerState>();
  if (!EntrySelected(state)) return;
  DeleteOrderEntry(SelectedList(window), state.selectedEntry);
  ForgetPress(window);
  RefreshSequencerPage(window, 2);
}

// Shortens the selected entry to the row count held in trimRows and leaves its pattern number
// alone. A count of 0 means there is no trim to apply, so an entry cannot become zero rows long
// this way.
void TrimCommand(MainWindow& window) {
  const SequencerState& state = window.Editor<SequencerState>();
  if (state.trimRows == 0 || !EntrySelected(state)) return;
  plinket::OrderEntry& entry = SelectedList(window)[static_cast<size_t>(state.selectedEntry)];
  entry.rows = static_cast<std::int16_t>(state.trimRows);
  ForgetPress(window);
  RefreshSequencerPage(window, 2);
}

// Pattern 0 is never edited; an entry of a file may name a pattern that does
// not exist, which leads nowhere either.
void GoToPatternCommand(MainWindow& window) {
  const int pattern = window.Editor<SequencerState>().selectedPattern;
  // With five patterns in the song, the numbers 1 to 4 pass. The size is cast to int so that a
  // negative selection is compared as a signed number.
  if (pattern < 1 || pattern >= static_cast<int>(window.Engine().song.patterns.size())) return;
  // Set before the page is built, so that the pattern editor starts on this pattern.
  window.Engine().clock.patternModePattern = pattern;
  window.BuildPage(PageKind::PatternEditor);
}

// ---- subsongs ----

const MessageRequest kLastSubsongError{"Quavrel Error!", "There should always be at least 1 subsong",
                                       MessageIcon::Warning, MessageButtons::Ok};
const MessageRequest kRemoveSubsongQuestion{"Just Wondering",
                                            "This will remove the selected subsong.\nAre you sure?",
                                            MessageIcon::Question, MessageButtons::YesNo};

// A new subsong after the others becomes the current one; the output stage is
// rebuilt for the channel count of the subsong that was current.
void NewSubsong(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  // Declared outside the block because the index is needed after the lock has been released.
  int added;
  {
    std::lock_guard lock(engine.lock);
    added = plinket::AddSubsong(engine);
  }
  window.ReinitEngineOutput(false);
  engine.currentSubsong = added;
  ForgetPress(window);
  window.RefreshPage();
}

// Removes the current subsong after a question, but refuses to remove the last one, since the
// page's helpers rely on a current subsong. Answering No changes no song data, though the press
// point is still cleared and the page refreshed.
void DeleteSubsong(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  {
    // Held while the dialogs are open too, so another thread that takes this lock cannot change
    // the number of subsongs between the check and the removal.
    std::lock_guard lock(engine.lock);
    if (engine.song.subsongs.size() <= 1) {
      window.Dialogs().ShowMessage(kLastSubsongError);
      return;
    }
    if (window.Dialogs().ShowMessage(kRemoveSubsongQuestion) == platform::MessageAnswer::Yes)
      plinket::RemoveSubsong(engine, engine.currentSubsong);
  }
  ForgetPress(window);
  window.RefreshPage();
}

// Moves to a neighbouring subsong and stops at the ends instead of wrapping: with three subsongs,
// "+" on index 2 stays at 2. The clamp needs at least one subsong, as its upper bound would
// otherwise be -1.
void StepSubsong(MainWindow& window, int step) {
  plinket::Engine& engine = window.Engine();
  const int last = static_cast<int>(engine.song.subsongs.size()) - 1;
  engine.currentSubsong = std::clamp(engine.currentSubsong + step, 0, last);
  window.RefreshPage();
}

// Unlike a step, a row outside the list is ignored, not clamped to the nearest subsong.
void SelectSubsong(MainWindow& window, int row) {
  plinket::Engine& engine = window.Engine();
  if (row < 0 || row >= static_cast<int>(engine.song.subsongs.size())) return;
  engine.currentSubsong = row;
  window.RefreshPage();
}

// ---- marks ----

struct MarkFields {
  // Pointers to members let StepMark, TypeMarkPosition and TypeMarkRow serve the start, end and
  // loop marks with one body each; they are applied to the current subsong with the .* operator.
  std::int32_t plinket::SubsongRecord::*position;
  std::int32_t plinket::SubsongRecord::*row;
  ControlId positionBox, rowBox;
  bool loopSongCheck;  // the end and the loop mark: equal marks end the loop
};
// The start mark plays no part in the comparison of end and loop, so moving it needs no check.
constexpr MarkFields kStartMark{&plinket::SubsongRecord::startPosition, &plinket::SubsongRecord::startRow,
                                kStartPositionBox, kStartRowBox, false};
constexpr MarkFields kEndMark{&plinket::SubsongRecord::endPosition, &plinket::SubsongRecord::endRow,
                              kEndPositionBox, kEndRowBox, true};
constexpr MarkFields kLoopMark{&plinket::SubsongRecord::loopPosition, &plinket::SubsongRecord::loopRow,
                               kLoopPositionBox, kLoopRowBox, true};

// A song whose end and loop marks are equal cannot loop.
void CheckLoopSong(MainWindow& window) {
  // Works in one direction only: equal marks switch LOOPSONG off, but moving them apart again does
  // not switch it back on. Both parts must match, so an end at 4,16 and a loop at 4,24 leave the
  // setting alone.
  plinket::Subsong& s = Current(window);
  if (s.endPosition == s.loopPosition && s.endRow == s.loopRow) {
    s.loopSong = 0;
    SetValue(window.Widgets(), kLoopSongBox, 0);
  }
}

// Moves a mark one step with its - or + button. Position and row go through the step as one pair
// and are both written back, to the subsong and to the two boxes.
void StepMark(MainWindow& window, const MarkFields& f, bool later) {
  plinket::Subsong& s = Current(window);
  const Mark m = later ? MarkLater({s.*f.position, s.*f.row}) : MarkEarlier({s.*f.position, s.*f.row});
  s.*f.position = m.position;
  s.*f.row = m.row;
  // Has to follow the two stores, because CheckLoopSong reads the marks from the subsong and not
  // from m.
  if (f.loopSongCheck) CheckLoopSong(window);
  SetValue(window.Widgets(), f.positionBox, m.position);
  SetValue(window.Widgets(), f.rowBox, m.row);
  RefreshSequencerPage(window, 5);
}

// Changes the position half of the mark and leaves its row as it was. The box already holds the
// new value, so only the ruler is redrawn.
void TypeMarkPosition(MainWindow& window, const MarkFields& f) {
  Current(window).*f.position = ValueOf(window, f.positionBox);
  RefreshSequencerPage(window, 5);
}

// Rows are multiples of 8: a dragged 13 stores 8, and the box shows it on release.
void TypeMarkRow(MainWindow& window, const MarkFields& f, WidgetEventKind kind) {
  // The box goes up to 56, so the stored row is one of 0, 8, 16 and so on up to 56.
  const int row = RoundDown(ValueOf(window, f.rowBox), kMarkStep);
  Current(window).*f.row = row;
  RefreshSequencerPage(window, 5);
  // Writing the rounded value back during a drag would keep resetting the box, and a slow drag
  // could fail to reach the next multiple of 8.
  if (kind == WidgetEventKind::Release) SetValue(window.Widgets(), f.rowBox, row);
}

void StartMarkFromRuler(MainWindow& window, int x) {
  const SequencerState& state = window.Editor<SequencerState>();
  // The pixel is turned into a song position using the snap distance and the first position in
  // view, so the same x gives a different mark after scrolling.
  const Mark m = RulerMark(x, state.snap, state.firstShownPosition);
  plinket::Subsong& s = Current(window);
  s.startPosition = m.position;
  s.startRow = m.row;
  RefreshSequencerPage(window, 1);
}

// ---- channels ----

void SetChannelCount(MainWindow& window, int count) {
  // The "+" and "-" buttons pass the count plus or minus one without a check of their own, so the
  // limits are kept here: 9 becomes 8 and 0 becomes 1. The next line puts the limited value back
  // into the box.
  Current(window).channelCount = static_cast<std::int16_t>(std::clamp(count, 1, kMaxChannels));
  SetValue(window.Widgets(), kChannelCountBox, Current(window).channelCount);
  window.RefreshPage();
  // Comes after the new count is stored, so that the output is set up for it.
  window.ReinitEngineOutput();
}

// The channel a row's mute or echo box stands for.
int ChannelOfRow(MainWindow& window, int row) { return ShownChannel(window.Editor<SequencerState>(), row); }

// Callers must pass a position from 0 to kLastFirstPosition. The slider passes false for
// moveSlider, as it already stands at the new value; the - and + buttons pass true so that it
// follows them.
void SetFirstShownPosition(MainWindow& window, int position, bool moveSlider) {
  window.Editor<SequencerState>().firstShownPosition = position;
  if (moveSlider) SetValue(window.Widgets(), kPositionSlider, position);
  window.Widgets().Redraw(false);
  RefreshSequencerPage(window, 2);
}

// ---- values with a partner widget (knob and box, slider and box) ----

int CopyToPartner(MainWindow& window, ControlId id, ControlId a, ControlId b) {
  // Here id is the widget the user changed, and a and b are the pair. For the BPM box, id differs
  // from a, so the knob in a receives the value.
  const int value = ValueOf(window, id);
  SetValue(window.Widgets(), id == a ? b : a, value);
  return value;
}

// Applies the values for any kind of event, so they follow a drag as it happens. Returns true when
// the id belongs to one of the pairs.
bool HandleValueEvent(MainWindow& window, const WidgetEvent& e) {
  plinket::Subsong& s = Current(window);
  switch (e.controlId) {
    case kDelaySlider:
    case kDelayBox:
      s.delay = static_cast<std::uint16_t>(CopyToPartner(window, e.controlId, kDelaySlider, kDelayBox));
      return true;
    case kBpmBox:
    case kBpmKnob:
      s.bpm = CopyToPartner(window, e.controlId, kBpmKnob, kBpmBox);
      // The clock works with a tick length derived from the tempo, so storing the BPM alone would
      // leave the playback speed as it was.
      window.Engine().clock.samplesPerTick = plinket::TickLength(s.bpm);
      return true;
    case kAmplifyBox:
    case kAmplifyKnob:
      s.amplify = static_cast<std::int16_t>(CopyToPartner(window, e.controlId, kAmplifyKnob, kAmplifyBox));
      return true;
    default: return false;
  }
}

bool HandleChannelRowEvent(MainWindow& window, const WidgetEvent& e) {
  const ControlId id = e.controlId;
  // Id 2030 is row 2 of the run; ChannelOfRow then adds the scroll of the two-row view. Mute
  // clicks go to the engine's switches, not into the subsong.
  if (id >= kFirstMuteBox && id < kFirstMuteBox + kMaxChannels) {
    if (e.kind == WidgetEventKind::Click)
      window.Engine().muteSwitches[static_cast<size_t>(ChannelOfRow(window, id - kFirstMuteBox))] =
          static_cast<std::uint8_t>(ValueOf(window, id));
    // Returned for the other kinds of event as well, so that they count as handled and go no
    // further.
    return true;
  }
  if (id >= kFirstEchoBox && id < kFirstEchoBox + kMaxChannels) {
    // Echo sends belong to the subsong and are stored on any event. The box's range of 0 to 255
    // fits the byte.
    Current(window).echoSend[static_cast<size_t>(ChannelOfRow(window, id - kFirstEchoBox))] =
        static_cast<std::uint8_t>(ValueOf(window, id));
    return true;
  }
  return false;
}

// The step buttons act on a click but claim their other events too, while the boxes pass every
// event on and so update the mark during a drag.
bool HandleMarkEvent(MainWindow& window, const WidgetEvent& e) {
  const bool click = e.kind == WidgetEventKind::Click;
  switch (e.controlId) {
    case kStartLater: if (click) StepMark(window, kStartMark, true); return true;
    case kStartEarlier: if (click) StepMark(window, kStartMark, false); return true;
    case kEndLater: if (click) StepMark(window, kEndMark, true); return true;
    case kEndEarlier: if (click) StepMark(window, kEndMark, false); return true;
    case kLoopLater: if (click) StepMark(window, kLoopMark, true); return true;
    case kLoopEarlier: if (click) StepMark(window, kLoopMark, false); return true;
    case kStartPositionBox: TypeMarkPosition(window, kStartMark); return true;
    case kEndPositionBox: TypeMarkPosition(window, kEndMark); return true;
    case kLoopPositionBox: TypeMarkPosition(window, kLoopMark); return true;
    case kStartRowBox: TypeMarkRow(window, kStartMark, e.kind); return true;
    case kEndRowBox: TypeMarkRow(window, kEndMark, e.kind); return true;
    case kLoopRowBox: TypeMarkRow(window, kLoopMark, e.kind); return true;
    default: return false;
  }
}

// Buttons and lists: each acts on one kind of event.
void HandleCommandEvent(MainWindow& window, const WidgetEvent& e) {
  SequencerState& state = window.Editor<SequencerState>();
  const bool click = e.kind == WidgetEventKind::Click;
  const bool select = e.kind == WidgetEventKind::Select;
  const bool press = e.kind == WidgetEventKind::Press;
  switch (e.controlId) {
    // For a Select event on a list, e.x holds the chosen row; for the hot zones further down it is
    // a pixel coordinate.
    case kSubsongList: if (select) SelectSubsong(window, e.x); return;
    case kNextSubsong: if (click) StepSubsong(window, 1); return;
    case kPreviousSubsong: if (click) StepSubsong(window, -1); return;
    case kNewSubsong: if (click) NewSubsong(window); return;
    case kDeleteSubsong: if (click) DeleteSubsong(window); return;
    case kEditName:
      if (!click) return;
      plinket::StopPlayback(window.Engine());
      return window.OpenTextEntry(plinket::NameText(Current(window).name), kSubsongName, 20);
    case kGrooveList: if (select) Current(window).groove = e.x; return;
    case kLoopSongBox:
      if (click) Current(window).loopSong = static_cast<std::int16_t>(ValueOf(window, kLoopSongBox));
      return;
    // The row is checked because it indexes kSnaps directly.
    case kSnapList: if (select && e.x >= 0 && e.x < 4) state.snap = kSnaps[e.x]; return;
    case kPatternLengthList: if (select && e.x >= 0 && e.x < 8) state.newPatternLength = 8 * e.x + 8; return;
    case kPositionSlider: return SetFirstShownPosition(window, ValueOf(window, kPositionSlider), false);
    case kNextPosition:
      if (click) SetFirstShownPosition(window, std::min(state.firstShownPosition + 1, kLastFirstPosition), true);
      return;
    case kPreviousPosition:
      if (click) SetFirstShownPosition(window, std::max(state.firstShownPosition - 1, 0), true);
      return;
    case kChannelSlider:
      // The last possible first channel is 6, so that the two rows show channels 6 and 7, numbered
      // 7 and 8 on the page.
      state.firstShownChannel = std::clamp(ValueOf(window, kChannelSlider), 0, kMaxChannels - 2);
      window.Widgets().Redraw(false);
      return RefreshSequencerPage(window, 3);
    case kChannelCountBox: return SetChannelCount(window, ValueOf(window, kChannelCountBox));
    case kMoreChannels: if (click) SetChannelCount(window, Current(window).channelCount + 1); return;
    case kFewerChannels: if (click) SetChannelCount(window, Current(window).channelCount - 1); return;
    case kViewToggle:
      if (!click) return;
      // Flips between 0 and 1, so the field must never hold another value.
      state.showAllChannels = 1 - state.showAllChannels;
      return window.BuildPage(PageKind::Sequencer);
    case kOrderHotZone:
      if (!press) return;
      // Stored relative to the corner of the order area, while the ruler below passes its x on
      // unchanged. The two must not be mixed up when a zone is moved.
      state.pressX = e.x - kOrderAreaX;
      state.pressY = e.y - kOrderAreaY;
      return RefreshSequencerPage(window, 1);
    case kRulerHotZone: if (press) StartMarkFromRuler(window, e.x); return;
    case kInsertButton: if (click) InsertCommand(window); return;
    case kDeleteButton: if (click) DeleteCommand(window); return;
    case kTrimButton: if (click) TrimCommand(window); return;
    default: return;
  }
}

// Offers the event to each group in turn and stops at the first that claims the id. The subsong
// test comes first because the groups use Current, which needs one.
void Handle(MainWindow& window, const WidgetEvent& e) {
  if (!window.Engine().CurrentSubsong()) return;
  if (HandleValueEvent(window, e) || HandleChannelRowEvent(window, e) || HandleMarkEvent(window, e)) return;
  HandleCommandEvent(window, e);
}

// Moves the play head and, with follow-song on, scrolls the order lists so that
// the playing position stays in view.
void FollowSong(MainWindow& window) {
  const plinket::Clock& clock = window.Engine().clock;
  if (!clock.playing) return;
  RefreshSequencerPage(window, 4);
  SequencerState& state = window.Editor<SequencerState>();
  // The clock is a reference to live engine state, so playing is read again after the redraw in
  // case playback has ended meanwhile.
  if (!window.CurrentSettings().followSong || !clock.playing) return;
  // Copied once, so that the test and the scroll below use the same position even if playback
  // moves on.
  const int position = clock.position;
  // Two positions are in view: with 4 as the first, 4 and 5 need no scroll, 6 scrolls forward to
  // start at 6, and a jump back to 3 scrolls to 3.
  if (position >= state.firstShownPosition + 2 || position < state.firstShownPosition) {
    state.firstShownPosition = std::max(position, 0);  // -1 before the first row
    RefreshSequencerPage(window, 3);
  }
}

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes it
// visible to the code that uses the page. The initializers must keep the order in which Page
// declares its members.
extern const Page kSequencerPage{
    .kind = PageKind::Sequencer,
    .firstId = 2000,
    .lastId = 2099,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
    .fileMenu = kFileMenu,
    .editMenu = kEditMenu,
    .onTimer = FollowSong,
};

}  // namespace quavrel::shell
