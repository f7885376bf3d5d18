// The wave bank page (ids 1700..1799): the instrument's 16 waves, five at a
// time, the role each plays, and the choice of a wave for the field the page
// was opened for.
#include "sound_editors/wave_bank_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/preview_binding.h"
#include "sound_editors/sound_editing.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;

// Shows five consecutive waves of the instrument and writes a chosen one into the field the page
// was opened for. Build creates five fixed rows, and RefreshWaveBank fills them for the slider's
// value, which is the index of the first wave shown. A click on a view only changes currentWave in
// the session state. CHOOSE and DISABLE hand over to AssignWave, which finds the field by
// waveBankTarget, and GoBack uses the same target to find the page to return to.
constexpr ControlId kFirstView = 1700;     // 1700..1704
constexpr ControlId kEditButton = 1705;
constexpr ControlId kChooseButton = 1706;
constexpr ControlId kReturnButton = 1707;
constexpr ControlId kSlider = 1708;
constexpr ControlId kFirstNumber = 1709;   // 1709..1713
constexpr ControlId kDisableButton = 1714;
constexpr ControlId kFirstRoleText = 1715; // 1715..1719
constexpr int kShownWaves = 5;
constexpr int kRowPitch = 56;
// From this position the fifth row shows wave kWaves - 1; a larger start would run past the last
// wave.
constexpr int kLastFirstShown = plinket::kWaves - kShownWaves;  // the slider's range 0..10

// Targets below this are fields of the instrument page; the others of the wave FX page.
constexpr int kFirstWaveFxTarget = 4;

constexpr std::uint32_t kNumberColour = 0xFF4444;

constexpr WidgetSpec kTrack[] = {
    Picture(0, 32, 16, 16, "scrollbarupper.tga"),
    Picture(0, 288, 16, 16, "scrollbarlower.tga"),
};
constexpr WidgetSpec kTrackMiddle = Picture(0, 48, 16, 16, "scrollbarmiddle.tga");  // y 48 .. 272

// The three row widgets are patterns for row 0. Build adds the row number to the id and 56 per row
// to y, so the view of row 2 has id 1702 and y 28 + 112 = 140.
constexpr WidgetSpec kRowView = WaveView(kFirstView, 16, 28, 64, 64, kBankWave).Editable(false);
constexpr WidgetSpec kRowNumber = Label(kFirstNumber, 60, 31, 12, 8, "", kNumberColour);
constexpr WidgetSpec kRowRoles = Label(kFirstRoleText, 76, 31, 62, 60, "");

constexpr WidgetSpec kButtons[] = {
    Button(kDisableButton, 160, 220, kWideButton, " DISABLE"),
    Button(kChooseButton, 160, 250, kWideButton, " CHOOSE"),
    Button(kEditButton, 160, 270, kWideButton, "  EDIT"),
    Button(kReturnButton, 160, 290, kWideButton, " RETURN"),
};

SoundEditingState& Editing(MainWindow& window) { return window.Session<SoundEditingState>(); }

// The limits matter to the callers, which use the result plus 0..4 as a wave index, in
// RefreshWaveBank also into an array of kWaves texts.
int FirstShown(MainWindow& window) {
  return std::clamp(static_cast<int>(window.Widgets().GetProperty(kSlider, Property::Value)), 0,
                    kLastFirstShown);
}

void Build(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  AddWidget(w, Picture(132, 22, 108, 33, "labelwavebank.tga"));
  AddWidget(w, kTrack[0]);
  // The offset is relative to the pattern's own y of 48 and runs from 0 to 224. The 15 tiles end
  // at y 288, where the lower end piece starts.
  for (int y = 48; y <= 272; y += 16) AddWidget(w, kTrackMiddle, 0, y - kTrackMiddle.y);
  AddWidget(w, kTrack[1]);
  AddWidget(w, VSlider(kSlider, 0, 28, 0, kLastFirstShown, 266));
  for (int i = 0; i < kShownWaves; ++i) AddWidget(w, kRowView.WithId(kFirstView + i), 0, kRowPitch * i);
  for (int i = 0; i < kShownWaves; ++i) {
    // The captions "00" to "04" are only initial ones; RefreshWaveBank replaces them with wave
    // numbers counted from 1.
    const std::string number = std::string(1, '0').append(std::to_string(i));
    AddWidget(w, kRowNumber.WithId(kFirstNumber + i).Caption(number.c_str()), 0, kRowPitch * i);
  }
  AddWidgets(w, kButtons);
  for (int i = 0; i < kShownWaves; ++i) AddWidget(w, kRowRoles.WithId(kFirstRoleText + i), 0, kRowPitch * i);
  // The flag is read only here, so it must be set before the page is built.
  if (!Editing(window).waveBankMayDisable) {
    w.SetProperty(kDisableButton, Property::Alpha, 64);
    w.SetProperty(kDisableButton, Property::Enabled, 0);
  }
}

// The roles each wave plays for the instrument, one line each.
std::array<std::string, plinket::kWaves> RoleTexts(const plinket::Instrument& ins) {
  std::array<std::string, plinket::kWaves> roles;
  // Appending lets one wave carry several roles, one below the other. A wave number outside the
  // bank is passed over, so a bad field shows no role.
  const auto add = [&roles](int wave, const char* role) {
    if (wave >= 0 && wave < plinket::kWaves) roles[static_cast<size_t>(wave)] += role;
  };
  add(ins.wave, "TIMBRE\n");
  // The envelope fields count from 1 and use 0 for none, unlike `wave`, which counts from 0. A
  // volEnvWave of 3 marks index 2, which the page shows as wave 3.
  if (ins.volEnvWave != 0) add(ins.volEnvWave - 1, "VOLUME\n");
  if (ins.freqEnvWave != 0) add(ins.freqEnvWave - 1, "FREQUENCY\n");
  if (ins.panEnvWave != 0) add(ins.panEnvWave - 1, "PAN\n");
  return roles;
}

// Kept apart from RefreshWaveBank because the page also registers it as refreshLiveWaves; it binds
// the previews again without touching texts or highlights.
void BindViews(MainWindow& window) {
  const int first = FirstShown(window);
  for (int i = 0; i < kShownWaves; ++i) BindPreviewWave(window, kFirstView + i, first + i);
}

void RefreshWaveBank(MainWindow& window, bool fullRedraw) {
  toolkit::WidgetManager& w = window.Widgets();
  const int first = FirstShown(window);
  BindViews(window);
  // May be -1 or a wave scrolled out of sight; then none of the five rows is drawn at full alpha.
  const int current = Editing(window).currentWave;
  const plinket::Instrument* ins = CurrentInstrument(window);
  // Without an instrument, every role text is empty.
  const auto roles = ins ? RoleTexts(*ins) : std::array<std::string, plinket::kWaves>{};
  for (int i = 0; i < kShownWaves; ++i) {
    w.SetProperty(kFirstNumber + i, Property::Text, std::to_string(first + i + 1).c_str());
    w.SetProperty(kFirstView + i, Property::Alpha, first + i == current ? 255 : 128);
    w.SetProperty(kFirstRoleText + i, Property::Text, roles[static_cast<size_t>(first + i)].c_str());
  }
  w.Redraw(fullRedraw);
}

void Refresh(MainWindow& window) { RefreshWaveBank(window, true); }

void GoBack(MainWindow& window) {
  window.BuildPage(Editing(window).waveBankTarget < kFirstWaveFxTarget ? PageKind::InstrumentEditor
                                                                        : PageKind::WaveFxEditor);
}

void Handle(MainWindow& window, const WidgetEvent& event) {
  const ControlId id = event.controlId;
  SoundEditingState& editing = Editing(window);
  // Comes before the click test, since a slider event of any kind has to show the new rows.
  if (id == kSlider) return RefreshWaveBank(window, false);
  if (event.kind != WidgetEventKind::Click) return;
  if (id >= kFirstView && id < kFirstView + kShownWaves) {
    // Stored as an index into the whole bank, so the choice survives scrolling. With the slider at
    // 4, a click on id 1702 chooses index 6, shown as wave 7.
    editing.currentWave = FirstShown(window) + (id - kFirstView);
    return RefreshWaveBank(window, false);
  }
  switch (id) {
    case kChooseButton:
      // The field must be written before GoBack builds the other page, so that it shows the new
      // wave.
      AssignWave(window, editing.currentWave);
      editing.waveBankMayDisable = 0;
      return GoBack(window);
    case kDisableButton:
      // A negative wave stands for none in AssignWave.
      AssignWave(window, -1);
      editing.waveBankMayDisable = 0;
      return GoBack(window);
    case kReturnButton: return GoBack(window);
    case kEditButton:
      // With no valid wave highlighted, for example at -1, EDIT does nothing.
      if (editing.currentWave >= 0 && editing.currentWave < plinket::kWaves) window.BuildPage(PageKind::WaveEditor);
      return;
    default: return;
  }
}

}  // namespace

void AssignWave(MainWindow& window, int w) {
  plinket::Instrument* ins = CurrentInstrument(window);
  // Only the upper end is refused, because a negative number is the request to switch the field
  // off.
  if (!ins || w >= plinket::kWaves) return;
  const SoundEditingState& editing = Editing(window);
  const bool none = w < 0;
  const int numbered = none ? 0 : w + 1;  // fields where 0 means "off"
  // Evaluated for every target, also those that do not use a unit, so the slot is clamped to keep
  // the index inside the array.
  plinket::WaveFx& unit = ins->fx[static_cast<size_t>(std::clamp(editing.currentFxSlot, 0, plinket::kFxUnits - 1))];
  switch (editing.waveBankTarget) {
    // This field and targets 4 to 6 hold an index from 0 and have no value for off, so a request
    // for none leaves them unchanged. The other targets store `numbered`: wave index 4 becomes 5,
    // and none becomes 0.
    case 0: if (!none) ins->wave = static_cast<std::int16_t>(w); return;
    case 1: ins->volEnvWave = static_cast<std::int16_t>(numbered); return;
    case 2: ins->freqEnvWave = static_cast<std::int16_t>(numbered); return;
    case 3: ins->panEnvWave = static_cast<std::int16_t>(numbered); return;
    case 4: if (!none) unit.destWave = w; return;
    case 5: if (!none) unit.srcWave1 = w; return;
    case 6: if (!none) unit.srcWave2 = w; return;
    case 7: unit.oscWave = numbered; return;
    default: return;
  }
}

extern const Page kWaveBankPage{
    .kind = PageKind::WaveBank,
    .firstId = 1700,
    .lastId = 1799,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
    .fileMenu = kCommonFileMenu,
    .refreshLiveWaves = BindViews,
};

}  // namespace quavrel::shell
