#pragma once
// The sequencer's timeline: the ruler (ids 2089..2092) with its position
// numbers, marks and play head, and the order area (ids 2084..2086) where each
// shown channel's order list is a row of blocks, one pixel per row, 64 pixels
// per position. Drawing the order area is also its hit test: the entry under
// the last press is found while the blocks are laid out.
//
// The edits of order lists and marks are plain functions on the song's
// records, so their limits can be checked without a page.

#include <string>

#include "engine/song.h"

namespace quavrel::shell {

class MainWindow;
struct SequencerState;

inline constexpr int kOrderAreaX = 70, kOrderAreaY = 81;
inline constexpr int kChannelRowHeight = 16;
inline constexpr int kRulerX = 70, kRulerY = 69, kRulerWidth = 160, kRulerHeight = 12;
inline constexpr int kPixelsPerPosition = plinket::kPatternRows;  // one pixel a row
// The last position a mark step reaches, and the row it stops at there.
inline constexpr int kLastMarkPosition = 253;
inline constexpr int kLastMarkRow = 56;
inline constexpr int kMarkStep = 8;

// Ids of the timeline's widgets.
inline constexpr int kOrderHotZone = 2084;
inline constexpr int kActiveRowId = 2085;    // blocks of channels below the channel count
inline constexpr int kInactiveRowId = 2086;  // the others, dimmed and disabled
inline constexpr int kRulerHotZone = 2089;
inline constexpr int kPlayHeadId = 2090;
inline constexpr int kRulerPartId = 2091;
inline constexpr int kLastRulerId = 2092;

// A mark: a position and a row 0..63 within it.
struct Mark {
  int position = 0;
  int row = 0;
  friend bool operator==(const Mark&, const Mark&) = default;
};
// One step later (8 rows; at most position 253 row 56) and earlier (at least 0, 0).
Mark MarkLater(Mark mark);
Mark MarkEarlier(Mark mark);
// The start mark a press on the ruler at x (manager coordinates) sets.
Mark RulerMark(int x, int snap, int firstShownPosition);
// `value` (>= 0) rounded down to a multiple of `step`.
int RoundDown(int value, int step);
// Where the press x in the order area snaps to: (x + snap / 2) rounded down.
int SnappedPress(int pressX, int snap);

// Names are shown in upper case.
std::string UpperCase(std::string text);

// Entries index..254 move one place later (entry 255 is lost) and `entry`
// takes place `index`.
void InsertOrderEntry(plinket::OrderList& list, int index, plinket::OrderEntry entry);
// The entry at `index` goes, later entries move one place earlier and entry
// 255 becomes {pattern 0, 64 rows}.
void DeleteOrderEntry(plinket::OrderList& list, int index);

// The channel shown in row `row` of the order area.
int ShownChannel(const SequencerState& state, int row);
// Rows of the order area: 8 in the eight-row view, else 2.
int ShownRows(const SequencerState& state);

// Redraws the ruler: background, ticks, position numbers, marks, play head and
// its hot zone.
void DrawRuler(MainWindow& window);
// Moves the play head to the engine's position (hidden when out of view).
void MovePlayHead(MainWindow& window);
// Redraws the order area and sets the state's hit-test results from the last
// press.
void DrawOrderArea(MainWindow& window);

}  // namespace quavrel::shell
