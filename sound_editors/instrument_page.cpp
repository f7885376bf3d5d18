// The instrument page (ids 1600..1699): the instrument list, volume, finetune,
// wave length, the timbre and the three envelopes with their speeds and loop
// points, the arpeggio table, and the ways to the wave bank, wave FX and sample
// pages. Every control stores into the current instrument at once (single
// fields, no lock); NEW and DEL change the list under the engine lock.
//
// Index: ids and the envelope table; the layout; RefreshInstrumentPage; the
// events; NewInstrument and DeleteInstrument; the page row.
#include "sound_editors/instrument_page.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>

#include "shell/main_window.h"
#include "shell/name_numbers.h"
#include "shell/menu_bar.h"
#include "shell/preview_binding.h"
#include "shell/text_entry.h"
#include "sound_editors/instrument_file.h"
#include "sound_editors/sound_editing.h"

namespace quavrel::shell {
namespace {

using plinket::Instrument;
using toolkit::Property;

// ---- ids ----

constexpr ControlId kInstrumentList = 1600;
constexpr ControlId kPreviousButton = 1601;
constexpr ControlId kNextButton = 1602;
constexpr ControlId kSampleButton = 1603;
constexpr ControlId kWaveFxButton = 1604;
constexpr ControlId kArpeggioDown = 1605;
constexpr ControlId kArpeggioUp = 1606;
constexpr ControlId kArpeggioNumber = 1607;
constexpr ControlId kTimbreView = 1608;
constexpr ControlId kTimbreTitle = 1612;
constexpr ControlId kWaveLengthKnob = 1620;
constexpr ControlId kWaveLengthNumber = 1621;
constexpr ControlId kVolumeSlider = 1636;
constexpr ControlId kFinetuneSlider = 1637;
constexpr ControlId kSampleLamp = 1638;
constexpr ControlId kTimbreHeader = 1639;
constexpr ControlId kTimbreNumber = 1643;
constexpr ControlId kNewButton = 1647;
constexpr ControlId kDeleteButton = 1648;
constexpr ControlId kEditButton = 1649;

// The wave bank's targets for the timbre and the three envelopes.
constexpr int kTimbreTarget = 0;

// One envelope's controls and fields.
struct Envelope {
  ControlId view, title, header, number;
  ControlId speedKnob, speedNumber, loopKnob, loopNumber;
  std::int16_t plinket::InstrumentRecord::*wave;
  std::int16_t plinket::InstrumentRecord::*speed;
  std::int16_t plinket::InstrumentRecord::*loop;
  int waveBankTarget;
};
using plinket::InstrumentRecord;
constexpr Envelope kEnvelopes[] = {
    {1609, 1613, 1640, 1645, 1622, 1623, 1630, 1631, &InstrumentRecord::volEnvWave,
     &InstrumentRecord::volEnvSpeed, &InstrumentRecord::volEnvLoop, 1},
    {1610, 1614, 1641, 1644, 1624, 1625, 1632, 1633, &InstrumentRecord::freqEnvWave,
     &InstrumentRecord::freqEnvSpeed, &InstrumentRecord::freqEnvLoop, 2},
    {1611, 1615, 1642, 1646, 1626, 1627, 1634, 1635, &InstrumentRecord::panEnvWave,
     &InstrumentRecord::panEnvSpeed, &InstrumentRecord::panEnvLoop, 3},
};

constexpr int kDimmed = 64;
constexpr int kOpaque = 255;

// ---- the layout ----

constexpr std::uint32_t kTitleGreen = 0x50FF50;
constexpr std::uint32_t kTitlePressed = 0xFF0000;
constexpr std::uint32_t kWaveNumberRed = 0xFF4444;
constexpr std::uint32_t kHintBlue = 0x0000F0;

constexpr MenuRow kFileMenu[] = {
    {"NEW", &NewInstrument},
    kMenuSeparator,
    {"LOAD INSTRUMENT", &LoadInstrumentFile},
    kMenuSeparator,
    {"SAVE INSTRUMENT", &SaveInstrumentFile},
    kMenuSeparator,
    {"REMOVE INSTRUMENT", &DeleteInstrument},
    kMenuSeparator,
    kSettingsRow,
    kMenuSeparator,
    kAllNotesOffRow,
    kMenuSeparator,
    kExitRow};

constexpr WidgetSpec kTitle[] = {Picture(62, 15, 115, 33, "labelsoundbank.tga")};

constexpr WidgetSpec kListAndLevels[] = {
    Button(kPreviousButton, 6, 46, kSmallButton, "-"),
    List(kInstrumentList, 20, 46).Rows(12),
    Button(kNextButton, 84, 46, kSmallButton, "+"),
    Button(kNewButton, 120, 44, kMediumButton, "NEW"),
    Button(kDeleteButton, 160, 44, kMediumButton, "DEL"),
    Button(kEditButton, 200, 44, kMediumButton, "EDIT"),
    Rule(4, 68, 232),
    Text(20, 78, 80, "VOLUME:"),
    Text(20, 92, 80, "FINETUNE:"),
};

// The track under each slider: a left end, six middles, a right end.
constexpr int kTrackRows[] = {72, 86};
constexpr int kTrackMiddleX[] = {103, 115, 131, 147, 163, 179};
constexpr WidgetSpec kTrackLeft = Picture(87, 0, 16, 16, "scrollbarleft.tga");
constexpr WidgetSpec kTrackMiddle = Picture(0, 0, 16, 16, "scrollbarhormid.tga");
constexpr WidgetSpec kTrackRight = Picture(195, 0, 16, 16, "scrollbarright.tga");

constexpr WidgetSpec kWaves[] = {
    HSlider(kVolumeSlider, 80, 72, 0, 255, 120),
    HSlider(kFinetuneSlider, 80, 86, 0, 15, 120),
    Rule(4, 107, 232),
    Picture(2, 111, 72, 24, "wavedisplayheader.tga", 1639),
    Picture(61, 111, 72, 24, "wavedisplayheader.tga", 1640),
    Picture(120, 111, 72, 24, "wavedisplayheader.tga", 1641),
    Picture(179, 111, 72, 24, "wavedisplayheader.tga", 1642),
    Label(1612, 2, 116, 80, 8, "  TIMBRE", kTitleGreen, kTitlePressed),
    Label(1613, 66, 116, 80, 8, " VOLUME", kTitleGreen, kTitlePressed),
    Label(1614, 123, 116, 80, 8, "FREQUENCY", kTitleGreen, kTitlePressed),
    Label(1615, 182, 116, 80, 8, " PANNING", kTitleGreen, kTitlePressed),
    Panel(13, 122, 36, 1, kTitleGreen),
    Panel(71, 122, 36, 1, kTitleGreen),
    Panel(123, 122, 53, 1, kTitleGreen),
    Panel(187, 122, 42, 1, kTitleGreen),
    WaveView(1608, 3, 127, 64, 64, kSmallWave).Editable(true),
    WaveView(1609, 62, 127, 64, 64, kSmallWave).Editable(true),
    WaveView(1610, 121, 127, 64, 64, kSmallWave).Editable(true),
    WaveView(1611, 180, 127, 64, 64, kSmallWave).Editable(true),
    Label(1643, 47, 130, 12, 8, "0", kWaveNumberRed),
    Label(1645, 106, 130, 12, 8, "0", kWaveNumberRed),
    Label(1644, 165, 130, 12, 8, "0", kWaveNumberRed),
    Label(1646, 224, 130, 12, 8, "0", kWaveNumberRed),
    Knob(kWaveLengthKnob, 15, 206, 0, 255),
    Number(kWaveLengthNumber, 22, 240, 24, 12, 0, 255).Disabled(),
    Knob(1622, 75, 186, 0, 255),
    Knob(1624, 135, 186, 0, 255),
    Knob(1626, 195, 186, 0, 255),
    Number(1623, 82, 220, 24, 12, 0, 255),
    Number(1625, 142, 220, 24, 12, 0, 255),
    Number(1627, 202, 220, 24, 12, 0, 255),
    Knob(1630, 75, 228, 0, 255),
    Knob(1632, 135, 228, 0, 255),
    Knob(1634, 195, 228, 0, 255),
    Number(1631, 82, 262, 24, 12, 0, 255),
    Number(1633, 142, 262, 24, 12, 0, 255),
    Number(1635, 202, 262, 24, 12, 0, 255),
    Panel(60, 192, 1, 72, kBlack),
    Panel(120, 192, 1, 72, kBlack),
    Panel(180, 192, 1, 72, kBlack),
};

// Words written downwards, one 8 x 8 letter every 6 pixels.
struct Column {
  int x, y;
  const char* word;
};
constexpr Column kColumns[] = {
    {6, 212, "WAVELEN"},
    {65, 192, "SPD"}, {65, 236, "LOOP"},
    {124, 192, "SPD"}, {124, 236, "LOOP"},
    {183, 192, "SPD"}, {183, 236, "LOOP"},
};
constexpr int kLetterStep = 6;

constexpr WidgetSpec kSampleAndArpeggio[] = {
    Rule(68, 270, 166),
    Button(kSampleButton, 6, 273, kWideButton, "  SAMPLE"),
    Picture(26, 274, 24, 24, "lampje_uit.tga", kSampleLamp),
    Button(kWaveFxButton, 170, 273, kWideButton, " WAVE FX"),
    Panel(80, 276, 1, 30, kBlack),
    Panel(160, 276, 1, 30, kBlack),
    Text(3, 313, 233, "TO HEAR INSTRUMENT USE HARDWARE BUTTONS", kHintBlue),
    Text(96, 278, 48, "ARPEGGIO"),
    Button(kArpeggioDown, 88, 288, kSmallButton, "-"),
    Picture(104, 288, 40, 24, "display32.tga"),
    Button(kArpeggioUp, 136, 288, kSmallButton, "+"),
    Number(kArpeggioNumber, 112, 294, 24, 12, 0, 15).Coloured(kWhite),
};

void AddColumn(toolkit::WidgetManager& w, const Column& column) {
  int y = column.y;
  for (const char* letter = column.word; *letter; ++letter, y += kLetterStep) {
    const char text[2] = {*letter, '\0'};
    w.AddLabel(kDecorationId, column.x, y, 8, 8, kBlack, kBlack, text);
  }
}

void Build(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  if (window.Shared().currentInstrument == 0) window.Shared().currentInstrument = 1;
  AddWidgets(w, kListAndLevels);
  for (const int y : kTrackRows) {
    AddWidget(w, kTrackLeft, 0, y);
    for (const int x : kTrackMiddleX) AddWidget(w, kTrackMiddle, x, y);
    AddWidget(w, kTrackRight, 0, y);
  }
  AddWidgets(w, kWaves);
  for (const Column& column : kColumns) AddColumn(w, column);
  AddWidgets(w, kSampleAndArpeggio);
}

// ---- RefreshInstrumentPage ----

int InstrumentCount(MainWindow& window) {
  return static_cast<int>(window.Engine().song.instruments.size());
}

// The current instrument number made valid (0 and numbers past the end are
// brought to 1 and the last).
void SelectValidInstrument(MainWindow& window) {
  int& current = window.Shared().currentInstrument;
  current = std::clamp(current, 1, std::max(InstrumentCount(window), 1));
}

bool IsSampleInstrument(const Instrument& ins) { return ins.sampleShare != 0 || ins.OwnsSample(); }

void SetValue(toolkit::WidgetManager& w, ControlId id, int value) {
  w.SetProperty(id, Property::Value, value);
}

void SetUsable(toolkit::WidgetManager& w, ControlId id, bool usable) {
  w.SetProperty(id, Property::Alpha, usable ? kOpaque : kDimmed);
  w.SetProperty(id, Property::Enabled, usable ? 1 : 0);
}

void ShowValues(toolkit::WidgetManager& w, const Instrument& ins) {
  SetValue(w, kWaveLengthKnob, ins.waveLength);
  SetValue(w, kWaveLengthNumber, ins.waveLength);
  for (const Envelope& e : kEnvelopes) {
    SetValue(w, e.speedKnob, ins.*e.speed);
    SetValue(w, e.speedNumber, ins.*e.speed);
  }
  for (const Envelope& e : kEnvelopes) {
    SetValue(w, e.loopKnob, ins.*e.loop);
    SetValue(w, e.loopNumber, ins.*e.loop);
    w.SetProperty(e.view, Property::Marker2, ins.*e.loop);
  }
  SetValue(w, kVolumeSlider, ins.volume);
  SetValue(w, kFinetuneSlider, ins.finetune);
  SetValue(w, kArpeggioNumber, ins.arpeggio);
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void ShowInstrumentList(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  w.SetProperty(kInstrumentList, Property::ClearItems, 0);
  for (const Instrument& ins : window.Engine().song.instruments)
    w.SetProperty(kInstrumentList, Property::AddItem, UpperCase(plinket::NameText(ins.name)).c_str());
  SetValue(w, kInstrumentList, window.Shared().currentInstrument - 1);
}

void ShowLamp(toolkit::WidgetManager& w, bool on) {
  for (const ControlId id : {kTimbreView, kWaveLengthKnob, kWaveLengthNumber}) SetUsable(w, id, !on);
  w.RemoveWidgets(kSampleLamp, kSampleLamp);
  w.AddPicture(kSampleLamp, 26, 288, 24, 24, on ? "lampje_aan.tga" : "lampje_uit.tga");
}

void ShowEnvelope(MainWindow& window, const Instrument& ins, const Envelope& e) {
  toolkit::WidgetManager& w = window.Widgets();
  const int wave = ins.*e.wave;
  const bool on = wave != 0;
  if (on) {
    BindPreviewWave(window, e.view, wave - 1);
  } else {
    // An envelope that is off shows its instrument's first wave, dimmed.
    w.SetProperty(e.view, Property::Data, ins.waves[0].data());
    w.SetProperty(e.view, Property::MirrorData, nullptr);
  }
  w.SetProperty(e.number, Property::Text, std::to_string(on ? wave : 0).c_str());
  for (const ControlId id : {e.view, e.speedKnob, e.speedNumber, e.loopKnob, e.loopNumber})
    SetUsable(w, id, on);
}

void RefreshInstrumentPage(MainWindow& window) {
  SelectValidInstrument(window);
  toolkit::WidgetManager& w = window.Widgets();
  const Instrument* ins = CurrentInstrument(window);
  if (!ins) return w.Redraw(true);  // a song always holds an instrument; a guard only
  ShowValues(w, *ins);
  ShowInstrumentList(window);
  BindPreviewWave(window, kTimbreView, ins->wave);
  w.SetProperty(kTimbreNumber, Property::Text, std::to_string(ins->wave + 1).c_str());
  ShowLamp(w, IsSampleInstrument(*ins));
  for (const Envelope& e : kEnvelopes) ShowEnvelope(window, *ins, e);
  w.Redraw(true);
}

// The live views: the timbre and every envelope that is on, bound again to the
// sounding preview voice (or to the stored waves once it has stopped).
void RefreshLiveWaves(MainWindow& window) {
  const Instrument* ins = CurrentInstrument(window);
  if (!ins) return;
  BindPreviewWave(window, kTimbreView, ins->wave);
  for (const Envelope& e : kEnvelopes)
    if (ins->*e.wave != 0) BindPreviewWave(window, e.view, ins->*e.wave - 1);
}

// ---- events ----

int ValueOf(MainWindow& window, ControlId id) {
  return static_cast<int>(window.Widgets().GetProperty(id, Property::Value));
}

// `wave` -1 (an envelope that is off) highlights nothing; a song from a file
// may hold any number, which the bank must not index by.
void OpenWaveBank(MainWindow& window, int wave, int target, bool mayDisable) {
  auto& sound = window.Session<SoundEditingState>();
  sound.currentWave = std::clamp(wave, -1, plinket::kWaves - 1);
  sound.waveBankMayDisable = mayDisable ? 1 : 0;
  sound.waveBankTarget = target;
  window.BuildPage(PageKind::WaveBank);
}

void SetWaveLength(MainWindow& window, Instrument& ins) {
  const std::int16_t length = plinket::SnapWaveLength(ValueOf(window, kWaveLengthKnob));
  SetValue(window.Widgets(), kWaveLengthNumber, length);
  ins.waveLength = length;  // the knob keeps its raw position until the next refresh
}

// A speed or loop control of an envelope: the twin follows, the field stores.
// True when `id` was one of them.
bool HandleEnvelopeControl(MainWindow& window, Instrument& ins, ControlId id) {
  toolkit::WidgetManager& w = window.Widgets();
  for (const Envelope& e : kEnvelopes) {
    if (id == e.speedKnob || id == e.speedNumber) {
      const int value = ValueOf(window, id);
      SetValue(w, id == e.speedKnob ? e.speedNumber : e.speedKnob, value);
      ins.*e.speed = static_cast<std::int16_t>(value);
      return true;
    }
    if (id == e.loopKnob || id == e.loopNumber) {
      const int value = ValueOf(window, id);
      SetValue(w, id == e.loopKnob ? e.loopNumber : e.loopKnob, value);
      w.SetProperty(e.view, Property::Marker2, value);
      ins.*e.loop = static_cast<std::int16_t>(value);
      return true;
    }
  }
  return false;
}

// A press on an envelope view that is not drawn into picks its loop point.
void PickLoopPoint(MainWindow& window, Instrument& ins, const Envelope& e, int point) {
  toolkit::WidgetManager& w = window.Widgets();
  ins.*e.loop = static_cast<std::int16_t>(point);
  w.SetProperty(e.view, Property::Marker2, point);
  SetValue(w, e.loopKnob, point);
  SetValue(w, e.loopNumber, point);
}

// The clicks on the wave headers (pictures and titles) open the wave bank.
bool HandleHeaderClick(MainWindow& window, const Instrument& ins, ControlId id) {
  if (id == kTimbreTitle || id == kTimbreHeader) {
    OpenWaveBank(window, ins.wave, kTimbreTarget, false);
    return true;
  }
  for (const Envelope& e : kEnvelopes) {
    if (id == e.title || id == e.header) {
      OpenWaveBank(window, ins.*e.wave - 1, e.waveBankTarget, true);
      return true;
    }
  }
  return false;
}

void HandleClick(MainWindow& window, Instrument& ins, ControlId id) {
  int& current = window.Shared().currentInstrument;
  switch (id) {
    case kPreviousButton: current = std::max(current - 1, 1); return window.RefreshPage();
    case kNextButton: current = std::min(current + 1, InstrumentCount(window)); return window.RefreshPage();
    case kNewButton: return NewInstrument(window);
    case kDeleteButton: return DeleteInstrument(window);
    case kEditButton:
      return window.OpenTextEntry(plinket::NameText(ins.name), kInstrumentName, 20);
    case kArpeggioDown:
      ins.arpeggio = static_cast<std::int16_t>(std::max(ins.arpeggio - 1, 0));
      return SetValue(window.Widgets(), kArpeggioNumber, ins.arpeggio);
    case kArpeggioUp:
      ins.arpeggio = static_cast<std::int16_t>(std::min(ins.arpeggio + 1, 15));
      return SetValue(window.Widgets(), kArpeggioNumber, ins.arpeggio);
    case kSampleButton: return window.BuildPage(PageKind::SampleEditor);
    case kWaveFxButton:
      window.Session<SoundEditingState>().currentFxSlot = 0;
      return window.BuildPage(PageKind::WaveFxEditor);
    default: HandleHeaderClick(window, ins, id); return;
  }
}

// Controls read back whatever the event (they follow the pointer while dragged).
bool HandleValueControl(MainWindow& window, Instrument& ins, ControlId id) {
  switch (id) {
    case kVolumeSlider: ins.volume = static_cast<std::int16_t>(ValueOf(window, id)); return true;
    case kFinetuneSlider: ins.finetune = static_cast<std::int16_t>(ValueOf(window, id)); return true;
    case kWaveLengthKnob: SetWaveLength(window, ins); return true;
    // Read-only: dragging the box shows the stored length again at once.
    case kWaveLengthNumber: SetValue(window.Widgets(), id, ins.waveLength); return true;
    case kArpeggioNumber: ins.arpeggio = static_cast<std::int16_t>(ValueOf(window, id)); return true;
    default: return HandleEnvelopeControl(window, ins, id);
  }
}

void Handle(MainWindow& window, const WidgetEvent& event) {
  const ControlId id = event.controlId;
  if (id == kInstrumentList) {
    if (event.kind != WidgetEventKind::Select) return;
    window.Shared().currentInstrument = event.x + 1;
    return window.RefreshPage();
  }
  SelectValidInstrument(window);  // the list may have changed behind the page's back
  Instrument* ins = CurrentInstrument(window);
  if (!ins) return;
  if (HandleValueControl(window, *ins, id)) return;
  if (event.kind == WidgetEventKind::Pick) {
    for (const Envelope& e : kEnvelopes)
      if (id == e.view) PickLoopPoint(window, *ins, e, event.x);
    return;
  }
  if (event.kind == WidgetEventKind::Click) HandleClick(window, *ins, id);
}

// ---- NewInstrument and DeleteInstrument ----

constexpr char kQuestionTitle[] = "Oh oh...";
constexpr char kLastInstrument[] = "There should always be at least 1 instrument";
constexpr char kSampleShared[] =
    "The sample data associated with this instrument is also used by other instruments.\n"
    "By deleting this instrument, you will affect other instruments as well.\n"
    "Continue anyway?";
constexpr char kStillUsed[] = "The instrument is still used in some of the patterns\nContinue anyway?";

bool AskToContinue(MainWindow& window, const char* text) {
  return window.Dialogs().ShowMessage({kQuestionTitle, text, platform::MessageIcon::Warning,
                                       platform::MessageButtons::YesNo}) ==
         platform::MessageAnswer::Yes;
}

std::string NextInstrumentName(const plinket::Song& song) {
  int highest = 1;
  for (const Instrument& ins : song.instruments)
    highest = std::max(highest, NumberInName(plinket::NameText(ins.name)));
  std::string name = "Inst";
  return name += std::to_string(highest + 1);
}

bool SharesItsSample(const plinket::Song& song, int number) {
  if (!song.instruments[static_cast<size_t>(number - 1)].OwnsSample()) return false;
  return std::any_of(song.instruments.begin(), song.instruments.end(),
                     [&](const Instrument& ins) { return ins.sampleShare == number; });
}

bool UsedInPatterns(const plinket::Song& song, int number) {
  for (const plinket::Pattern& pattern : song.patterns)
    for (const plinket::PatternRow& row : pattern.rows)
      if (row.instrument == number) return true;
  return false;
}

}  // namespace

void ShowInstrumentError(MainWindow& window, const char* text) {
  window.Dialogs().ShowMessage(
      {"Quavrel Error!", text, platform::MessageIcon::Warning, platform::MessageButtons::Ok});
}

bool InstrumentListFull(MainWindow& window) {
  if (InstrumentCount(window) < kMostInstruments) return false;
  ShowInstrumentError(window, kTooManyInstruments);
  return true;
}

void NewInstrument(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  std::lock_guard lock(engine.lock);
  if (InstrumentListFull(window)) return;
  const int index = plinket::AddInstrument(engine, plinket::DefaultInstrument());
  window.Shared().currentInstrument = index + 1;
  // The new instrument's own name ("Empty") takes part, as every other does.
  plinket::SetName(engine.song.instruments[static_cast<size_t>(index)].name,
                   NextInstrumentName(engine.song));
  window.RefreshPage();
}

void DeleteInstrument(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  std::lock_guard lock(engine.lock);
  SelectValidInstrument(window);
  const int number = window.Shared().currentInstrument;
  if (InstrumentCount(window) <= 1) return ShowInstrumentError(window, kLastInstrument);
  if (SharesItsSample(engine.song, number) && !AskToContinue(window, kSampleShared)) return;
  if (UsedInPatterns(engine.song, number) && !AskToContinue(window, kStillUsed)) return;
  // Rows and shares renumbered, the instrument removed, every voice reset.
  plinket::RemoveInstrument(engine, number - 1);
  window.Shared().currentInstrument = number - 1;
  window.RefreshPage();
}

extern const Page kInstrumentPage{
    .kind = PageKind::InstrumentEditor,
    .firstId = 1600,
    .lastId = 1699,
    .underMenuBar = kTitle,
    .build = Build,
    .refresh = RefreshInstrumentPage,
    .handle = Handle,
    .fileMenu = kFileMenu,
    .refreshLiveWaves = RefreshLiveWaves,
};

}  // namespace quavrel::shell
