#pragma once
// The menu bar every editor page carries at the top of the screen (ids 1400
// to 1408): the file and edit menus, the page tabs, play / stop and exit.

#include <span>
#include <string_view>

#include "shell/editor_state.h"
#include "toolkit/widget_manager.h"

namespace quavrel::shell {

using toolkit::ControlId;

inline constexpr ControlId kFileMenuId = 1400;
inline constexpr ControlId kEditMenuId = 1401;
inline constexpr ControlId kSequencerTabId = 1402;
inline constexpr ControlId kPatternEditorTabId = 1403;
inline constexpr ControlId kInstrumentTabId = 1404;
inline constexpr ControlId kWaveTabId = 1405;    // indicator only
inline constexpr ControlId kSampleTabId = 1406;  // indicator only
inline constexpr ControlId kExitButtonId = 1407;
inline constexpr ControlId kPlayStopId = 1408;
inline constexpr ControlId kFirstMenuBarId = 1400;
inline constexpr ControlId kLastMenuBarId = 1408;

// What a menu row does. Rows of the shell's own commands (NEW song on the
// sequencer, SETTINGS, ALL NOTES OFF, EXIT) are run by the dispatcher; the
// others by the page that shows the menu.
enum class MenuCommand {
  None,  // a separator: choosing it does nothing
  NewSong, LoadSong, SaveSong, SaveSongAs, ExportWav,
  NewPattern, LoadPattern, SavePattern, RemovePattern,
  NewInstrument, LoadInstrument, SaveInstrument, RemoveInstrument,
  LoadSample, RemoveSample,
  Settings, AllNotesOff, Exit,
  SequencerInsert, SequencerDelete, SequencerTrim, SequencerGoToPattern,
  PatternClear, PatternTransposeUpOctave, PatternTransposeDownOctave, PatternTransposeUp,
  PatternTransposeDown, PatternChangeInstrument, PatternCopy, PatternPaste,
};

struct MenuRow {
  std::string_view text;
  MenuCommand command;
};

inline constexpr std::string_view kMenuSeparator = "-------------------";

// The rows of the file menu (1400) and of the edit menu (1401) on a page;
// empty where the page has no such menu.
std::span<const MenuRow> FileMenuRows(PageKind page);
std::span<const MenuRow> EditMenuRows(PageKind page);
// The command of row `row` of menu `menu` on `page`; None for separators and
// rows that do not exist.
MenuCommand MenuCommandAt(PageKind page, ControlId menu, int row);

// Adds the menu bar of `page` (an editor page). The play / stop place holds a
// picture until ShowPlayStopButton puts the button there.
void AddMenuBar(toolkit::WidgetManager& widgets, PageKind page);
// Replaces the play / stop widget by a button showing the playing or the
// stopped state.
void ShowPlayStopButton(toolkit::WidgetManager& widgets, bool playing);

}  // namespace quavrel::shell
