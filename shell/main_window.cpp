// The main window's frame: start-up and destruction, painting, mouse routing
// (hardware buttons, screen area, window drag) and the refresh timer.
#include "shell/main_window.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/player.h"
#include "engine/presets.h"
#include "platform/program_folder.h"
#include "shell/settings_location.h"

namespace quavrel::shell {
namespace {

constexpr int kInitialPatternRows = 16;  // the start-up song loops the first 16 rows of pattern 1

std::filesystem::path ChooseProgramFolder(const std::filesystem::path& requested) {
  return requested.empty() ? platform::ProgramFolder() : requested;
}

bool InScreenArea(int x, int y) {
  return x >= kScreenX && x < kScreenX + kScreenW && y >= kScreenY && y < kScreenY + kScreenH;
}

}  // namespace

MainWindow::MainWindow(platform::Platform& platform, plinket::Engine& engine,
                       std::span<const Page* const> pages, Options options)
    : settings_(SettingsFilePath(ChooseProgramFolder(options.programFolder))),
      platform_(platform),
      engine_(engine),
      programFolder_(ChooseProgramFolder(options.programFolder)),
      onFirstPaint_(std::move(options.onFirstPaint)),
      audio_(engine, platform.sound(), platform.dialogs(), platform.clock(), settings_.values),
      display_(platform.window()),
      font_(&display_) {
  pages_[static_cast<size_t>(PageKind::SettingsPage)] = &kSettingsPage;
  pages_[static_cast<size_t>(PageKind::StartPage)] = &kStartPage;
  for (const Page* page : pages) pages_[static_cast<size_t>(page->kind)] = page;
}

MainWindow::~MainWindow() {
  if (!started_) return;
  platform_.timers().Kill(kRefreshTimerId);
  CloseAudio();
  plinket::EndPlayer(engine_);
  widgets_.RemoveWidgets(-1, -1);
  platform_.SetHandler(nullptr);
  // The members go next: the widget manager frees the images, then the
  // settings are written.
}

void MainWindow::Start() {
  started_ = true;
  platform_.SetHandler(this);
  std::error_code ignored;
  std::filesystem::current_path(programFolder_, ignored);  // skins are named without a folder
  ShowBodyAndIcon();
  LoadFont();
  widgets_.Init(&display_, kScreenX, kScreenY, kScreenW, kScreenH, 0xFFFFFF,
                [this](ControlId id, WidgetEventKind kind, int x, int y) {
                  DispatchWidgetEvent(id, kind, x, y);
                });
  widgets_.SetFont(&font_, 5, 5, 3, 32, 128);
  previewActive_ = false;
  previewNote_ = kInitialPreviewNote;
  CreateInitialSong();
  ResetEditorState();
  BuildPage(PageKind::StartPage);
  OpenAudio();
  RestartRefreshTimer();
  ShapeWindow();
  dragging_ = false;
}

void MainWindow::ShowBodyAndIcon() {
  toolkit::Surface image;
  if (image.Load("icon.tga")) {
    platform_.window().SetIcon(image.Pixels(), image.Width(), image.Height(), image.Width());
  }
  // The window keeps the picture itself, so the body need not stay loaded.
  if (image.Load("device.tga")) {
    platform_.window().SetBody(image.Pixels(), image.Width(), image.Height(), image.Width());
  }
}

void MainWindow::LoadFont() { font_.Load("chars.tga"); }

// The song a fresh editor starts with: the empty song, the engine's output
// stage ready, and subsong 0 looping the first 16 rows of pattern 1 on channel 0.
void MainWindow::CreateInitialSong() {
  plinket::Engine& engine = engine_;
  std::lock_guard lock(engine.lock);
  engine.currentSubsong = 0;
  engine.clock.patternModeRows = 64;
  plinket::InstallDefaultArpeggios(engine.song);
  plinket::NewSong(engine);
  plinket::InitOutputStage(engine);
  engine.clock.playing = 0;
  engine.clock.patternMode = 0;
  plinket::Subsong& subsong = engine.song.subsongs.front();
  subsong.orderLists[0][0].pattern = 1;
  subsong.endPosition = 0;
  subsong.endRow = kInitialPatternRows;
  subsong.loopSong = 1;
}

void MainWindow::RestartRefreshTimer() {
  platform_.timers().Kill(kRefreshTimerId);
  const int period = settings_.values.RefreshPeriodMs();
  if (period > 0) platform_.timers().Start(kRefreshTimerId, period);
}

void MainWindow::ShapeWindow() {
  std::vector<platform::Point> outline;
  outline.reserve(kOutlinePointCount);
  for (const OutlinePoint& p : kOutline) outline.push_back({p.x, p.y});
  platform_.window().SetShape(outline);
}

// ---- painting ----

void MainWindow::OnPaint() {
  widgets_.Redraw(true);
  if (onFirstPaint_) std::exchange(onFirstPaint_, nullptr)();
}

// ---- mouse ----

void MainWindow::OnMouseDown(int x, int y) {
  hardwarePress_ = false;  // a new press: the last one's release came, wherever it went
  if (IsSoundPage(currentPage_)) {
    if (const HardwareButton* button = FindHardwareButton(x, y)) {
      // Holding the pointer until the release, wherever it comes: a release
      // lost outside the outline would leave the button counted as held.
      hardwarePress_ = true;
      platform_.window().CaptureMouse(true);
      return PressHardwareButton(button->action);
    }
  }
  if (InScreenArea(x, y)) return widgets_.MouseDown(x, y);
  BeginWindowDrag();
}

void MainWindow::OnMouseMove(int x, int y) {
  if (hardwarePress_) return;
  if (dragging_) return FollowWindowDrag();
  widgets_.MouseMove(x, y);
}

void MainWindow::OnMouseUp(int x, int y) {
  if (hardwarePress_) {
    hardwarePress_ = false;
    platform_.window().CaptureMouse(false);
    return;
  }
  if (dragging_) {
    dragging_ = false;
    platform_.window().CaptureMouse(false);
  }
  widgets_.MouseUp(x, y);
}

void MainWindow::BeginWindowDrag() {
  dragging_ = true;
  dragAnchor_ = platform_.window().PointerOnScreen();
  platform_.window().CaptureMouse(true);
}

// Moves the window by the pointer's movement on the screen since the last step.
void MainWindow::FollowWindowDrag() {
  platform::Window& window = platform_.window();
  const std::optional<platform::Point> pointer = window.PointerOnScreen();
  if (!pointer) return;
  if (dragAnchor_) {
    const platform::Point at = window.Position();
    window.MoveTo({at.x + pointer->x - dragAnchor_->x, at.y + pointer->y - dragAnchor_->y});
  }
  dragAnchor_ = pointer;
}

// ---- hardware buttons ----

void MainWindow::PressHardwareButton(HardwareAction action) {
  switch (action) {
    case HardwareAction::PlayPreview: return StartPreviewNote();
    case HardwareAction::NoteDown:
      if (previewNote_ > kLowestPreviewNote) --previewNote_;
      return;
    case HardwareAction::NoteUp:
      if (previewNote_ < kHighestPreviewNote) ++previewNote_;
      return;
  }
}

// Plays the preview note on channel 0 with the current instrument; the wave
// views of the page then follow the sounding voice.
void MainWindow::StartPreviewNote() {
  previewActive_ = true;
  {
    std::lock_guard lock(engine_.lock);
    plinket::PlayNote(engine_, 0, shared_.currentInstrument, previewNote_);
  }
  RefreshLiveWaves();
}

// ---- timer, sound, close ----

void MainWindow::OnTimer(int id) {
  if (id != kRefreshTimerId || !audio_.AudioTick()) return;
  if (const Page* page = PageOf(currentPage_)) {
    if (page->onTimer) page->onTimer(*this);
    if (page->refreshLiveWaves) RefreshLiveWaves();  // the views follow the wave effects
  }
  audio_.ClearAudioTick();
}

void MainWindow::OnBufferDone(int index) { audio_.OnBufferDone(index); }

void MainWindow::OnClose() { Exit(); }

}  // namespace quavrel::shell
