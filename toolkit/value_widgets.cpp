/*
 * Turns mouse drags into numbers, and numbers back into thumb positions, digits or knob pictures.
 * A slider stores no value: its rectangle's position is the state, and reading or writing Value
 * converts between position and number. NumberBox and Knob keep an integer instead and derive what
 * they show from it when drawn. Property writes need no repaint call here because the base's
 * SetProperty makes the widget dirty afterwards, whereas pointer handling has to do so itself,
 * directly or through MoveTo and SetPressed.
 */
#include "value_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "widget_manager.h"

namespace quavrel::toolkit {

// --- sliders ---------------------------------------------------------------------

SliderBase::SliderBase(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum,
                       int maximum, int travel, std::string_view image,
                       std::string_view pressedImage, bool vertical)
    : PressableWidget(m, id, x, y, w, h),
      minimum_(minimum),
      maximum_(maximum),
      start_(vertical ? y : x),
      end_((vertical ? y : x) + travel),
      vertical_(vertical),
      image_(m.Images(), image),
      pressedImage_(m.Images(), pressedImage) {}

// The limits are sorted first because a negative travel puts the end before the start. The
// position arrives as 64 bits and is narrowed only after clamping, so a far-out value ends at a
// limit instead of wrapping.
void SliderBase::MoveThumb(std::int64_t position) {
  const int target = static_cast<int>(
      ClampTo<std::int64_t>(position, std::min(start_, end_), std::max(start_, end_)));
  // Without this exit, a drag held against an end would repaint the slider on every move.
  if (target == Position()) return;
  if (vertical_)
    MoveTo(X(), target);
  else
    MoveTo(target, Y());
}

// Dragging is relative: the thumb moves by the pointer's distance from grab_, so it does not jump
// to the pointer when pressed off its corner. Leave also takes a new grab point, so a later move
// is measured from there.
void SliderBase::HandlePointer(PointerAction action, int x, int y) {
  switch (action) {
    case PointerAction::Down:
      grab_ = Along(x, y);
      SetPressed(true);
      break;
    case PointerAction::Leave:
      grab_ = Along(x, y);
      SetPressed(false);
      break;
    case PointerAction::Up:
      SetPressed(false);
      break;
    case PointerAction::Move: {
      // The grab point advances only by the distance the thumb really moved, so a
      // pointer dragged past an end must come back before the thumb follows again.
      const int before = Position();
      // With an end at 110, the thumb at 100 and the grab at 105, a pointer at 125 asks for 120
      // and gets 110. The grab becomes 115, so the thumb moves back only once the pointer is below
      // 115.
      MoveThumb(static_cast<std::int64_t>(before) + Along(x, y) - grab_);
      grab_ += Position() - before;
      break;
    }
  }
}

void SliderBase::Draw(Surface& surface, int originX, int originY) {
  BlitImage(surface, (Pressed() ? pressedImage_ : image_).Image(), originX, originY);
}

// Multiplies before dividing, and the division truncates. For a range of 0 to 127, start 10 and
// travel 100, a thumb at 60 gives 127 * 50 / 100 = 63.
std::intptr_t HSlider::ReadProperty(Property number) const {
  if (number != Property::Value) return 0;
  if (Span() == 0) return minimum_;
  return minimum_ + Range() * (Position() - start_) / Span();
}

// The inverse of ReadProperty, also truncating: with range 0 to 127, start 10 and travel 100,
// writing 63 puts the thumb at 10 + 49 = 59, which reads back as 62. Values outside the range end
// at a limit through MoveThumb.
void HSlider::WriteProperty(Property number, std::intptr_t value) {
  if (number != Property::Value) return;
  if (Range() == 0) return MoveThumb(start_);
  MoveThumb(start_ + Span() * (static_cast<std::int64_t>(value) - minimum_) / Range());
}

std::intptr_t VSlider::ReadProperty(Property number) const {
  if (number != Property::Value) return 0;
  if (Span() == 0) return 0;
  return Range() * (Position() - start_) / Span();
}

// The value counts from the start of the travel, so minimum_ matters only through Range(): a
// slider made with -64 and 63 takes and returns 0 to 127.
void VSlider::WriteProperty(Property number, std::intptr_t value) {
  if (number != Property::Value) return;
  if (Range() == 0) return MoveThumb(start_);
  MoveThumb(start_ + Span() * static_cast<std::int64_t>(value) / Range());
}

// --- NumberBox -------------------------------------------------------------------

void NumberBox::HandlePointer(PointerAction action, int, int y) {
  if (action == PointerAction::Down || action == PointerAction::Leave) {
    pressY_ = y;
    pressValue_ = value_;
  } else if (action == PointerAction::Move) {
    // Computed from the press each time, not from the previous move, so clamping loses nothing.
    // Pressed at y 100 with value 60 and maximum 127, y 300 gives 127 and coming back to y 160
    // gives 120.
    value_ = static_cast<int>(ClampTo<std::int64_t>(
        static_cast<std::int64_t>(pressValue_) + y - pressY_, minimum_, maximum_));
    MakeDirty();
  }
}

void NumberBox::Draw(Surface& surface, int originX, int originY) {
  char digits[16];
  // The width of three includes a minus sign, so -5 is drawn as "-05". Longer numbers are not cut,
  // and a 32-bit int with sign and terminator needs at most 12 of the 16 bytes.
  std::snprintf(digits, sizeof digits, "%03d", value_);
  Manager().DrawText(surface, LeftIn(originX), TopIn(originY), Width(), Height(), digits, Alpha(),
                     colour_);
}

std::intptr_t NumberBox::ReadProperty(Property number) const {
  if (number == Property::Value) return value_;
  if (number == Property::Colour) return colour_;
  return 0;
}

void NumberBox::WriteProperty(Property number, std::intptr_t value) {
  if (number == Property::Value) value_ = static_cast<int>(value);
  if (number == Property::Colour) colour_ = static_cast<std::uint32_t>(value);
}

// --- Knob ------------------------------------------------------------------------

std::string FormatFrameName(std::string_view format, int number) {
  // Scans by hand instead of passing the format to printf, so any other sequence, such as "%03d"
  // or a final '%', is copied as it stands. "k%d.tga" with 5 gives "k5.tga", without padding.
  std::string name;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
      name += std::to_string(number);
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      name += '%';
      ++i;
    } else {
      name += format[i];
    }
  }
  return name;
}

Knob::Knob(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum, int maximum,
           int frameCount, int firstFrameNumber, std::string_view fileNameFormat)
    : Widget(m, id, x, y, w, h), minimum_(minimum), maximum_(maximum) {
  for (int i = 0; i < frameCount; ++i)
    frames_.emplace_back(m.Images(), FormatFrameName(fileNameFormat, firstFrameNumber + i));
}

// Measures the angle between straight up and the pointer, from 0 to pi on either side, and scales
// it so that pi equals the whole range. With 0 to 100, 45 degrees right of up gives 50 + 25 = 75
// and level right gives 100. Lower positions stay clamped at that side's end, and straight down
// counts as left.
int Knob::ValueAt(int px, int py, int current) const {
  const int cx = X() + Width() / 2;
  const int cy = Y() + Height() / 2;
  const double vx = static_cast<double>(px) - cx;
  const double vy = static_cast<double>(py) - cy;
  if (vx == 0 && vy == 0) return current;  // no angle exists on the centre
  // The reference vector points straight up; a knob under 2 pixels high uses length 1.
  const double referenceY = -std::max(Height() / 2, 1);
  const double cosine = (vy * referenceY) / (std::sqrt(vx * vx + vy * vy) * -referenceY);
  // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
  const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
  const std::int64_t range = static_cast<std::int64_t>(maximum_) - minimum_;
  const float delta = static_cast<float>(angle * static_cast<double>(range) * (1.0 / std::numbers::pi));
  const float middle = static_cast<float>(minimum_ + range / 2);
  const double sum = px > cx ? middle + delta : middle - delta;
  // Truncate toward zero, then keep within [minimum, maximum].
  const double low = std::min(minimum_, maximum_), high = std::max(minimum_, maximum_);
  const auto truncated = static_cast<std::int64_t>(std::clamp(std::trunc(sum), low, high));
  return static_cast<int>(ClampTo<std::int64_t>(truncated, minimum_, maximum_));
}

// The value follows the pointer's direction from the centre, not the distance dragged, so no press
// position is kept and Down itself changes nothing.
void Knob::HandlePointer(PointerAction action, int x, int y) {
  if (action != PointerAction::Move) return;
  value_ = ValueAt(x, y, value_);
  MakeDirty();
}

int Knob::FrameIndex() const {
  const std::int64_t count = static_cast<std::int64_t>(frames_.size());
  if (count == 0) return -1;
  const std::int64_t range = static_cast<std::int64_t>(maximum_) - minimum_;
  if (range == 0) return 0;
  // Splits the range into equal shares per frame. With 0 to 127 and 31 frames, 64 gives frame 15,
  // while 127 gives 31, which the clamp brings back to the last frame, 30.
  return static_cast<int>(
      ClampTo<std::int64_t>((static_cast<std::int64_t>(value_) - minimum_) * count / range, 0,
                            count - 1));
}

void Knob::Draw(Surface& surface, int originX, int originY) {
  const int frame = FrameIndex();
  if (frame >= 0) BlitImage(surface, frames_[static_cast<std::size_t>(frame)].Image(), originX, originY);
}

std::intptr_t Knob::ReadProperty(Property number) const {
  return number == Property::Value ? value_ : 0;
}

void Knob::WriteProperty(Property number, std::intptr_t value) {
  if (number == Property::Value) value_ = static_cast<int>(value);
}

}  // namespace quavrel::toolkit
