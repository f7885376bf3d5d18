#pragma once
// The editor's one window: a hand-held device with the pages of the editor on
// its 240 x 320 screen. It owns the settings, the sound output, the widget
// manager and the editor state, and routes every widget event through the
// table of pages it was given (shell/page.h); the pages live in their own
// files under song_editors/ and sound_editors/ (and the settings and start
// pages in shell/).
//
// Life of the window:
//   MainWindow window(platform, engine, EditorPages());  // settings loaded
//   window.Start();       // program folder entered, body, font, song,
//                         // start page, sound, timer, shape
//   platform.Run();       // until EXIT or a close request
//   // destruction: sound closed, engine ended, widgets removed, images freed,
//   // then "analog.dat" written
//
// Files:
//   shell/main_window.cpp    start-up, destruction, painting, mouse routing,
//                            hardware buttons, the refresh timer
//   shell/dispatcher.cpp     DispatchWidgetEvent, page building and RefreshPage,
//                            the commands every page's menu shares (new song,
//                            settings, all notes off, play / stop, exit)
//   shell/menu_bar.cpp       the menu bar
//   shell/text_entry.cpp     the text-entry keyboard overlay
//   shell/preview_binding.cpp  wave views bound to the sounding preview voice

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device_layout.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "shell/audio_out.h"
#include "shell/editor_state.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/window_display.h"
#include "toolkit/surface.h"
#include "toolkit/widget_manager.h"

namespace quavrel::shell {

using toolkit::WidgetEventKind;

inline constexpr int kRefreshTimerId = 1234;

// The shell's own pages (settings_page.cpp, start_page.cpp).
extern const Page kSettingsPage;
extern const Page kStartPage;

class MainWindow final : public platform::EventHandler {
 public:
  struct Options {
    // Where the skin images and "analog.dat" are; empty: the folder of the
    // running program.
    std::filesystem::path programFolder;
    // Called once, when the window has first been shown on the desktop.
    std::function<void()> onFirstPaint;
  };

  // `pages`: the editor pages (the settings and start pages are the shell's
  // own and need not be listed). The table must outlive the window.
  MainWindow(platform::Platform& platform, plinket::Engine& engine,
             std::span<const Page* const> pages, Options options = {});
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;

  // Sets everything up and shows the start page. Call once.
  void Start();

  // ---- platform events ----
  void OnMouseDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseUp(int x, int y) override;
  void OnPaint() override;
  void OnTimer(int id) override;
  void OnBufferDone(int index) override;
  void OnClose() override;

  // ---- dispatcher (dispatcher.cpp) ----
  // Every widget event of every page arrives here; each page owns a range of ids.
  void DispatchWidgetEvent(ControlId id, WidgetEventKind kind, int x, int y);
  // Rereads the model into the page shown and repaints what changed.
  void RefreshPage();
  // Builds the page of that kind (removing the one shown).
  void BuildPage(PageKind page);
  // The page's live wave views re-bound and repainted (sound pages).
  void RefreshLiveWaves();

  // ---- commands every page's menu may offer (dispatcher.cpp) ----
  void NewSong();
  // Closes the sound and shows the settings page, which returns to `returnTo`
  // (by default the page shown).
  void OpenSettingsPage(std::optional<PageKind> returnTo = std::nullopt);
  void AllNotesOff();
  void TogglePlayback();
  void Exit();
  // Back from the settings page to the page it was opened from.
  void LeaveSettingsPage();

  // ---- the text-entry keyboard (text_entry.cpp) ----
  // Opens the keyboard over the page shown with `text` in upper case; OKAY
  // writes the text to `target` (0 the current subsong's name, 1 the current
  // pattern's, 2 the current instrument's) and refreshes the page.
  void OpenTextEntry(std::string_view text, int target, int maxLength = 20);
  bool TextEntryOpen() const;

  // ---- what the pages work with ----
  plinket::Engine& Engine() { return engine_; }
  const plinket::Engine& Engine() const { return engine_; }
  toolkit::WidgetManager& Widgets() { return widgets_; }
  platform::Dialogs& Dialogs() { return platform_.dialogs(); }
  AudioOut& Audio() { return audio_; }
  const AudioOut& Audio() const { return audio_; }
  Settings& MutableSettings() { return settings_.values; }
  const Settings& CurrentSettings() const { return settings_.values; }
  void RestartRefreshTimer();
  void OpenAudio() { audio_.Open(); }
  void CloseAudio() { audio_.Close(); }
  void ReinitEngineOutput(bool resetVoices = true) { audio_.ReinitEngineOutput(resetVoices); }
  const std::filesystem::path& ProgramFolder() const { return programFolder_; }

  SharedEditorState& Shared() { return shared_; }
  const SharedEditorState& Shared() const { return shared_; }
  // A page's own state, reset at start-up and by NEW song.
  template <typename T>
  T& Editor() { return editorState_.Get<T>(); }
  // State that lives as long as the window (clipboards, remembered values).
  template <typename T>
  T& Session() { return sessionState_.Get<T>(); }
  // Start-up's and NEW song's reset of the editor state: the shared state and
  // every page's Editor<T> state back to their initial values.
  void ResetEditorState();

  // ---- inspection ----
  PageKind CurrentPage() const { return currentPage_; }
  PageKind PreviousPage() const { return previousPage_; }
  int PreviewNote() const { return previewNote_; }
  bool PreviewActive() const { return previewActive_; }
  bool Dragging() const { return dragging_; }
  // The page row of a kind, or null (the settings and start pages have theirs).
  const Page* PageOf(PageKind kind) const;

 private:
  // ---- start-up and frame (main_window.cpp) ----
  void ShowBodyAndIcon();
  void LoadFont();
  void CreateInitialSong();
  void ShapeWindow();
  void PressHardwareButton(HardwareAction action);
  void StartPreviewNote();
  void BeginWindowDrag();
  void FollowWindowDrag();

  // ---- routing (dispatcher.cpp) ----
  const Page* PageWithId(ControlId id) const;
  void HandleMenuBarEvent(ControlId id, WidgetEventKind kind, int row);

  // Declared first so that it is destroyed last: the settings are written
  // once everything else has been taken down.
  StoredSettings settings_;
  platform::Platform& platform_;
  plinket::Engine& engine_;
  std::array<const Page*, kPageKindCount> pages_{};
  std::filesystem::path programFolder_;
  std::function<void()> onFirstPaint_;
  AudioOut audio_;
  WindowDisplay display_;
  toolkit::Surface font_;
  toolkit::WidgetManager widgets_;
  bool started_ = false;

  // The page shown, and the one the settings page returns to.
  PageKind currentPage_ = PageKind::PatternEditor;
  PageKind previousPage_ = PageKind::Sequencer;
  SharedEditorState shared_;
  StateStore editorState_;
  StateStore sessionState_;
  // Hardware-button previews.
  bool previewActive_ = false;
  int previewNote_ = kInitialPreviewNote;
  // Window drag, and the pointer's screen position at its last step.
  bool dragging_ = false;
  std::optional<platform::Point> dragAnchor_;
  // A press on a hardware button: the release that ends it belongs to nobody.
  bool hardwarePress_ = false;
};

}  // namespace quavrel::shell
