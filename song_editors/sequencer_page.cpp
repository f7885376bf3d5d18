// The sequencer page (ids 2000..2099): subsongs, order lists, tempo, groove,
// echo and mute. Not built yet: the page shows its background, the menu bar
// and its title.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildSequencerPage() {
  BeginPage(PageKind::Sequencer);
  AddMenuBar();
  widgets_.AddPicture(toolkit::kDecorationId, 70, 15, 104, 41, "labelsequencer.tga");
  RefreshPage();
}

// mode 0 full update, 1 and 2 ruler and order area, 3 channel scroll, 4 play
// head, 5 ruler.
void MainWindow::RefreshSequencerPage(int /*mode*/) {}

void MainWindow::HandleSequencerEvent(ControlId, WidgetEventKind, int, int) {}

// LOAD SONG, SAVE SONG, SAVE SONG AS, EXPORT TO WAV and the edit menu.
void MainWindow::RunSequencerCommand(MenuCommand) {}

}  // namespace quavrel::shell
