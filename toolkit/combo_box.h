#pragma once
// A drop-down list. Released over itself it opens a pop-up made of ordinary widgets
// with ids in 0x4000 .. 0x407F:
//   0x4000          a HotZone over the whole area that catches presses outside the list;
//   0x407F          the scroll-track pictures (a press on one is refused, never a row);
//   0x4002 + k      one Button per shown row (a row whose text starts with "-" is a
//                   separator and cannot be pressed);
//   0x4001          a VSlider that scrolls the rows when there are more items than rows.
// While open the box is the manager's event filter: the rest of the page is dead, a
// press outside the list closes it, and releasing a row sends Select (x = item index).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image_cache.h"
#include "widget.h"

namespace quavrel::toolkit {

class ComboBox final : public PressableWidget {
 public:
  // Most rows a pop-up can show: the rows' ids must stay inside 0x4002 .. 0x407E.
  static constexpr int kRowLimit = kPopupLastRowId - kPopupFirstRowId + 1;

  ComboBox(WidgetManager& m, ControlId id, int x, int y, int w, int h, std::string_view image,
           std::string_view pressedImage, int rowWidth, int rowHeight, std::string_view rowImage,
           std::string_view rowPressedImage, int sliderWidth, int sliderHeight,
           std::string_view sliderImage, std::string_view sliderPressedImage);
  ~ComboBox() override;

  void HandlePointer(PointerAction action, int x, int y) override;
  void Draw(Surface& surface, int originX, int originY) override;
  bool Accepts(ControlId targetId, PointerAction action, int x, int y) override;

  bool IsOpen() const { return open_; }
  int OpenRows() const { return openRows_; }
  std::size_t ItemCount() const { return items_.size(); }

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  void Open();
  void Close();
  void AddTrackPictures(int listTop, int rows);
  void AddRows(int listTop, int rows);
  // Shows items first .. first + rows - 1 in the rows, separators disabled.
  void LabelRows(int first);
  int RowY(int listTop, int row) const { return listTop + (row + 1) * rowPitch_; }
  int FirstShownItem() const;

  std::vector<std::string> items_;
  bool open_ = false;
  int openRows_ = 0;
  std::intptr_t selected_ = 0;
  std::uint32_t textColour_ = 0;
  int rowWidth_;
  int rowHeight_;
  int sliderWidth_;
  int sliderHeight_;
  std::string sliderImage_;
  std::string sliderPressedImage_;
  std::string rowImage_;
  std::string rowPressedImage_;
  int scrollBarX_;
  int scrollBarY_;
  int maxRows_ = 4;
  int rowPitch_;
  int rowAlpha_ = 255;
  std::string trackTopImage_;
  std::string trackMiddleImage_;
  std::string trackBottomImage_;
  std::uint32_t rowTextColour_ = 0;
  bool showText_ = true;
  bool openUpward_ = false;
  SkinImage image_;
  SkinImage pressedImage_;
};

}  // namespace quavrel::toolkit
