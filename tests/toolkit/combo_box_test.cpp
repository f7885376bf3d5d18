/*
 * Checks the combo box together with the popup it builds in the widget manager. A click on the box
 * adds a catch zone, rows and, when the items outnumber the rows, a slider, all under the reserved
 * popup ids, and makes the box the manager's event filter. Selecting a row, clicking elsewhere or
 * removing the box must take the popup away again. The tests work through the fixture's Build,
 * then clicks at computed positions, and look at the widgets by id and at the logged events.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "combo_box.h"
#include "harness.h"

namespace quavrel::toolkit {
namespace {

using testing::Blitted;
using testing::kBackground;
using testing::ManagerHarness;
using Kind = WidgetEventKind;
using Kinds = std::vector<WidgetEventKind>;

constexpr ControlId kBox = 1400;
constexpr ControlId kPageButton = 1500;

// A box at (20, 40) 60 x 20 with 100 x 20 rows (pitch 20) and a 20 x 20 slider, over a
// page button at (150, 250).
class ComboBoxTest : public ::testing::Test {
 protected:
  // The properties are set before the first click, since the popup is built from them when the
  // list opens. Items are appended in the order given.
  void Build(std::initializer_list<const char*> items, int maxRows = 4, int y = 40) {
    h.manager.AddHotZone(kPageButton, 150, 250, 60, 40);
    h.manager.AddComboBox(kBox, 20, y, 60, 20, "", "", 100, 20, "", "", 20, 20, "", "");
    h.manager.SetProperty(kBox, Property::RowAlpha, 224);
    h.manager.SetProperty(kBox, Property::MaxRows, maxRows);
    for (const char* item : items) h.manager.SetProperty(kBox, Property::AddItem, item);
  }
  // The result is dereferenced at once, so this may be called only while a combo box with id kBox
  // exists.
  const ComboBox& Box() const { return *dynamic_cast<const ComboBox*>(h.manager.FindWidget(kBox)); }
  std::string RowText(int row) const {
    // A null text becomes "", because a std::string cannot be built from a null pointer.
    const char* text = TextOf(h.manager.GetProperty(kPopupFirstRowId + row, Property::Text));
    return text ? text : "";
  }
  int PopupWidgets() const {
    int count = 0;
    // Counts ids, not widgets: several widgets under one id add only 1.
    for (ControlId id = kPopupFirstId; id <= kPopupLastId; ++id)
      if (h.manager.FindWidget(id)) ++count;
    return count;
  }
  ManagerHarness h;
};

TEST_F(ComboBoxTest, SevenItemsInThreeRowsScrollAndSelect) {
  Build({"A", "B", "C", "D", "E", "F", "G"}, 3);
  h.Click(50, 50);
  ASSERT_TRUE(Box().IsOpen());
  EXPECT_EQ(h.KindsOf(kBox), (Kinds{Kind::Press, Kind::Click, Kind::Release}));
  EXPECT_EQ(Box().OpenRows(), 3);
  EXPECT_EQ(h.manager.EventFilter(), h.manager.FindWidget(kBox));
  for (int k = 0; k < 3; ++k) {
    const Widget* row = h.manager.FindWidget(kPopupFirstRowId + k);
    ASSERT_NE(row, nullptr);
    // The rows hang directly below the box at y 60, 80 and 100, and take the box's RowAlpha as
    // their own Alpha.
    EXPECT_EQ(row->Bounds(), Rect::FromSize(20, 40 + (k + 1) * 20, 100, 20));
    EXPECT_EQ(row->GetProperty(Property::Alpha), 224);
  }
  EXPECT_EQ(h.manager.FindWidget(kPopupFirstRowId + 3), nullptr);
  EXPECT_EQ(RowText(0), "A");
  const Widget* slider = h.manager.FindWidget(kPopupSliderId);
  ASSERT_NE(slider, nullptr);
  // The slider stands to the right of the rows, at x 20 + 100 = 120, level with the first one.
  EXPECT_EQ(slider->Bounds(), Rect::FromSize(120, 60, 20, 20));

  // Drag the slider down its whole travel of 2 pitches: maximum 4.
  h.Press(130, 70);
  h.Move(130, 110);
  // This move is 80 pixels below the press, twice the travel. The slider must stop at y 60 + 40 =
  // 100 with its value at 7 - 3 = 4.
  h.Move(130, 150);
  EXPECT_EQ(h.manager.GetProperty(kPopupSliderId, Property::Value), 4);
  EXPECT_EQ(slider->Y(), 100);
  h.Release(130, 150);
  // The slider's value is the index of the item in row 0, so 4 puts "E" there and "F" below it.
  EXPECT_EQ(RowText(0), "E");
  EXPECT_EQ(RowText(1), "F");

  h.events.clear();
  h.Click(50, 90);  // row 1
  EXPECT_FALSE(Box().IsOpen());
  // Select carries the item index in the x field: scroll position 4 plus row 1 gives 5. It is the
  // last event of the click.
  EXPECT_EQ(h.events.back(), (WidgetEvent{kBox, Kind::Select, 5, 0}));
  EXPECT_EQ(h.KindsOf(kPopupFirstRowId + 1), (Kinds{Kind::Press}));  // never Click or Release
  EXPECT_EQ(h.manager.GetProperty(kBox, Property::Value), 5);
  EXPECT_EQ(PopupWidgets(), 0);
  EXPECT_EQ(h.manager.EventFilter(), nullptr);
}

TEST_F(ComboBoxTest, TheSelectedItemIsShownOnTheBox) {
  Build({"AB", "CD"});
  h.manager.SetProperty(kBox, Property::Colour, 0x0000FF);
  h.manager.SetProperty(kBox, Property::Value, 1);
  h.manager.Redraw(true);
  // Value 1 picks "CD", whose first glyph is drawn 6 pixels in from the box's corner at (20, 40).
  EXPECT_EQ(h.Screen(26, 46), testing::CodedGlyphPixel('C', kBackground, 0x0000FF));
  h.manager.SetProperty(kBox, Property::ShowText, 0);
  h.manager.Redraw(true);
  EXPECT_EQ(h.Screen(26, 46), kBackground);
}

TEST_F(ComboBoxTest, ASeparatorRowIsShownButCannotBePressed) {
  Build({"A", "-", "C"});
  h.Click(50, 50);
  EXPECT_EQ(RowText(1), "-");
  EXPECT_EQ(h.manager.GetProperty(kPopupFirstRowId + 1, Property::Enabled), 0);
  EXPECT_EQ(h.manager.GetProperty(kPopupFirstRowId + 2, Property::Enabled), 1);
  h.events.clear();
  h.Click(50, 90);  // falls to the catch zone, which closes the list
  EXPECT_FALSE(Box().IsOpen());
  // Closing the list without a choice reports nothing to the owner, neither from the box nor from
  // the catch zone.
  EXPECT_TRUE(h.events.empty());
}

TEST_F(ComboBoxTest, SeparatorsFollowTheRowsWhenScrolling) {
  Build({"A", "B", "C", "-", "E"}, 3);
  h.Click(50, 50);
  // Five items in three rows give a maximum of 2 over 40 pixels of travel, so value 1 puts the
  // slider at y 80 and value 2 at y 100. The separator is item 3 and therefore shows in row 3 - 1
  // = 2, then in row 3 - 2 = 1.
  h.manager.SetProperty(kPopupSliderId, Property::Value, 1);
  h.Click(130, 90);  // any action on the slider (now at y 80) relabels the rows
  EXPECT_EQ(RowText(2), "-");
  EXPECT_EQ(h.manager.GetProperty(kPopupFirstRowId + 2, Property::Enabled), 0);
  h.manager.SetProperty(kPopupSliderId, Property::Value, 2);
  h.Click(130, 110);
  EXPECT_EQ(RowText(1), "-");
  EXPECT_EQ(h.manager.GetProperty(kPopupFirstRowId + 1, Property::Enabled), 0);
  // Row 2 was disabled for the separator and must be usable again now that it shows "E".
  EXPECT_EQ(h.manager.GetProperty(kPopupFirstRowId + 2, Property::Enabled), 1);
}

TEST_F(ComboBoxTest, AnEmptyBoxOpensOnlyTheCatchZone) {
  Build({});
  const std::size_t before = h.manager.WidgetCount();
  h.Click(50, 50);
  EXPECT_TRUE(Box().IsOpen());
  EXPECT_EQ(h.manager.WidgetCount(), before + 1);
  EXPECT_NE(h.manager.FindWidget(kPopupCatchZoneId), nullptr);
  h.events.clear();
  h.Click(160, 260);  // on the page button: only closes the list
  EXPECT_FALSE(Box().IsOpen());
  EXPECT_TRUE(h.events.empty());
  // With the list closed, the same click reaches the page button and gives its three events.
  h.Click(160, 260);
  EXPECT_EQ(h.KindsOf(kPageButton).size(), 3u);
}

TEST_F(ComboBoxTest, OpenUpwardEndsOnePitchAboveTheBox) {
  Build({"A", "B", "C", "D", "E"}, 3, 200);
  h.manager.SetProperty(kBox, Property::OpenUpward, 1);
  h.Click(50, 210);
  // listTop = 200 - 4 * 20 = 120; rows at 140, 160, 180; slider at listTop + box height.
  EXPECT_EQ(h.manager.FindWidget(kPopupFirstRowId)->Y(), 140);
  // The last row covers y 180 to 199, so its lower edge meets the top of the box at 200.
  EXPECT_EQ(h.manager.FindWidget(kPopupFirstRowId + 2)->Y(), 180);
  EXPECT_EQ(h.manager.FindWidget(kPopupSliderId)->Y(), 140);
}

TEST_F(ComboBoxTest, TrackPicturesLieUnderTheSliderAndRefusePresses) {
  Build({"A", "B", "C", "D", "E", "F", "G"}, 3);
  h.manager.SetProperty(kBox, Property::TrackTopImage, h.SolidImage("t.tga", 16, 20, 0xFF0000FF).c_str());
  h.manager.SetProperty(kBox, Property::TrackMiddleImage, h.SolidImage("m.tga", 16, 20, 0xFF00FF00).c_str());
  h.manager.SetProperty(kBox, Property::TrackBottomImage, h.SolidImage("b.tga", 16, 20, 0xFFFF0000).c_str());
  h.Click(50, 50);
  EXPECT_EQ(PopupWidgets(), 1 + 1 + 3 + 1);  // zone, slider, rows, track (one id)
  // The three track pieces share this id, and the lookup yields the top one. It is 16 x 20 like
  // its image, not 20 x 20 like the slider.
  EXPECT_EQ(h.manager.FindWidget(kPopupTrackId)->Bounds(), Rect::FromSize(120, 60, 16, 20));
  h.manager.Redraw(true);
  // The slider rests on the top cell, so the pixels are read in the middle cell, y 80 to 99, and
  // the bottom cell, y 100 to 119.
  EXPECT_EQ(h.Screen(125, 90), Blitted(0xFF00FF00, kBackground));
  EXPECT_EQ(h.Screen(125, 110), Blitted(0xFFFF0000, kBackground));
  h.events.clear();
  h.Click(125, 110);  // the exposed bottom cell
  // Unlike a press on a separator row, this one does not fall through to the catch zone, which
  // would have closed the list.
  EXPECT_TRUE(Box().IsOpen());
  EXPECT_TRUE(h.events.empty());
}

TEST_F(ComboBoxTest, WhileOpenTheRestOfThePageIsDead) {
  Build({"A", "B"});
  h.Click(50, 50);
  // A page widget added while the list is open lies above the catch zone; the filter
  // still keeps presses from it.
  h.manager.AddHotZone(kPageButton + 1, -5, -5, 10, 300);
  // (0, 100) lies inside the added zone. The press is dropped altogether: the zone gets no event
  // and the list stays open.
  h.Click(0, 100);
  EXPECT_TRUE(h.KindsOf(kPageButton + 1).empty());
  EXPECT_TRUE(Box().IsOpen());
}

TEST_F(ComboBoxTest, RemovingAnOpenBoxTakesItsPopupAlong) {
  Build({"A", "B"});
  h.Click(50, 50);
  // Only the box's own id is named here, so the popup's removal and the release of the event
  // filter must come from the box itself. A filter left behind would keep the next click from the
  // page button.
  h.manager.RemoveWidgets(kBox, kBox);
  EXPECT_EQ(PopupWidgets(), 0);
  EXPECT_EQ(h.manager.EventFilter(), nullptr);
  h.Click(160, 260);
  EXPECT_EQ(h.KindsOf(kPageButton).size(), 3u);
}

TEST_F(ComboBoxTest, ASelectHandlerMayRebuildThePage) {
  Build({"A", "B"});
  // The handler removes every widget, including the box that is just reporting, so the box must
  // not use its own state after sending Select. Other kinds return early, otherwise the first
  // press would already rebuild the page.
  h.onEvent = [this](const WidgetEvent& e) {
    if (e.kind != Kind::Select) return;
    h.manager.RemoveWidgets(-1, -1);
    h.manager.AddComboBox(kBox, 20, 40, 60, 20, "", "", 100, 20, "", "", 20, 20, "", "");
  };
  h.Click(50, 50);
  h.Click(50, 70);
  EXPECT_EQ(h.events.back(), (WidgetEvent{kBox, Kind::Select, 0, 0}));
  EXPECT_FALSE(Box().IsOpen());
  // Only the new box is left: the page button and the old popup are gone, and nothing of them was
  // added back.
  EXPECT_EQ(h.manager.WidgetCount(), 1u);
}

TEST_F(ComboBoxTest, ValueIsKeptWithinTheItems) {
  Build({"A", "B", "C"});
  // With three items the highest index is 2, so 10 is lowered to it.
  h.manager.SetProperty(kBox, Property::Value, 10);
  EXPECT_EQ(h.manager.GetProperty(kBox, Property::Value), 2);
  h.manager.SetProperty(kBox, Property::ClearItems, 0);
  EXPECT_EQ(Box().ItemCount(), 0u);
  EXPECT_EQ(h.manager.GetProperty(kBox, Property::Value), 2);  // kept
  h.manager.SetProperty(kBox, Property::Value, 0);             // ignored without items
  EXPECT_EQ(h.manager.GetProperty(kBox, Property::Value), 2);
  h.manager.Redraw(true);  // an index beyond the items draws no text
}

TEST_F(ComboBoxTest, RowsAreLimitedToTheirIdRange) {
  Build({}, 1000);
  for (int i = 0; i < 200; ++i) h.manager.SetProperty(kBox, Property::AddItem, "X");
  h.Click(50, 50);
  // Both the 1000 rows asked for and the 200 items exceed the limit. The last permitted row gets
  // kPopupLastRowId, so row ids do not run into others.
  EXPECT_EQ(Box().OpenRows(), ComboBox::kRowLimit);
  EXPECT_NE(h.manager.FindWidget(kPopupLastRowId), nullptr);
  h.manager.RemoveWidgets(kPopupFirstId, kPopupLastId);
  EXPECT_EQ(PopupWidgets(), 0);
}

}  // namespace
}  // namespace quavrel::toolkit
