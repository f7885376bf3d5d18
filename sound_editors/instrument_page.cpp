// The instrument page (ids 1600..1699): the instrument's parameters, its
// waves and envelopes. Not built yet: the page shows its background, its
// title and the menu bar.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildInstrumentPage() {
  BeginPage(PageKind::InstrumentEditor);
  widgets_.AddPicture(toolkit::kDecorationId, 62, 15, 115, 33, "labelsoundbank.tga");
  AddMenuBar();
  RefreshPage();
}

void MainWindow::RefreshInstrumentPage() {}

void MainWindow::HandleInstrumentEvent(ControlId, WidgetEventKind, int, int) {}

// NEW, LOAD INSTRUMENT, SAVE INSTRUMENT and REMOVE INSTRUMENT.
void MainWindow::RunInstrumentCommand(MenuCommand) {}

// No page binds wave views to the preview voice yet: only repaint.
void MainWindow::RefreshLiveWaves() { widgets_.Redraw(false); }

}  // namespace quavrel::shell
