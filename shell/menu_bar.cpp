/*
 * Lays out the bar from left to right using the cell constants below, and finds the row behind a
 * menu choice. AddMenuBar fills the menus from the same spans that MenuRowAt indexes, so a row
 * number counted on screen leads to the matching command. The bar takes no notice of playback:
 * AddMenuBar puts a picture under kPlayStopId, and ShowPlayStopButton has to run after it to put a
 * working button there.
 */
#include "shell/menu_bar.h"

#include <string>

#include "shell/main_window.h"

namespace quavrel::shell {

// MenuRow stores a plain function pointer, so each member call is wrapped in a free function.
void NewSongCommand(MainWindow& window) { window.NewSong(); }
void SettingsCommand(MainWindow& window) { window.OpenSettingsPage(); }
void AllNotesOffCommand(MainWindow& window) { window.AllNotesOff(); }
void ExitCommand(MainWindow& window) { window.Exit(); }

namespace {

using toolkit::Property;
using toolkit::WidgetManager;

// The cells of the bar: an image pair each; a tab of the page shown is a
// picture of its highlighted image instead of a button.
constexpr ButtonStyle kFileCell{37, 24, "menu1n.tga", "menu1h.tga"};
constexpr ButtonStyle kEditCell{45, 24, "menu2n.tga", "menu2h.tga"};
constexpr ButtonStyle kSequencerCell{16, 24, "menu3n.tga", "menu3h.tga"};
constexpr ButtonStyle kPatternCell{17, 24, "menu4n.tga", "menu4h.tga"};
constexpr ButtonStyle kInstrumentCell{15, 24, "menu5n.tga", "menu5h.tga"};
constexpr ButtonStyle kWaveCell{20, 24, "menu6n.tga", "menu6h.tga"};
constexpr ButtonStyle kSampleCell{21, 24, "menu7n.tga", "menu7h.tga"};
constexpr ButtonStyle kExitCell{15, 24, "menu8n.tga", "menu8h.tga"};
constexpr ButtonStyle kPlayStopped{54, 24, "menu7n_b.tga", "menu7ns_b.tga"};
constexpr ButtonStyle kPlayPlaying{54, 24, "menu7h_b.tga", "menu7hs_b.tga"};

// The style is held by reference and must outlive the cell; the namespace-scope constants above
// do.
struct Cell {
  ControlId id;
  int x;
  const ButtonStyle& style;
};
// Each x is the previous cell's x plus its width: 82 + 16 = 98, 98 + 17 = 115, and so on to the
// exit button at 171 + 54 = 225. Changing one width means moving every cell to its right.
constexpr Cell kSequencerTab{kSequencerTabId, 82, kSequencerCell};
constexpr Cell kPatternTab{kPatternEditorTabId, 98, kPatternCell};
constexpr Cell kInstrumentTab{kInstrumentTabId, 115, kInstrumentCell};
constexpr Cell kWaveTab{kWaveTabId, 130, kWaveCell};
constexpr Cell kSampleTab{kSampleTabId, 150, kSampleCell};
constexpr int kPlayStopX = 171;

WidgetSpec TabButton(const Cell& c) {
  return ImageButton(c.id, c.x, 0, c.style.width, c.style.height, c.style);
}
WidgetSpec CellPicture(const Cell& c, const char* image, ControlId id) {
  return Picture(c.x, 0, c.style.width, c.style.height, image, id);
}

void AddMenu(WidgetManager& w, ControlId id, int x, const ButtonStyle& cell,
             std::span<const MenuRow> rows) {
  AddWidget(w, Menu(id, x, cell.width, cell));
  // A string_view need not end in a zero, so a temporary string supplies one; it lives only until
  // the call returns. Separators are added too and take up a row number.
  for (const MenuRow& row : rows) w.SetProperty(id, Property::AddItem, std::string(row.text).c_str());
}

// Three page kinds share the one wave tab, which is highlighted on each of them.
bool IsWavePage(PageKind kind) {
  return kind == PageKind::WaveBank || kind == PageKind::WaveEditor || kind == PageKind::WaveFxEditor;
}

void AddPageTabs(WidgetManager& w, PageKind kind) {
  AddWidget(w, kind == PageKind::Sequencer ? CellPicture(kSequencerTab, kSequencerCell.pressed, kSequencerTabId)
                                           : TabButton(kSequencerTab));
  AddWidget(w, kind == PageKind::PatternEditor ? CellPicture(kPatternTab, kPatternCell.pressed, kPatternEditorTabId)
                                               : TabButton(kPatternTab));
  // On the instrument page both pictures carry kDecorationId, so no widget there has
  // kInstrumentTabId or kWaveTabId.
  if (kind == PageKind::InstrumentEditor) {
    AddWidget(w, CellPicture(kInstrumentTab, kInstrumentCell.pressed, kDecorationId));
    AddWidget(w, CellPicture(kWaveTab, kWaveCell.normal, kDecorationId));
  } else {
    AddWidget(w, TabButton(kInstrumentTab));
    AddWidget(w, CellPicture(kWaveTab, IsWavePage(kind) ? kWaveCell.pressed : kWaveCell.normal, kWaveTabId));
  }
  AddWidget(w, CellPicture(kSampleTab, kind == PageKind::SampleEditor ? kSampleCell.pressed : kSampleCell.normal,
                           kSampleTabId));
}

}  // namespace

// A page without file commands of its own gets the common ones.
std::span<const MenuRow> FileMenuOf(const Page* page) {
  return page && !page->fileMenu.empty() ? page->fileMenu : kCommonFileMenu;
}

// An unknown menu id, or the edit menu without a page, leaves `rows` empty, so the bounds check
// returns null. A separator is returned like any other row, with a null `run`: in the common file
// menu that is row 1, between SETTINGS and ALL NOTES OFF.
const MenuRow* MenuRowAt(const Page* page, ControlId menu, int row) {
  std::span<const MenuRow> rows;
  if (menu == kFileMenuId) rows = FileMenuOf(page);
  if (menu == kEditMenuId && page) rows = page->editMenu;
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
  return &rows[static_cast<size_t>(row)];
}

void AddMenuBar(WidgetManager& w, PageKind kind, const Page* page) {
  AddMenu(w, kFileMenuId, 0, kFileCell, FileMenuOf(page));
  // Both branches use kEditMenuId, so the id exists whether or not the page has edit rows.
  if (page && !page->editMenu.empty()) AddMenu(w, kEditMenuId, 37, kEditCell, page->editMenu);
  else AddWidget(w, Picture(37, 0, kEditCell.width, kEditCell.height, "menu2g.tga", kEditMenuId));
  AddPageTabs(w, kind);
  AddWidget(w, Picture(kPlayStopX, 0, kPlayStopped.width, kPlayStopped.height, kPlayStopped.normal, kPlayStopId));
  AddWidget(w, ImageButton(kExitButtonId, 225, 0, kExitCell.width, kExitCell.height, kExitCell));
}

void ShowPlayStopButton(WidgetManager& w, bool playing) {
  // Clears the picture or an earlier button first, so repeated calls leave a single widget under
  // this id.
  w.RemoveWidgets(kPlayStopId, kPlayStopId);
  const ButtonStyle& face = playing ? kPlayPlaying : kPlayStopped;
  AddWidget(w, ImageButton(kPlayStopId, kPlayStopX, 0, face.width, face.height, face));
}

}  // namespace quavrel::shell
