#pragma once
// The editor's one window: a hand-held device with the pages of the editor on
// its 240 x 320 screen. It owns the settings, the sound output, the widget
// manager and all editor state; the code of each page is a set of its member
// functions in the folder of that page (song_editors/, sound_editors/).
//
// Life of the window:
//   MainWindow window(platform);   // settings loaded from the program folder
//   window.Start();                // program folder entered, body, font, song,
//                                  // start page, sound, timer, shape
//   platform.Run();                // until EXIT or a close request
//   // destruction: sound closed, engine ended, widgets removed, images freed,
//   // then "analog.dat" written
//
// Files:
//   shell/main_window.cpp    start-up, destruction, painting, mouse routing,
//                            hardware buttons, the refresh timer
//   shell/dispatcher.cpp     DispatchWidgetEvent, page building and RefreshPage,
//                            the menu bar's commands (new song, all notes off,
//                            play / stop, settings, exit)
//   shell/settings_page.cpp  the settings page (ids 2200..2207)
//   shell/start_page.cpp     the start page (ids 2300, 2301)
//   song_editors/, sound_editors/  the editor pages

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "device_layout.h"
#include "platform/platform.h"
#include "shell/audio_out.h"
#include "shell/editor_state.h"
#include "shell/menu_bar.h"
#include "shell/settings.h"
#include "shell/window_display.h"
#include "toolkit/surface.h"
#include "toolkit/widget_manager.h"

namespace quavrel::shell {

using toolkit::WidgetEventKind;

inline constexpr int kRefreshTimerId = 1234;

class MainWindow final : public platform::EventHandler {
 public:
  struct Options {
    // Where the skin images and "analog.dat" are; empty: the folder of the
    // running program.
    std::filesystem::path programFolder;
    // Called once, when the window has first been shown on the desktop.
    std::function<void()> onFirstPaint;
  };

  explicit MainWindow(platform::Platform& platform, Options options = {});
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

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
  // Builds the page of that kind (the settings and start pages included).
  void BuildPage(PageKind page);

  // ---- sound output ----
  void OpenAudio() { audio_.Open(); }
  void CloseAudio() { audio_.Close(); }
  void ReinitEngineOutput(bool resetVoices = true) { audio_.ReinitEngineOutput(resetVoices); }

  // ---- inspection ----
  PageKind CurrentPage() const { return currentPage_; }
  PageKind PreviousPage() const { return previousPage_; }
  int PreviewNote() const { return previewNote_; }
  bool PreviewActive() const { return previewActive_; }
  bool Dragging() const { return dragging_; }
  const EditorState& Editor() const { return editor_; }
  const Settings& CurrentSettings() const { return settings_.values; }
  const AudioOut& Audio() const { return audio_; }
  toolkit::WidgetManager& Widgets() { return widgets_; }

 private:
  // ---- start-up and frame (main_window.cpp) ----
  void ShowBodyAndIcon();
  void LoadFont();
  void CreateInitialSong();
  void ResetEditorState() { editor_ = EditorState{}; }
  void RestartRefreshTimer();
  void ShapeWindow();
  void PressHardwareButton(HardwareAction action);
  void StartPreviewNote();
  void BeginWindowDrag();
  void FollowWindowDrag();
  void FollowSong();

  // ---- page building (dispatcher.cpp) ----
  // Sets the page kind, removes every widget and adds the background picture.
  void BeginPage(PageKind page);
  // Adds the menu bar of the page begun.
  void AddMenuBar() { shell::AddMenuBar(widgets_, currentPage_); }
  void HandleMenuBarEvent(ControlId id, WidgetEventKind kind, int row);
  void RunMenuCommand(MenuCommand command);
  void NewSong();
  void AllNotesOff();
  void TogglePlayback();
  void OpenSettingsPage();
  void Exit();

  // ---- settings page (settings_page.cpp) ----
  void BuildSettingsPage();
  void RefreshSettingsPage();
  void HandleSettingsPageEvent(ControlId id, WidgetEventKind kind, int x);
  void ApplySettingsPage();
  void LeaveSettingsPage();

  // ---- start page (start_page.cpp) ----
  void BuildStartPage();
  void HandleStartPageEvent(ControlId id, WidgetEventKind kind);

  // ---- song editors (song_editors/) ----
  void BuildSequencerPage();
  void RefreshSequencerPage(int mode);
  void HandleSequencerEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void RunSequencerCommand(MenuCommand command);
  void BuildPatternEditorPage();
  void RefreshPatternEditorPage();
  void HandlePatternEditorEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void RunPatternEditorCommand(MenuCommand command);

  // ---- sound editors (sound_editors/) ----
  void BuildInstrumentPage();
  void RefreshInstrumentPage();
  void HandleInstrumentEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void RunInstrumentCommand(MenuCommand command);
  // Re-binds the wave views of the sound page shown to the sounding preview
  // voice and repaints them.
  void RefreshLiveWaves();
  void BuildWaveEditPage();
  void RefreshWaveEditPage();
  void HandleWaveEditEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void BuildWaveBankPage();
  void RefreshWaveBankPage(bool fullRedraw);
  void HandleWaveBankEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void BuildWaveFxPage();
  void RefreshWaveFxPage();
  void HandleWaveFxEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void BuildSamplePage();
  void RefreshSamplePage();
  void HandleSampleEvent(ControlId id, WidgetEventKind kind, int x, int y);
  void RunSampleCommand(MenuCommand command);

  // Declared first so that it is destroyed last: the settings are written
  // once everything else has been taken down.
  StoredSettings settings_;
  platform::Platform& platform_;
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
  EditorState editor_;
  // Hardware-button previews.
  bool previewActive_ = false;
  int previewNote_ = kInitialPreviewNote;
  // Window drag, and the pointer's screen position at its last step.
  bool dragging_ = false;
  std::optional<platform::Point> dragAnchor_;
  // Remembered between commands of the song file and export pages.
  int exportSeconds_ = 10;
  std::string songFileName_;
};

}  // namespace quavrel::shell
