// The sample page (ids 1900..1999): the instrument's sample, its points and
// sharing. Not built yet: the page shows its background, the menu bar and its
// title.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildSamplePage() {
  BeginPage(PageKind::SampleEditor);
  AddMenuBar();
  widgets_.AddPicture(toolkit::kDecorationId, 82, 15, 82, 42, "labelsample.tga");
  RefreshPage();
}

void MainWindow::RefreshSamplePage() {}

void MainWindow::HandleSampleEvent(ControlId, WidgetEventKind, int, int) {}

// LOAD SAMPLE and REMOVE SAMPLE.
void MainWindow::RunSampleCommand(MenuCommand) {}

}  // namespace quavrel::shell
