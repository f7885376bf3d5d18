// The wave edit page (ids 1500..1599): one wave drawn by hand and the wave
// operations. Not built yet: the page shows its background, the menu bar and
// its title.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildWaveEditPage() {
  BeginPage(PageKind::WaveEditor);
  AddMenuBar();
  widgets_.AddPicture(toolkit::kDecorationId, 45, 20, 162, 35, "labelwavebankedit.tga");
  RefreshPage();
}

void MainWindow::RefreshWaveEditPage() {}

void MainWindow::HandleWaveEditEvent(ControlId, WidgetEventKind, int, int) {}

}  // namespace quavrel::shell
