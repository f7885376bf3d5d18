#pragma once
// The base of every widget kind, and the small vocabulary the manager, the widgets
// and the page code share: control ids, pointer actions, event kinds, numbered
// properties and rectangles.

#include <cstdint>

#include "surface.h"

namespace quavrel::toolkit {

class WidgetManager;

// Widgets are addressed by a numeric id; several widgets may share one.
using ControlId = int;
inline constexpr ControlId kBackgroundId = 0;  // the background panel made by Init
inline constexpr ControlId kDecorationId = 1;  // every static decoration of a page
// Ids of an open ComboBox pop-up; no page uses them.
inline constexpr ControlId kPopupFirstId = 0x4000;
inline constexpr ControlId kPopupCatchZoneId = 0x4000;  // catches presses outside the list
inline constexpr ControlId kPopupSliderId = 0x4001;
inline constexpr ControlId kPopupFirstRowId = 0x4002;
inline constexpr ControlId kPopupLastRowId = 0x407E;
inline constexpr ControlId kPopupTrackId = 0x407F;  // every scroll-track picture
inline constexpr ControlId kPopupLastId = 0x407F;

// What the manager tells the widget under the pointer.
enum class PointerAction { Leave = 2, Down = 3, Up = 4, Move = 5 };

// What the owner of the manager is told.
enum class WidgetEventKind { Click = 1, Press = 2, Release = 3, Drag = 4, Select = 5, Pick = 6 };

struct WidgetEvent {
  ControlId controlId;
  WidgetEventKind kind;
  int x;
  int y;
  bool operator==(const WidgetEvent&) const = default;
};

// Numbered properties: the same number means the same thing on every kind that has it.
// Values are machine words: integers, 0xRRGGBB colours, or pointers to NUL-terminated
// 8-bit text or to sample data.
enum class Property : int {
  Value = 1,
  Text = 2,
  Colour = 3,
  PressedColour = 4,
  Alpha = 5,
  ShowText = 6,
  Enabled = 7,
  ClearItems = 8,
  AddItem = 9,
  ScrollBarX = 10,
  ScrollBarY = 11,
  RowPitch = 12,
  RowAlpha = 13,
  RowTextColour = 14,
  TrackTopImage = 15,
  TrackMiddleImage = 16,
  TrackBottomImage = 17,
  MaxRows = 18,
  OpenUpward = 19,
  Data = 20,
  MirrorData = 21,
  PointCount = 22,
  Editable = 23,
  Marker1 = 24,
  Marker2 = 25,
  Marker3 = 26,
};

// A property value that points somewhere (text, sample data).
inline std::intptr_t PointerValue(const void* pointer) {
  return reinterpret_cast<std::intptr_t>(pointer);
}
inline const char* TextOf(std::intptr_t value) { return reinterpret_cast<const char*>(value); }

// Half-open rectangle in manager coordinates; empty when it has no width or height.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect FromSize(int x, int y, int width, int height) {
    return Rect{x, y, x + width, y + height};
  }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Intersects(const Rect& o) const {
    return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom &&
           o.top < bottom;
  }
  Rect Intersection(const Rect& o) const;
  Rect Union(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

class Widget {
 public:
  Widget(WidgetManager& manager, ControlId id, int x, int y, int width, int height);
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // Reacts to a pointer action at manager coordinates.
  virtual void HandlePointer(PointerAction action, int x, int y) = 0;
  // Draws into `surface`, whose top-left corner lies at (originX, originY) of the
  // manager area.
  virtual void Draw(Surface& surface, int originX, int originY) = 0;
  // Asked by the manager before every delivery while this widget is the event
  // filter; false keeps the action from the target widget.
  virtual bool Accepts(ControlId targetId, PointerAction action, int x, int y);

  // Alpha and Enabled on every kind, then the kind's own numbers (0 for numbers the
  // kind does not know).
  std::intptr_t GetProperty(Property number) const;
  // Stores a property and makes the widget dirty, whatever the number.
  void SetProperty(Property number, std::intptr_t value);

  ControlId Id() const { return id_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return Rect::FromSize(x_, y_, width_, height_); }
  bool Enabled() const { return enabled_ != 0; }
  int Alpha() const { return alpha_; }
  // Unique for the manager's lifetime, unlike an address that a new widget may reuse.
  std::uint64_t Serial() const { return serial_; }

  WidgetManager& Manager() const { return manager_; }

  // Moves the widget, making the old and the new rectangle dirty.
  void MoveTo(int x, int y);
  // Adds the widget's rectangle to the manager's dirty rectangle.
  void MakeDirty();

 protected:
  virtual std::intptr_t ReadProperty(Property /*number*/) const { return 0; }
  virtual void WriteProperty(Property /*number*/, std::intptr_t /*value*/) {}

  // Top-left corner of the widget in a surface whose origin is (originX, originY).
  int LeftIn(int originX) const { return x_ - originX; }
  int TopIn(int originY) const { return y_ - originY; }
  // Blits an image from its top-left corner over the widget's rectangle.
  void BlitImage(Surface& surface, const Surface& image, int originX, int originY) const;

 private:
  WidgetManager& manager_;
  ControlId id_;
  int enabled_ = 1;
  int x_;
  int y_;
  int width_;
  int height_;
  int alpha_ = 255;
  std::uint64_t serial_;
};

// Base of the kinds with a pressed flag that follows the pointer: Down sets it,
// Leave and Up clear it; the widget is repainted only when the flag changes.
class PressableWidget : public Widget {
 public:
  using Widget::Widget;
  bool Pressed() const { return pressed_; }

 protected:
  // Applies the common press rule for `action`.
  void FollowPointer(PointerAction action);
  void SetPressed(bool pressed);

 private:
  bool pressed_ = false;
};

// A value limited to [low, high]; well defined even when low > high (high wins).
template <typename T>
T ClampTo(T value, T low, T high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

}  // namespace quavrel::toolkit
