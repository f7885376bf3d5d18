#pragma once
// A page of the editor, as the dispatcher sees it: one table row per page, in
// the page's own file, handed to the main window at construction.
//
//   extern const Page kSequencerPage = {
//       .kind = PageKind::Sequencer, .firstId = 2000, .lastId = 2099,
//       .build = Build, .refresh = Refresh, .handle = Handle,
//       .fileMenu = kFileMenu, .editMenu = kEditMenu, .onTimer = FollowSong};
//
// Building a page: the main window sets the page kind, removes every widget,
// adds the background, the menu bar (editor pages), then calls `build` for the
// page's own widgets, then RefreshPage, which calls `refresh`.

#include <span>
#include <string_view>

#include "shell/editor_state.h"
#include "shell/layout.h"
#include "toolkit/widget.h"

namespace quavrel::shell {

class MainWindow;
using toolkit::ControlId;
using toolkit::WidgetEvent;

// A row of a menu of the menu bar: its text and what choosing it does
// (nothing for separators).
struct MenuRow {
  std::string_view text;
  void (*run)(MainWindow&) = nullptr;
};
inline constexpr std::string_view kMenuSeparatorText = "-------------------";
inline constexpr MenuRow kMenuSeparator{kMenuSeparatorText, nullptr};

using PageAction = void (*)(MainWindow&);

struct Page {
  PageKind kind = PageKind::Sequencer;
  // Widget events with ids in firstId..lastId go to `handle`.
  ControlId firstId = 0, lastId = -1;
  // Widgets added before the menu bar (a title that the bar's cells paint over).
  std::span<const WidgetSpec> underMenuBar = {};
  PageAction build = nullptr;    // the page's own widgets (after background and menu bar)
  PageAction refresh = nullptr;  // the page's part of RefreshPage; null: only the redraw
  void (*handle)(MainWindow&, const WidgetEvent&) = nullptr;
  std::span<const MenuRow> fileMenu = {};  // rows of the file menu (editor pages)
  std::span<const MenuRow> editMenu = {};  // rows of the edit menu; empty: the menu is greyed
  // On each refresh-timer tick that follows an audio buffer (the play head).
  PageAction onTimer = nullptr;
  // The page's wave views re-bound to the sounding preview voice (sound pages): run
  // when a hardware button starts a preview and on each such timer tick.
  PageAction refreshLiveWaves = nullptr;
};

}  // namespace quavrel::shell
