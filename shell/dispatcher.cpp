// The command dispatcher: widget events by id range, page building and
// refreshing, and the menu bar's commands that belong to no single page.
#include <mutex>

#include "engine/engine.h"
#include "engine/presets.h"
#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

using toolkit::kDecorationId;

// The id ranges of the pages; every id of a page lies in its range.
enum IdRange : ControlId {
  kWaveEditIds = 1500,      // 1500..1599
  kInstrumentIds = 1600,    // 1600..1699
  kWaveBankIds = 1700,      // 1700..1799
  kWaveFxIds = 1800,        // 1800..1899
  kSampleIds = 1900,        // 1900..1999
  kSequencerIds = 2000,     // 2000..2099
  kPatternEditorIds = 2100, // 2100..2199
  kSettingsIds = 2200,      // 2200..2299
  kStartIds = 2300,         // 2300..2399
};
constexpr ControlId kRangeSize = 100;

const platform::MessageRequest kNewSongQuestion{
    "Eeeks...",
    "If you continue you'll lose all Songdata, Patterndata and Instrumentdata\n"
    "Are you sure you want to continue?",
    platform::MessageIcon::Warning, platform::MessageButtons::YesNo};

}  // namespace

void MainWindow::DispatchWidgetEvent(ControlId id, WidgetEventKind kind, int x, int y) {
  if (id >= kFirstMenuBarId && id <= kLastMenuBarId) return HandleMenuBarEvent(id, kind, x);
  switch (id - id % kRangeSize) {
    case kWaveEditIds: return HandleWaveEditEvent(id, kind, x, y);
    case kInstrumentIds: return HandleInstrumentEvent(id, kind, x, y);
    case kWaveBankIds: return HandleWaveBankEvent(id, kind, x, y);
    case kWaveFxIds: return HandleWaveFxEvent(id, kind, x, y);
    case kSampleIds: return HandleSampleEvent(id, kind, x, y);
    case kSequencerIds: return HandleSequencerEvent(id, kind, x, y);
    case kPatternEditorIds: return HandlePatternEditorEvent(id, kind, x, y);
    case kSettingsIds: return HandleSettingsPageEvent(id, kind, x);
    case kStartIds: return HandleStartPageEvent(id, kind);
    default: return;  // decorations (id 1) and the background (id 0)
  }
}

// ---- pages ----

void MainWindow::BeginPage(PageKind page) {
  currentPage_ = page;
  widgets_.RemoveWidgets(-1, -1);
  widgets_.AddPicture(kDecorationId, 0, 0, kScreenW, kScreenH, "back.tga");
}

void MainWindow::BuildPage(PageKind page) {
  switch (page) {
    case PageKind::PatternEditor: return BuildPatternEditorPage();
    case PageKind::Sequencer: return BuildSequencerPage();
    case PageKind::InstrumentEditor: return BuildInstrumentPage();
    case PageKind::WaveEditor: return BuildWaveEditPage();
    case PageKind::SampleEditor: return BuildSamplePage();
    case PageKind::WaveBank: return BuildWaveBankPage();
    case PageKind::WaveFxEditor: return BuildWaveFxPage();
    case PageKind::SettingsPage: return BuildSettingsPage();
    case PageKind::StartPage: return BuildStartPage();
  }
}

void MainWindow::RefreshPage() {
  switch (currentPage_) {
    case PageKind::PatternEditor: RefreshPatternEditorPage(); break;
    case PageKind::Sequencer: RefreshSequencerPage(0); break;
    case PageKind::InstrumentEditor: RefreshInstrumentPage(); break;
    case PageKind::WaveEditor: RefreshWaveEditPage(); break;
    case PageKind::WaveBank: RefreshWaveBankPage(true); break;
    case PageKind::WaveFxEditor: RefreshWaveFxPage(); break;
    case PageKind::SampleEditor: RefreshSamplePage(); break;
    case PageKind::SettingsPage: RefreshSettingsPage(); break;
    case PageKind::StartPage: widgets_.Redraw(true); break;
  }
  if (IsEditorPage(currentPage_)) ShowPlayStopButton(widgets_, plinket::TheEngine().clock.playing != 0);
  widgets_.Redraw(false);
}

// ---- the menu bar ----

void MainWindow::HandleMenuBarEvent(ControlId id, WidgetEventKind kind, int row) {
  if (id == kFileMenuId || id == kEditMenuId) {
    if (kind == WidgetEventKind::Select) RunMenuCommand(MenuCommandAt(currentPage_, id, row));
    return;
  }
  if (kind != WidgetEventKind::Click) return;
  switch (id) {
    case kSequencerTabId: return BuildSequencerPage();
    case kPatternEditorTabId: return BuildPatternEditorPage();
    case kInstrumentTabId: return BuildInstrumentPage();
    case kExitButtonId: return Exit();
    case kPlayStopId: return TogglePlayback();
    default: return;  // the wave and sample tabs only show where the user is
  }
}

void MainWindow::RunMenuCommand(MenuCommand command) {
  switch (command) {
    case MenuCommand::None: return;
    case MenuCommand::NewSong: return NewSong();
    case MenuCommand::Settings: return OpenSettingsPage();
    case MenuCommand::AllNotesOff: return AllNotesOff();
    case MenuCommand::Exit: return Exit();
    default: break;
  }
  // The rest belongs to the page whose menu offers it.
  switch (currentPage_) {
    case PageKind::Sequencer: return RunSequencerCommand(command);
    case PageKind::PatternEditor: return RunPatternEditorCommand(command);
    case PageKind::InstrumentEditor: return RunInstrumentCommand(command);
    case PageKind::SampleEditor: return RunSampleCommand(command);
    default: return;
  }
}

// Replaces the song by the empty one after asking; the sequencer keeps its
// playing state, so a playing song goes on counting rows in the new one.
void MainWindow::NewSong() {
  if (platform_.dialogs().ShowMessage(kNewSongQuestion) != platform::MessageAnswer::Yes) return;
  CloseAudio();
  plinket::Engine& engine = plinket::TheEngine();
  {
    std::lock_guard lock(engine.lock);
    plinket::FreeSong(engine);
    plinket::NewSong(engine);
    plinket::InstallDefaultArpeggios(engine.song);
    ResetEditorState();
    BuildSequencerPage();
  }
  RefreshPage();
  OpenAudio();
}

// Silences every voice with the sound device reopened; the song and the
// sequencer go on as they were.
void MainWindow::AllNotesOff() {
  CloseAudio();
  OpenAudio();
  plinket::Engine& engine = plinket::TheEngine();
  std::lock_guard lock(engine.lock);
  plinket::ResetVoices(engine);
  for (plinket::Voice& voice : engine.voices) voice.fxState = {};
}

void MainWindow::TogglePlayback() {
  previewActive_ = false;
  plinket::Engine& engine = plinket::TheEngine();
  if (engine.clock.playing) {
    plinket::StopPlayback(engine);
  } else if (currentPage_ == PageKind::PatternEditor) {
    std::lock_guard lock(engine.lock);
    plinket::StartPatternMode(engine);
  } else if (currentPage_ == PageKind::Sequencer || currentPage_ == PageKind::InstrumentEditor) {
    std::lock_guard lock(engine.lock);
    plinket::StartSubsong(engine, engine.currentSubsong);
  }
  RefreshPage();
}

void MainWindow::OpenSettingsPage() {
  CloseAudio();
  previousPage_ = currentPage_;
  BuildSettingsPage();
}

// Ends the program as a close request does: the platform's loop returns and
// the window is destroyed.
void MainWindow::Exit() { platform_.Quit(); }

}  // namespace quavrel::shell
