#pragma once
// The six simple widget kinds: HotZone, Panel, Label, Picture, Button and CheckBox.
// They are made only through the WidgetManager's Add operations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image_cache.h"
#include "widget.h"

namespace quavrel::toolkit {

// Text a widget owns: a copy of what it was given, or nothing (a null pointer).
class OwnedText {
 public:
  OwnedText() = default;
  explicit OwnedText(std::string_view text) : text_(std::string(text)) {}
  // Copies the NUL-terminated text at `value`; null means no text.
  void Assign(std::intptr_t value);
  // The pointer handed out as the property value; 0 when there is no text.
  std::intptr_t Value() const { return text_ ? PointerValue(text_->c_str()) : 0; }
  const char* CStr() const { return text_ ? text_->c_str() : nullptr; }
  bool HasText() const { return text_ && !text_->empty(); }

 private:
  std::optional<std::string> text_;
};

// Invisible area that is hit like any widget.
class HotZone final : public Widget {
 public:
  using Widget::Widget;
  void HandlePointer(PointerAction, int, int) override {}
  void Draw(Surface&, int, int) override {}
};

// Plain fill of a colour (Alpha does not apply).
class Panel final : public Widget {
 public:
  Panel(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::uint32_t colour);
  void HandlePointer(PointerAction, int, int) override {}
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  std::uint32_t colour_;
};

// Text in the widget's box, in PressedColour while pressed; transparent elsewhere.
class Label final : public PressableWidget {
 public:
  Label(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::uint32_t colour,
        std::uint32_t pressedColour, std::string_view text);
  void HandlePointer(PointerAction action, int, int) override { FollowPointer(action); }
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  std::uint32_t colour_;
  std::uint32_t pressedColour_;
  OwnedText text_;
};

// One image; answers -1 for every property it does not have.
class Picture final : public Widget {
 public:
  Picture(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::string_view image);
  void HandlePointer(PointerAction, int, int) override {}
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  std::intptr_t ReadProperty(Property) const override { return -1; }

 private:
  SkinImage image_;
};

// Image (pressedImage while pressed) with an optional caption at (6, 6).
class Button final : public PressableWidget {
 public:
  Button(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::string_view image,
         std::string_view pressedImage);
  void HandlePointer(PointerAction action, int, int) override { FollowPointer(action); }
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  OwnedText caption_;
  std::uint32_t captionColour_ = 0;
  SkinImage image_;
  SkinImage pressedImage_;
};

// Toggles on every release over itself; four images for (checked, pressed).
class CheckBox final : public PressableWidget {
 public:
  CheckBox(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::string_view offImage,
           std::string_view offPressedImage, std::string_view onImage,
           std::string_view onPressedImage);
  void HandlePointer(PointerAction action, int, int) override;
  void Draw(Surface& surface, int originX, int originY) override;

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  OwnedText caption_;
  std::uint32_t captionColour_ = 0;
  std::intptr_t checked_ = 0;  // stored unclamped; non-zero shows the "on" images
  SkinImage offImage_;
  SkinImage offPressedImage_;
  SkinImage onImage_;
  SkinImage onPressedImage_;
};

// Draws a caption the way buttons and boxes do: 6 pixels in from the top-left corner,
// in a box of the widget's size.
void DrawCaption(const Widget& widget, Surface& surface, int originX, int originY,
                 const char* text, std::uint32_t colour);

}  // namespace quavrel::toolkit
