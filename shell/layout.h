#pragma once
// Page layouts as data. A page is a table of WidgetSpecs, written the way the
// page's layout table reads, and one builder puts them on the screen:
//
//   constexpr WidgetSpec kLayout[] = {
//       Picture(70, 15, 104, 41, "labelsequencer.tga"),
//       Text(30, 38, 80, "SUBSONG:"),
//       Button(2002, 6, 44, kSmallButton, "-"),
//       List(2000, 20, 44, kListBox).Rows(12),
//       Number(2044, 42, 86, 24, 12, 0, 255).Coloured(kWhite),
//   };
//   AddWidgets(widgets, kLayout);
//
// A block that a page shifts (the sequencer's two views) is added with an
// offset; rows that repeat (channels, keys) are one table row added in a loop with
// WithId and an offset. Skin styles (the images and sizes a kind of button,
// list, knob, slider or wave view uses) are named constants below, so a row
// names its style instead of a dozen positional image names.

#include <cstdint>
#include <span>

#include "toolkit/widget.h"

namespace quavrel::toolkit {
class WidgetManager;
}

namespace quavrel::shell {

using toolkit::ControlId;
using toolkit::kDecorationId;

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlue = 0x0000FF;

// ---- skin styles ----

// A push button: its size and its two faces.
struct ButtonStyle {
  int width, height;
  const char* normal;
  const char* pressed;
};
inline constexpr ButtonStyle kSmallButton{24, 24, "but16n.tga", "but16s.tga"};
inline constexpr ButtonStyle kMediumButton{40, 24, "but32n.tga", "but32s.tga"};
inline constexpr ButtonStyle kWideButton{72, 24, "but64n.tga", "but64s.tga"};
inline constexpr ButtonStyle kKeyButton{16, 16, "digitn.tga", "digits.tga"};

// A check box: its size and its four faces (off, off pressed, on, on pressed).
struct CheckStyle {
  int width, height;
  const char* off;
  const char* offPressed;
  const char* on;
  const char* onPressed;
};
inline constexpr CheckStyle kCheckBox{24, 24, "check1n.tga", "check1s.tga", "check2n.tga",
                                      "check2s.tga"};
// The sequencer's view toggle (64 x 16): the eight-row view uses the first,
// the two-row view the same faces with off and on swapped.
inline constexpr CheckStyle kShowHideToggle{64, 16, "shown.tga", "shows.tga", "hiden.tga", "hides.tga"};
inline constexpr CheckStyle kHideShowToggle{64, 16, "hiden.tga", "hides.tga", "shown.tga", "shows.tga"};
// A medium button that stays down while its mode is chosen.
inline constexpr CheckStyle kModeButton{40, 24, "but32n.tga", "but32s.tga", "but32s.tga",
                                        "but32n.tga"};

// The thumb of a slider (the widget's size is the thumb's).
struct ThumbStyle {
  int width, height;
  const char* normal;
  const char* pressed;
};
inline constexpr ThumbStyle kSliderThumb{20, 20, "but1n.tga", "but1s.tga"};

// A knob: its size and its frames, `format` with "%d" for the frame number.
struct KnobStyle {
  int width, height;
  int frameCount, firstFrame;
  const char* format;
};
inline constexpr KnobStyle kKnob{40, 40, 25, 1, "knob%d.tga"};

// A drop-down list: the box, the rows of its pop-up, the pop-up's scroll thumb
// and the pop-up settings the pages share.
struct ListStyle {
  int width, height;
  const char* box;
  const char* boxPressed;
  int rowWidth, rowHeight;
  const char* row;
  const char* rowPressed;
  ThumbStyle thumb;
  int rowAlpha;
  bool showText;  // false: the box shows its image, not the chosen row (menus)
};
inline constexpr ListStyle kListBox{72,  24,  "comboboxn.tga", "comboboxn.tga", 72,  24,
                                    "comboitemn.tga", "comboitems.tga", kSliderThumb, 224, true};
// The same with rows a little more transparent (wave operations, presets, sharing).
inline constexpr ListStyle kFaintListBox{72,  24,  "comboboxn.tga", "comboboxn.tga", 72, 24,
                                         "comboitemn.tga", "comboitems.tga", kSliderThumb, 192,
                                         true};
// A menu of the menu bar; its box takes the size of its cell in the bar.
inline constexpr ListStyle kMenuList{0, 24, nullptr, nullptr, 136, 24, "menuitemn.tga",
                                     "menuitems.tga", kSliderThumb, 224, false};

// The plot of a wave view inside its background, and what it shows.
struct WaveStyle {
  int plotX, plotY, plotWidth, plotHeight;
  int pointCount;
  const char* background;
};
// The small views of the instrument and wave FX pages.
inline constexpr WaveStyle kSmallWave{7, 4, 42, 48, 256, "wavedisplaysmallst.tga"};
// The views of the wave bank.
inline constexpr WaveStyle kBankWave{6, 4, 44, 48, 256, "wavedisplaysmallst.tga"};
// The wave edit page's large view.
inline constexpr WaveStyle kLargeWave{6, 5, 128, 128, 256, "wavedisplay.tga"};
// The sample page's view (four points of silence until a sample is shown).
inline constexpr WaveStyle kSampleWave{9, 6, 188, 128, 4, "sampledisplay.tga"};

// Every wave view shows signed 16-bit points around the middle of its plot.
inline constexpr int kWaveSampleFormat = 2;
inline constexpr int kWaveBias = 32768;

// ---- the table rows ----

enum class WidgetKind {
  HotZone, Panel, Label, Picture, Button, CheckBox, HSlider, VSlider, NumberBox, Knob, ComboBox,
  WaveView,
};

inline constexpr std::int64_t kNoColour = -1;

struct WidgetSpec {
  WidgetKind kind = WidgetKind::Panel;
  ControlId id = kDecorationId;
  int x = 0, y = 0, width = 0, height = 0;
  // Label text, button caption or picture image.
  const char* text = nullptr;
  // Panel colour, Label colour, caption colour (Colour property); kNoColour: the default.
  std::int64_t colour = kNoColour;
  std::int64_t pressedColour = kNoColour;  // Labels only; kNoColour: as `colour`
  int minimum = 0, maximum = 0, travel = 0;
  const ButtonStyle* button = nullptr;
  const CheckStyle* check = nullptr;
  const ThumbStyle* thumb = nullptr;
  const KnobStyle* knob = nullptr;
  const ListStyle* list = nullptr;
  const WaveStyle* wave = nullptr;
  int maxRows = 0;          // lists: rows shown at once (0: the toolkit's default)
  bool openUpward = false;  // lists
  std::span<const char* const> items = {};  // lists: rows added by the builder
  int editable = -1;        // wave views: 0 or 1; -1 the toolkit's default
  bool enabled = true;      // false: created disabled

  // ---- modifiers, for table rows and loops ----
  constexpr WidgetSpec WithId(ControlId newId) const { WidgetSpec s = *this; s.id = newId; return s; }
  constexpr WidgetSpec Moved(int dx, int dy) const {
    WidgetSpec s = *this;
    s.x += dx;
    s.y += dy;
    return s;
  }
  constexpr WidgetSpec Coloured(std::uint32_t c) const { WidgetSpec s = *this; s.colour = c; return s; }
  constexpr WidgetSpec Rows(int rows) const { WidgetSpec s = *this; s.maxRows = rows; return s; }
  constexpr WidgetSpec Upward(bool upward = true) const {
    WidgetSpec s = *this;
    s.openUpward = upward;
    return s;
  }
  constexpr WidgetSpec Items(std::span<const char* const> rows) const {
    WidgetSpec s = *this;
    s.items = rows;
    return s;
  }
  constexpr WidgetSpec Editable(bool on) const { WidgetSpec s = *this; s.editable = on ? 1 : 0; return s; }
  constexpr WidgetSpec Disabled() const { WidgetSpec s = *this; s.enabled = false; return s; }
  constexpr WidgetSpec Caption(const char* caption) const { WidgetSpec s = *this; s.text = caption; return s; }
};

// ---- row makers: one per kind, in the order the layout tables give their columns ----

constexpr WidgetSpec HotZone(ControlId id, int x, int y, int w, int h) {
  return {.kind = WidgetKind::HotZone, .id = id, .x = x, .y = y, .width = w, .height = h};
}
// A plain rectangle (id 1 unless given).
constexpr WidgetSpec Panel(int x, int y, int w, int h, std::uint32_t colour, ControlId id = kDecorationId) {
  return {.kind = WidgetKind::Panel, .id = id, .x = x, .y = y, .width = w, .height = h, .colour = colour};
}
// A one-pixel black line across the page.
constexpr WidgetSpec Rule(int x, int y, int w) { return Panel(x, y, w, 1, kBlack); }
constexpr WidgetSpec Label(ControlId id, int x, int y, int w, int h, const char* text,
                           std::uint32_t colour = kBlack, std::int64_t pressedColour = kNoColour) {
  return {.kind = WidgetKind::Label, .id = id, .x = x, .y = y, .width = w, .height = h,
          .text = text, .colour = colour, .pressedColour = pressedColour};
}
// A decoration text, 8 pixels high.
constexpr WidgetSpec Text(int x, int y, int w, const char* text, std::uint32_t colour = kBlack) {
  return Label(kDecorationId, x, y, w, 8, text, colour);
}
constexpr WidgetSpec Picture(int x, int y, int w, int h, const char* image, ControlId id = kDecorationId) {
  return {.kind = WidgetKind::Picture, .id = id, .x = x, .y = y, .width = w, .height = h, .text = image};
}
// A button of a style with a white caption.
constexpr WidgetSpec Button(ControlId id, int x, int y, const ButtonStyle& style, const char* caption) {
  return {.kind = WidgetKind::Button, .id = id, .x = x, .y = y, .width = style.width,
          .height = style.height, .text = caption, .colour = kWhite, .button = &style};
}
// A button of a style at a size of its own, without caption (menu-bar cells).
constexpr WidgetSpec ImageButton(ControlId id, int x, int y, int w, int h, const ButtonStyle& style) {
  return {.kind = WidgetKind::Button, .id = id, .x = x, .y = y, .width = w, .height = h, .button = &style};
}
constexpr WidgetSpec CheckBox(ControlId id, int x, int y, const CheckStyle& style,
                              const char* caption = nullptr) {
  return {.kind = WidgetKind::CheckBox, .id = id, .x = x, .y = y, .width = style.width,
          .height = style.height, .text = caption, .colour = caption ? kWhite : kNoColour,
          .check = &style};
}
constexpr WidgetSpec CheckBox(ControlId id, int x, int y, int w, int h, const CheckStyle& style) {
  return {.kind = WidgetKind::CheckBox, .id = id, .x = x, .y = y, .width = w, .height = h, .check = &style};
}
constexpr WidgetSpec HSlider(ControlId id, int x, int y, int minimum, int maximum, int travel,
                             const ThumbStyle& thumb = kSliderThumb) {
  return {.kind = WidgetKind::HSlider, .id = id, .x = x, .y = y, .width = thumb.width,
          .height = thumb.height, .minimum = minimum, .maximum = maximum, .travel = travel,
          .thumb = &thumb};
}
constexpr WidgetSpec VSlider(ControlId id, int x, int y, int minimum, int maximum, int travel,
                             const ThumbStyle& thumb = kSliderThumb) {
  WidgetSpec s = HSlider(id, x, y, minimum, maximum, travel, thumb);
  s.kind = WidgetKind::VSlider;
  return s;
}
constexpr WidgetSpec Number(ControlId id, int x, int y, int w, int h, int minimum, int maximum) {
  return {.kind = WidgetKind::NumberBox, .id = id, .x = x, .y = y, .width = w, .height = h,
          .minimum = minimum, .maximum = maximum};
}
constexpr WidgetSpec Knob(ControlId id, int x, int y, int minimum, int maximum,
                          const KnobStyle& style = kKnob) {
  return {.kind = WidgetKind::Knob, .id = id, .x = x, .y = y, .width = style.width,
          .height = style.height, .minimum = minimum, .maximum = maximum, .knob = &style};
}
// A drop-down list with a white caption and blue rows.
constexpr WidgetSpec List(ControlId id, int x, int y, const ListStyle& style = kListBox) {
  return {.kind = WidgetKind::ComboBox, .id = id, .x = x, .y = y, .width = style.width,
          .height = style.height, .colour = kWhite, .list = &style};
}
// A menu of the menu bar: a list whose box is the cell's two images.
constexpr WidgetSpec Menu(ControlId id, int x, int w, const ButtonStyle& cell) {
  return {.kind = WidgetKind::ComboBox, .id = id, .x = x, .y = 0, .width = w, .height = cell.height,
          .text = nullptr, .colour = kWhite, .button = &cell, .list = &kMenuList, .maxRows = 16};
}
constexpr WidgetSpec WaveView(ControlId id, int x, int y, int w, int h, const WaveStyle& style) {
  return {.kind = WidgetKind::WaveView, .id = id, .x = x, .y = y, .width = w, .height = h,
          .colour = kWhite, .wave = &style};
}

// Adds one widget, shifted by (dx, dy).
void AddWidget(toolkit::WidgetManager& widgets, const WidgetSpec& spec, int dx = 0, int dy = 0);
// Adds the rows of a table in order (creation order is painting and hit order).
void AddWidgets(toolkit::WidgetManager& widgets, std::span<const WidgetSpec> specs, int dx = 0,
                int dy = 0);

}  // namespace quavrel::shell
