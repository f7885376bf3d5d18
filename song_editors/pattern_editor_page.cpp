// The pattern editor page (ids 2100..2199): one pattern as a note grid, the
// pattern list and the whole-pattern commands. Not built yet: the page shows
// its background, the menu bar and its title.
#include "shell/main_window.h"

namespace quavrel::shell {

void MainWindow::BuildPatternEditorPage() {
  BeginPage(PageKind::PatternEditor);
  AddMenuBar();
  widgets_.AddPicture(toolkit::kDecorationId, 44, 15, 144, 35, "labelpatedit.tga");
  RefreshPage();
}

void MainWindow::RefreshPatternEditorPage() {}

void MainWindow::HandlePatternEditorEvent(ControlId, WidgetEventKind, int, int) {}

// NEW, LOAD PATTERN, SAVE PATTERN, REMOVE PATTERN and the edit menu.
void MainWindow::RunPatternEditorCommand(MenuCommand) {}

}  // namespace quavrel::shell
