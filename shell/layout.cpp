/*
 * Turns the pages' WidgetSpec tables into calls on the widget manager. Each spec takes two steps:
 * AddOfKind creates the widget at its shifted position, then SetProperties sends what the creation
 * call did not take. The order matters because properties are addressed by widget id, so the
 * widget has to exist first. Lists take a longer way through AddList, which also sets up the
 * pop-up and fills in the items.
 */
#include "shell/layout.h"

#include <string>

#include "toolkit/widget_manager.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;
using toolkit::WidgetManager;

// The comparison is made at 64 bits, before the value is narrowed, so kNoColour is recognised at
// full width.
std::uint32_t ColourOr(std::int64_t colour, std::uint32_t fallback) {
  return colour == kNoColour ? fallback : static_cast<std::uint32_t>(colour);
}

// The pop-up settings every list of the pages shares.
void SetUpPopup(WidgetManager& w, ControlId id, const ListStyle& style) {
  w.SetProperty(id, Property::RowPitch, 16);
  w.SetProperty(id, Property::ScrollBarX, 64);
  w.SetProperty(id, Property::ScrollBarY, 16);
  w.SetProperty(id, Property::RowAlpha, style.rowAlpha);
  w.SetProperty(id, Property::TrackTopImage, "scrollbarupper.tga");
  w.SetProperty(id, Property::TrackMiddleImage, "scrollbarmiddle.tga");
  w.SetProperty(id, Property::TrackBottomImage, "scrollbarlower.tga");
  w.SetProperty(id, Property::RowTextColour, kBlue);
  // Sent only to switch the text off; otherwise the widget keeps its own default. The optional
  // settings further down work the same way.
  if (!style.showText) w.SetProperty(id, Property::ShowText, 0);
}

void AddList(WidgetManager& w, const WidgetSpec& s, int x, int y) {
  // Needed for menus too: s.button replaces only the two box pictures, while rows, thumb and
  // pop-up settings still come from the list style.
  const ListStyle& l = *s.list;
  // A menu's box is its cell in the bar; a list box has its own.
  const char* box = s.button ? s.button->normal : l.box;
  const char* boxPressed = s.button ? s.button->pressed : l.boxPressed;
  w.AddComboBox(s.id, x, y, s.width, s.height, box, boxPressed, l.rowWidth, l.rowHeight, l.row,
                l.rowPressed, l.thumb.width, l.thumb.height, l.thumb.normal, l.thumb.pressed);
  SetUpPopup(w, s.id, l);
  // A maxRows of 0 or less leaves the widget's own limit in place.
  if (s.maxRows > 0) w.SetProperty(s.id, Property::MaxRows, s.maxRows);
  if (s.openUpward) w.SetProperty(s.id, Property::OpenUpward, 1);
  // AddItem is sent once per entry, in table order.
  for (const char* item : s.items) w.SetProperty(s.id, Property::AddItem, item);
}

// The position comes from x and y, already shifted; s.x and s.y must not be used here. The style
// pointer belonging to the kind (button, check, thumb, knob, list or wave) is dereferenced without
// a test, so a table entry must set it. Only text may be null, and it then becomes an empty
// string.
void AddOfKind(WidgetManager& w, const WidgetSpec& s, int x, int y) {
  switch (s.kind) {
    case WidgetKind::HotZone: return w.AddHotZone(s.id, x, y, s.width, s.height);
    case WidgetKind::Panel: return w.AddPanel(s.id, x, y, s.width, s.height, ColourOr(s.colour, kBlack));
    case WidgetKind::Label: {
      // The pressed colour falls back to the normal one, not to black, so a label given only a
      // colour looks the same when pressed.
      const std::uint32_t colour = ColourOr(s.colour, kBlack);
      return w.AddLabel(s.id, x, y, s.width, s.height, colour, ColourOr(s.pressedColour, colour),
                        s.text ? s.text : "");
    }
    case WidgetKind::Picture: return w.AddPicture(s.id, x, y, s.width, s.height, s.text ? s.text : "");
    case WidgetKind::Button:
      return w.AddButton(s.id, x, y, s.width, s.height, s.button->normal, s.button->pressed);
    case WidgetKind::CheckBox:
      return w.AddCheckBox(s.id, x, y, s.width, s.height, s.check->off, s.check->offPressed,
                           s.check->on, s.check->onPressed);
    case WidgetKind::HSlider:
      return w.AddHSlider(s.id, x, y, s.width, s.height, s.minimum, s.maximum, s.travel,
                          s.thumb->normal, s.thumb->pressed);
    case WidgetKind::VSlider:
      return w.AddVSlider(s.id, x, y, s.width, s.height, s.minimum, s.maximum, s.travel,
                          s.thumb->normal, s.thumb->pressed);
    case WidgetKind::NumberBox: return w.AddNumberBox(s.id, x, y, s.width, s.height, s.minimum, s.maximum);
    case WidgetKind::Knob:
      return w.AddKnob(s.id, x, y, s.width, s.height, s.minimum, s.maximum, s.knob->frameCount,
                       s.knob->firstFrame, s.knob->format);
    case WidgetKind::ComboBox: return AddList(w, s, x, y);
    case WidgetKind::WaveView: {
      const WaveStyle& v = *s.wave;
      return w.AddWaveView(s.id, x, y, s.width, s.height, v.plotX, v.plotY, v.plotWidth,
                           v.plotHeight, kWaveSampleFormat, v.pointCount, kWaveBias, nullptr,
                           v.background);
    }
  }
}

// Properties the kinds take after creation. Labels and panels got their colour
// when they were made; only the last widget with the id is new, but every widget
// of a page's own id is made once, and decorations take no properties.
void SetProperties(WidgetManager& w, const WidgetSpec& s) {
  if (s.id == kDecorationId) return;
  const bool captioned = s.kind == WidgetKind::Button || s.kind == WidgetKind::CheckBox;
  // Labels and pictures also use s.text, but received it at creation.
  if (captioned && s.text) w.SetProperty(s.id, Property::Text, s.text);
  const bool coloured = s.kind != WidgetKind::Label && s.kind != WidgetKind::Panel;
  // There is no fallback to black here: without a colour in the spec the widget keeps its default.
  if (coloured && s.colour != kNoColour) w.SetProperty(s.id, Property::Colour, s.colour);
  // A negative value means the spec leaves this open, whereas 0 is a real setting and is sent.
  if (s.kind == WidgetKind::WaveView && s.editable >= 0) w.SetProperty(s.id, Property::Editable, s.editable);
  if (!s.enabled) w.SetProperty(s.id, Property::Enabled, 0);
}

}  // namespace

// dx and dy move only the widget's origin: x = 16 with dx = 100 lands at 116. Sizes, slider travel
// and a wave view's plot offsets stay as given.
void AddWidget(WidgetManager& widgets, const WidgetSpec& spec, int dx, int dy) {
  AddOfKind(widgets, spec, spec.x + dx, spec.y + dy);
  SetProperties(widgets, spec);
}

// Adds in table order and removes nothing; MainWindow::BuildPage clears the old widgets before it
// calls this.
void AddWidgets(WidgetManager& widgets, std::span<const WidgetSpec> specs, int dx, int dy) {
  for (const WidgetSpec& spec : specs) AddWidget(widgets, spec, dx, dy);
}

}  // namespace quavrel::shell
