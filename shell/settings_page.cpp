// The settings page (ids 2200..2207): output format, mixer quality, buffer
// length, display refresh and follow-song, directly or through presets.
// The sound output stays closed while it is shown; RETURN applies the lists,
// restarts the refresh timer, reopens the sound and goes back.
#include <span>
#include <string>

#include "shell/main_window.h"
#include "shell/page_parts.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;

constexpr ControlId kFrequencyList = 2200;
constexpr ControlId kChannelsList = 2201;
constexpr ControlId kQualityList = 2202;
constexpr ControlId kReturnButton = 2203;
constexpr ControlId kBufferList = 2204;
constexpr ControlId kScreenUpdatesList = 2205;
constexpr ControlId kPresetList = 2206;
constexpr ControlId kFollowSongBox = 2207;

// One row of a list. The row number is its index in the table and differs from the value: 44100 is
// row 0.
struct Choice {
  const char* text;
  std::int32_t value;
};

// The values in these tables must also be accepted by WithListedValues, or a choice made here
// would fall back to its default at the next load.
constexpr Choice kFrequencies[] = {{"44100", 44100}, {"22050", 22050}, {"11025", 11025}};
constexpr Choice kChannelChoices[] = {{"MONO", 1}, {"STEREO", 2}};
constexpr Choice kQualities[] = {{"BEST/SLOW", 0}, {"MEDIUM", 1}, {"POOR/FAST", 2}};
constexpr Choice kBufferSizes[] = {
    {"1 SECOND", 1}, {"1/2 SEC", 2}, {"1/4 SEC", 4}, {"1/8 SEC", 8}, {"1/16 SEC", 16}};
constexpr Choice kScreenUpdates[] = {{"NONE", 0},    {"1 SECOND", 1}, {"1/2 SEC", 2},
                                     {"1/4 SEC", 4}, {"1/8 SEC", 8},  {"1/16 SEC", 16},
                                     {"1/32 SEC", 32}};

// One list of the page: its label, its box and the field it edits.
struct SettingList {
  ControlId id;
  int labelX, labelY;
  const char* label;
  int boxY;
  // A pointer to member lets one loop read or write a different field for each list, through
  // s.*list.field.
  std::int32_t Settings::*field;
  std::span<const Choice> choices;
};

constexpr int kBoxX = 160;
// Follow-song is missing here because it is a check box, which the refresh and apply functions
// treat separately.
const SettingList kLists[] = {
    {kFrequencyList, 96, 97, "FREQUENCY:", 90, &Settings::frequency, kFrequencies},
    {kChannelsList, 96, 117, " CHANNELS:", 110, &Settings::channels, kChannelChoices},
    {kQualityList, 54, 137, "QUALITY VS SPEED:", 130, &Settings::quality, kQualities},
    {kBufferList, 54, 157, "AUDIOBUFFER SIZE:", 150, &Settings::bufferDivisor, kBufferSizes},
    {kScreenUpdatesList, 54, 177, "  SCREEN UPDATES:", 170, &Settings::screenUpdates, kScreenUpdates},
};

// Holds values, not row numbers. Each must occur in its list's choices, otherwise RowOf finds no
// row and the list cannot show the preset.
struct Preset {
  const char* name;
  std::int32_t frequency, channels, quality, bufferDivisor, screenUpdates;
};
// Row 0 is empty and stores nothing; a preset leaves follow-song alone.
constexpr Preset kPresets[] = {
    {"", 0, 0, 0, 0, 0},
    {"ARM", 44100, 1, 0, 4, 4},
    {"XSCALE", 44100, 2, 0, 8, 8},
    {"SH3", 22050, 1, 2, 1, 1},
    {"MIPS", 22050, 1, 2, 1, 1},
    {"PC VERSION", 44100, 2, 0, 16, 32},
};

constexpr const char* kPresetHints[] = {
    "PICK A SETTINGS PRESET", "WHICH MOST RESEMBLES YOUR SYSTEM", "OR TWEAK THE INDIVIDUAL PARAMS",
    "IF YOU KNOW WHAT YOU ARE DOING"};
constexpr std::uint32_t kHintColour = 160;

// Turns a stored value into the row to select: 22050 among the frequencies gives 1. A value that
// is not listed gives -1.
int RowOf(std::span<const Choice> choices, std::int32_t value) {
  for (size_t row = 0; row < choices.size(); ++row)
    if (choices[row].value == value) return static_cast<int>(row);
  return -1;
}

void AddItems(toolkit::WidgetManager& w, ControlId id, std::span<const Choice> choices) {
  for (const Choice& choice : choices) w.SetProperty(id, Property::AddItem, choice.text);
}

}  // namespace

// The lists get their items in table order, which makes the item number usable as an index into
// the choices. RefreshPage comes last, when all widgets exist.
void MainWindow::BuildSettingsPage() {
  BeginPage(PageKind::SettingsPage);
  toolkit::WidgetManager& w = widgets_;
  w.AddPicture(toolkit::kDecorationId, 0, 16, 240, 41, "logo.tga");
  AddRule(w, 4, 66, 232);
  AddText(w, 10, 70, 100, "OUTPUT SETTINGS:");
  for (const SettingList& list : kLists) {
    AddText(w, list.labelX, list.labelY, 100, list.label);
    // The row limit is the number of choices, so the open list shows all of them at once.
    AddListBox(w, list.id, kBoxX, list.boxY, static_cast<int>(list.choices.size()));
    AddItems(w, list.id, list.choices);
  }
  AddRule(w, 4, 200, 232);
  AddText(w, 36, 217, 120, "USE SETTINGS PRESET:");
  // Opens upward; the limit of 7 leaves room for the six entries of kPresets.
  AddListBox(w, kPresetList, kBoxX, 210, 7, true);
  for (const Preset& preset : kPresets) w.SetProperty(kPresetList, Property::AddItem, preset.name);
  // The count of 4 must match kPresetHints; the lines land at y 230, 240, 250 and 260.
  for (int i = 0; i < 4; ++i) AddText(w, 16, 230 + 10 * i, 200, kPresetHints[i], kHintColour);
  AddRule(w, 4, 274, 232);
  w.AddCheckBox(kFollowSongBox, 4, 287, 24, 24, "check1n.tga", "check1s.tga", "check2n.tga",
                "check2s.tga");
  AddText(w, 28, 297, 80, "FOLLOW SONG");
  AddCaptionButton(w, kReturnButton, kBoxX, 290, ButtonFace::Wide, "RETURN");
  RefreshPage();
}

// The reverse of ApplySettingsPage: stored values go into the widgets. A buffer divisor of 16, for
// example, selects row 4.
void MainWindow::RefreshSettingsPage() {
  const Settings& s = settings_.values;
  for (const SettingList& list : kLists) {
    const int row = RowOf(list.choices, s.*list.field);
    // For a value without a row the list is left as it is.
    if (row >= 0) widgets_.SetProperty(list.id, Property::Value, row);
  }
  widgets_.SetProperty(kFollowSongBox, Property::Value, s.followSong);
  widgets_.Redraw(true);
}

void MainWindow::HandleSettingsPageEvent(ControlId id, WidgetEventKind kind, int x) {
  if (id == kPresetList && kind == WidgetEventKind::Select) {
    // For a Select event x is the chosen row. Row 0 is the blank entry, and storing its zeros
    // would spoil the settings.
    if (x >= 1 && x < static_cast<int>(std::size(kPresets))) {
      const Preset& p = kPresets[x];
      // A preset is stored at once, without waiting for RETURN.
      Settings& s = settings_.values;
      s.frequency = p.frequency;
      s.channels = p.channels;
      s.quality = p.quality;
      s.bufferDivisor = p.bufferDivisor;
      s.screenUpdates = p.screenUpdates;
    }
    // The lists have to show the new values before RETURN is pressed, because ApplySettingsPage
    // takes its values from the lists and would otherwise overwrite the preset.
    RefreshPage();
  } else if (id == kReturnButton && kind == WidgetEventKind::Click) {
    LeaveSettingsPage();
  }
}

// Stores what the lists and the check box show.
void MainWindow::ApplySettingsPage() {
  Settings& s = settings_.values;
  for (const SettingList& list : kLists) {
    const auto row = widgets_.GetProperty(list.id, Property::Value);
    // A row outside the choices, such as a negative one for no selection, keeps the stored value.
    if (row >= 0 && static_cast<size_t>(row) < list.choices.size()) {
      s.*list.field = list.choices[static_cast<size_t>(row)].value;
    }
  }
  // Reduced to exactly 0 or 1, the two values the check on loading accepts.
  s.followSong = widgets_.GetProperty(kFollowSongBox, Property::Value) != 0 ? 1 : 0;
}

// The order matters: the lists are read while this page's widgets still exist, and before the
// timer and the sound start again, so that the new values are in place for both.
void MainWindow::LeaveSettingsPage() {
  ApplySettingsPage();
  RestartRefreshTimer();
  OpenAudio();
  // The start page names the sequencer as previous page before it opens this one; a previous page
  // that is not an editor page leads there as well.
  BuildPage(IsEditorPage(previousPage_) ? previousPage_ : PageKind::Sequencer);
}

}  // namespace quavrel::shell
