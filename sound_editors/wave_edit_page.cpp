// The wave edit page (ids 1500..1599): one wave of the instrument drawn large,
// drawn with the mouse, shaped by the fifteen operations and the nine presets,
// and its flag that restores the playing copy at each note.
#include "sound_editors/wave_edit_page.h"

#include <algorithm>

#include "engine/presets.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/preview_binding.h"
#include "sound_editors/sound_editing.h"
#include "sound_editors/wave_operations.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;

constexpr ControlId kOperationList = 1500;
constexpr ControlId kGoButton = 1501;
constexpr ControlId kPresetList = 1502;
constexpr ControlId kView = 1503;
constexpr ControlId kResetBox = 1504;
constexpr ControlId kReturnButton = 1505;

constexpr const char* kPresetNames[] = {"ZERO",     "ZERO2", "ZERO3",    "SQUARE",  "SAW",
                                        "TRIANGLE", "SINE",  "3RD SINE", "5TH SINE"};
static_assert(std::size(kPresetNames) == plinket::kPresetWaves);

constexpr WidgetSpec kLayout[] = {
    WaveView(kView, 50, 55, 148, 148, kLargeWave),
    Picture(45, 20, 162, 35, "labelwavebankedit.tga"),
    Text(54, 206, 160, "RESET WAVEFORM ON NOTEPLAY"),
    Text(30, 236, 100, "OPERATION:"),
    Button(kGoButton, 160, 230, kMediumButton, "GO!"),
    CheckBox(kResetBox, 28, 196, kCheckBox),
    List(kOperationList, 90, 230, kFaintListBox).Rows(8).Upward().Items(kWaveOperationNames),
    Label(kDecorationId, 20, 258, 100, 8, "USE PRESET:", kBlack, 0xFF0000),
    List(kPresetList, 90, 252, kFaintListBox).Rows(8).Upward().Items(kPresetNames),
    Button(kReturnButton, 160, 290, kWideButton, " RETURN"),
};

// The clipboard of COPY, PASTE and PASTEMIX: one wave for all instruments,
// all zero at first, kept until the program ends.
struct WaveClipboard {
  plinket::Wave wave{};
};

SoundEditingState& Editing(MainWindow& window) { return window.Session<SoundEditingState>(); }

// The wave the page edits, or null when the instrument or the wave number names none.
plinket::Wave* EditedWave(MainWindow& window) {
  plinket::Instrument* ins = CurrentInstrument(window);
  const int wave = Editing(window).currentWave;
  if (!ins || wave < 0 || wave >= plinket::kWaves) return nullptr;
  return &ins->waves[static_cast<size_t>(wave)];
}

// A changed wave heard at once: copied into the working copy of the same wave
// in the voice that last received a note-on, while that voice plays this
// instrument (another instrument's sound is left alone).
void PropagateToPreviewVoice(MainWindow& window, const plinket::Wave& wave) {
  if (plinket::Voice* voice = LastNoteVoiceOfCurrentInstrument(window))
    voice->waves[static_cast<size_t>(Editing(window).currentWave)] = wave;
}

void Build(MainWindow& window) {
  AddWidgets(window.Widgets(), kLayout);
  const plinket::Instrument* ins = CurrentInstrument(window);
  const int wave = Editing(window).currentWave;
  if (ins && wave >= 0 && wave < plinket::kWaves)
    window.Widgets().SetProperty(kResetBox, Property::Value, ins->waveReset[static_cast<size_t>(wave)]);
}

void BindView(MainWindow& window) { BindPreviewWave(window, kView, Editing(window).currentWave); }

void Refresh(MainWindow& window) {
  if (window.Shared().currentInstrument == 0) return window.BuildPage(PageKind::Sequencer);
  BindView(window);
  window.Widgets().Redraw(false);
}

void RunOperation(MainWindow& window, int index) {
  plinket::Wave* wave = EditedWave(window);
  if (!wave || index < 0 || index >= kWaveOperationCount) return;
  const auto operation = static_cast<WaveOperation>(index);
  ApplyWaveOperation(operation, *wave, window.Session<WaveClipboard>().wave);
  if (operation != WaveOperation::UpSample) PropagateToPreviewVoice(window, *wave);
  if (operation != WaveOperation::Copy) window.RefreshPage();
}

void ApplyPreset(MainWindow& window, int index) {
  plinket::Wave* wave = EditedWave(window);
  if (!wave || index < 0 || index >= plinket::kPresetWaves) return;
  *wave = plinket::PresetWaves()[static_cast<size_t>(index)];
  PropagateToPreviewVoice(window, *wave);
  window.RefreshPage();
}

void Handle(MainWindow& window, const WidgetEvent& event) {
  toolkit::WidgetManager& w = window.Widgets();
  switch (event.controlId) {
    case kGoButton:
      if (event.kind != WidgetEventKind::Click) return;
      RunOperation(window, static_cast<int>(w.GetProperty(kOperationList, Property::Value)));
      return w.InvalidateWidget(kView);
    case kPresetList:
      if (event.kind == WidgetEventKind::Select) ApplyPreset(window, event.x);
      return;
    case kResetBox:
      if (plinket::Instrument* ins = CurrentInstrument(window); ins && EditedWave(window))
        ins->waveReset[static_cast<size_t>(Editing(window).currentWave)] =
            w.GetProperty(kResetBox, Property::Value) != 0 ? 1 : 0;
      return;
    case kReturnButton:
      if (event.kind == WidgetEventKind::Click) window.BuildPage(PageKind::WaveBank);
      return;
    default: return;
  }
}

}  // namespace

extern const Page kWaveEditPage{
    .kind = PageKind::WaveEditor,
    .firstId = 1500,
    .lastId = 1599,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
    .fileMenu = kCommonFileMenu,
    .refreshLiveWaves = BindView,
};

}  // namespace quavrel::shell
