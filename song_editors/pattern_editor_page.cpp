// The pattern editor page (ids 2100..2199): one pattern as a note grid, edited
// with the mouse. The pattern's 64 rows show 16 at a time as the grid's
// columns; pitch runs upward, so a note is a brick at the height of its note
// number, and effect amounts are bars.
//
//   layout             the page's widgets as a table
//   RefreshGrid ...    the page's refresh: lists, values, modes, then the grid
//   PressGrid          a press on the grid in the five edit modes
//   NewPattern ...     the pattern list's commands
//   edit menu          clear, transpose, change instrument, copy, paste
//   Handle             the page's events
#include "song_editors/pattern_editor_page.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "engine/song_file.h"
#include "shell/main_window.h"
#include "shell/name_numbers.h"
#include "shell/menu_bar.h"
#include "shell/text_entry.h"
#include "song_editors/pattern_file_commands.h"

namespace quavrel::shell {
namespace {

using plinket::Pattern;
using plinket::PatternRow;
using toolkit::Property;

constexpr ControlId kPatternList = 2100;
constexpr ControlId kPreviousPattern = 2101;
constexpr ControlId kNextPattern = 2102;
constexpr ControlId kNewButton = 2103;
constexpr ControlId kDeleteButton = 2104;
constexpr ControlId kEditButton = 2105;
constexpr ControlId kOctaveDown = 2106;
constexpr ControlId kOctaveUp = 2107;
constexpr ControlId kOctaveBox = 2108;
constexpr ControlId kQuarterDown = 2109;
constexpr ControlId kQuarterUp = 2110;
constexpr ControlId kQuarterBox = 2111;
constexpr ControlId kNoteMode = 2112;
constexpr ControlId kEraseMode = 2113;
constexpr ControlId kEffectMode = 2114;
constexpr ControlId kAmountMode = 2115;
constexpr ControlId kSlideMode = 2116;
constexpr ControlId kInstrumentList = 2117;
constexpr ControlId kEffectList = 2118;
constexpr ControlId kGridZone = 2120;
constexpr ControlId kGridMarks = 2121;  // bars, bricks, names and slide targets
constexpr ControlId kGridPicture = 2122;
constexpr ControlId kPlayLengthList = 2123;
constexpr ControlId kModeLabel = 2124;

// ---- the page's tables ----

struct EditModeChoice {
  int mode;
  ControlId button;
  const char* text;
};
// Each entry ties a mode number to its check box and label text. ShowEditMode looks entries up by
// mode and ChooseEditMode by button, so their order is free, but the numbers must match the named
// constants below, which PressGrid switches on.
constexpr EditModeChoice kEditModes[] = {
    {0, kEffectMode, "EDIT MODE: ADD EFFECT"},   {1, kNoteMode, "EDIT MODE: INSERT NOTE"},
    {2, kSlideMode, "EDIT MODE: INSERT SLIDE"},  {3, kEraseMode, "EDIT MODE: ERASE NOTE"},
    {4, kAmountMode, "EDIT MODE: CHNG FX AMOUNT"},
};
constexpr int kAddEffect = 0, kInsertNote = 1, kInsertSlide = 2, kEraseNote = 3, kChangeAmount = 4;

struct EffectChoice {
  const char* name;  // as the list shows it
  int code;          // as a pattern stores it
};
// The list row and the stored code differ: row 9, FX2 PARAM1, stores 29. Handle turns a chosen row
// into a code by indexing this table, and FillEffectList searches it the other way, so the list
// must be filled in exactly this order.
constexpr EffectChoice kEffects[] = {
    {"NOTHING", 0},     {"SLIDE", 1},       {"VOLUME", 4},      {"FINETUNE", 8},
    {"CHNG ARP", 13},   {"CHNG BPM", 74},   {"FX1 PARAM1", 18}, {"FX1 PARAM2", 19},
    {"FX1 OSCSPD", 21}, {"FX2 PARAM1", 29}, {"FX2 PARAM2", 30}, {"FX2 OSCSPD", 32},
    {"FX3 PARAM1", 40}, {"FX3 PARAM2", 41}, {"FX3 OSCSPD", 43}, {"FX4 PARAM1", 51},
    {"FX4 PARAM2", 52}, {"FX4 OSCSPD", 54},
};
constexpr int kSlide = plinket::effect::kSlide;

constexpr const char* kPlayLengths[] = {"16", "32", "48", "64"};
constexpr int kRowsPerQuarter = 16;

// ---- layout ----

constexpr WidgetSpec kLayout[] = {
    Picture(44, 15, 144, 35, "labelpatedit.tga"),
    Text(30, 38, 80, "PATTERN:"),
    Button(kPreviousPattern, 6, 44, kSmallButton, "-"),
    List(kPatternList, 20, 44).Rows(12),
    Button(kNextPattern, 84, 44, kSmallButton, "+"),
    Button(kNewButton, 120, 44, kMediumButton, "NEW"),
    Button(kDeleteButton, 160, 44, kMediumButton, "DEL"),
    Button(kEditButton, 200, 44, kMediumButton, "EDIT"),
    Rule(4, 66, 232),
    Text(10, 76, 60, "OCTAVE:"),
    Button(kOctaveDown, 55, 70, kSmallButton, "-"),
    Picture(71, 70, 40, 24, "display32.tga"),
    Button(kOctaveUp, 103, 70, kSmallButton, "+"),
    Number(kOctaveBox, 79, 76, 24, 12, 0, 8).Coloured(kWhite),
    Text(134, 76, 80, "STEP:"),
    Button(kQuarterDown, 167, 70, kSmallButton, "-"),
    Picture(183, 70, 40, 24, "display32.tga"),
    Button(kQuarterUp, 215, 70, kSmallButton, "+"),
    Number(kQuarterBox, 191, 76, 24, 12, 0, 3).Coloured(kWhite),
    Picture(0, 90, 240, 153, "notedisplay.tga", kGridPicture),
    CheckBox(kNoteMode, 10, 240, kModeButton, "NOTE"),
    CheckBox(kEraseMode, 55, 240, kModeButton, "CLR"),
    CheckBox(kEffectMode, 100, 240, kModeButton, " FX"),
    CheckBox(kAmountMode, 145, 240, kModeButton, "AMNT"),
    CheckBox(kSlideMode, 190, 240, kModeButton, "SLIDE"),
    List(kInstrumentList, 8, 260).Rows(8).Upward(),
    List(kEffectList, 156, 260).Rows(8).Upward(),
    Rule(4, 283, 232),
    Text(90, 294, 160, "PLAYLENGTH"),
    List(kPlayLengthList, 156, 289).Rows(8).Upward().Items(kPlayLengths),
    Label(kModeLabel, 10, 310, 160, 8, "EDIT MODE: INSERT NOTE"),
};

// The grid: column k (row 16 x shownQuarter + k) and note line n (note octaveBase - n).
constexpr int kGridColumns = 16, kGridLines = 16;
// Sixteen columns of 14 pixels are 224 wide and sixteen lines of 8 are 128 high. PressGrid has its
// own numbers for the grid's edges, so moving or resizing the grid means changing those as well.
constexpr int kColumnPitch = 14, kLinePitch = 8;
constexpr int kBrickX = 2, kBarX = 6, kNameX = 4, kGridTop = 101;
constexpr int kBrickWidth = 13, kBrickHeight = 7, kBarWidth = 6, kNameGlyph = 6;
constexpr int kHighestNameY = 100;  // the name stops before going above this line
constexpr int kSlideCentre = 165;   // a slide's bars start or end on this line
constexpr std::uint32_t kBarColour = 0x777777;

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

// ---- the current pattern ----

plinket::Engine& EngineOf(MainWindow& window) { return window.Engine(); }
PatternEditorState& StateOf(MainWindow& window) { return window.Editor<PatternEditorState>(); }
int PatternCount(MainWindow& window) { return static_cast<int>(EngineOf(window).song.patterns.size()); }

// Keeps the current pattern among the editable ones (1 .. patternCount - 1).
void KeepCurrentPatternInRange(MainWindow& window) {
  int& current = EngineOf(window).clock.patternModePattern;
  // A song with pattern 0 alone gives 1 here, an index past the end; CurrentPattern turns that
  // into null, so its callers must test for it.
  current = std::max(1, std::min(current, PatternCount(window) - 1));
}

// The pattern edited, or null when the song has no pattern but pattern 0.
Pattern* CurrentPattern(MainWindow& window) {
  const int current = EngineOf(window).clock.patternModePattern;
  if (current < 1 || current >= PatternCount(window)) return nullptr;
  return &EngineOf(window).song.patterns[static_cast<size_t>(current)];
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The name of instrument `number` (1-based) in upper case; empty when there is none.
std::string InstrumentName(MainWindow& window, int number) {
  const auto& instruments = EngineOf(window).song.instruments;
  if (number < 1 || number > static_cast<int>(instruments.size())) return {};
  return UpperCase(plinket::NameText(instruments[static_cast<size_t>(number - 1)].name));
}

// ---- refresh: lists, values and modes ----

void FillEffectList(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  w.SetProperty(kEffectList, Property::ClearItems, 0);
  for (const EffectChoice& e : kEffects) w.SetProperty(kEffectList, Property::AddItem, e.name);
  // NOTHING is chosen first so that a current effect whose code is not in kEffects still leaves a
  // defined row chosen. PressGrid can bring in such a code when it takes currentEffect over from a
  // pattern row.
  w.SetProperty(kEffectList, Property::Value, 0);
  for (size_t row = 0; row < std::size(kEffects); ++row)
    if (kEffects[row].code == StateOf(window).currentEffect)
      w.SetProperty(kEffectList, Property::Value, static_cast<std::intptr_t>(row));
}

void FillPatternList(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  const auto& names = EngineOf(window).song.patternNames;
  w.SetProperty(kPatternList, Property::ClearItems, 0);
  // Pattern 0 is left out, so list row r is pattern r + 1. The value set below and the
  // kPatternList case in Handle both rely on this shift.
  for (size_t p = 1; p < names.size(); ++p)
    w.SetProperty(kPatternList, Property::AddItem, UpperCase(names[p]).c_str());
  // This must come before the value is set, and before DrawGrid later in Refresh, because the
  // current number may lie outside the patterns the song now has.
  KeepCurrentPatternInRange(window);
  w.SetProperty(kPatternList, Property::Value, EngineOf(window).clock.patternModePattern - 1);
}

void FillInstrumentList(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  w.SetProperty(kInstrumentList, Property::ClearItems, 0);
  // NO INIT takes row 0, which makes the row number equal to the 1-based instrument number. Handle
  // therefore stores the chosen row in currentInstrument as it is, and 0 means a note without an
  // instrument.
  w.SetProperty(kInstrumentList, Property::AddItem, "NO INIT");
  const int count = static_cast<int>(EngineOf(window).song.instruments.size());
  for (int i = 1; i <= count; ++i)
    w.SetProperty(kInstrumentList, Property::AddItem, InstrumentName(window, i).c_str());
  w.SetProperty(kInstrumentList, Property::Value, window.Shared().currentInstrument);
}

void ShowEditMode(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  // The boxes are all set on each call, so they act as one choice: the old mode's box goes off,
  // and a click on the box already chosen leaves it on.
  for (const EditModeChoice& m : kEditModes) {
    const bool chosen = m.mode == StateOf(window).editMode;
    w.SetProperty(m.button, Property::Value, chosen ? 1 : 0);
    if (chosen) w.SetProperty(kModeLabel, Property::Text, m.text);
  }
}

// ---- refresh: the grid ----

int ColumnX(int column, int offset) { return offset + kColumnPitch * column; }
int LineY(int line) { return kGridTop + kLinePitch * line; }
bool OnGrid(int line) { return line >= 0 && line < kGridLines; }

// The bar of a row with an effect: the slide's speed from the centre line up
// or down, any other effect's value standing on the bottom line.
void AddEffectBar(toolkit::WidgetManager& w, int column, const PatternRow& row) {
  // For an ordinary effect, value 200 gives h 27, so the bar starts at y 128 and is 101 high,
  // ending at the grid's bottom edge, 229. Even value 0 leaves a bar one pixel high, which shows
  // that the row has an effect.
  const bool slide = row.effect == kSlide;
  const int shown = slide ? static_cast<std::uint8_t>(row.param) : row.value;  // read unsigned
  const int h = 127 - shown / 2;
  int top = kGridTop + h, height = 128 - h;
  if (slide) {
    // Negative speeds were read as 128 to 255, and the subtraction with its mask brings speed 0 to
    // the middle. Speed 100 gives h 77 and q 13: a bar from y 114 down to the centre line, 51
    // high. Speed -100 is read as 156 and gives h 49 and q 113: 49 pixels downward from the centre
    // line. Speeds -1 and -2 give q 64 and a bar of no height.
    const int q = (h - 64) & 127;
    if (q > 64) {  // downward from the centre line: speeds below -2
      top = kSlideCentre;
      height = q - 64;
    } else {  // upward to the centre line
      top = kGridTop + q;
      height = 64 - q;
    }
  }
  AddWidget(w, Panel(ColumnX(column, kBarX), top, kBarWidth, height, kBarColour, kGridMarks));
}

// The instrument's name, one letter above the other upward from the brick.
void AddNameAbove(toolkit::WidgetManager& w, int column, int line, const std::string& name) {
  int y = LineY(line) - kNameGlyph;
  for (char c : name) {
    if (y < kHighestNameY) return;
    const char letter[2] = {c, '\0'};
    AddWidget(w, Label(kGridMarks, ColumnX(column, kNameX), y, kNameGlyph, kNameGlyph, letter, kWhite));
    y -= kNameGlyph;
  }
}

void AddBrick(MainWindow& window, int column, const PatternRow& row) {
  const int line = StateOf(window).octaveBase - row.note;
  if (row.note == 0 || !OnGrid(line)) return;
  const char* image = row.instrument == 0 ? "bricke.tga" : row.effect != 0 ? "brickl.tga" : "brickb.tga";
  toolkit::WidgetManager& w = window.Widgets();
  AddWidget(w, Picture(ColumnX(column, kBrickX), LineY(line), kBrickWidth, kBrickHeight, image, kGridMarks));
  if (row.instrument != 0) AddNameAbove(w, column, line, InstrumentName(window, row.instrument));
}

void AddSlideTarget(MainWindow& window, int column, const PatternRow& row) {
  // In a slide row, value holds the target's note number and param the speed, so the target is
  // placed with the same sum as a note. For any other effect, value is an amount and has no place
  // on the pitch scale.
  const int line = StateOf(window).octaveBase - row.value;
  if (row.value == 0 || row.effect != kSlide || !OnGrid(line)) return;
  AddWidget(window.Widgets(), Picture(ColumnX(column, kBrickX), LineY(line), kBrickWidth, kBrickHeight,
                                      "brickr.tga", kGridMarks));
}

// The rows the grid shows, in column order; empty without a pattern.
std::span<const PatternRow> ShownRows(MainWindow& window) {
  const Pattern* pattern = CurrentPattern(window);
  if (!pattern) return {};
  // The clamp keeps the slice within the pattern's 64 rows: quarter 3 covers rows 48 to 63.
  // PressGrid clamps the same way, so that a press changes the row that is drawn.
  const int quarter = std::clamp(StateOf(window).shownQuarter, 0, 3);
  return std::span(pattern->rows).subspan(static_cast<size_t>(kRowsPerQuarter * quarter), kGridColumns);
}

void DrawGrid(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  // The marks share one id, so one call takes away those of the last drawing, however many there
  // were. The hot zone goes too, and DrawGrid does not bring it back: Refresh adds it again after
  // the new marks, and without that step the grid would take no more presses.
  w.RemoveWidgets(kGridMarks, kGridMarks);
  w.RemoveWidgets(kGridZone, kGridZone);
  const std::span<const PatternRow> rows = ShownRows(window);
  for (size_t k = 0; k < rows.size(); ++k)
    if (rows[k].effect != 0) AddEffectBar(w, static_cast<int>(k), rows[k]);
  for (size_t k = 0; k < rows.size(); ++k) AddBrick(window, static_cast<int>(k), rows[k]);
  for (size_t k = 0; k < rows.size(); ++k) AddSlideTarget(window, static_cast<int>(k), rows[k]);
}

int PlayLengthRow(int rows) {
  for (int row = 0; row < 4; ++row)
    if (rows == kRowsPerQuarter * (row + 1)) return row;
  return 3;
}

void Refresh(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  const PatternEditorState& s = StateOf(window);
  FillEffectList(window);
  FillPatternList(window);
  FillInstrumentList(window);
  w.SetProperty(kOctaveBox, Property::Value, s.octaveBase / 12);
  // The box is given the first row of the quarter, 48 for quarter 3, and not the quarter's number;
  // QuarterOf turns it back.
  w.SetProperty(kQuarterBox, Property::Value, kRowsPerQuarter * s.shownQuarter);
  ShowEditMode(window);
  DrawGrid(window);
  w.SetProperty(kPlayLengthList, Property::Value, PlayLengthRow(EngineOf(window).clock.patternModeRows));
  AddWidget(w, HotZone(kGridZone, 0, 90, 240, 153));
  w.Redraw(true);
}

// ---- the grid press ----

// A press at manager (x, y) on the grid's hot zone; outside the active
// rectangle it does nothing.
void PressGrid(MainWindow& window, int x, int y) {
  const int yy = y - 51;
  if (x < 0 || x >= 224 || yy <= 50 || yy >= 178) return;
  Pattern* pattern = CurrentPattern(window);
  if (!pattern) return;
  PatternEditorState& s = StateOf(window);
  const int quarter = std::clamp(s.shownQuarter, 0, 3);
  PatternRow& row = pattern->rows[static_cast<size_t>(kRowsPerQuarter * quarter + x / kColumnPitch)];
  const auto note = static_cast<std::uint8_t>(std::clamp(s.octaveBase - (yy - 50) / kLinePitch, 0, 255));
  switch (s.editMode) {
    case kInsertNote:
      row.note = note;
      row.instrument = static_cast<std::uint8_t>(window.Shared().currentInstrument);
      break;
    case kInsertSlide:
      // The pitch pressed becomes the slide's target. The speed in param is left alone here; it is
      // set by a press in the change amount mode.
      row.value = note;
      row.effect = kSlide;
      s.currentEffect = kSlide;
      break;
    case kEraseNote:
      row = PatternRow{};
      s.currentEffect = 0;
      break;
    case kAddEffect:
      // Pressing again with the same effect keeps the amount already set; a different effect
      // starts from 0, since the old amount belonged to another effect.
      if (row.effect != s.currentEffect) {
        row.effect = static_cast<std::uint8_t>(s.currentEffect);
        row.value = 0;
        row.param = 0;
      }
      break;
    case kChangeAmount: {
      const int amount = 2 * (178 - yy);  // 2 at the bottom .. 254 at the top
      // Half the range is taken off for a slide so that the grid's middle means speed 0: yy 114
      // gives amount 128 and speed 0, the top gives 126 and the bottom -126, which all fit in an
      // int8_t.
      if (row.effect == kSlide) row.param = static_cast<std::int8_t>(amount - 128);
      else row.value = static_cast<std::uint8_t>(amount);
      s.currentEffect = row.effect;
      // The amount has been written by now, so a row without an effect has to be cleared again.
      if (row.effect == 0) {
        row.value = 0;
        row.param = 0;
      } else if (row.effect == kSlide && row.value == 0) {  // a slide without target is none
        row.param = 0;
        row.effect = 0;
        s.currentEffect = 0;
      } else if (row.effect >= 2) {
        row.param = 0;
      }
      break;
    }
    default: break;
  }
  window.Widgets().InvalidateWidget(kGridPicture);
  window.RefreshPage();
}

// ---- edit menu ----

void ClearPattern(MainWindow& window) {
  // The pattern's name is kept apart in song.patternNames and stays.
  if (Pattern* p = CurrentPattern(window)) *p = Pattern{};
  window.RefreshPage();
}

std::uint8_t Moved(std::uint8_t note, int amount) {
  // The lower limit is 1 because 0 means no note. A note that hits a limit loses its distance to
  // the others, so moving back does not restore it: 110 up 12 becomes 115, and down 12 again 103.
  return static_cast<std::uint8_t>(std::clamp(note + amount, 1, 115));
}

// Notes and slide targets move by `amount` semitones, kept within 1..115.
template <int amount>
void Transpose(MainWindow& window) {
  if (Pattern* p = CurrentPattern(window)) {
    for (PatternRow& row : p->rows) {
      if (row.note != 0) row.note = Moved(row.note, amount);
      // Only a slide's value is a note; moving the value of another effect would change its
      // amount.
      if (row.effect == kSlide && row.value != 0) row.value = Moved(row.value, amount);
    }
  }
  window.RefreshPage();
}

void ChangeInstrument(MainWindow& window) {
  if (Pattern* p = CurrentPattern(window)) {
    // Rows without an instrument are passed over. With NO INIT chosen, the others get 0 as well,
    // and a later CHANGE INSTRUMENT no longer reaches them.
    for (PatternRow& row : p->rows)
      if (row.instrument != 0) row.instrument = static_cast<std::uint8_t>(window.Shared().currentInstrument);
  }
  window.RefreshPage();
}

void CopyPattern(MainWindow& window) {
  if (const Pattern* p = CurrentPattern(window)) window.Session<PatternClipboard>().pattern = *p;
}

void PastePattern(MainWindow& window) {
  // Before the first copy the buffer is all zero, so pasting then clears the pattern. The name is
  // not part of the copy.
  if (Pattern* p = CurrentPattern(window)) *p = window.Session<PatternClipboard>().pattern;
  EngineOf(window).clock.patternModeRow = 0;
  window.RefreshPage();
  Refresh(window);
}

constexpr MenuRow kFileMenu[] = {
    {"NEW", &NewPattern},       kMenuSeparator, {"LOAD PATTERN", &LoadPattern},
    kMenuSeparator,             {"SAVE PATTERN", &SavePattern}, kMenuSeparator,
    {"REMOVE PATTERN", &RemovePattern}, kMenuSeparator, kSettingsRow,
    kMenuSeparator,             kAllNotesOffRow, kMenuSeparator, kExitRow};
constexpr MenuRow kEditMenu[] = {
    {"CLEAR", &ClearPattern},          kMenuSeparator,
    {"TRANSPOSE +12", &Transpose<12>}, {"TRANSPOSE -12", &Transpose<-12>},
    {"TRANSPOSE +1", &Transpose<1>},   {"TRANSPOSE -1", &Transpose<-1>},
    kMenuSeparator,                    {"CHANGE INSTRUMENT", &ChangeInstrument},
    kMenuSeparator,                    {"COPY PATTERN", &CopyPattern},
    {"PASTE PATTERN", &PastePattern}};

// ---- events ----

void ChooseEditMode(MainWindow& window, ControlId button) {
  for (const EditModeChoice& m : kEditModes)
    if (m.button == button) StateOf(window).editMode = m.mode;
  ShowEditMode(window);
}

// The shown quarter from the box: 0..3 while it is dragged, or the first row of
// a quarter (0, 16, 32, 48) as the refresh shows it.
int QuarterOf(std::intptr_t shown) {
  // The two readings cannot clash: 0 means the first quarter in both, and 1 to 3 are not the first
  // row of any quarter. A shown 32 is divided by 16 and gives 2.
  if (shown >= 0 && shown <= 3) return static_cast<int>(shown);
  return static_cast<int>(std::clamp<std::intptr_t>(shown / kRowsPerQuarter, 0, 3));
}

void StepCurrentPattern(MainWindow& window, int step) {
  int& current = EngineOf(window).clock.patternModePattern;
  // std::clamp needs a lower limit that is not above the upper one; the inner max sees to that
  // when pattern 0 is the only one. At either end the step stays put and does not wrap.
  current = std::clamp(current + step, 1, std::max(1, PatternCount(window) - 1));
  window.RefreshPage();
}

void EditPatternName(MainWindow& window) {
  const int current = EngineOf(window).clock.patternModePattern;
  const auto& names = EngineOf(window).song.patternNames;
  if (current < 1 || current >= static_cast<int>(names.size())) return;
  // Only the text and the kind of target go along, not the pattern's number: Store reads
  // patternModePattern again at OKAY, so the current pattern must not change while the keyboard is
  // open.
  window.OpenTextEntry(names[static_cast<size_t>(current)], kPatternName, 20);
}

void Handle(MainWindow& window, const WidgetEvent& event) {
  using Kind = WidgetEventKind;
  PatternEditorState& s = StateOf(window);
  toolkit::WidgetManager& w = window.Widgets();
  const bool click = event.kind == Kind::Click, select = event.kind == Kind::Select;
  switch (event.controlId) {
    case kPatternList:
      if (!select) return;
      EngineOf(window).clock.patternModePattern = event.x + 1;
      return window.RefreshPage();
    case kPreviousPattern: if (click) StepCurrentPattern(window, -1); return;
    case kNextPattern: if (click) StepCurrentPattern(window, +1); return;
    case kNewButton: if (click) NewPattern(window); return;
    case kDeleteButton: if (click) RemovePattern(window); return;
    case kEditButton: if (click) EditPatternName(window); return;
    case kOctaveDown:
    case kOctaveUp:
      if (!click) return;
      // The buttons move the base by 12 and keep its remainder, so 80 becomes 92; the box below
      // sets exact multiples of 12, so a 6 there gives 72.
      s.octaveBase = std::clamp(s.octaveBase + (event.controlId == kOctaveUp ? 12 : -12), 0, 108);
      w.SetProperty(kOctaveBox, Property::Value, s.octaveBase / 12);
      return window.RefreshPage();
    case kOctaveBox:
      s.octaveBase = 12 * static_cast<int>(std::clamp<std::intptr_t>(w.GetProperty(kOctaveBox, Property::Value), 0, 9));
      return window.RefreshPage();
    case kQuarterDown:
    case kQuarterUp:
      if (!click) return;
      s.shownQuarter = std::clamp(s.shownQuarter + (event.controlId == kQuarterUp ? 1 : -1), 0, 3);
      w.SetProperty(kQuarterBox, Property::Value, s.shownQuarter);
      return window.RefreshPage();
    case kQuarterBox:
      s.shownQuarter = QuarterOf(w.GetProperty(kQuarterBox, Property::Value));
      return window.RefreshPage();
    case kNoteMode: case kEraseMode: case kEffectMode: case kAmountMode: case kSlideMode:
      if (click) ChooseEditMode(window, event.controlId);
      return;
    case kInstrumentList:
      if (select) window.Shared().currentInstrument = event.x;
      return;
    case kEffectList:
      if (select && event.x >= 0 && event.x < static_cast<int>(std::size(kEffects)))
        s.currentEffect = kEffects[static_cast<size_t>(event.x)].code;
      return;
    case kGridZone:
      if (event.kind == Kind::Press) PressGrid(window, event.x, event.y);
      return;
    case kPlayLengthList:
      if (select && event.x >= 0 && event.x < 4) EngineOf(window).clock.patternModeRows = kRowsPerQuarter * (event.x + 1);
      return;
    default: return;
  }
}

}  // namespace

// ---- the pattern list's commands ----

bool RoomForAnotherPattern(const plinket::Song& song) {
  return song.patterns.size() < static_cast<size_t>(plinket::kMaxPatterns);
}

void NewPattern(MainWindow& window) {
  // Order entries name patterns 0..32767 and a song file keeps no more: a pattern
  // beyond them could never be played, and the song could not be loaded again.
  if (!RoomForAnotherPattern(window.Engine().song)) return;
  // The new name takes the highest number found in the names plus 1, not the pattern count, so
  // that removals do not lead to a repeated number. Starting at 1 makes Pat2 the lowest name
  // given.
  int highest = 1;
  for (const std::string& name : window.Engine().song.patternNames)
    highest = std::max(highest, NumberInName(name));
  const int added = plinket::AddPattern(window.Engine(), "Pat" + std::to_string(highest + 1));
  window.Engine().clock.patternModePattern = added;
  window.RefreshPage();
}

namespace {

const platform::MessageRequest kLastPatternError{
    "Quavrel Error!", "You can't delete this pattern.\nThere always has to be at least one pattern...",
    platform::MessageIcon::Warning, platform::MessageButtons::Ok};
const platform::MessageRequest kPatternInUseQuestion{
    "Oh oh...", "The pattern is still used in the song\nContinue anyway?", platform::MessageIcon::Warning,
    platform::MessageButtons::YesNo};

bool UsedInSong(const plinket::Song& song, int pattern) {
  for (const plinket::Subsong& subsong : song.subsongs)
    for (const plinket::OrderList& list : subsong.orderLists)
      for (const plinket::OrderEntry& entry : list)
        if (entry.pattern == pattern) return true;
  return false;
}

}  // namespace

void RemovePattern(MainWindow& window) {
  plinket::Engine& e = window.Engine();
  if (e.song.patterns.size() <= 2) {
    window.Dialogs().ShowMessage(kLastPatternError);
    return;
  }
  const int current = e.clock.patternModePattern;
  // The question appears only when the pattern is in use, since && stops at a false left side; any
  // answer but Yes leaves the song untouched.
  if (UsedInSong(e.song, current) &&
      window.Dialogs().ShowMessage(kPatternInUseQuestion) != platform::MessageAnswer::Yes)
    return;
  // Order entries of the pattern play pattern 0, higher numbers move down; the
  // current pattern then names the next one, or the new last.
  plinket::RemovePattern(e, current);
  window.RefreshPage();
}

// Build alone does not make the page ready: the grid's hot zone and the items of the pattern,
// instrument and effect lists are added in Refresh, so that has to run before the user can work
// with them.
extern const Page kPatternEditorPage{
    .kind = PageKind::PatternEditor,
    .firstId = 2100,
    .lastId = 2199,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
    .fileMenu = kFileMenu,
    .editMenu = kEditMenu,
};

}  // namespace quavrel::shell
