// The command dispatcher: widget events routed through the table of pages,
// page building and refreshing, and the commands every page's menu may offer.
#include <mutex>

#include "engine/presets.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/text_entry.h"

namespace quavrel::shell {
namespace {

const platform::MessageRequest kNewSongQuestion{
    "Eeeks...",
    "If you continue you'll lose all Songdata, Patterndata and Instrumentdata\n"
    "Are you sure you want to continue?",
    platform::MessageIcon::Warning, platform::MessageButtons::YesNo};

}  // namespace

const Page* MainWindow::PageOf(PageKind kind) const {
  const auto index = static_cast<size_t>(kind);
  return index < pages_.size() ? pages_[index] : nullptr;
}

const Page* MainWindow::PageWithId(ControlId id) const {
  for (const Page* page : pages_)
    if (page && id >= page->firstId && id <= page->lastId) return page;
  return nullptr;
}

void MainWindow::DispatchWidgetEvent(ControlId id, WidgetEventKind kind, int x, int y) {
  if (id >= kFirstMenuBarId && id <= kLastMenuBarId) return HandleMenuBarEvent(id, kind, x);
  if (id >= kFirstTextEntryId && id <= kLastTextEntryId) return HandleTextEntryEvent(*this, id, kind);
  // Decorations (id 1), the background (id 0) and ids of no page are ignored.
  if (const Page* page = PageWithId(id); page && page->handle) page->handle(*this, {id, kind, x, y});
}

// ---- pages ----

void MainWindow::BuildPage(PageKind kind) {
  const Page* page = PageOf(kind);
  currentPage_ = kind;
  widgets_.RemoveWidgets(-1, -1);
  widgets_.SetHitRange(-1, -1);
  widgets_.AddPicture(toolkit::kDecorationId, 0, 0, kScreenW, kScreenH, "back.tga");
  if (page) AddWidgets(widgets_, page->underMenuBar);
  if (IsEditorPage(kind)) AddMenuBar(widgets_, kind, page);
  if (page && page->build) page->build(*this);
  RefreshPage();
}

void MainWindow::RefreshPage() {
  const Page* page = PageOf(currentPage_);
  if (page && page->refresh) page->refresh(*this);
  else widgets_.Redraw(true);
  if (IsEditorPage(currentPage_)) ShowPlayStopButton(widgets_, engine_.clock.playing != 0);
  widgets_.Redraw(false);
}

void MainWindow::RefreshLiveWaves() {
  const Page* page = PageOf(currentPage_);
  if (page && page->refreshLiveWaves) page->refreshLiveWaves(*this);
  widgets_.Redraw(false);
}

void MainWindow::ResetEditorState() {
  shared_ = SharedEditorState{};
  editorState_.ResetAll();
}

// ---- the menu bar ----

void MainWindow::HandleMenuBarEvent(ControlId id, WidgetEventKind kind, int row) {
  if (id == kFileMenuId || id == kEditMenuId) {
    if (kind != WidgetEventKind::Select) return;
    if (const MenuRow* chosen = MenuRowAt(PageOf(currentPage_), id, row); chosen && chosen->run)
      chosen->run(*this);
    return;
  }
  if (kind != WidgetEventKind::Click) return;
  switch (id) {
    case kSequencerTabId: return BuildPage(PageKind::Sequencer);
    case kPatternEditorTabId: return BuildPage(PageKind::PatternEditor);
    case kInstrumentTabId: return BuildPage(PageKind::InstrumentEditor);
    case kExitButtonId: return Exit();
    case kPlayStopId: return TogglePlayback();
    default: return;  // the wave and sample tabs only show where the user is
  }
}

// ---- commands every page's menu may offer ----

// Replaces the song by the empty one after asking; the sequencer keeps its
// playing state, so a playing song goes on counting rows in the new one.
void MainWindow::NewSong() {
  if (Dialogs().ShowMessage(kNewSongQuestion) != platform::MessageAnswer::Yes) return;
  CloseAudio();
  {
    std::lock_guard lock(engine_.lock);
    plinket::FreeSong(engine_);
    plinket::NewSong(engine_);
    plinket::InstallDefaultArpeggios(engine_.song);
    ResetEditorState();
    BuildPage(PageKind::Sequencer);
  }
  RefreshPage();
  OpenAudio();
}

// Silences every voice with the sound device reopened; the song and the
// sequencer go on as they were.
void MainWindow::AllNotesOff() {
  CloseAudio();
  OpenAudio();
  std::lock_guard lock(engine_.lock);
  plinket::ResetVoices(engine_);
  for (plinket::Voice& voice : engine_.voices) voice.fxState = {};
}

void MainWindow::TogglePlayback() {
  previewActive_ = false;
  if (engine_.clock.playing) {
    plinket::StopPlayback(engine_);
  } else if (currentPage_ == PageKind::PatternEditor) {
    std::lock_guard lock(engine_.lock);
    plinket::StartPatternMode(engine_);
  } else if (currentPage_ == PageKind::Sequencer || currentPage_ == PageKind::InstrumentEditor) {
    std::lock_guard lock(engine_.lock);
    plinket::StartSubsong(engine_, engine_.currentSubsong);
  }
  RefreshPage();
}

void MainWindow::OpenSettingsPage(std::optional<PageKind> returnTo) {
  CloseAudio();
  previousPage_ = returnTo.value_or(currentPage_);
  BuildPage(PageKind::SettingsPage);
}

void MainWindow::LeaveSettingsPage() {
  RestartRefreshTimer();
  OpenAudio();
  BuildPage(IsEditorPage(previousPage_) ? previousPage_ : PageKind::Sequencer);
}

// Ends the program as a close request does: the platform's loop returns and
// the window is destroyed.
void MainWindow::Exit() { platform_.Quit(); }

}  // namespace quavrel::shell
