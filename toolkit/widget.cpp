/*
 * Holds what all widget kinds share: rectangle arithmetic, common properties, moving, and the
 * pressed flag. Visible changes go through MakeDirty, which only reports the widget's rectangle to
 * the manager and paints nothing itself. Alpha and Enabled are handled here, and other property
 * numbers pass to the kind's ReadProperty or WriteProperty.
 */
#include "widget.h"

#include <algorithm>

#include "widget_manager.h"

namespace quavrel::toolkit {

Rect Rect::Intersection(const Rect& o) const {
  Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
         std::min(bottom, o.bottom)};
  return r.Empty() ? Rect{} : r;
}

// Empty rectangles are left out because their coordinates would stretch the result: joining a
// default Rect with one from 50 to 60 would otherwise start at 0.
Rect Rect::Union(const Rect& o) const {
  if (Empty()) return o.Empty() ? Rect{} : o;
  if (o.Empty()) return *this;
  return Rect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
              std::max(bottom, o.bottom)};
}

Widget::Widget(WidgetManager& manager, ControlId id, int x, int y, int width, int height)
    : manager_(manager),
      id_(id),
      x_(x),
      y_(y),
      width_(width),
      height_(height),
      serial_(manager.NextSerial()) {
  MakeDirty();
}

bool Widget::Accepts(ControlId, PointerAction, int, int) { return true; }

std::intptr_t Widget::GetProperty(Property number) const {
  switch (number) {
    case Property::Alpha:
      return alpha_;
    case Property::Enabled:
      return enabled_;
    default:
      return ReadProperty(number);
  }
}

void Widget::SetProperty(Property number, std::intptr_t value) {
  switch (number) {
    case Property::Alpha:
      alpha_ = static_cast<int>(value);
      break;
    case Property::Enabled:
      enabled_ = static_cast<int>(value);
      break;
    default:
      WriteProperty(number, value);
      break;
  }
  MakeDirty();
}

// Bounds() depends on the position, so the old place must be reported before the change and the
// new one after it; otherwise the old picture could remain on screen.
void Widget::MoveTo(int x, int y) {
  MakeDirty();
  x_ = x;
  y_ = y;
  MakeDirty();
}

void Widget::MakeDirty() { manager_.Invalidate(Bounds()); }

void Widget::BlitImage(Surface& surface, const Surface& image, int originX, int originY) const {
  surface.Blit(image, 0, 0, LeftIn(originX), TopIn(originY), width_, height_, alpha_);
}

void PressableWidget::FollowPointer(PointerAction action) {
  if (action == PointerAction::Down) SetPressed(true);
  if (action == PointerAction::Leave || action == PointerAction::Up) SetPressed(false);
}

void PressableWidget::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  MakeDirty();
}

}  // namespace quavrel::toolkit
