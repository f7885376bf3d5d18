// The sample page (ids 1900..1999): the current instrument's sample, imported
// from a WAV file or borrowed from another instrument, its start, loop and end
// points and its looping.
//
//   kLayout          the page's widgets
//   Refresh          view, points, flags and share list from the instrument
//   Handle           point selectors, view picks, number boxes, flags, sharing, RETURN
//   SetSampleShare   the share list's choice
//   ImportWavSample  "LOAD SAMPLE" (the file itself is read by wav_sample.h)
//   RemoveSample     "REMOVE SAMPLE"
// The rules for the points and for sharing are in sample_points.h.
#include "sound_editors/sample_page.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/regular_file.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/preview_binding.h"
#include "sound_editors/sample_points.h"
#include "sound_editors/wav_sample.h"

namespace quavrel::shell {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using sound_editors::SamplePoint;
using toolkit::Property;

// Shows and edits which frames the current instrument plays. Build creates the widgets, Refresh
// fills them from the instrument or dims them when it has no sample source, and Handle turns
// widget events into changes. A new point value passes through MovePoint, which lets
// MoveSamplePoint limit and store it and then shows the stored value. Changes that put other data
// under the points reset the points and ask the window for a page refresh. The two menu commands
// bypass Handle and hold engine.lock while they replace or free sample data.
constexpr ControlId kShareList = 1900;
constexpr ControlId kStartBox = 1901;
constexpr ControlId kEndBox = 1902;
constexpr ControlId kLoopBox = 1903;
constexpr ControlId kReturnButton = 1904;
constexpr ControlId kBidiBox = 1907;
constexpr ControlId kBidiLabel = 1908;
constexpr ControlId kLoopingBox = 1909;
constexpr ControlId kStartSelector = 1910;
constexpr ControlId kEndSelector = 1911;
constexpr ControlId kLoopSelector = 1912;
constexpr ControlId kSampleView = 1913;
constexpr ControlId kStartDisplay = 1914;
constexpr ControlId kEndDisplay = 1915;
constexpr ControlId kLoopDisplay = 1916;
constexpr ControlId kShareLabel = 14;

constexpr int kActiveAlpha = 255;
constexpr int kDimmedAlpha = 64;

// The point number boxes take every frame number a sample may have (a drag on the
// end box of a long sample moves it from where it is, not to a smaller maximum),
// and are wide enough for its seven digits; the point rules limit them to the sample.
constexpr int kMaxSampleFrames = plinket::kMaxSampleBytes / 2;
constexpr int kPointBoxWidth = 42;

// The list is created with these rows, but ShowShareList clears them on each refresh and puts in
// the names of the instruments that own a sample.
constexpr const char* kBuilderShareItems[] = {"NO SHARING", "BASSDRUM", "HIHAT", "TRUMPET"};

// Each number box lies inside its display picture, which stands earlier in the list: the start box
// covers x 174..216 and y 220..232 within the picture's 154..226 and 214..238.
constexpr WidgetSpec kLayout[] = {
    Picture(82, 15, 82, 42, "labelsample.tga"),
    WaveView(kSampleView, 16, 44, 220, 148, kSampleWave).Editable(false),
    Label(kShareLabel, 12, 199, 140, 8, "SHARE SAMPLE DATA FROM:"),
    List(kShareList, 154, 192, kFaintListBox).Items(kBuilderShareItems),
    Text(90, 220, 80, "START PNT:"),
    Text(90, 240, 80, " LOOP PNT:"),
    Text(90, 260, 80, "  END PNT:"),
    CheckBox(kStartSelector, 66, 210, kCheckBox),
    CheckBox(kLoopSelector, 66, 230, kCheckBox),
    CheckBox(kEndSelector, 66, 250, kCheckBox),
    Picture(154, 214, 72, 24, "display64.tga", kStartDisplay),
    Picture(154, 234, 72, 24, "display64.tga", kLoopDisplay),
    Picture(154, 254, 72, 24, "display64.tga", kEndDisplay),
    Number(kStartBox, 174, 220, kPointBoxWidth, 12, 0, kMaxSampleFrames).Coloured(kWhite),
    Number(kLoopBox, 174, 240, kPointBoxWidth, 12, 0, kMaxSampleFrames).Coloured(kWhite),
    Number(kEndBox, 174, 260, kPointBoxWidth, 12, 0, kMaxSampleFrames).Coloured(kWhite),
    Text(122, 284, 90, "      LOOPING:"),
    CheckBox(kLoopingBox, 202, 274, kCheckBox),
    Label(kBidiLabel, 122, 304, 90, 8, "BIDIRECTIONAL:"),
    CheckBox(kBidiBox, 202, 294, kCheckBox),
    Button(kReturnButton, 8, 296, kWideButton, " RETURN"),
};

// The controls of each point, in the order of samplePointMode.
struct PointControls {
  SamplePoint point;
  ControlId selector, box;
  // The property of the sample view that holds this point's frame number, or -1 while there is no
  // sample.
  Property marker;
};
// ShowPointMode and Handle take the row number here as the mode, so row 1 must stay the loop
// point. The selector ids run start, end, loop and therefore cannot serve as the mode.
constexpr PointControls kPoints[] = {
    {SamplePoint::Start, kStartSelector, kStartBox, Property::Marker1},
    {SamplePoint::Loop, kLoopSelector, kLoopBox, Property::Marker2},
    {SamplePoint::End, kEndSelector, kEndBox, Property::Marker3},
};

// What the page dims and disables while the instrument plays no sample.
constexpr ControlId kSampleControls[] = {kStartBox,      kEndBox,      kLoopBox,      kStartDisplay,
                                         kEndDisplay,    kLoopDisplay, kBidiBox,      kLoopingBox,
                                         kStartSelector, kEndSelector, kLoopSelector, kSampleView};

// Shown while there is no sample.
constexpr std::int16_t kSilence[4] = {};

// Returns a reference into the window's editor state, so ChoosePointMode can write through it and
// ShowSample can read the same choice back on a later refresh.
int& PointMode(MainWindow& window) { return window.Editor<SamplePageState>().samplePointMode; }

// The end point leaves the switch for the last return, which gives the function a result on every
// path.
std::int32_t PointValue(const plinket::Instrument& ins, SamplePoint point) {
  switch (point) {
    case SamplePoint::Start: return ins.sampleStart;
    case SamplePoint::Loop: return ins.sampleLoopStart;
    case SamplePoint::End: break;
  }
  return ins.sampleEnd;
}

// Look and input are two separate properties, so both change together here.
void SetActive(toolkit::WidgetManager& w, ControlId id, bool active) {
  w.SetProperty(id, Property::Alpha, active ? kActiveAlpha : kDimmedAlpha);
  w.SetProperty(id, Property::Enabled, active ? 1 : 0);
}

// BIDIRECTIONAL and its label count only while the sample loops.
void ShowBidiActive(toolkit::WidgetManager& w, bool looping) {
  SetActive(w, kBidiBox, looping);
  SetActive(w, kBidiLabel, looping);
}

// Makes the three check boxes act as one choice by writing all of them, whatever state a click
// left them in: mode 2 sets start 0, loop 0, end 1.
void ShowPointMode(toolkit::WidgetManager& w, int mode) {
  for (int k = 0; k < 3; ++k)
    w.SetProperty(kPoints[k].selector, Property::Value, k == mode ? 1 : 0);
}

// Marker and number box are written from one value so that they cannot disagree. After a move this
// is the limited value, which replaces a number in the box that was out of range.
void ShowPoint(toolkit::WidgetManager& w, const PointControls& controls, std::int32_t value) {
  w.SetProperty(kSampleView, controls.marker, value);
  w.SetProperty(controls.box, Property::Value, value);
}

// The points and flags come from `ins`, the frames from `source`. They are different instruments
// while the sample is borrowed, so a borrower keeps its own points on the lender's data.
void ShowSample(MainWindow& window, const plinket::Instrument& ins,
                const plinket::Instrument& source) {
  toolkit::WidgetManager& w = window.Widgets();
  for (ControlId id : kSampleControls) SetActive(w, id, true);
  // Data pointer and frame count must come from the same source; its size is also the count
  // SourceFrames gives as the limit for the points.
  w.SetProperty(kSampleView, Property::Data, source.sampleData.data());
  w.SetProperty(kSampleView, Property::PointCount,
                static_cast<std::intptr_t>(source.sampleData.size()));
  for (const PointControls& controls : kPoints)
    ShowPoint(w, controls, PointValue(ins, controls.point));
  w.SetProperty(kLoopingBox, Property::Value, ins.sampleLoop);
  w.SetProperty(kBidiBox, Property::Value, ins.sampleBidi);
  // Has to follow the loop at the top, which activates every sample control including the
  // BIDIRECTIONAL box. In the other order the box would stay active for a sample that does not
  // loop.
  ShowBidiActive(w, ins.sampleLoop != 0);
  ShowPointMode(w, PointMode(window));
}

void ShowNoSample(toolkit::WidgetManager& w) {
  for (ControlId id : kSampleControls) SetActive(w, id, false);
  // The label is not among kSampleControls, because its state normally follows the looping flag,
  // so it needs a call of its own.
  SetActive(w, kBidiLabel, false);
  // Four zero frames replace the previous data, so the view has a valid pointer and a count that
  // is not zero.
  w.SetProperty(kSampleView, Property::Data, kSilence);
  w.SetProperty(kSampleView, Property::PointCount, static_cast<std::intptr_t>(std::size(kSilence)));
  // -1 is no frame number, whereas 0 would be a valid start or loop point.
  for (const PointControls& controls : kPoints) w.SetProperty(kSampleView, controls.marker, -1);
}

std::string UpperCase(std::string text) {
  // std::toupper is undefined for negative arguments other than EOF, and a byte from 0x80 up is
  // negative where char is signed; hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "NO SHARING", then every instrument that owns a sample; the row of the one
// this instrument borrows from is chosen.
void ShowShareList(MainWindow& window, const plinket::Instrument& ins) {
  toolkit::WidgetManager& w = window.Widgets();
  const plinket::Song& song = window.Engine().song;
  const std::vector<int> owners = sound_editors::SampleOwners(song);
  w.SetProperty(kShareList, Property::ClearItems, 0);
  w.SetProperty(kShareList, Property::AddItem, "NO SHARING");
  // The owners are 1-based instrument numbers, so the index into song.instruments is one less.
  for (int number : owners) {
    const std::string name =
        UpperCase(plinket::NameText(song.instruments[static_cast<size_t>(number - 1)].name));
    w.SetProperty(kShareList, Property::AddItem, name.c_str());
  }
  // The row is the position among the owners, not the instrument number. With owners 2, 5 and 9
  // and sampleShare 5, the position is 1 and the row 2, after "NO SHARING"; SetSampleShare turns
  // row 2 back into owners[1], which is 5. A share that names no owner shows row 0.
  const auto shared = std::find(owners.begin(), owners.end(), ins.sampleShare);
  const bool listed = ins.sampleShare != 0 && shared != owners.end();
  w.SetProperty(kShareList, Property::Value, listed ? shared - owners.begin() + 1 : 0);
}

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

void Refresh(MainWindow& window) {
  const plinket::Instrument* ins = CurrentInstrument(window);
  // Without a current instrument there is nothing to edit, so the sequencer page is built instead.
  if (!ins) return window.BuildPage(PageKind::Sequencer);
  if (const plinket::Instrument* source = plinket::SampleSource(window.Engine().song, *ins))
    ShowSample(window, *ins, *source);
  else
    ShowNoSample(window.Widgets());
  // Filled with or without a sample, since an instrument that has none can still borrow one here.
  // The list is therefore not among the controls that ShowNoSample disables.
  ShowShareList(window, *ins);
  window.Widgets().Redraw(true);
}

// ---- the page's commands ----

// Moves the point of `controls` to `requested` by the point rules and shows it.
void MovePoint(MainWindow& window, const PointControls& controls, std::int64_t requested) {
  plinket::Instrument* ins = CurrentInstrument(window);
  if (!ins) return;
  // The limit is the length of the data played, which is the lender's while sharing. With the end
  // point at 1000, a request of 950 for the start is stored and shown as 872, 128 frames before
  // the end.
  const std::int32_t frames = sound_editors::SourceFrames(window.Engine().song, *ins);
  ShowPoint(window.Widgets(), controls,
            sound_editors::MoveSamplePoint(*ins, controls.point, requested, frames));
}

// Moves no point itself; it only decides which one the next pick in the sample view will move.
void ChoosePointMode(MainWindow& window, int mode) {
  PointMode(window) = mode;
  ShowPointMode(window.Widgets(), mode);
}

// Share list row `row`: 0 plays the instrument's own data, row k the data of the
// k-th instrument that owns a sample. The points start over on the new data.
void SetSampleShare(MainWindow& window, int row) {
  plinket::Instrument* ins = CurrentInstrument(window);
  if (!ins) return;
  plinket::Song& song = window.Engine().song;
  // A row number has a meaning only against the list it was chosen from, so this must be the same
  // SampleOwners order that ShowShareList used.
  const std::vector<int> owners = sound_editors::SampleOwners(song);
  // The row may equal the number of owners, because row 0 comes before them: three owners give
  // rows 0..3.
  if (row < 0 || row > static_cast<int>(owners.size())) return;
  const int number = row == 0 ? 0 : owners[static_cast<size_t>(row - 1)];
  if (number > INT16_MAX) return;  // sampleShare is a 16-bit field
  ins->sampleShare = static_cast<std::int16_t>(number);
  // SourceFrames follows sampleShare, so the new share must be stored first; otherwise the end
  // point would get the length of the data played before.
  sound_editors::ResetSamplePoints(*ins, sound_editors::SourceFrames(song, *ins));
  window.RefreshPage();
}

void Handle(MainWindow& window, const WidgetEvent& event) {
  toolkit::WidgetManager& w = window.Widgets();
  plinket::Instrument* ins = CurrentInstrument(window);
  if (!ins) return;
  const bool click = event.kind == WidgetEventKind::Click;
  // A selector reacts to clicks only, while an event of any kind from a number box reads the box
  // again and moves its point. Other events fall through to the switch.
  for (int k = 0; k < 3; ++k) {
    const PointControls& controls = kPoints[k];
    if (event.controlId == controls.selector && click) return ChoosePointMode(window, k);
    if (event.controlId == controls.box)
      return MovePoint(window, controls, w.GetProperty(controls.box, Property::Value));
  }
  switch (event.controlId) {
    case kSampleView:
      // The picked position is passed on as a frame number without a check, because
      // MoveSamplePoint limits it. The clamp keeps the stored mode a valid index into kPoints.
      if (event.kind == WidgetEventKind::Pick)
        MovePoint(window, kPoints[std::clamp(PointMode(window), 0, 2)], event.x);
      return;
    case kLoopingBox:
      if (!click) return;
      // The flag is taken from the box, and the comparison makes it exactly 0 or 1.
      ins->sampleLoop = static_cast<std::int16_t>(w.GetProperty(kLoopingBox, Property::Value) != 0);
      // sampleBidi is left as it is when looping goes off, so turning looping on again brings back
      // the earlier choice.
      return ShowBidiActive(w, ins->sampleLoop != 0);
    case kBidiBox:
      if (click)
        ins->sampleBidi = static_cast<std::int16_t>(w.GetProperty(kBidiBox, Property::Value) != 0);
      return;
    case kShareList:
      // For a Select event, event.x is the chosen row of the list.
      if (event.kind == WidgetEventKind::Select) SetSampleShare(window, event.x);
      return;
    case kReturnButton:
      if (click) window.BuildPage(PageKind::InstrumentEditor);
      return;
    default: return;
  }
}

// ---- LOAD SAMPLE ----

constexpr const char* kErrorTitle = "Quavrel Error!";
constexpr const char* kCouldNotLoad = "Couldn't load sample";
constexpr const char* kOutOfMemory = "Out of memory error";
constexpr const char* kNotEnoughMemory = "Not enough memory error";

const char* RefusalMessage(sound_editors::WavRefusal refusal) {
  using sound_editors::WavRefusal;
  // ImportInto handles None before calling this, and NotAWave has no text of its own; both leave
  // the switch for the general message at the end.
  switch (refusal) {
    case WavRefusal::None:
    case WavRefusal::NotAWave: break;
    case WavRefusal::NotMono:
      return "At this time, Quavrel only supports 1 channel samples.\n"
             "Please convert them to mono before using them";
    case WavRefusal::NotPcm:
      return "At this time, Quavrel only supports the 'Windows PCM' subtype of WAV.\n"
             "Please convert them to PCM before using them";
    case WavRefusal::NotSixteenBit:
      return "At this time, Quavrel only supports 16 bits samples.\n"
             "Please convert them to 16 bit before using them";
    // 8000000 frames at 44100 Hz last about 181 seconds. The text spells the limit out, so it has
    // to be changed together with plinket::kMaxSampleBytes.
    case WavRefusal::TooLong:
      return "At this time, Quavrel only supports samples of up to 8000000 frames "
             "(3 minutes at 44100 Hz).\nPlease shorten them before using them";
  }
  return "Not a valid Wave format sample";
}

const platform::FileRequest kSampleFileRequest{
    "", {{"Sample (*.wav)", {"*.wav"}}, {"All Files (*.*)", {"*"}}}, ".wav", ""};

// Reads `path` into instrument `index`, replacing its own sample only once the new
// one is in memory; the message that tells why not, or null.
const char* ImportInto(plinket::Engine& engine, int index, const std::string& path) {
  // The steps that can fail come first and return a message. The name, points and share change
  // only after SetSampleData has accepted the frames, so a refused file leaves them alone.
  std::optional<std::vector<std::uint8_t>> image;
  try {
    image = base::ReadRegularFile(path, sound_editors::kMaxWavFileBytes + 1);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  if (!image) return kCouldNotLoad;
  // An image of exactly kMaxWavFileBytes passes. The read asks for one byte more, so that a longer
  // file can be told apart here.
  if (image->size() > sound_editors::kMaxWavFileBytes)
    return RefusalMessage(sound_editors::WavRefusal::TooLong);
  // wav.pcm points into the image, which must stay alive and unchanged until DecodePcm16 has
  // copied the frames out.
  const sound_editors::WavSampleImage wav = sound_editors::CheckWavSample(*image);
  if (wav.refusal != sound_editors::WavRefusal::None) return RefusalMessage(wav.refusal);
  std::vector<std::int16_t> frames;
  try {
    frames = sound_editors::DecodePcm16(wav.pcm);
  } catch (const std::bad_alloc&) {
    return kNotEnoughMemory;
  }
  if (!plinket::SetSampleData(engine, index, std::move(frames)))
    return RefusalMessage(sound_editors::WavRefusal::TooLong);
  plinket::Instrument& ins = engine.song.instruments[static_cast<size_t>(index)];
  std::error_code ignored;
  // With an error code, absolute returns an empty path on failure instead of throwing; the name is
  // then made from the path as given.
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  ins.sampleName = sound_editors::SampleNameOf(full.empty() ? path : full.string());
  // sampleSize counts bytes and the points count frames of two bytes, so 20000 bytes put the end
  // point at 10000. SourceFrames would not do here, as it would still follow the old sampleShare.
  sound_editors::ResetSamplePoints(ins, ins.sampleSize / 2);
  // An instrument that borrowed its sample plays the loaded one from now on.
  ins.sampleShare = 0;
  return nullptr;
}

void ImportWavSample(MainWindow& window) {
  if (!CurrentInstrument(window)) return;
  // currentInstrument counts from 1, while the engine calls here take an index from 0.
  const int index = window.Shared().currentInstrument - 1;
  plinket::Engine& engine = window.Engine();
  // Held until the function returns, thus during the file dialog, the import and the refresh.
  // ImportInto takes no lock itself and relies on this one.
  std::lock_guard lock(engine.lock);
  plinket::ClearEchoBuffers(engine);
  const platform::FileChoice choice = window.Dialogs().OpenFile(kSampleFileRequest);
  // Playback stops before ImportInto can replace the data, and stops after a cancelled dialog as
  // well.
  plinket::StopPlayback(engine);
  if (choice.status == platform::DialogStatus::Ok) {
    if (const char* problem = ImportInto(engine, index, choice.path))
      window.Dialogs().ShowMessage(
          {kErrorTitle, problem, MessageIcon::Warning, MessageButtons::Ok});
    // Runs after a refused file too, but not after a cancel.
    plinket::ResetVoices(engine);
  }
  window.RefreshPage();  // the play button shows the stopped song, also after a cancel
}

// ---- REMOVE SAMPLE ----

const MessageRequest kStopSharingQuestion{
    "Oh oh...",
    "This instrument uses shared sample data so I can't delete the sample... "
    "Shall I stop sharing the sample space instead?",
    MessageIcon::Warning, MessageButtons::YesNo};

void RemoveSample(MainWindow& window) {
  plinket::Instrument* ins = CurrentInstrument(window);
  if (!ins) return;
  // A borrowing instrument frees nothing: on Yes it only drops the share, and the lender keeps its
  // data. Any other answer leaves everything as it was.
  if (ins->sampleShare != 0) {
    if (window.Dialogs().ShowMessage(kStopSharingQuestion) != MessageAnswer::Yes) return;
    ins->sampleShare = 0;
    // With the share gone, the instrument's own data is its source again. If it has none, the size
    // is 0 and all three points become 0.
    sound_editors::ResetSamplePoints(*ins, static_cast<std::int32_t>(ins->sampleData.size()));
    return window.RefreshPage();
  }
  plinket::Engine& engine = window.Engine();
  std::lock_guard lock(engine.lock);
  // Asked before the data is freed, because the answer is needed again at the end to decide on the
  // refresh.
  const bool owned = ins->OwnsSample();
  if (owned) plinket::FreeSampleData(engine, window.Shared().currentInstrument - 1);
  // Other instruments may have borrowed the sample just freed. Their sampleShare now names an
  // instrument without data, so this sets it to 0 and fits their points to what they play
  // themselves. It must therefore come after the freeing.
  sound_editors::ValidateSamplePoints(engine.song);
  plinket::ResetVoices(engine);
  if (owned) window.RefreshPage();
}

constexpr MenuRow kFileMenu[] = {{"LOAD SAMPLE", &ImportWavSample},
                                 kMenuSeparator,
                                 {"REMOVE SAMPLE", &RemoveSample},
                                 kMenuSeparator,
                                 kSettingsRow,
                                 kMenuSeparator,
                                 kAllNotesOffRow,
                                 kMenuSeparator,
                                 kExitRow};

}  // namespace

extern const Page kSamplePage{
    .kind = PageKind::SampleEditor,
    .firstId = 1900,
    .lastId = 1999,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
    .fileMenu = kFileMenu,
};

}  // namespace quavrel::shell
