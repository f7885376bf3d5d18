/*
 * Shows the selected item in a closed box and, on a release, opens a list made of ordinary manager
 * widgets with reserved ids. Open adds a catch zone, optional track pictures, row buttons and,
 * when items are hidden, a slider; it then installs the box as the manager's event filter. From
 * then on Accepts decides which pointer actions go through, relabels the rows from the slider
 * value, and closes the list on a choice or a hit on the catch zone. The scroll position lives in
 * the slider alone, so it must be read before Close removes that widget.
 */
#include "combo_box.h"

#include <algorithm>

#include "basic_widgets.h"
#include "widget_manager.h"

namespace quavrel::toolkit {
namespace {

// Null becomes an empty name, which AddTrackPictures takes as a missing image.
std::string ImageName(std::intptr_t value) {
  const char* name = TextOf(value);
  return name ? std::string(name) : std::string();
}

// The first character alone decides, so an item such as "-6 dB" is a separator too.
bool IsSeparator(const std::string& item) { return !item.empty() && item[0] == '-'; }

}  // namespace

// By default the slider starts at the right edge of the rows, one box height down, and rows follow
// each other without gaps. Row and slider images are kept as names because their widgets are
// created anew at each opening.
ComboBox::ComboBox(WidgetManager& m, ControlId id, int x, int y, int w, int h,
                   std::string_view image, std::string_view pressedImage, int rowWidth,
                   int rowHeight, std::string_view rowImage, std::string_view rowPressedImage,
                   int sliderWidth, int sliderHeight, std::string_view sliderImage,
                   std::string_view sliderPressedImage)
    : PressableWidget(m, id, x, y, w, h),
      rowWidth_(rowWidth),
      rowHeight_(rowHeight),
      sliderWidth_(sliderWidth),
      sliderHeight_(sliderHeight),
      sliderImage_(sliderImage),
      sliderPressedImage_(sliderPressedImage),
      rowImage_(rowImage),
      rowPressedImage_(rowPressedImage),
      scrollBarX_(rowWidth),
      scrollBarY_(h),
      rowPitch_(rowHeight),
      image_(m.Images(), image),
      pressedImage_(m.Images(), pressedImage) {}

// Close also clears the event filter, which would otherwise still point to the destroyed box.
ComboBox::~ComboBox() {
  // A box removed while open takes its pop-up with it.
  if (open_) Close();
}

void ComboBox::HandlePointer(PointerAction action, int, int) {
  FollowPointer(action);
  if (action != PointerAction::Up) return;
  // A release on the box while the list is open gets here because Accepts lets the box's own id
  // through.
  if (open_)
    Close();
  else
    Open();
}

void ComboBox::Draw(Surface& surface, int originX, int originY) {
  BlitImage(surface, (Pressed() ? pressedImage_ : image_).Image(), originX, originY);
  const auto count = static_cast<std::intptr_t>(items_.size());
  // The selection can be negative, or lie past the end after ClearItems, which leaves it
  // unchanged.
  if (count > 0 && showText_ && selected_ >= 0 && selected_ < count)
    DrawCaption(*this, surface, originX, originY,
                items_[static_cast<std::size_t>(selected_)].c_str(), textColour_);
}

void ComboBox::Open() {
  WidgetManager& m = Manager();
  const int count = static_cast<int>(std::min<std::size_t>(items_.size(), 0x7FFFFFFF));
  // With 12 items and a maximum of 5, rows is 5 and hidden is 7. A negative maximum gives no rows.
  const int rows = std::clamp(std::min(count, maxRows_), 0, kRowLimit);
  const int hidden = count - rows;
  // Opening upward with Y 300, 5 rows and a pitch of 20 gives 300 - 6 * 20 = 180.
  const int listTop = openUpward_ ? Y() - (rows + 1) * rowPitch_ : Y();

  open_ = true;
  // Must be set before AddRows: LabelRows loops over openRows_, and with 0 the rows would stay
  // without text.
  openRows_ = rows;
  m.AddHotZone(kPopupCatchZoneId, 0, 0, m.Width(), m.Height());
  if (hidden > 0 && rows > 0) AddTrackPictures(listTop, rows);
  AddRows(listTop, rows);
  if (hidden > 0 && rows > 0) {
    // The slider runs from 0 to hidden, and its value is the index of the item in the first row.
    m.AddVSlider(kPopupSliderId, X() + scrollBarX_, listTop + scrollBarY_, sliderWidth_,
                 sliderHeight_, 0, hidden, (rows - 1) * rowPitch_, sliderImage_,
                 sliderPressedImage_);
  }
  m.SetEventFilter(this);
}

void ComboBox::AddTrackPictures(int listTop, int rows) {
  // The track needs all three images, or none of it is drawn. A single row uses the top image.
  if (trackTopImage_.empty() || trackMiddleImage_.empty() || trackBottomImage_.empty()) return;
  for (int k = 0; k < rows; ++k) {
    const std::string& image =
        k == 0 ? trackTopImage_ : (k == rows - 1 ? trackBottomImage_ : trackMiddleImage_);
    Manager().AddPicture(kPopupTrackId, X() + scrollBarX_, RowY(listTop, k), 16, rowPitch_, image);
  }
}

void ComboBox::AddRows(int listTop, int rows) {
  WidgetManager& m = Manager();
  for (int k = 0; k < rows; ++k) {
    const ControlId rowId = kPopupFirstRowId + k;
    m.AddButton(rowId, X(), RowY(listTop, k), rowWidth_, rowHeight_, rowImage_, rowPressedImage_);
    m.SetProperty(rowId, Property::Colour, static_cast<std::intptr_t>(rowTextColour_));
    m.SetProperty(rowId, Property::Alpha, rowAlpha_);
  }
  LabelRows(0);
}

void ComboBox::LabelRows(int first) {
  WidgetManager& m = Manager();
  for (int k = 0; k < openRows_; ++k) {
    // Added in 64 bits so that a large first item cannot overflow.
    const std::int64_t item = static_cast<std::int64_t>(first) + k;
    if (item < 0 || item >= static_cast<std::int64_t>(items_.size())) break;
    const std::string& text = items_[static_cast<std::size_t>(item)];
    m.SetProperty(kPopupFirstRowId + k, Property::Text, text.c_str());
    // Set for both cases, since scrolling reuses a row: one that held a separator must become
    // enabled again.
    m.SetProperty(kPopupFirstRowId + k, Property::Enabled, IsSeparator(text) ? 0 : 1);
  }
}

int ComboBox::FirstShownItem() const {
  return static_cast<int>(Manager().GetProperty(kPopupSliderId, Property::Value));
}

void ComboBox::Close() {
  WidgetManager& m = Manager();
  open_ = false;
  openRows_ = 0;
  // Leaves a filter that someone else has installed since.
  if (m.EventFilter() == this) m.SetEventFilter(nullptr);
  m.RemoveWidgets(kPopupFirstId, kPopupLastId);
}

// True passes the action on to its target, false swallows it. Ids outside the box and its list are
// swallowed, so the rest of the page gets nothing while the list is open.
bool ComboBox::Accepts(ControlId targetId, PointerAction action, int, int) {
  if (targetId == Id()) return true;
  if (targetId == kPopupCatchZoneId) {
    Close();
    return false;
  }
  if (targetId == kPopupSliderId) {
    LabelRows(FirstShownItem());  // the value before the slider handles this action
    return true;
  }
  if (targetId < kPopupFirstRowId || targetId > kPopupLastRowId) return false;
  // Presses and moves go on to the row button; the choice is made on release.
  if (action != PointerAction::Up) return true;

  // With the slider at 7, a release on the third row chooses 7 + 2 = 9.
  const int chosen = FirstShownItem() + (targetId - kPopupFirstRowId);
  selected_ = chosen;
  MakeDirty();
  Close();
  const ControlId id = Id();
  WidgetManager& m = Manager();
  // The owner may rebuild the page and destroy this box: nothing may follow.
  m.Notify(id, WidgetEventKind::Select, chosen, 0);
  // Close has removed the row that this action was aimed at, so it must not be passed on.
  return false;
}

std::intptr_t ComboBox::ReadProperty(Property number) const {
  if (number == Property::Value) return selected_;
  if (number == Property::Colour) return textColour_;
  return 0;
}

void ComboBox::WriteProperty(Property number, std::intptr_t value) {
  const int word = static_cast<int>(value);
  switch (number) {
    case Property::Value:
      // Limited from above only: with 3 items, 10 becomes 2 while -1 stays and shows no text. An
      // empty list ignores the write, so items have to be added before the selection.
      if (!items_.empty())
        selected_ = std::min<std::intptr_t>(value, static_cast<std::intptr_t>(items_.size()) - 1);
      break;
    case Property::Colour: textColour_ = static_cast<std::uint32_t>(value); break;
    case Property::ShowText: showText_ = value != 0; break;
    case Property::ClearItems: items_.clear(); break;
    case Property::AddItem:
      if (TextOf(value)) items_.emplace_back(TextOf(value));
      break;
    // This and the layout properties below are read while opening, so a change to an open list
    // shows at the next opening.
    case Property::ScrollBarX: scrollBarX_ = word; break;
    case Property::ScrollBarY: scrollBarY_ = word; break;
    case Property::RowPitch: rowPitch_ = word; break;
    case Property::RowAlpha: rowAlpha_ = word; break;
    case Property::RowTextColour: rowTextColour_ = static_cast<std::uint32_t>(value); break;
    case Property::TrackTopImage: trackTopImage_ = ImageName(value); break;
    case Property::TrackMiddleImage: trackMiddleImage_ = ImageName(value); break;
    case Property::TrackBottomImage: trackBottomImage_ = ImageName(value); break;
    case Property::MaxRows: maxRows_ = word; break;
    case Property::OpenUpward: openUpward_ = value != 0; break;
    default: break;
  }
}

}  // namespace quavrel::toolkit
