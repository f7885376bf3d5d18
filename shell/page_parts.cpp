/*
 * Adds common widgets with the skin's images, sizes and colours filled in, so that callers give
 * only ids, places and texts. Nothing is stored here; each function works directly on the manager
 * passed to it. Properties are addressed by widget id, so a widget is added first and set up
 * afterwards, and SetUpListPopup expects its combo box to exist already.
 */
#include "shell/page_parts.h"

#include <string>

namespace quavrel::shell {
namespace {

using toolkit::Property;

constexpr int kFaceHeight = 24;
constexpr int kTextHeight = 8;

struct Face {
  int width;
  const char* normal;
  const char* pressed;
};

Face FaceOf(ButtonFace face) {
  switch (face) {
    case ButtonFace::Small: return {24, "but16n.tga", "but16s.tga"};
    case ButtonFace::Medium: return {40, "but32n.tga", "but32s.tga"};
    // Wide leaves the switch for the return below, which also gives a value outside the enum the
    // 72-pixel face, so every path returns one.
    case ButtonFace::Wide: break;
  }
  return {72, "but64n.tga", "but64s.tga"};
}

}  // namespace

void AddCaptionButton(toolkit::WidgetManager& w, ControlId id, int x, int y, ButtonFace face,
                      std::string_view caption) {
  const Face f = FaceOf(face);
  w.AddButton(id, x, y, f.width, kFaceHeight, f.normal, f.pressed);
  // The copy supplies the closing null character that a string_view does not promise.
  const std::string text(caption);
  w.SetProperty(id, Property::Text, text.c_str());
  w.SetProperty(id, Property::Colour, kWhite);
}

void AddListBox(toolkit::WidgetManager& w, ControlId id, int x, int y, int maxRows, bool openUpward,
                int rowAlpha) {
  w.AddComboBox(id, x, y, 72, kFaceHeight, "comboboxn.tga", "comboboxn.tga", 72, 24,
                "comboitemn.tga", "comboitems.tga", 20, 20, "but1n.tga", "but1s.tga");
  SetUpListPopup(w, id, rowAlpha, maxRows);
  // Set only for upward lists; the others keep the toolkit's own direction.
  if (openUpward) w.SetProperty(id, Property::OpenUpward, 1);
}

void SetUpListPopup(toolkit::WidgetManager& w, ControlId id, int rowAlpha, int maxRows) {
  w.SetProperty(id, Property::RowPitch, 16);
  w.SetProperty(id, Property::ScrollBarX, 64);
  w.SetProperty(id, Property::ScrollBarY, 16);
  w.SetProperty(id, Property::RowAlpha, rowAlpha);
  w.SetProperty(id, Property::TrackTopImage, "scrollbarupper.tga");
  w.SetProperty(id, Property::TrackMiddleImage, "scrollbarmiddle.tga");
  w.SetProperty(id, Property::TrackBottomImage, "scrollbarlower.tga");
  w.SetProperty(id, Property::RowTextColour, kBlue);
  w.SetProperty(id, Property::Colour, kWhite);
  w.SetProperty(id, Property::MaxRows, maxRows);
}

void AddText(toolkit::WidgetManager& w, int x, int y, int width, std::string_view text,
             std::uint32_t colour) {
  w.AddLabel(toolkit::kDecorationId, x, y, width, kTextHeight, colour, colour, text);
}

void AddRule(toolkit::WidgetManager& w, int x, int y, int width) {
  w.AddPanel(toolkit::kDecorationId, x, y, width, 1, kBlack);
}

}  // namespace quavrel::shell
