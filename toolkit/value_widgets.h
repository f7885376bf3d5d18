#pragma once
// Widgets that hold a number the user changes with the mouse: HSlider, VSlider,
// NumberBox and Knob. (ComboBox and WaveView have their own headers.)
//
// Where the value arithmetic would divide by zero (maximum = minimum, a travel of 0)
// the widgets fall back to the start of their range instead.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image_cache.h"
#include "widget.h"

namespace quavrel::toolkit {

// A slider is its own thumb: its rectangle moves along the travel, between the
// coordinate it was created at (start) and start + travel (end).
class SliderBase : public PressableWidget {
 public:
  void HandlePointer(PointerAction action, int x, int y) override;
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  SliderBase(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum,
             int maximum, int travel, std::string_view image, std::string_view pressedImage,
             bool vertical);

  // The thumb's coordinate along the travel.
  int Position() const { return vertical_ ? Y() : X(); }
  // Moves the thumb to `position`, kept between start and end.
  void MoveThumb(std::int64_t position);
  std::int64_t Span() const { return static_cast<std::int64_t>(end_) - start_; }
  std::int64_t Range() const { return static_cast<std::int64_t>(maximum_) - minimum_; }

  int minimum_;
  int maximum_;
  int start_;
  int end_;

 private:
  int Along(int x, int y) const { return vertical_ ? y : x; }

  bool vertical_;
  int grab_ = 0;  // pointer coordinate where the thumb was last held
  SkinImage image_;
  SkinImage pressedImage_;
};

// Value = minimum + (maximum - minimum) * (x - start) / travel.
class HSlider final : public SliderBase {
 public:
  HSlider(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum, int maximum,
          int travel, std::string_view image, std::string_view pressedImage)
      : SliderBase(m, id, x, y, w, h, minimum, maximum, travel, image, pressedImage, false) {}

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;
};

// Counts from 0 at the top of its travel: value = (maximum - minimum) * (y - start) / travel.
class VSlider final : public SliderBase {
 public:
  VSlider(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum, int maximum,
          int travel, std::string_view image, std::string_view pressedImage)
      : SliderBase(m, id, x, y, w, h, minimum, maximum, travel, image, pressedImage, true) {}

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;
};

// A number drawn "%03d"; dragging down one pixel adds one, from the value at the press.
class NumberBox final : public Widget {
 public:
  NumberBox(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum, int maximum)
      : Widget(m, id, x, y, w, h), value_(minimum), minimum_(minimum), maximum_(maximum) {}
  void HandlePointer(PointerAction action, int x, int y) override;
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  int value_;
  int minimum_;
  int maximum_;
  std::uint32_t colour_ = 0;
  int pressY_ = 0;
  int pressValue_ = 0;
};

// A turning knob shown as one of frameCount pictures. Straight up is the middle of
// the range, level with the centre on the left the minimum, on the right the maximum.
// A pointer exactly on the centre has no direction and leaves the value unchanged.
class Knob final : public Widget {
 public:
  Knob(WidgetManager& m, ControlId id, int x, int y, int w, int h, int minimum, int maximum,
       int frameCount, int firstFrameNumber, std::string_view fileNameFormat);
  void HandlePointer(PointerAction action, int x, int y) override;
  void Draw(Surface& surface, int originX, int originY) override;

  // The value a pointer at (x, y) selects, or `current` on the centre.
  int ValueAt(int x, int y, int current) const;
  // The frame shown for the current value, or -1 when the knob has no frames.
  int FrameIndex() const;

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  int value_ = 0;
  int minimum_;
  int maximum_;
  std::vector<SkinImage> frames_;
};

// The name of frame `number`: `format` with "%d" replaced by the number and "%%" by "%".
std::string FormatFrameName(std::string_view format, int number);

}  // namespace quavrel::toolkit
