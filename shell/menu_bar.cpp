/*
 * Lays out the bar across the top of an editor page and turns a chosen menu row back into a
 * command. The constant row tables serve both directions: AddMenu fills a drop-down from the same
 * span that MenuCommandAt later indexes, so a row's place on the screen is its index in the table.
 * AddMenuBar adds the menus, the page tabs, a play / stop picture and the exit button;
 * ShowPlayStopButton can then put a button in the picture's place. Nothing is remembered between
 * calls, so MenuCommandAt must be given the page the bar was built for, or the row numbers refer
 * to another table.
 */
#include "shell/menu_bar.h"

#include <string>

#include "shell/page_parts.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;
using toolkit::WidgetManager;
using enum MenuCommand;

// A separator takes up a row number like any other entry: in the pattern editor's file menu NEW is
// row 0, the separator row 1 and LOAD PATTERN row 2.
constexpr MenuRow kSeparator{kMenuSeparator, None};

constexpr MenuRow kPatternEditorFile[] = {
    {"NEW", NewPattern}, kSeparator, {"LOAD PATTERN", LoadPattern}, kSeparator,
    {"SAVE PATTERN", SavePattern}, kSeparator, {"REMOVE PATTERN", RemovePattern}, kSeparator,
    {"SETTINGS", Settings}, kSeparator, {"ALL NOTES OFF", AllNotesOff}, kSeparator,
    {"EXIT", Exit}};
// The longest of the tables with 14 rows, still below the limit of 16 visible rows that AddMenu
// sets.
constexpr MenuRow kSequencerFile[] = {
    {"NEW", NewSong}, kSeparator, {"LOAD SONG", LoadSong}, kSeparator,
    {"SAVE SONG", SaveSong}, {"SAVE SONG AS", SaveSongAs}, kSeparator,
    {"EXPORT TO WAV", ExportWav}, kSeparator, {"SETTINGS", Settings}, kSeparator,
    {"ALL NOTES OFF", AllNotesOff}, kSeparator, {"EXIT", Exit}};
constexpr MenuRow kInstrumentFile[] = {
    {"NEW", NewInstrument}, kSeparator, {"LOAD INSTRUMENT", LoadInstrument}, kSeparator,
    {"SAVE INSTRUMENT", SaveInstrument}, kSeparator, {"REMOVE INSTRUMENT", RemoveInstrument},
    kSeparator, {"SETTINGS", Settings}, kSeparator, {"ALL NOTES OFF", AllNotesOff}, kSeparator,
    {"EXIT", Exit}};
constexpr MenuRow kSampleFile[] = {
    {"LOAD SAMPLE", LoadSample}, kSeparator, {"REMOVE SAMPLE", RemoveSample}, kSeparator,
    {"SETTINGS", Settings}, kSeparator, {"ALL NOTES OFF", AllNotesOff}, kSeparator,
    {"EXIT", Exit}};
constexpr MenuRow kOtherFile[] = {
    {"SETTINGS", Settings}, kSeparator, {"ALL NOTES OFF", AllNotesOff}, kSeparator,
    {"EXIT", Exit}};

constexpr MenuRow kPatternEditorEdit[] = {
    {"CLEAR", PatternClear}, kSeparator, {"TRANSPOSE +12", PatternTransposeUpOctave},
    {"TRANSPOSE -12", PatternTransposeDownOctave}, {"TRANSPOSE +1", PatternTransposeUp},
    {"TRANSPOSE -1", PatternTransposeDown}, kSeparator,
    {"CHANGE INSTRUMENT", PatternChangeInstrument}, kSeparator,
    {"COPY PATTERN", PatternCopy}, {"PASTE PATTERN", PatternPaste}};
constexpr MenuRow kSequencerEdit[] = {
    {"INSERT", SequencerInsert}, {"DELETE", SequencerDelete}, {"TRIM", SequencerTrim}, kSeparator,
    {"GO TO PATTERN", SequencerGoToPattern}};

// One widget of the bar; a tab of the page shown is a picture of its
// highlighted image instead of a button.
struct BarCell {
  ControlId id;
  int x, width;
  const char* normal;
  const char* highlighted;
};
constexpr int kBarHeight = 24;
// The cells touch without gaps: each x is the x plus the width of the cell before, as in 0 + 37 =
// 37 and 37 + 45 = 82. With the play / stop place (171 + 54 = 225) the bar ends at 225 + 15 = 240.
// A changed width moves every cell to its right.
constexpr BarCell kFileMenuCell{kFileMenuId, 0, 37, "menu1n.tga", "menu1h.tga"};
constexpr BarCell kEditMenuCell{kEditMenuId, 37, 45, "menu2n.tga", "menu2h.tga"};
constexpr BarCell kSequencerTab{kSequencerTabId, 82, 16, "menu3n.tga", "menu3h.tga"};
constexpr BarCell kPatternTab{kPatternEditorTabId, 98, 17, "menu4n.tga", "menu4h.tga"};
constexpr BarCell kInstrumentTab{kInstrumentTabId, 115, 15, "menu5n.tga", "menu5h.tga"};
constexpr BarCell kWaveTab{kWaveTabId, 130, 20, "menu6n.tga", "menu6h.tga"};
constexpr BarCell kSampleTab{kSampleTabId, 150, 21, "menu7n.tga", "menu7h.tga"};
constexpr BarCell kExitCell{kExitButtonId, 225, 15, "menu8n.tga", "menu8h.tga"};
// Play / stop has no BarCell because its images depend on whether the song plays; it fills the
// space between the sample tab and the exit button.
constexpr int kPlayStopX = 171, kPlayStopWidth = 54;

void AddButtonCell(WidgetManager& w, const BarCell& c) {
  w.AddButton(c.id, c.x, 0, c.width, kBarHeight, c.normal, c.highlighted);
}
// The id is passed apart from the cell, so that a tab can also be drawn under the shared
// decoration id.
void AddPictureCell(WidgetManager& w, ControlId id, const BarCell& c, const char* image) {
  w.AddPicture(id, c.x, 0, c.width, kBarHeight, image);
}

void AddMenu(WidgetManager& w, const BarCell& c, std::span<const MenuRow> rows) {
  w.AddComboBox(c.id, c.x, 0, c.width, kBarHeight, c.normal, c.highlighted, 136, 24,
                "menuitemn.tga", "menuitems.tga", 20, 20, "but1n.tga", "but1s.tga");
  SetUpListPopup(w, c.id, 224, 16);
  w.SetProperty(c.id, Property::ShowText, 0);
  for (const MenuRow& row : rows) {
    // A string_view need not end in a null character, and the property takes a C string, hence the
    // copy.
    const std::string text(row.text);
    w.SetProperty(c.id, Property::AddItem, text.c_str());
  }
}

// A tab is a button only where it leads to another page; the wave and sample tabs are pictures on
// every page.
void AddPageTabs(WidgetManager& w, PageKind page) {
  if (page == PageKind::Sequencer) AddPictureCell(w, kSequencerTabId, kSequencerTab, kSequencerTab.highlighted);
  else AddButtonCell(w, kSequencerTab);
  if (page == PageKind::PatternEditor) AddPictureCell(w, kPatternEditorTabId, kPatternTab, kPatternTab.highlighted);
  else AddButtonCell(w, kPatternTab);
  // Here both pictures go under the decoration id, so this function adds no widget with
  // kInstrumentTabId or kWaveTabId on the instrument page.
  if (page == PageKind::InstrumentEditor) {
    AddPictureCell(w, toolkit::kDecorationId, kInstrumentTab, kInstrumentTab.highlighted);
    AddPictureCell(w, toolkit::kDecorationId, kWaveTab, kWaveTab.normal);
  } else {
    AddButtonCell(w, kInstrumentTab);
    const bool wavePage = page == PageKind::WaveBank || page == PageKind::WaveEditor ||
                          page == PageKind::WaveFxEditor;
    AddPictureCell(w, kWaveTabId, kWaveTab, wavePage ? kWaveTab.highlighted : kWaveTab.normal);
  }
  AddPictureCell(w, kSampleTabId, kSampleTab,
                 page == PageKind::SampleEditor ? kSampleTab.highlighted : kSampleTab.normal);
}

}  // namespace

// The spans point into constant tables that live as long as the program, so callers may keep them.
// Pages not listed get an empty span.
std::span<const MenuRow> FileMenuRows(PageKind page) {
  switch (page) {
    case PageKind::PatternEditor: return kPatternEditorFile;
    case PageKind::Sequencer: return kSequencerFile;
    case PageKind::InstrumentEditor: return kInstrumentFile;
    case PageKind::SampleEditor: return kSampleFile;
    case PageKind::WaveEditor:
    case PageKind::WaveBank:
    case PageKind::WaveFxEditor: return kOtherFile;
    default: return {};
  }
}

std::span<const MenuRow> EditMenuRows(PageKind page) {
  switch (page) {
    case PageKind::PatternEditor: return kPatternEditorEdit;
    case PageKind::Sequencer: return kSequencerEdit;
    default: return {};
  }
}

// Example: on the sequencer, edit menu row 4 is GO TO PATTERN, row 3 gives None through the
// separator's own entry, and row 5 gives None through the range check. An unknown menu id yields
// an empty span, so each of its rows is rejected too.
MenuCommand MenuCommandAt(PageKind page, ControlId menu, int row) {
  const std::span<const MenuRow> rows = menu == kFileMenuId   ? FileMenuRows(page)
                                        : menu == kEditMenuId ? EditMenuRows(page)
                                                              : std::span<const MenuRow>{};
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return None;
  return rows[static_cast<size_t>(row)].command;
}

void AddMenuBar(WidgetManager& w, PageKind page) {
  AddMenu(w, kFileMenuCell, FileMenuRows(page));
  // A page without edit rows still gets a widget with the edit menu's id and place, but as a
  // picture that has no rows to choose.
  if (!EditMenuRows(page).empty()) AddMenu(w, kEditMenuCell, EditMenuRows(page));
  else AddPictureCell(w, kEditMenuId, kEditMenuCell, "menu2g.tga");
  AddPageTabs(w, page);
  w.AddPicture(kPlayStopId, kPlayStopX, 0, kPlayStopWidth, kBarHeight, "menu7n_b.tga");
  AddButtonCell(w, kExitCell);
}

void ShowPlayStopButton(WidgetManager& w, bool playing) {
  // Whatever holds the play / stop id goes first, be it the picture from AddMenuBar or an earlier
  // button, so the function can be called again at each change of state without stacking widgets.
  w.RemoveWidgets(kPlayStopId, kPlayStopId);
  w.AddButton(kPlayStopId, kPlayStopX, 0, kPlayStopWidth, kBarHeight,
              playing ? "menu7h_b.tga" : "menu7n_b.tga", playing ? "menu7hs_b.tga" : "menu7ns_b.tga");
}

}  // namespace quavrel::shell
