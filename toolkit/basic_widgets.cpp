/*
 * Draws the simple widgets and gives access to their properties. Constructors bind image names to
 * the manager's image cache, and each Draw converts the widget's position to the surface by
 * subtracting the given origin. Properties travel as pointer-sized integers that hold a number, a
 * colour or a text pointer; a write with a number the widget does not know is ignored. Pressable
 * widgets choose their look from Pressed() at drawing time, so the pointer handling has to update
 * that state before the next draw.
 */
#include "basic_widgets.h"

#include "widget_manager.h"

namespace quavrel::toolkit {

// The text is copied into a new string before the old one is released, so even a pointer obtained
// from Value() can be assigned back. An empty text is not the same as null: Value() then stays
// non-zero, although HasText() is false.
void OwnedText::Assign(std::intptr_t value) {
  const char* text = TextOf(value);
  if (text)
    text_ = std::string(text);
  else
    text_.reset();
}

// A widget at x 10 on a surface with origin 4 gets its caption at 10 - 4 + 6 = 12. Null means no
// caption, the state of a button or box whose text was never set.
void DrawCaption(const Widget& widget, Surface& surface, int originX, int originY,
                 const char* text, std::uint32_t colour) {
  if (text == nullptr) return;
  widget.Manager().DrawText(
      surface, widget.X() - originX + 6, widget.Y() - originY + 6, widget.Width(),
      widget.Height(), text, widget.Alpha(), colour);
}

// --- Panel ---------------------------------------------------------------------

Panel::Panel(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::uint32_t colour)
    : Widget(m, id, x, y, w, h), colour_(colour) {}

void Panel::Draw(Surface& surface, int originX, int originY) {
  surface.FillRect(LeftIn(originX), TopIn(originY), Width(), Height(), colour_);
}

// An unknown property answers 0, which cannot be told apart from a colour of 0.
std::intptr_t Panel::ReadProperty(Property number) const {
  return number == Property::Colour ? colour_ : 0;
}

void Panel::WriteProperty(Property number, std::intptr_t value) {
  if (number == Property::Colour) colour_ = static_cast<std::uint32_t>(value);
}

// --- Label ---------------------------------------------------------------------

Label::Label(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::uint32_t colour,
             std::uint32_t pressedColour, std::string_view text)
    : PressableWidget(m, id, x, y, w, h),
      colour_(colour),
      pressedColour_(pressedColour),
      text_(text) {}

void Label::Draw(Surface& surface, int originX, int originY) {
  // Skips both missing and empty text.
  if (!text_.HasText()) return;
  Manager().DrawText(surface, LeftIn(originX), TopIn(originY), Width(), Height(), text_.CStr(),
                     Alpha(), Pressed() ? pressedColour_ : colour_);
}

// The text can be written but is not reported here; asking for it gives 0.
std::intptr_t Label::ReadProperty(Property number) const {
  if (number == Property::Colour) return colour_;
  if (number == Property::PressedColour) return pressedColour_;
  return 0;
}

void Label::WriteProperty(Property number, std::intptr_t value) {
  if (number == Property::Text) text_.Assign(value);
  if (number == Property::Colour) colour_ = static_cast<std::uint32_t>(value);
  if (number == Property::PressedColour) pressedColour_ = static_cast<std::uint32_t>(value);
}

// --- Picture -------------------------------------------------------------------

Picture::Picture(WidgetManager& m, ControlId id, int x, int y, int w, int h,
                 std::string_view image)
    : Widget(m, id, x, y, w, h), image_(m.Images(), image) {}

// The image is bound in the constructor and no method here replaces it, so showing another one
// takes a new Picture.
void Picture::Draw(Surface& surface, int originX, int originY) {
  BlitImage(surface, image_.Image(), originX, originY);
}

// --- Button --------------------------------------------------------------------

Button::Button(WidgetManager& m, ControlId id, int x, int y, int w, int h,
               std::string_view image, std::string_view pressedImage)
    : PressableWidget(m, id, x, y, w, h),
      image_(m.Images(), image),
      pressedImage_(m.Images(), pressedImage) {}

void Button::Draw(Surface& surface, int originX, int originY) {
  BlitImage(surface, (Pressed() ? pressedImage_ : image_).Image(), originX, originY);
  // Drawn after the image, because the image would otherwise cover it.
  DrawCaption(*this, surface, originX, originY, caption_.CStr(), captionColour_);
}

std::intptr_t Button::ReadProperty(Property number) const {
  // Hands out a pointer into the button's own string. It is valid until the next text write or the
  // button's destruction, so a caller that keeps the text must copy it.
  if (number == Property::Text) return caption_.Value();
  if (number == Property::Colour) return captionColour_;
  return 0;
}

void Button::WriteProperty(Property number, std::intptr_t value) {
  if (number == Property::Text) caption_.Assign(value);
  if (number == Property::Colour) captionColour_ = static_cast<std::uint32_t>(value);
}

// --- CheckBox ------------------------------------------------------------------

CheckBox::CheckBox(WidgetManager& m, ControlId id, int x, int y, int w, int h,
                   std::string_view offImage, std::string_view offPressedImage,
                   std::string_view onImage, std::string_view onPressedImage)
    : PressableWidget(m, id, x, y, w, h),
      offImage_(m.Images(), offImage),
      offPressedImage_(m.Images(), offPressedImage),
      onImage_(m.Images(), onImage),
      onPressedImage_(m.Images(), onPressedImage) {}

void CheckBox::HandlePointer(PointerAction action, int, int) {
  if (action == PointerAction::Up) {
    // Toggled before FollowPointer, so whatever that call sets off on a release already finds the
    // new state. Any non-zero value goes to 0 and then to 1: a stored 5 becomes 0, and the next
    // release gives 1, not 5.
    checked_ = checked_ == 0 ? 1 : 0;
    MakeDirty();
  }
  FollowPointer(action);
}

void CheckBox::Draw(Surface& surface, int originX, int originY) {
  // The checked state picks the pair of images, the pressed state the one within it.
  const SkinImage& image = checked_ != 0 ? (Pressed() ? onPressedImage_ : onImage_)
                                         : (Pressed() ? offPressedImage_ : offImage_);
  BlitImage(surface, image.Image(), originX, originY);
  DrawCaption(*this, surface, originX, originY, caption_.CStr(), captionColour_);
}

std::intptr_t CheckBox::ReadProperty(Property number) const {
  if (number == Property::Value) return checked_;
  if (number == Property::Text) return caption_.Value();
  if (number == Property::Colour) return captionColour_;
  return 0;
}

void CheckBox::WriteProperty(Property number, std::intptr_t value) {
  // Kept as given: writing -1 shows the "on" images and reads back as -1 until a release changes
  // it.
  if (number == Property::Value) checked_ = value;
  if (number == Property::Text) caption_.Assign(value);
  if (number == Property::Colour) captionColour_ = static_cast<std::uint32_t>(value);
}

}  // namespace quavrel::toolkit
