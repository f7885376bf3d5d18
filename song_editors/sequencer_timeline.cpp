/*
 * Builds the ruler and the order area from widgets, and holds the arithmetic and list edits behind
 * them. Both drawing functions remove their own id range and lay everything out again from
 * SequencerState and the engine's song, while MovePlayHead just shifts the head that DrawRuler
 * made. DrawRuler also writes a clamped firstShownPosition back to the state, so it belongs before
 * DrawOrderArea whenever that value may have gone negative. DrawOrderArea clears the selection,
 * then passes a RowPainter per channel down to the block functions, which compare each block with
 * the stored press and record the hit in the same state.
 */
#include "song_editors/sequencer_timeline.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "shell/main_window.h"
#include "song_editors/sequencer_page.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;
using toolkit::WidgetManager;

constexpr std::uint32_t kRulerColour = 0x0077FF;
constexpr std::uint32_t kTickColour = 0x00FFFF;
constexpr std::uint32_t kCursorColour = 0x00FFFF;
constexpr std::uint32_t kPatternColour = 0x0000CC;
constexpr std::uint32_t kEmptyPatternColour = 0x000066;
constexpr std::uint32_t kPressedColour = 0x00CCCC;
constexpr int kTickPitch = 16;
constexpr int kBlockHeight = 15;
constexpr int kSeparatorWidth = 4;
constexpr int kDimmedAlpha = 64;

// How far position P lies from the left edge, and whether a mark or the play
// head at (P, R) is drawn: in the first two positions shown, or in the first
// 17 rows of the third (the ruler is 160 pixels wide).
struct RulerPlace {
  int d;
  bool visible;
};
RulerPlace PlaceOf(int position, int row, int firstShownPosition) {
  // Marks come from files: any int32, so the distance is taken in 64 bits.
  const std::int64_t d = static_cast<std::int64_t>(position) - firstShownPosition;
  const bool visible = d == 0 || d == 1 || (d == 2 && row <= 16);
  return {visible ? static_cast<int>(d) : 0, visible};
}

// The offset carries both the ruler's left edge (70) and the picture's alignment: 65 centres a
// 10-pixel picture on its row, 67 a 6-pixel one, and 70 starts a picture at the row. Row 16 of the
// third position with offset 65 lands at 16 + 128 + 65 = 209.
int RulerX(int row, int d, int offset) { return row + kPixelsPerPosition * d + offset; }

void AddMark(WidgetManager& w, Mark mark, int first, const char* image, int width, int offset) {
  const RulerPlace place = PlaceOf(mark.position, mark.row, first);
  if (!place.visible) return;
  AddWidget(w, Picture(RulerX(mark.row, place.d, offset), kRulerY, width, 10, image, kRulerPartId));
}

void AddPlayHead(WidgetManager& w, const plinket::Clock& clock, int first) {
  const RulerPlace place = PlaceOf(clock.position, clock.rowInPosition, first);
  if (place.visible) {
    AddWidget(w, Picture(RulerX(clock.rowInPosition, place.d, 67), 73, 6, 6, "poshead.tga", kPlayHeadId));
    w.SetProperty(kPlayHeadId, Property::Alpha, 255);
  } else {
    // The head is created even when out of view, fully transparent, so that MovePlayHead has a
    // widget to move and show later.
    AddWidget(w, Picture(57, 73, 6, 6, "poshead.tga", kPlayHeadId));
    w.SetProperty(kPlayHeadId, Property::Alpha, 0);
  }
}

// ---- the order area ----

// One channel row being laid out: where it is and how it is coloured.
struct RowPainter {
  WidgetManager& w;
  SequencerState& state;
  ControlId id;
  std::uint32_t mask;
  std::uint32_t divisor;
  int e;      // row of the area
  int y;      // its top
  int width;  // of the area

  // Halving the packed colour at once can push a byte's low bit into the top of the byte below;
  // the mask 0x7F7F7F clears those bits. A dimmed 0x00CCCC becomes 0x006666.
  std::uint32_t Colour(std::uint32_t base) const { return (base / divisor) & mask; }
  std::uint32_t EntryColour(const plinket::OrderEntry& entry) const {
    return Colour(entry.pattern != 0 ? kPatternColour : kEmptyPatternColour);
  }
  // All bounds are exclusive. The initial press of -1 therefore hits no block that starts at 0 or
  // further right.
  bool PressedWithin(int left, int right) const {
    return left < state.pressX && state.pressX < right && kChannelRowHeight * e < state.pressY &&
           state.pressY < kChannelRowHeight * e + kChannelRowHeight;
  }
  void Block(int x, int w_, std::uint32_t colour) const {
    // Entries no longer than their separator give a width of zero or less and get no block.
    if (w_ > 0) AddWidget(w, Panel(kOrderAreaX + x, y, w_, kBlockHeight, colour, id));
  }
};

// Index of the first entry that starts in the first shown position, with the
// rows played before it; false when the list ends first.
bool FindFirstShownEntry(const plinket::OrderList& list, int firstShownPosition, int& entry, int& rows) {
  entry = 0;
  rows = 0;
  // Rows are summed until the total falls inside the wanted position. With a first entry of 96
  // rows and position 1 wanted, it stops at entry 1 with 96 rows, of which 96 % 64 = 32 reach into
  // the view as the tail.
  while (rows / kPixelsPerPosition != firstShownPosition && entry < plinket::kOrderEntries)
    rows += list[static_cast<size_t>(entry++)].rows;
  return rows / kPixelsPerPosition == firstShownPosition;
}

// The tail of the entry that began before the left edge; a press on it only
// names its pattern (for GO TO PATTERN).
void DrawTail(const RowPainter& row, const plinket::OrderEntry& entry, int h) {
  const bool pressed = row.PressedWithin(0, h - kSeparatorWidth);
  row.Block(0, h - kSeparatorWidth, pressed ? row.Colour(kPressedColour) : row.EntryColour(entry));
  row.Block(h - kSeparatorWidth, kSeparatorWidth, kBlack);
  if (pressed) row.state.selectedPattern = entry.pattern;
}

void DrawEntry(const RowPainter& row, const plinket::Song& song, int channel, int index,
               const plinket::OrderEntry& entry, int x) {
  const int W = row.width;
  int w = entry.rows - kSeparatorWidth;
  // Clips the block at the right edge, leaving a pixel for the separator: at x = 128 in a
  // 160-pixel area, a 64-row entry shrinks from 60 to 31 pixels.
  if (x + w > W - 1) w = W - 1 - x;
  SequencerState& s = row.state;
  if (row.PressedWithin(x, x + w)) {
    row.Block(x, w, row.Colour(kPressedColour));
    s.selectedEntry = index;
    s.selectedChannel = channel;
    s.selectedPattern = entry.pattern;
    // Counts from the block's start to the snapped press, and can be negative: an entry at x = 70
    // pressed at 75 with snap 64 gives 64 - 70 = -6. DrawOrderArea does not reset it, so it has
    // meaning only while selectedEntry is not -1.
    s.trimRows = SnappedPress(s.pressX, s.snap) - x;
  } else {
    row.Block(x, w, row.EntryColour(entry));
  }
  if (x + w + kSeparatorWidth < W) row.Block(x + w, kSeparatorWidth, kBlack);
  else if (x + w < W) row.Block(x + w, W - x - w + 1, kBlack);
  // The cast turns a negative number into a huge one, so the single size check covers both ends
  // and such entries get an empty name.
  const auto pattern = static_cast<size_t>(entry.pattern);
  const std::string name = pattern < song.patternNames.size() ? UpperCase(song.patternNames[pattern]) : "";
  if (w > 0) AddWidget(row.w, Label(row.id, kOrderAreaX + x + 2, row.y, w, kBlockHeight, name.c_str(), kWhite));
}

void DrawChannelRow(const RowPainter& row, const plinket::Song& song, const plinket::OrderList& list,
                    int channel) {
  int p = 0, s = 0;
  if (!FindFirstShownEntry(list, row.state.firstShownPosition, p, s)) return;
  const int h = s % kPixelsPerPosition;
  // A non-zero h means rows were already summed, so p is at least 1 and p - 1 is a valid index.
  if (h != 0) DrawTail(row, list[static_cast<size_t>(p - 1)], h);
  // Bounded by the list too: entries of 0 rows (from a file) never reach the edge.
  for (int x = h; x < row.width && p < plinket::kOrderEntries; ++p) {
    DrawEntry(row, song, channel, p, list[static_cast<size_t>(p)], x);
    x += list[static_cast<size_t>(p)].rows;
  }
}

}  // namespace

// ---- marks and edits ----

std::string UpperCase(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

Mark MarkLater(Mark m) {
  m.row += kMarkStep;
  if (m.row >= kPixelsPerPosition) {
    // The row restarts at 0 and drops any remainder: {2, 60} becomes {3, 0}, not {3, 4}. Past the
    // end, {253, 56} first becomes {254, 0} and is then put back.
    m.row = 0;
    ++m.position;
  }
  if (m.position >= kLastMarkPosition + 1) m = {kLastMarkPosition, kLastMarkRow};
  return m;
}

Mark MarkEarlier(Mark m) {
  m.row -= kMarkStep;
  if (m.row < 0) {
    m.row = kPixelsPerPosition - kMarkStep;
    --m.position;
  }
  if (m.position < 0) m = {0, 0};
  return m;
}

// A step of zero or less returns the value unchanged, which also avoids a division by zero.
int RoundDown(int value, int step) { return step > 0 ? value / step * step : value; }

int SnappedPress(int pressX, int snap) { return RoundDown(pressX + snap / 2, snap); }

Mark RulerMark(int x, int snap, int firstShownPosition) {
  // Half a snap is added before the split, so rounding can carry into the next position: x = 130
  // with snap 16 and first position 3 gives 68, hence {4, 0}.
  const int along = x - kRulerX + snap / 2;
  return {along / kPixelsPerPosition + firstShownPosition, RoundDown(along % kPixelsPerPosition, snap)};
}

void InsertOrderEntry(plinket::OrderList& list, int index, plinket::OrderEntry entry) {
  if (index < 0 || index >= plinket::kOrderEntries) return;
  // The ranges overlap and move towards the end, so the copy must run backwards. The entry is
  // taken by value, so one read from this same list survives the shift.
  std::copy_backward(list.begin() + index, list.end() - 1, list.end());
  list[static_cast<size_t>(index)] = entry;
}

void DeleteOrderEntry(plinket::OrderList& list, int index) {
  if (index < 0 || index >= plinket::kOrderEntries) return;
  std::copy(list.begin() + index + 1, list.end(), list.begin() + index);
  list.back() = plinket::OrderEntry{0, plinket::kPatternRows};
}

int ShownRows(const SequencerState& state) { return state.showAllChannels ? 8 : 2; }

int ShownChannel(const SequencerState& state, int row) {
  return state.showAllChannels ? row : state.firstShownChannel + row;
}

// ---- drawing ----

void DrawRuler(MainWindow& window) {
  WidgetManager& w = window.Widgets();
  SequencerState& state = window.Editor<SequencerState>();
  w.RemoveWidgets(kRulerHotZone, kLastRulerId);
  // A negative position would match no entry in FindFirstShownEntry and leave the channel rows
  // blank.
  state.firstShownPosition = std::max(state.firstShownPosition, 0);
  const int first = state.firstShownPosition;
  AddWidget(w, Panel(60, kRulerY, kRulerWidth, kRulerHeight, kRulerColour, kRulerPartId));
  for (int x = kRulerX, k = 0; x < 210; x += kTickPitch, ++k) {
    const bool positionStart = k % 4 == 0;
    AddWidget(w, Panel(x, positionStart ? 71 : 76, 1, positionStart ? 10 : 5, kTickColour, kRulerPartId));
  }
  for (int k = 0; k < 3; ++k) {
    const std::string number = std::to_string(first + k);
    AddWidget(w, Label(kRulerPartId, 60 + kPixelsPerPosition * k, kRulerY, 30, 8, number.c_str(), kWhite));
  }
  if (const plinket::Subsong* s = window.Engine().CurrentSubsong()) {
    // Start and loop marks are relative to the subsong; without one the ruler keeps its ticks,
    // numbers and play head.
    AddMark(w, {s->startPosition, s->startRow}, first, "playhead.tga", 10, 65);
    AddMark(w, {s->loopPosition, s->loopRow}, first, "loopl.tga", 5, 70);
    AddMark(w, {s->endPosition, s->endRow}, first, "loopr.tga", 5, 65);
  }
  AddPlayHead(w, window.Engine().clock, first);
  AddWidget(w, HotZone(kRulerHotZone, kRulerX, kRulerY, kRulerWidth, kRulerHeight));
}

void MovePlayHead(MainWindow& window) {
  const plinket::Clock& clock = window.Engine().clock;
  const RulerPlace place =
      PlaceOf(clock.position, clock.rowInPosition, window.Editor<SequencerState>().firstShownPosition);
  WidgetManager& w = window.Widgets();
  // Out of view, the head stays where it was and just turns transparent.
  if (place.visible) w.MoveWidget(kPlayHeadId, RulerX(clock.rowInPosition, place.d, 67), 73);
  w.SetProperty(kPlayHeadId, Property::Alpha, place.visible ? 255 : 0);
}

void DrawOrderArea(MainWindow& window) {
  WidgetManager& w = window.Widgets();
  SequencerState& state = window.Editor<SequencerState>();
  const int width = state.showAllChannels ? 160 : 144;
  const int height = kChannelRowHeight * ShownRows(state);
  w.RemoveWidgets(kOrderHotZone, kInactiveRowId);
  AddWidget(w, Panel(kOrderAreaX, kOrderAreaY, width, height, kBlack, kActiveRowId));
  // Cleared before the rows are drawn, so a press that hits nothing leaves -1. The press itself is
  // kept, so every redraw repeats the test, and after scrolling the same press can select another
  // entry.
  state.selectedEntry = state.selectedChannel = state.selectedPattern = -1;
  const plinket::Song& song = window.Engine().song;
  if (const plinket::Subsong* s = window.Engine().CurrentSubsong()) {
    for (int e = 0; e < ShownRows(state); ++e) {
      const int c = ShownChannel(state, e);
      const bool active = c < s->channelCount;
      // Rows at or past the channel count get their own id and halved colours, but their blocks
      // still take part in the hit test.
      const RowPainter row{w, state, active ? kActiveRowId : kInactiveRowId, active ? 0xFFFFFFu : 0x7F7F7Fu,
                           active ? 1u : 2u, e, kOrderAreaY + kChannelRowHeight * e, width};
      DrawChannelRow(row, song, s->orderLists[static_cast<size_t>(c)], c);
      AddWidget(w, Panel(kOrderAreaX, 96 + kChannelRowHeight * e, width, 1, kBlack, row.id));
    }
  }
  if (state.pressX >= 0 && state.pressX < width)
    AddWidget(w, Panel(kOrderAreaX + SnappedPress(state.pressX, state.snap), kOrderAreaY, 1, height,
                       kCursorColour, kActiveRowId));
  // Set by id once the rows exist, so one call covers all the inactive rows' widgets.
  w.SetProperty(kInactiveRowId, Property::Alpha, kDimmedAlpha);
  w.SetProperty(kInactiveRowId, Property::Enabled, 0);
  AddWidget(w, HotZone(kOrderHotZone, kOrderAreaX, kOrderAreaY, width, height));
}

}  // namespace quavrel::shell
