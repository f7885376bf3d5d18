// The wave FX page (ids 1800..1899): one of the instrument's four wave-effect
// units: its kind, its source, destination and oscillator waves (chosen on the
// wave bank page), its parameters, its speeds and whether it restarts at each
// note.
#include "sound_editors/wave_fx_page.h"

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

// Ids here stay within 1800..1899, the range kWaveFxPage declares. The views, header pictures and
// wave numbers are addressed as first id plus offset, so each of these runs must stay consecutive
// and in its stated order.
constexpr ControlId kFirstView = 1800;        // SRC1, SRC2, DEST: 1800..1802
constexpr ControlId kSrc1Header = 1803;
constexpr ControlId kSrc2Header = 1804;
constexpr ControlId kDestHeader = 1805;
constexpr ControlId kUnitNumber = 1806;
constexpr ControlId kNextUnit = 1807;
constexpr ControlId kPreviousUnit = 1808;
constexpr ControlId kKindList = 1809;
constexpr ControlId kNextKind = 1810;
constexpr ControlId kPreviousKind = 1811;
constexpr ControlId kParam1Knob = 1812;
constexpr ControlId kParam1Number = 1813;
constexpr ControlId kParam2Knob = 1814;
constexpr ControlId kParam2Number = 1815;
constexpr ControlId kOscSpeedSlider = 1816;
constexpr ControlId kFxSpeedSlider = 1817;
constexpr ControlId kOscHeader = 1818;
constexpr ControlId kOscView = 1819;
constexpr ControlId kResetBox = 1820;
constexpr ControlId kReturnButton = 1821;
constexpr ControlId kOscParam1Box = 1822;
constexpr ControlId kOscParam2Box = 1823;
constexpr ControlId kFirstHeaderPicture = 1824;  // 1824..1827
constexpr ControlId kParam1Caption = 1828;
constexpr ControlId kParam2Caption = 1829;
constexpr ControlId kFirstWaveNumber = 1830;     // SRC1, SRC2, DEST, OSC: 1830..1833

// Alpha values for a control that does not apply to the current kind and for one that does. A
// dimmed control stays visible, so the layout does not shift between kinds.
constexpr int kDimmed = 64;
constexpr int kShown = 255;

// A kind of unit: its name, how many source waves it reads and the captions
// of its two parameters.
struct KindInfo {
  const char* name;
  int sources;
  const char* param1;
  const char* param2;
};
// ShowUnit compares captions with these two by pointer, not by text. A row must use the constant
// of its own column, since an equal literal typed into the table could count as a real caption and
// enable the knob.
constexpr const char* kUnused1 = "  NOT USED";
constexpr const char* kUnused2 = " NOT USED";
// The row number is the value stored in the unit's kind, so row 7 is MORPH and row 17 SQUASH.
// Inserting or reordering rows would change what stored kinds mean here; the row count also sets
// the clamp in SetKind.
constexpr KindInfo kKinds[] = {
    {"NONE", 0, kUnused1, kUnused2},
    {"NEGATE", 0, kUnused1, kUnused2},
    {"SWEEP", 1, kUnused1, kUnused2},
    {"AVERAGER", 1, kUnused1, kUnused2},
    {"WAVEMIX", 2, kUnused1, kUnused2},
    {"FILTER", 1, " CENTER FREQ", " BANDWIDTH"},
    {"FILTWHISTLE", 1, " CENTER FREQ", " BANDWIDTH"},
    {"MORPH", 2, " MORPH AMOUNT", kUnused2},
    {"DYNAMORPH", 2, " MORPH OFFSET", kUnused2},
    {"DISTORTION", 1, " DIST. VALUE", kUnused2},
    {"SCROLL LEFT", 1, kUnused1, kUnused2},
    {"UPSAMPLE", 1, "TIME INTERVAL", kUnused2},
    {"CLIPPER", 1, "AMPLIFICATION", kUnused2},
    {"LOWPASS", 1, "CUT-OFF FREQ", " RESONANCE"},
    {"HIGHPASS", 1, "CUT-OFF FREQ", " RESONANCE"},
    {"BANDPASS", 1, " CENTER FREQ", " RESONANCE"},
    {"METALNOISE", 0, kUnused1, kUnused2},
    {"SQUASH", 1, " SQSH FINE", "SQSH COARSE"},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));  // 18
constexpr int kLastKind = kKindCount - 1;

// The kind list's rows.
constexpr auto kKindNames = [] {
  // Built at compile time from the same table, so list row i is kind i and the row of a Select
  // event can go to SetKind unconverted.
  std::array<const char*, std::size(kKinds)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kKinds[i].name;
  return names;
}();

constexpr std::uint32_t kHeaderColour = 0x50FF50;
constexpr std::uint32_t kHeaderPressed = 0xFF0000;
constexpr std::uint32_t kNumberColour = 0xFF4444;

// A label that acts as a button: HandleClick opens the wave bank for the wave under it. The
// leading spaces in the text place the word within the 80 pixel width.
constexpr WidgetSpec Header(ControlId id, int x, int y, const char* text) {
  return Label(id, x, y, 80, 8, text, kHeaderColour, kHeaderPressed);
}
// Placed inside the upper right part of its view, for example x 60 within the view spanning
// 16..80. The "0" is a placeholder until Refresh writes the number.
constexpr WidgetSpec WaveNumber(ControlId id, int x, int y) { return Label(id, x, y, 12, 8, "0", kNumberColour); }

// The slider tracks under OSC SPD and FX SPD.
constexpr WidgetSpec kTrack[] = {
    Picture(87, 0, 16, 16, "scrollbarleft.tga"),    Picture(103, 0, 16, 16, "scrollbarhormid.tga"),
    Picture(115, 0, 16, 16, "scrollbarhormid.tga"), Picture(131, 0, 16, 16, "scrollbarhormid.tga"),
    Picture(147, 0, 16, 16, "scrollbarhormid.tga"), Picture(163, 0, 16, 16, "scrollbarhormid.tga"),
    Picture(179, 0, 16, 16, "scrollbarhormid.tga"), Picture(195, 0, 16, 16, "scrollbarright.tga"),
};

// The page is split into several arrays because kTrack is added twice at different heights, each
// time just before the slider that belongs on it.
constexpr WidgetSpec kTop[] = {
    Picture(62, 15, 98, 34, "labelwavefx.tga"),
    Rule(4, 69, 232),
    Picture(16, 73, 72, 24, "wavedisplayheader.tga", kFirstHeaderPicture),
    Picture(88, 73, 72, 24, "wavedisplayheader.tga", kFirstHeaderPicture + 1),
    Picture(160, 73, 72, 24, "wavedisplayheader.tga", kFirstHeaderPicture + 2),
    Header(kSrc1Header, 16, 79, "   SRC1"),
    Header(kSrc2Header, 88, 79, "   SRC2"),
    Header(kDestHeader, 160, 79, "   DEST"),
    WaveView(kFirstView, 16, 90, 64, 64, kSmallWave),
    WaveView(kFirstView + 1, 88, 90, 64, 64, kSmallWave),
    WaveView(kFirstView + 2, 160, 90, 64, 64, kSmallWave),
    WaveNumber(kFirstWaveNumber, 60, 93),
    WaveNumber(kFirstWaveNumber + 1, 132, 93),
    WaveNumber(kFirstWaveNumber + 2, 204, 93),
    Text(102, 40, 32, "FX NR:"),
    Button(kPreviousUnit, 88, 46, kSmallButton, "-"),
    Picture(104, 46, 40, 24, "display32.tga"),
    Button(kNextUnit, 136, 46, kSmallButton, "+"),
    Number(kUnitNumber, 112, 52, 24, 12, 0, 3).Coloured(kWhite),
    Button(kPreviousKind, 72, 152, kSmallButton, "-"),
    List(kKindList, 86, 152).Rows(8).Items(kKindNames),
    Button(kNextKind, 150, 152, kSmallButton, "+"),
    CheckBox(kOscParam1Box, 64, 190, kCheckBox),
    CheckBox(kOscParam2Box, 148, 190, kCheckBox),
    Label(kParam1Caption, 10, 178, 60, 8, "PARAM1"),
    Knob(kParam1Knob, 30, 186, 0, 255),
    Number(kParam1Number, 38, 220, 24, 12, 0, 255),
    Label(kParam2Caption, 157, 178, 60, 8, "PARAM2"),
    Knob(kParam2Knob, 173, 186, 0, 255),
    Number(kParam2Number, 181, 220, 24, 12, 0, 255),
    Picture(88, 175, 72, 24, "wavedisplayheader.tga", kFirstHeaderPicture + 3),
    Header(kOscHeader, 88, 181, "   OSC"),
    WaveView(kOscView, 88, 192, 59, 64, kSmallWave),
    WaveNumber(kFirstWaveNumber + 3, 132, 195),
    Text(28, 260, 80, "OSC SPD:"),
};
// These heights repeat the y of the two sliders, 254 in kOscSpeed and 272 in kBottom. Move a track
// and its slider together, or the thumb leaves its track.
constexpr int kOscTrackY = 254, kFxTrackY = 272;
constexpr WidgetSpec kOscSpeed[] = {HSlider(kOscSpeedSlider, 80, 254, 0, 255, 120), Text(28, 278, 80, "FX SPD:")};
constexpr WidgetSpec kBottom[] = {
    HSlider(kFxSpeedSlider, 80, 272, 0, 7, 120),
    Rule(4, 293, 232),
    CheckBox(kResetBox, 4, 295, kCheckBox),
    Text(26, 305, 100, "RESET FX ON NOTEPLAY"),
    Button(kReturnButton, 170, 298, kWideButton, " RETURN"),
};

SoundEditingState& Editing(MainWindow& window) { return window.Session<SoundEditingState>(); }

int Slot(MainWindow& window) {
  // A slot out of range is read as the nearest unit, -1 as 0 and 9 as 3, without changing the
  // session. This keeps the index into the instrument's units valid wherever Unit is used.
  return std::clamp(Editing(window).currentFxSlot, 0, plinket::kFxUnits - 1);
}

// The unit the page shows, or null without an instrument.
plinket::WaveFx* Unit(MainWindow& window) {
  plinket::Instrument* ins = CurrentInstrument(window);
  // The pointer leads into the instrument itself, so what the handlers write through it is an
  // immediate edit with no separate apply step.
  return ins ? &ins->fx[static_cast<size_t>(Slot(window))] : nullptr;
}

// The kind's row in the table; a kind out of range from a file shows as NONE.
const KindInfo& KindOf(const plinket::WaveFx& unit) {
  // Returns a reference into the table rather than a copy, because Refresh recognises NONE by the
  // row's address. The unit's own kind is left as it was.
  return kKinds[unit.kind >= 0 && unit.kind < kKindCount ? unit.kind : 0];
}

// Creates the widgets without reading the unit; values, captions and dimming come from Refresh.
void Build(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  AddWidgets(w, kTop);
  AddWidgets(w, kTrack, 0, kOscTrackY);
  AddWidgets(w, kOscSpeed);
  AddWidgets(w, kTrack, 0, kFxTrackY);
  AddWidgets(w, kBottom);
}

// Sets both look and response, for controls the user can operate. Fade changes the look alone, for
// header pictures and wave numbers, which have no action of their own.
void Show(toolkit::WidgetManager& w, std::initializer_list<ControlId> ids, bool active) {
  for (ControlId id : ids) {
    w.SetProperty(id, Property::Alpha, active ? kShown : kDimmed);
    w.SetProperty(id, Property::Enabled, active ? 1 : 0);
  }
}
void Fade(toolkit::WidgetManager& w, std::initializer_list<ControlId> ids, bool shown) {
  for (ControlId id : ids) w.SetProperty(id, Property::Alpha, shown ? kShown : kDimmed);
}

// All three waves are bound whatever the kind reads, so a source the kind ignores still shows its
// wave, dimmed by ShowUnit. These wave fields are 0-based, unlike oscWave.
void BindSourceViews(MainWindow& window, const plinket::WaveFx& unit) {
  BindPreviewWave(window, kFirstView, unit.srcWave1);
  BindPreviewWave(window, kFirstView + 1, unit.srcWave2);
  BindPreviewWave(window, kFirstView + 2, unit.destWave);
}

void ShowWaveNumbers(toolkit::WidgetManager& w, const plinket::WaveFx& unit) {
  const int waves[] = {unit.srcWave1, unit.srcWave2, unit.destWave};
  for (int i = 0; i < 3; ++i) {
    // Waves are counted from 1 on screen: a stored srcWave1 of 4 reads "5". The temporary string
    // lives until the call returns, which is long enough for its c_str().
    w.SetProperty(kFirstWaveNumber + i, Property::Text, std::to_string(waves[i] + 1).c_str());
    // Restores the numbers after ShowNoUnit dimmed them; ShowUnit does not do it elsewhere.
    w.SetProperty(kFirstWaveNumber + i, Property::Alpha, kShown);
  }
}

void ShowOscillator(MainWindow& window, const plinket::WaveFx& unit) {
  toolkit::WidgetManager& w = window.Widgets();
  // oscWave is 1-based with 0 for no oscillator, so 3 binds wave index 2 and is shown as "3"
  // without adding one.
  const bool on = unit.oscWave != 0;
  if (on) {
    BindPreviewWave(window, kOscView, unit.oscWave - 1);
    w.SetProperty(kOscParam1Box, Property::Value, unit.oscTarget == 0 ? 1 : 0);
    w.SetProperty(kOscParam2Box, Property::Value, unit.oscTarget == 0 ? 0 : 1);
  } else {
    // With no oscillator the view falls back to the first wave, dimmed, and both boxes are
    // cleared. The unit's oscTarget is not changed, so the earlier choice reappears once a wave is
    // assigned.
    BindPreviewWave(window, kOscView, 0);
    w.SetProperty(kOscParam1Box, Property::Value, 0);
    w.SetProperty(kOscParam2Box, Property::Value, 0);
  }
  w.SetProperty(kFirstWaveNumber + 3, Property::Text, std::to_string(on ? unit.oscWave : 0).c_str());
  // Overrides the enabling ShowUnit did for these three controls, so it has to run after it. The
  // OSC header is left out: it must stay clickable to choose a wave when there is none.
  Show(w, {kOscView, kOscParam1Box, kOscParam2Box}, on);
  Fade(w, {kFirstWaveNumber + 3}, on);
}

// Kind NONE: everything of the unit dimmed and disabled but the kind and unit
// controls; the parameter captions keep what they showed.
void ShowNoUnit(toolkit::WidgetManager& w) {
  // The headers are disabled too, so no wave can be chosen for a unit of kind NONE. Whatever is
  // switched off here must be switched on again by ShowUnit or the functions it calls.
  Show(w, {kParam1Knob, kParam1Number, kParam2Knob, kParam2Number, kOscView, kOscParam1Box,
           kOscParam2Box, kOscHeader, kSrc1Header, kSrc2Header, kDestHeader, kFirstView,
           kFirstView + 1, kFirstView + 2, kOscSpeedSlider, kFxSpeedSlider, kResetBox},
       false);
  Fade(w, {kFirstWaveNumber, kFirstWaveNumber + 1, kFirstWaveNumber + 2, kFirstWaveNumber + 3,
           kFirstHeaderPicture, kFirstHeaderPicture + 1, kFirstHeaderPicture + 2, kFirstHeaderPicture + 3},
       false);
  // Row 0 is written as a constant because a stored kind outside the table also arrives here.
  w.SetProperty(kKindList, Property::Value, 0);
}

// Works from general to specific: controls are first enabled together, then the oscillator and
// parameter controls are narrowed by what the unit uses. Later calls win, so the order matters.
void ShowUnit(MainWindow& window, const plinket::WaveFx& unit) {
  toolkit::WidgetManager& w = window.Widgets();
  const KindInfo& kind = KindOf(unit);
  Show(w, {kParam1Knob, kParam1Number, kParam2Knob, kParam2Number, kOscView, kOscParam1Box,
           kOscParam2Box, kOscHeader},
       true);
  // WAVEMIX reads two sources and lights both views, FILTER lights the first, and METALNOISE, with
  // none, dims both.
  Show(w, {kSrc1Header, kFirstView}, kind.sources >= 1);
  Show(w, {kSrc2Header, kFirstView + 1}, kind.sources >= 2);
  Show(w, {kDestHeader, kFirstView + 2, kOscSpeedSlider, kFxSpeedSlider, kResetBox}, true);
  Fade(w, {kFirstHeaderPicture, kFirstHeaderPicture + 1, kFirstHeaderPicture + 2, kFirstHeaderPicture + 3}, true);
  BindSourceViews(window, unit);
  ShowWaveNumbers(w, unit);
  ShowOscillator(window, unit);
  // Within the table here, since Refresh sends kind 0 and kinds out of range to ShowNoUnit.
  w.SetProperty(kKindList, Property::Value, unit.kind);
  w.SetProperty(kParam1Caption, Property::Text, kind.param1);
  w.SetProperty(kParam2Caption, Property::Text, kind.param2);
  // DYNAMORPH, for instance, keeps its first knob and number box active and dims the second pair.
  // The dimmed pair still receives its stored value from ShowValues.
  Show(w, {kParam1Knob, kParam1Number}, kind.param1 != kUnused1);
  Show(w, {kParam2Knob, kParam2Number}, kind.param2 != kUnused2);
}

// Runs for NONE as well, so the dimmed knobs and sliders show this unit's stored values instead of
// those of the unit shown before.
void ShowValues(toolkit::WidgetManager& w, const plinket::WaveFx& unit) {
  w.SetProperty(kParam1Knob, Property::Value, unit.param1);
  w.SetProperty(kParam1Number, Property::Value, unit.param1);
  w.SetProperty(kParam2Knob, Property::Value, unit.param2);
  w.SetProperty(kParam2Number, Property::Value, unit.param2);
  w.SetProperty(kOscSpeedSlider, Property::Value, unit.oscSpeed);
  w.SetProperty(kFxSpeedSlider, Property::Value, unit.fxSpeed);
  w.SetProperty(kResetBox, Property::Value, unit.resetOnNote);
}

void Refresh(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  w.SetProperty(kUnitNumber, Property::Value, Slot(window));
  if (const plinket::WaveFx* unit = Unit(window)) {
    // Comparing addresses rather than testing kind for 0 also catches kinds out of range, which
    // KindOf maps to the first row.
    if (&KindOf(*unit) == &kKinds[0]) ShowNoUnit(w);
    else ShowUnit(window, *unit);
    ShowValues(w, *unit);
  }
  w.Redraw(true);
}

// The views follow the wave effects of a sounding preview while the unit runs.
void BindLiveWaves(MainWindow& window) {
  // Rebinds the views alone and leaves numbers, boxes and dimming to Refresh. With no oscillator
  // its view keeps the binding ShowOscillator gave it.
  const plinket::WaveFx* unit = Unit(window);
  if (!unit || unit->kind == 0) return;
  BindSourceViews(window, *unit);
  if (unit->oscWave != 0) BindPreviewWave(window, kOscView, unit->oscWave - 1);
}

// The session fields must be set before BuildPage, as they carry the request to the wave bank
// page. currentWave is the same field the wave edit page uses, so opening the bank also changes
// the wave selected there.
void OpenWaveBank(MainWindow& window, int currentWave, int target, bool mayDisable) {
  SoundEditingState& editing = Editing(window);
  editing.currentWave = currentWave;
  editing.waveBankMayDisable = mayDisable ? 1 : 0;
  editing.waveBankTarget = target;
  window.BuildPage(PageKind::WaveBank);
}

void StepUnit(MainWindow& window, int step) {
  // Stops at the ends instead of wrapping: unit 3 plus 1 stays 3. Starting from Slot also replaces
  // an out-of-range stored slot with a valid one.
  Editing(window).currentFxSlot = std::clamp(Slot(window) + step, 0, plinket::kFxUnits - 1);
  window.Widgets().SetProperty(kUnitNumber, Property::Value, Editing(window).currentFxSlot);
  window.RefreshPage();
}

void SetKind(MainWindow& window, plinket::WaveFx& unit, int kind) {
  // Stepping past either end stays on NONE or SQUASH, and a stored 40 stepped down to 39 becomes
  // 17. Waves, parameters and speeds are kept, so returning to a kind finds its settings
  // unchanged.
  unit.kind = std::clamp(kind, 0, kLastKind);
  window.Widgets().SetProperty(kKindList, Property::Value, unit.kind);
  window.RefreshPage();
}

// The two oscillator boxes work as a pair of radio buttons.
void ChooseOscTarget(MainWindow& window, plinket::WaveFx& unit, ControlId box) {
  toolkit::WidgetManager& w = window.Widgets();
  // Reads the state of the clicked box and gives the other the opposite, so unticking one ticks
  // its partner. Ticking the first box gives v = 1 and oscTarget 0; unticking it gives v = 0 and
  // oscTarget 1.
  const int v = static_cast<int>(w.GetProperty(box, Property::Value));
  const ControlId other = box == kOscParam1Box ? kOscParam2Box : kOscParam1Box;
  w.SetProperty(other, Property::Value, 1 - v);
  unit.oscTarget = static_cast<std::uint8_t>(box == kOscParam1Box ? 1 - v : v);
}

// A knob or number box and its twin show the same value.
int FollowTwin(toolkit::WidgetManager& w, ControlId id, ControlId twin) {
  // The widget that raised the event is the source and the twin is overwritten. The caller stores
  // the returned value, so both widgets and the unit agree.
  const int value = static_cast<int>(w.GetProperty(id, Property::Value));
  w.SetProperty(twin, Property::Value, value);
  return value;
}

void HandleClick(MainWindow& window, plinket::WaveFx& unit, ControlId id) {
  toolkit::WidgetManager& w = window.Widgets();
  switch (id) {
    case kPreviousUnit: return StepUnit(window, -1);
    case kNextUnit: return StepUnit(window, +1);
    case kNextKind: return SetKind(window, unit, unit.kind + 1);
    case kPreviousKind: return SetKind(window, unit, unit.kind - 1);
    // The third argument is the waveBankTarget code that tells AssignWave which field to fill: 4
    // destination, 5 and 6 the sources, 7 the oscillator. The codes must match those AssignWave
    // acts on.
    case kSrc1Header: return OpenWaveBank(window, unit.srcWave1, 5, false);
    case kSrc2Header: return OpenWaveBank(window, unit.srcWave2, 6, false);
    case kDestHeader: return OpenWaveBank(window, unit.destWave, 4, false);
    // Subtracting one turns the 1-based oscWave into a wave index, and 0 into -1, which stands for
    // DISABLE. This is the one target of the page that may be disabled; the other three fields are
    // 0-based and have no value for none.
    case kOscHeader: return OpenWaveBank(window, unit.oscWave - 1, 7, true);
    case kOscParam1Box:
    case kOscParam2Box: return ChooseOscTarget(window, unit, id);
    case kResetBox: unit.resetOnNote = w.GetProperty(kResetBox, Property::Value) != 0 ? 1 : 0; return;
    case kReturnButton: return window.BuildPage(PageKind::InstrumentEditor);
    default: return;
  }
}

void Handle(MainWindow& window, const WidgetEvent& event) {
  // Looked up anew for each event, so no pointer is kept across a change of instrument or unit.
  // Without an instrument every control of the page is ignored, RETURN included.
  plinket::WaveFx* unit = Unit(window);
  if (!unit) return;
  toolkit::WidgetManager& w = window.Widgets();
  switch (event.controlId) {
    case kKindList:
      if (event.kind == WidgetEventKind::Select) SetKind(window, *unit, event.x);
      return;
    // Knobs, number boxes and sliders are read on whatever event they send, which is harmless as
    // it only copies the current value. They skip RefreshPage because no other control depends on
    // them.
    case kParam1Knob: unit->param1 = FollowTwin(w, kParam1Knob, kParam1Number); return;
    case kParam1Number: unit->param1 = FollowTwin(w, kParam1Number, kParam1Knob); return;
    case kParam2Knob: unit->param2 = FollowTwin(w, kParam2Knob, kParam2Number); return;
    case kParam2Number: unit->param2 = FollowTwin(w, kParam2Number, kParam2Knob); return;
    case kOscSpeedSlider: unit->oscSpeed = static_cast<int>(w.GetProperty(kOscSpeedSlider, Property::Value)); return;
    case kFxSpeedSlider: unit->fxSpeed = static_cast<int>(w.GetProperty(kFxSpeedSlider, Property::Value)); return;
    default:
      // Buttons, headers and check boxes act on a click alone; otherwise another event from a step
      // button would move the unit or kind again.
      if (event.kind == WidgetEventKind::Click) HandleClick(window, *unit, event.controlId);
      return;
  }
}

}  // namespace

// Refresh rewrites the whole page from the unit, while refreshLiveWaves has the lighter task of
// rebinding previews. New control ids must fall between firstId and lastId; the highest in use is
// 1833.
extern const Page kWaveFxPage{
    .kind = PageKind::WaveFxEditor,
    .firstId = 1800,
    .lastId = 1899,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
    .fileMenu = kCommonFileMenu,
    .refreshLiveWaves = BindLiveWaves,
};

}  // namespace quavrel::shell
