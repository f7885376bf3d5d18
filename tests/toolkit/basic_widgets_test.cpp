/*
 * Drives buttons, check boxes, labels, panels, pictures and hot zones through a ManagerHarness,
 * the way a user would. Widgets are added at known positions, the pointer helpers press, move and
 * release over them, and the tests compare the presented pixels and the logged events with
 * worked-out values. A press or release shows on the screen without further calls, while the tests
 * call Redraw after SetProperty before they read a pixel. Expected colours come from Blitted and
 * CodedGlyphPixel, so they follow the toolkit's own blending arithmetic.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "harness.h"

namespace quavrel::toolkit {
namespace {

using testing::Blitted;
using testing::CodedGlyphPixel;
using testing::kBackground;
using testing::ManagerHarness;
using Kind = WidgetEventKind;
using Kinds = std::vector<WidgetEventKind>;

constexpr std::uint32_t kNormal = 0xFF2040A0;
constexpr std::uint32_t kPressed = 0xFF102050;

class ButtonTest : public ::testing::Test {
 protected:
  // The button covers x 20 to 59 and y 20 to 39. The first redraw replaces the device's kUnpainted
  // pixels, so Face() has a real image to read.
  ButtonTest() {
    h.manager.AddButton(10, 20, 20, 40, 20, h.SolidImage("n.tga", 40, 20, kNormal),
                        h.SolidImage("s.tga", 40, 20, kPressed));
    h.manager.Redraw(true);
  }
  std::uint32_t Face() const { return h.Screen(30, 30); }
  ManagerHarness h;
};

TEST_F(ButtonTest, ShowsThePressedImageWhilePressed) {
  EXPECT_EQ(Face(), Blitted(kNormal, kBackground));
  h.Press(30, 30);
  EXPECT_EQ(Face(), Blitted(kPressed, kBackground));
  h.Release(30, 30);
  EXPECT_EQ(Face(), Blitted(kNormal, kBackground));
  // Click is reported before Release, and only once the button goes up.
  EXPECT_EQ(h.KindsOf(10), (Kinds{Kind::Press, Kind::Click, Kind::Release}));
}

TEST_F(ButtonTest, PressedAndReleasedOutsideRevertsWithoutClick) {
  h.Press(30, 30);
  h.Move(100, 100);
  EXPECT_EQ(Face(), Blitted(kPressed, kBackground));  // Move leaves the flag
  // (100, 100) is far outside the button, yet Drag and Release still go to it because the press
  // began there. Only Click depends on where the pointer is let go.
  h.Release(100, 100);
  EXPECT_EQ(Face(), Blitted(kNormal, kBackground));
  EXPECT_EQ(h.KindsOf(10), (Kinds{Kind::Press, Kind::Drag, Kind::Release}));
}

TEST_F(ButtonTest, CaptionIsACopyDrawnSixPixelsIn) {
  char caption[] = "AB";
  h.manager.SetProperty(10, Property::Text, caption);
  h.manager.SetProperty(10, Property::Colour, 0xFF0000);
  // Overwriting the caller's buffer shows whether the widget kept the pointer: if it had, the
  // caption would now read "ZB".
  caption[0] = 'Z';
  const char* stored = TextOf(h.manager.GetProperty(10, Property::Text));
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, caption);
  EXPECT_STREQ(stored, "AB");
  h.manager.Redraw(false);
  const std::uint32_t face = Blitted(kNormal, kBackground);
  // The button's corner is (20, 20), so the text starts at (26, 26) and the second glyph follows 6
  // pixels on, at x 32. Column 25 is still bare face.
  EXPECT_EQ(h.Screen(26, 26), CodedGlyphPixel('A', face, 0xFF0000));
  EXPECT_EQ(h.Screen(32, 26), CodedGlyphPixel('B', face, 0xFF0000));
  EXPECT_EQ(h.Screen(25, 26), face);
  h.manager.SetProperty(10, Property::Text, nullptr);  // no caption
  EXPECT_EQ(h.manager.GetProperty(10, Property::Text), 0);
  h.manager.Redraw(false);
  EXPECT_EQ(h.Screen(26, 26), face);
}

TEST_F(ButtonTest, ALongCaptionRunsPastTheRightEdge) {
  // Box width 40 measured from x + 6: glyphs at offsets 0, 6, ... 36; the pen then
  // stands at 42 >= 40 and stops. The last glyph ends at 26 + 36 + 5 = 67 > 60.
  h.manager.SetProperty(10, Property::Text, "ABCDEFGHIJ");
  h.manager.Redraw(true);  // the overhang lies outside the button's dirty rectangle
  // 'G' is the seventh letter, at offset 6 * 6 = 36, so it covers x 62 to 66. The button ends at
  // 59, which is why the glyph is mixed with the background here and not with the button's face.
  EXPECT_EQ(h.Screen(26 + 36, 26), CodedGlyphPixel('G', kBackground, 0));
  EXPECT_EQ(h.Screen(26 + 36 + 4, 26), CodedGlyphPixel('G', kBackground, 0));
  EXPECT_EQ(h.Screen(26 + 42, 26), kBackground);
}

TEST(CheckBox, ChoosesItsImageFromCheckedAndPressed) {
  ManagerHarness h;
  const std::uint32_t off = 0xFF000010, offPressed = 0xFF000020, on = 0xFF000030,
                      onPressed = 0xFF000040;
  // The images go in as off, off pressed, on, on pressed. Each has its own colour, so a single
  // pixel tells which one was chosen.
  h.manager.AddCheckBox(5, 0, 0, 20, 20, h.SolidImage("a.tga", 20, 20, off),
                        h.SolidImage("b.tga", 20, 20, offPressed),
                        h.SolidImage("c.tga", 20, 20, on), h.SolidImage("d.tga", 20, 20, onPressed));
  h.manager.Redraw(true);
  EXPECT_EQ(h.Screen(10, 10), Blitted(off, kBackground));
  h.Press(10, 10);
  // The value changes on release, not on press: this press still shows the "off" pair, and the
  // press after the toggle shows the "on" pair.
  EXPECT_EQ(h.Screen(10, 10), Blitted(offPressed, kBackground));
  h.Release(10, 10);
  EXPECT_EQ(h.Screen(10, 10), Blitted(on, kBackground));
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 1);
  h.Press(10, 10);
  EXPECT_EQ(h.Screen(10, 10), Blitted(onPressed, kBackground));
  h.Release(10, 10);
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 0);
}

TEST(CheckBox, DraggedOffAndReleasedElsewhereKeepsItsState) {
  ManagerHarness h;
  h.manager.AddCheckBox(5, 0, 0, 20, 20, "", "", "", "");
  h.Press(10, 10);
  h.Move(50, 50);
  h.Release(50, 50);
  // The box does receive the Release event, but the toggle goes with a click, and a release at
  // (50, 50) is outside its 20 x 20 area.
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 0);
  EXPECT_EQ(h.KindsOf(5), (Kinds{Kind::Press, Kind::Drag, Kind::Release}));
}

TEST(CheckBox, ValueIsStoredUnclampedAndToggledByRelease) {
  ManagerHarness h;
  h.manager.AddCheckBox(5, 0, 0, 20, 20, "", "", "", "");
  h.manager.SetProperty(5, Property::Value, 5);
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 5);
  // Toggling does not bring the 5 back: 5 turns into 0, and the next click turns 0 into 1.
  h.Click(10, 10);
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 0);
  h.Click(10, 10);
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 1);
}

TEST(Label, DrawsInPressedColourWhilePressedAndNothingWhenEmpty) {
  ManagerHarness h;
  // The first colour is the normal one and the second is used while pressed.
  h.manager.AddLabel(6, 10, 10, 30, 8, 0x0000FF, 0xFF0000, "A");
  h.manager.AddLabel(7, 10, 30, 30, 8, 0x0000FF, 0xFF0000, "");
  h.manager.Redraw(true);
  EXPECT_EQ(h.Screen(10, 10), CodedGlyphPixel('A', kBackground, 0x0000FF));
  h.Press(12, 12);
  EXPECT_EQ(h.Screen(10, 10), CodedGlyphPixel('A', kBackground, 0xFF0000));
  h.Release(12, 12);
  EXPECT_EQ(h.Screen(10, 10), CodedGlyphPixel('A', kBackground, 0x0000FF));
  // Label 7 has an empty text, so the top row of its box, x 10 to 39, must stay background.
  for (int x = 10; x < 40; ++x) ASSERT_EQ(h.Screen(x, 30), kBackground);
  h.manager.SetProperty(6, Property::Alpha, 100);
  h.manager.Redraw(false);
  // The label's alpha of 100 is combined with the glyph's own opacity, which is 65 for 'A' in the
  // coded font.
  EXPECT_EQ(h.Screen(10, 10), CodedGlyphPixel('A', kBackground, 0x0000FF, 100));
  EXPECT_EQ(h.manager.GetProperty(6, Property::PressedColour), 0xFF0000);
  // A label draws its text but does not hand it out through the Text property, unlike a button.
  EXPECT_EQ(h.manager.GetProperty(6, Property::Text), 0);
}

TEST(Panel, FillsIgnoringAlpha) {
  ManagerHarness h;
  h.manager.AddPanel(8, 4, 66, 232, 1, 0x000000);
  h.manager.SetProperty(8, Property::Alpha, 10);
  h.manager.SetProperty(8, Property::Colour, 0x123456);
  h.manager.Redraw(true);
  // The colour lands unmixed although alpha is 10. The panel starts at x 4 and is 232 wide, so 235
  // is its last column and 236 is outside; its height of 1 leaves row 67 alone.
  EXPECT_EQ(h.Screen(4, 66), 0x00123456u);
  EXPECT_EQ(h.Screen(235, 66), 0x00123456u);
  EXPECT_EQ(h.Screen(236, 66), kBackground);
  EXPECT_EQ(h.Screen(100, 67), kBackground);
}

TEST(Picture, CropsALargerImageAndLeavesTheRestOfASmallerOne) {
  ManagerHarness h;
  // Both pictures share id 1, which the manager accepts. The 50 x 50 image is cut to its 5 x 5
  // box, ending at x 14, while the 4 x 4 image fills only x 30 to 33 of its 10 x 10 box.
  h.manager.AddPicture(1, 10, 10, 5, 5, h.SolidImage("big.tga", 50, 50, 0xFF000000));
  h.manager.AddPicture(1, 30, 10, 10, 10, h.SolidImage("small.tga", 4, 4, 0xFF000000));
  h.manager.Redraw(true);
  EXPECT_EQ(h.Screen(14, 14), 0u);
  EXPECT_EQ(h.Screen(15, 14), kBackground);
  EXPECT_EQ(h.Screen(33, 13), 0u);
  EXPECT_EQ(h.Screen(34, 13), kBackground);
  h.manager.SetProperty(1, Property::Alpha, 128);
  h.manager.Redraw(false);
  EXPECT_EQ(h.Screen(14, 14), Blitted(0xFF000000, kBackground, 128));
}

TEST(HotZone, IsInvisibleButReportsEvents) {
  ManagerHarness h;
  h.manager.AddHotZone(9, 0, 90, 240, 153);
  h.manager.Redraw(true);
  EXPECT_EQ(h.Screen(100, 100), kBackground);
  h.Press(100, 100);
  // The pointer moves but stays inside the zone, so Click still follows the Drag.
  h.Move(101, 120);
  h.Release(101, 120);
  EXPECT_EQ(h.KindsOf(9), (Kinds{Kind::Press, Kind::Drag, Kind::Click, Kind::Release}));
}

}  // namespace
}  // namespace quavrel::toolkit
