// The wave FX page (ids 1800..1899): the instrument's four wave-effect
// units. Not built yet: the page shows its background, the menu bar and its
// title.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildWaveFxPage() {
  BeginPage(PageKind::WaveFxEditor);
  AddMenuBar();
  widgets_.AddPicture(toolkit::kDecorationId, 62, 15, 98, 34, "labelwavefx.tga");
  RefreshPage();
}

void MainWindow::RefreshWaveFxPage() {}

void MainWindow::HandleWaveFxEvent(ControlId, WidgetEventKind, int, int) {}

}  // namespace quavrel::shell
