// The settings page (ids 2200..2207): output format, mixer quality, buffer
// length, display refresh and follow-song, directly or through presets.
// The sound output stays closed while it is shown; RETURN applies the lists,
// restarts the refresh timer, reopens the sound and goes back.
#include <span>
#include <string>

#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;

// The ids have to lie within firstId..lastId of kSettingsPage below (2200 to 2299), otherwise a
// control's events do not reach Handle.
constexpr ControlId kFrequencyList = 2200;
constexpr ControlId kChannelsList = 2201;
constexpr ControlId kQualityList = 2202;
constexpr ControlId kReturnButton = 2203;
constexpr ControlId kBufferList = 2204;
constexpr ControlId kScreenUpdatesList = 2205;
constexpr ControlId kPresetList = 2206;
constexpr ControlId kFollowSongBox = 2207;

struct Choice {
  const char* text;
  std::int32_t value;
};

// Each value offered in these tables also has to be one that WithListedValues accepts; otherwise
// it would be stored but fall back to its default at the next load.
constexpr Choice kFrequencies[] = {{"44100", 44100}, {"22050", 22050}, {"11025", 11025}};
constexpr Choice kChannelChoices[] = {{"MONO", 1}, {"STEREO", 2}};
constexpr Choice kQualities[] = {{"BEST/SLOW", 0}, {"MEDIUM", 1}, {"POOR/FAST", 2}};
// The text names a length, the value is the divisor: 1/8 SEC stores 8, so at 44100 Hz a buffer
// holds 44100 / 8 = 5512 frames, truncated.
constexpr Choice kBufferSizes[] = {
    {"1 SECOND", 1}, {"1/2 SEC", 2}, {"1/4 SEC", 4}, {"1/8 SEC", 8}, {"1/16 SEC", 16}};
// The text is the time between refreshes, the value their number per second: 1/4 SEC stores 4, a
// timer period of 1000 / 4 = 250 ms.
constexpr Choice kScreenUpdates[] = {{"NONE", 0},    {"1 SECOND", 1}, {"1/2 SEC", 2},
                                     {"1/4 SEC", 4}, {"1/8 SEC", 8},  {"1/16 SEC", 16},
                                     {"1/32 SEC", 32}};

// One list of the page: its label, its box and the field it edits.
struct SettingList {
  WidgetSpec label;
  WidgetSpec box;
  // The member pointer lets Refresh and ApplyLists serve every list with one loop, whichever field
  // it edits.
  std::int32_t Settings::*field;
  std::span<const Choice> choices;
};

constexpr int kBoxX = 160;
constexpr SettingList kLists[] = {
    {Text(96, 97, 100, "FREQUENCY:"), List(kFrequencyList, kBoxX, 90).Rows(3), &Settings::frequency,
     kFrequencies},
    {Text(96, 117, 100, " CHANNELS:"), List(kChannelsList, kBoxX, 110).Rows(2), &Settings::channels,
     kChannelChoices},
    {Text(54, 137, 100, "QUALITY VS SPEED:"), List(kQualityList, kBoxX, 130).Rows(3),
     &Settings::quality, kQualities},
    {Text(54, 157, 100, "AUDIOBUFFER SIZE:"), List(kBufferList, kBoxX, 150).Rows(5),
     &Settings::bufferDivisor, kBufferSizes},
    {Text(54, 177, 100, "  SCREEN UPDATES:"), List(kScreenUpdatesList, kBoxX, 170).Rows(7),
     &Settings::screenUpdates, kScreenUpdates},
};

// Holds setting values, not row numbers, so reordering a choice table leaves the presets intact;
// each value needs a matching choice for its list to show it.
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

constexpr std::uint32_t kHintColour = 160;

constexpr WidgetSpec kHeader[] = {
    Picture(0, 16, 240, 41, "logo.tga"),
    Rule(4, 66, 232),
    Text(10, 70, 100, "OUTPUT SETTINGS:"),
};
constexpr WidgetSpec kFooter[] = {
    Rule(4, 200, 232),
    Text(36, 217, 120, "USE SETTINGS PRESET:"),
    List(kPresetList, kBoxX, 210).Rows(7).Upward(),
    Text(16, 230, 200, "PICK A SETTINGS PRESET", kHintColour),
    Text(16, 240, 200, "WHICH MOST RESEMBLES YOUR SYSTEM", kHintColour),
    Text(16, 250, 200, "OR TWEAK THE INDIVIDUAL PARAMS", kHintColour),
    Text(16, 260, 200, "IF YOU KNOW WHAT YOU ARE DOING", kHintColour),
    Rule(4, 274, 232),
    CheckBox(kFollowSongBox, 4, 287, kCheckBox),
    Text(28, 297, 80, "FOLLOW SONG"),
    Button(kReturnButton, kBoxX, 290, kWideButton, "RETURN"),
};

// Turns a stored value into its row, for example 22050 into row 1 of kFrequencies; -1 means the
// value is not offered.
int RowOf(std::span<const Choice> choices, std::int32_t value) {
  for (size_t row = 0; row < choices.size(); ++row)
    if (choices[row].value == value) return static_cast<int>(row);
  return -1;
}

void Build(MainWindow& window) {
  toolkit::WidgetManager& w = window.Widgets();
  AddWidgets(w, kHeader);
  for (const SettingList& list : kLists) {
    AddWidget(w, list.label);
    AddWidget(w, list.box);
    // The box is added first because its items are addressed to it by id. They go in table order,
    // so a row number is also the index into `choices`, which Refresh and ApplyLists rely on.
    for (const Choice& choice : list.choices) w.SetProperty(list.box.id, Property::AddItem, choice.text);
  }
  AddWidgets(w, kFooter);
  // The empty first name is added too, so a chosen row indexes kPresets directly.
  for (const Preset& preset : kPresets) w.SetProperty(kPresetList, Property::AddItem, preset.name);
}

void Refresh(MainWindow& window) {
  const Settings& s = window.CurrentSettings();
  toolkit::WidgetManager& w = window.Widgets();
  for (const SettingList& list : kLists) {
    const int row = RowOf(list.choices, s.*list.field);
    // A value without a row leaves the box as it is instead of selecting row -1.
    if (row >= 0) w.SetProperty(list.box.id, Property::Value, row);
  }
  w.SetProperty(kFollowSongBox, Property::Value, s.followSong);
  w.Redraw(true);
}

void ApplyPreset(Settings& s, int row) {
  // Rejects the empty row 0 as well as rows out of range. Row 1, ARM, stores 44100, 1, 0, 4 and 4,
  // which Refresh then shows as rows 0, 0, 0, 2 and 3 of the five lists.
  if (row < 1 || row >= static_cast<int>(std::size(kPresets))) return;
  const Preset& p = kPresets[row];
  s.frequency = p.frequency;
  s.channels = p.channels;
  s.quality = p.quality;
  s.bufferDivisor = p.bufferDivisor;
  s.screenUpdates = p.screenUpdates;
}

// Stores what the lists and the check box show.
void ApplyLists(MainWindow& window) {
  Settings& s = window.MutableSettings();
  toolkit::WidgetManager& w = window.Widgets();
  for (const SettingList& list : kLists) {
    const auto row = w.GetProperty(list.box.id, Property::Value);
    // A box without a valid row keeps the field's stored value.
    if (row >= 0 && static_cast<size_t>(row) < list.choices.size()) {
      s.*list.field = list.choices[static_cast<size_t>(row)].value;
    }
  }
  // Any nonzero state becomes 1, since WithListedValues accepts just 0 and 1.
  s.followSong = w.GetProperty(kFollowSongBox, Property::Value) != 0 ? 1 : 0;
}

// A choice in one of the five setting lists is not handled here; it stays in the widget until
// RETURN.
void Handle(MainWindow& window, const WidgetEvent& event) {
  if (event.controlId == kPresetList && event.kind == WidgetEventKind::Select) {
    // Refresh fills the lists from the settings, so the preset has to be stored before the page is
    // refreshed.
    ApplyPreset(window.MutableSettings(), event.x);
    window.RefreshPage();
  } else if (event.controlId == kReturnButton && event.kind == WidgetEventKind::Click) {
    // Has to come before leaving: it reads the page's widgets, and the timer and sound restart
    // with the values it stores.
    ApplyLists(window);
    window.LeaveSettingsPage();
  }
}

}  // namespace

// Output format, mixer quality, buffer length, display refresh and follow-song,
// directly or through presets. The sound output stays closed while it is shown.
extern const Page kSettingsPage{
    .kind = PageKind::SettingsPage,
    .firstId = 2200,
    .lastId = 2299,
    .build = Build,
    .refresh = Refresh,
    .handle = Handle,
};

}  // namespace quavrel::shell
