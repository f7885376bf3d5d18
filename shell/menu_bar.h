#pragma once
// The menu bar every editor page carries at the top of the screen (ids 1400
// to 1408): the file and edit menus, the page tabs, play / stop and exit.
// The rows of the two menus come from the page (Page::fileMenu, editMenu);
// the rows every page shares are defined here.

#include <span>

#include "shell/page.h"
#include "toolkit/widget_manager.h"

namespace quavrel::shell {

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

// The shell's own commands, and their rows.
void NewSongCommand(MainWindow& window);
void SettingsCommand(MainWindow& window);
void AllNotesOffCommand(MainWindow& window);
void ExitCommand(MainWindow& window);
inline constexpr MenuRow kNewSongRow{"NEW", &NewSongCommand};  // the sequencer's NEW
inline constexpr MenuRow kSettingsRow{"SETTINGS", &SettingsCommand};
inline constexpr MenuRow kAllNotesOffRow{"ALL NOTES OFF", &AllNotesOffCommand};
inline constexpr MenuRow kExitRow{"EXIT", &ExitCommand};
// The file menu of the pages that have no file commands of their own.
inline constexpr MenuRow kCommonFileMenu[] = {kSettingsRow, kMenuSeparator, kAllNotesOffRow,
                                              kMenuSeparator, kExitRow};

// The row `row` of menu `menu` (1400 or 1401) of `page`; null when there is none.
const MenuRow* MenuRowAt(const Page* page, ControlId menu, int row);

// Adds the menu bar of the editor page `kind` (rows from `page`, which may be
// null for a page without its own menus). The play / stop place holds a
// picture until ShowPlayStopButton puts the button there.
void AddMenuBar(toolkit::WidgetManager& widgets, PageKind kind, const Page* page);
// Replaces the play / stop widget by a button showing the playing or the
// stopped state.
void ShowPlayStopButton(toolkit::WidgetManager& widgets, bool playing);

}  // namespace quavrel::shell
