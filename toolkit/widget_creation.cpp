// The WidgetManager's creation operations: each makes a widget of one kind and puts
// it on top of all others (creation order is painting and hit order).

#include "basic_widgets.h"
#include "combo_box.h"
#include "value_widgets.h"
#include "wave_view.h"
#include "widget_manager.h"

namespace quavrel::toolkit {

// The manager owns the widget through a unique_ptr, so the returned reference stays valid when the
// vector grows and moves its pointers. The constructor runs before the widget is in the list, yet
// already takes a serial and reports its rectangle to this manager. If it throws, the list is
// unchanged. The template is defined in this source file, so new kinds need their Add function
// here too.
template <typename Kind, typename... Args>
Kind& WidgetManager::Append(Args&&... args) {
  auto widget = std::make_unique<Kind>(*this, std::forward<Args>(args)...);
  Kind& added = *widget;
  widgets_.push_back(std::move(widget));
  return added;
}

void WidgetManager::AddHotZone(ControlId id, int x, int y, int width, int height) {
  Append<HotZone>(id, x, y, width, height);
}

void WidgetManager::AddPanel(ControlId id, int x, int y, int width, int height,
                             std::uint32_t colour) {
  Append<Panel>(id, x, y, width, height, colour);
}

void WidgetManager::AddLabel(ControlId id, int x, int y, int width, int height,
                             std::uint32_t colour, std::uint32_t pressedColour,
                             std::string_view text) {
  Append<Label>(id, x, y, width, height, colour, pressedColour, text);
}

void WidgetManager::AddPicture(ControlId id, int x, int y, int width, int height,
                               std::string_view image) {
  Append<Picture>(id, x, y, width, height, image);
}

void WidgetManager::AddButton(ControlId id, int x, int y, int width, int height,
                              std::string_view image, std::string_view pressedImage) {
  Append<Button>(id, x, y, width, height, image, pressedImage);
}

// The four images have the same type, so a swapped pair still compiles. The order is off, off
// pressed, on, on pressed.
void WidgetManager::AddCheckBox(ControlId id, int x, int y, int width, int height,
                                std::string_view offImage, std::string_view offPressedImage,
                                std::string_view onImage, std::string_view onPressedImage) {
  Append<CheckBox>(id, x, y, width, height, offImage, offPressedImage, onImage, onPressedImage);
}

// Width and height are those of the thumb, not of the track, and x is its position at the minimum.
// A thumb 20 wide at x 10 with travel 100 sweeps from 10 to 130.
void WidgetManager::AddHSlider(ControlId id, int x, int y, int width, int height, int minimum,
                               int maximum, int travel, std::string_view image,
                               std::string_view pressedImage) {
  Append<HSlider>(id, x, y, width, height, minimum, maximum, travel, image, pressedImage);
}

// Here the travel runs along y from the given position, where the value reads 0 whatever the
// minimum is.
void WidgetManager::AddVSlider(ControlId id, int x, int y, int width, int height, int minimum,
                               int maximum, int travel, std::string_view image,
                               std::string_view pressedImage) {
  Append<VSlider>(id, x, y, width, height, minimum, maximum, travel, image, pressedImage);
}

// The box starts at the minimum with colour 0, so another start value or colour has to be set as a
// property afterwards.
void WidgetManager::AddNumberBox(ControlId id, int x, int y, int width, int height, int minimum,
                                 int maximum) {
  Append<NumberBox>(id, x, y, width, height, minimum, maximum);
}

// Frame names are built once, at creation: "k%d.tga" with first number 1 and count 3 asks for
// k1.tga, k2.tga and k3.tga. The value starts at 0 even when the minimum is different.
void WidgetManager::AddKnob(ControlId id, int x, int y, int width, int height, int minimum,
                            int maximum, int frameCount, int firstFrameNumber,
                            std::string_view fileNameFormat) {
  Append<Knob>(id, x, y, width, height, minimum, maximum, frameCount, firstFrameNumber,
               fileNameFormat);
}

void WidgetManager::AddComboBox(ControlId id, int x, int y, int width, int height,
                                std::string_view image, std::string_view pressedImage,
                                int rowWidth, int rowHeight, std::string_view rowImage,
                                std::string_view rowPressedImage, int sliderWidth,
                                int sliderHeight, std::string_view sliderImage,
                                std::string_view sliderPressedImage) {
  Append<ComboBox>(id, x, y, width, height, image, pressedImage, rowWidth, rowHeight, rowImage,
                   rowPressedImage, sliderWidth, sliderHeight, sliderImage, sliderPressedImage);
}

// The plot position is relative to the widget's corner. Sample format 1 means 8-bit points and any
// other number 16-bit; pointCount counts points, not bytes. A bias of 128 for 8 bits, or 32768 for
// 16 bits, puts sample 0 on the middle row. The view keeps the data pointer itself, so the buffer
// must outlive the view or be replaced through the Data property.
void WidgetManager::AddWaveView(ControlId id, int x, int y, int width, int height, int plotX,
                                int plotY, int plotWidth, int plotHeight, int sampleFormat,
                                int pointCount, int bias, void* data,
                                std::string_view backgroundImage) {
  Append<WaveView>(id, x, y, width, height, plotX, plotY, plotWidth, plotHeight, sampleFormat,
                   pointCount, bias, data, backgroundImage);
}

}  // namespace quavrel::toolkit
