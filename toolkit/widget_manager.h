#pragma once
// The WidgetManager owns the widgets of the page on show: it addresses them by id,
// hit-tests and captures the pointer, reports WidgetEvents to its owner, keeps a dirty
// rectangle and repaints it through an off-screen Surface presented by the
// DisplayDevice. It also owns the ImageCache and holds the bitmap font.
//
// Use from one thread only. A typical page:
//
//   manager.Init(&device, 70, 200, 240, 320, 0xFFFFFF,
//                [this](ControlId id, WidgetEventKind kind, int x, int y) {
//                  DispatchWidgetEvent(id, kind, x, y);
//                });
//   manager.SetFont(&fontImage, 5, 5, 3, 32, 128);
//   manager.RemoveWidgets(-1, -1);                 // each page rebuild
//   manager.AddPicture(kDecorationId, 0, 0, 240, 320, "back.tga");
//   manager.AddButton(1408, 10, 40, 72, 24, "but64n.tga", "but64s.tga");
//   manager.SetProperty(1408, Property::Text, "PLAY");
//   manager.Redraw(true);
//
// Pointer entries take window coordinates; events carry manager coordinates.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "image_cache.h"
#include "surface.h"
#include "text.h"
#include "widget.h"

namespace quavrel::toolkit {

// Receives (controlId, kind, x, y) of every event; the main window forwards it to its
// dispatcher.
using WidgetCallback = std::function<void(ControlId, WidgetEventKind, int x, int y)>;

class WidgetManager {
 public:
  WidgetManager() = default;
  ~WidgetManager();
  WidgetManager(const WidgetManager&) = delete;
  WidgetManager& operator=(const WidgetManager&) = delete;

  // --- set-up -----------------------------------------------------------------
  // Covers the width x height area whose top-left corner lies at (originX, originY)
  // of the window, removes any previous widgets and adds the background Panel (id 0).
  void Init(DisplayDevice* device, int originX, int originY, int width, int height,
            std::uint32_t backgroundColour, WidgetCallback callback);
  // Installs the bitmap font (the image stays owned by the caller).
  void SetFont(const Surface* image, int glyphWidth, int glyphHeight, int spacing,
               int firstChar, int endChar);
  // Installs (or with null removes) the widget asked before every pointer delivery.
  void SetEventFilter(Widget* filter) { filter_ = filter; }
  Widget* EventFilter() const { return filter_; }
  // Only ids low <= id < high can be hit; (-1, -1) lifts the restriction.
  void SetHitRange(int low, int high);
  // Reports an event to the owner.
  void Notify(ControlId id, WidgetEventKind kind, int x, int y);

  // --- creation: each adds the widget on top of all others ----------------------
  void AddHotZone(ControlId id, int x, int y, int width, int height);
  void AddPanel(ControlId id, int x, int y, int width, int height, std::uint32_t colour);
  void AddLabel(ControlId id, int x, int y, int width, int height, std::uint32_t colour,
                std::uint32_t pressedColour, std::string_view text);
  void AddPicture(ControlId id, int x, int y, int width, int height, std::string_view image);
  void AddButton(ControlId id, int x, int y, int width, int height, std::string_view image,
                 std::string_view pressedImage);
  void AddCheckBox(ControlId id, int x, int y, int width, int height, std::string_view offImage,
                   std::string_view offPressedImage, std::string_view onImage,
                   std::string_view onPressedImage);
  void AddHSlider(ControlId id, int x, int y, int width, int height, int minimum, int maximum,
                  int travel, std::string_view image, std::string_view pressedImage);
  void AddVSlider(ControlId id, int x, int y, int width, int height, int minimum, int maximum,
                  int travel, std::string_view image, std::string_view pressedImage);
  void AddNumberBox(ControlId id, int x, int y, int width, int height, int minimum, int maximum);
  // Frame i is the image named by `fileNameFormat` with "%d" replaced by
  // firstFrameNumber + i ("%%" stands for "%"; no other conversion is understood).
  void AddKnob(ControlId id, int x, int y, int width, int height, int minimum, int maximum,
               int frameCount, int firstFrameNumber, std::string_view fileNameFormat);
  void AddComboBox(ControlId id, int x, int y, int width, int height, std::string_view image,
                   std::string_view pressedImage, int rowWidth, int rowHeight,
                   std::string_view rowImage, std::string_view rowPressedImage, int sliderWidth,
                   int sliderHeight, std::string_view sliderImage,
                   std::string_view sliderPressedImage);
  // `data` holds `pointCount` signed samples, 8-bit when sampleFormat is 1 and 16-bit
  // otherwise; it is not copied and must outlive the view or be replaced first.
  void AddWaveView(ControlId id, int x, int y, int width, int height, int plotX, int plotY,
                   int plotWidth, int plotHeight, int sampleFormat, int pointCount, int bias,
                   void* data, std::string_view backgroundImage);

  // --- addressing by id ---------------------------------------------------------
  // Sets the property on every widget with this id, in list order. Pointers (text,
  // sample data) may be passed as they are; a null pointer is written as 0.
  void SetProperty(ControlId id, Property number, std::intptr_t value);
  template <typename P>
    requires(std::is_pointer_v<P> || std::is_null_pointer_v<P>)
  void SetProperty(ControlId id, Property number, P pointer) {
    SetProperty(id, number, PointerValue(pointer));
  }
  // The property of the first widget with this id; 0 when there is none.
  std::intptr_t GetProperty(ControlId id, Property number) const;
  // Removes every widget with first <= id <= last; last = -1 means no upper bound,
  // first = -1 removes every widget, the background panel included.
  void RemoveWidgets(int first, int last);
  void MoveWidget(ControlId id, int x, int y);
  // Repaints every widget with this id at the next Redraw.
  void InvalidateWidget(ControlId id);
  void Invalidate(const Rect& rectangle);
  // Repaints the dirty rectangle (or, with `full`, the whole area) and presents it.
  void Redraw(bool full);

  // --- pointer entries (window coordinates) ---------------------------------------
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y);

  // --- services for widgets -----------------------------------------------------
  ImageCache& Images() { return images_; }
  const BitmapFont& Font() const { return font_; }
  // Draws text with the installed font (see text.h).
  void DrawText(Surface& surface, int x, int y, int width, int height, const char* text,
                int alpha, std::uint32_t colour) const;
  std::uint64_t NextSerial() { return ++lastSerial_; }

  // --- inspection ---------------------------------------------------------------
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect DirtyRect() const { return dirty_; }
  const Widget* Captured() const { return captured_; }
  std::size_t WidgetCount() const { return widgets_.size(); }
  // The first widget with this id, or null.
  Widget* FindWidget(ControlId id) const;
  // Whether a widget with this serial number is still in the list.
  bool Contains(std::uint64_t serial) const;

 private:
  template <typename Kind, typename... Args>
  Kind& Append(Args&&... args);
  Widget* HitTest(int x, int y, bool pressing) const;
  // Asks the filter, then tells the widget; false when the filter vetoed.
  bool Deliver(Widget& widget, PointerAction action, int x, int y);
  // Notifies the owner only if the widget with `serial` survived the handlers so far.
  void NotifyIfPresent(std::uint64_t serial, ControlId id, WidgetEventKind kind, int x, int y);
  void Paint(const Rect& area);

  // The image cache outlives the widgets, which release their images into it.
  ImageCache images_;
  bool active_ = false;
  int originX_ = 0;
  int originY_ = 0;
  int width_ = 0;
  int height_ = 0;
  WidgetCallback callback_;
  DisplayDevice* device_ = nullptr;
  BitmapFont font_;
  Widget* captured_ = nullptr;
  Widget* filter_ = nullptr;
  int hitLow_ = -1;
  int hitHigh_ = -1;
  Rect dirty_;
  std::uint64_t lastSerial_ = 0;
  std::vector<std::unique_ptr<Widget>> widgets_;  // creation order = painting and hit order
  std::unique_ptr<Surface> canvas_;               // reused for every repaint
};

}  // namespace quavrel::toolkit
