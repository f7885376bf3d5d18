// The wave bank page (ids 1700..1799): the instrument's sixteen waves, five
// at a time. Not built yet: the page shows its background, the menu bar and
// its title.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildWaveBankPage() {
  BeginPage(PageKind::WaveBank);
  AddMenuBar();
  widgets_.AddPicture(toolkit::kDecorationId, 132, 22, 108, 33, "labelwavebank.tga");
  RefreshPage();
}

void MainWindow::RefreshWaveBankPage(bool /*fullRedraw*/) {}

void MainWindow::HandleWaveBankEvent(ControlId, WidgetEventKind, int, int) {}

}  // namespace quavrel::shell
