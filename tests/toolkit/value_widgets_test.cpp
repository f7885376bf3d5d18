/*
 * Checks the widgets that hold a number: sliders derive it from the thumb's offset along its
 * travel, the number box from the vertical distance since the press, and the knob from the
 * pointer's angle around its centre. Values go in and out through the manager's Property::Value or
 * are changed by dragging, and the drawing tests compare single screen pixels. Much of the
 * arithmetic is in integers that truncate toward zero, so the expected numbers are worked out by
 * hand and small rounding losses are part of the behaviour.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "value_widgets.h"

namespace quavrel::toolkit {
namespace {

using testing::Blitted;
using testing::CodedGlyphPixel;
using testing::kBackground;
using testing::ManagerHarness;

// --- HSlider / VSlider -------------------------------------------------------------

class HSliderTest : public ::testing::Test {
 protected:
  // A 20 x 20 thumb at (10, 100) with a travel of 104, so its x runs from 10 for the value 1000 to
  // 114 for 60000.
  HSliderTest() { h.manager.AddHSlider(3, 10, 100, 20, 20, 1000, 60000, 104, "", ""); }
  std::intptr_t Value() const { return h.manager.GetProperty(3, Property::Value); }
  int ThumbX() const { return h.manager.FindWidget(3)->X(); }
  ManagerHarness h;
};

TEST_F(HSliderTest, ReportsBothEndsAndTruncatesBetween) {
  EXPECT_EQ(Value(), 1000);
  h.manager.SetProperty(3, Property::Value, 60000);
  EXPECT_EQ(ThumbX(), 114);
  EXPECT_EQ(Value(), 60000);
  h.manager.MoveWidget(3, 10 + 50, 100);
  // 59000 * 50 / 104 is 28365.4 and is cut to 28365 before the minimum is added.
  EXPECT_EQ(Value(), 1000 + 59000 * 50 / 104);  // 29365
  h.manager.SetProperty(3, Property::Value, 29365);
  // 104 * 28365 / 59000 is 49.999 and is cut to 49, so the thumb lands one pixel short of the 60
  // it was read at.
  EXPECT_EQ(ThumbX(), 10 + 104 * 28365 / 59000);  // 59: a value does not round-trip exactly
}

TEST_F(HSliderTest, SetValueIsClampedToTheTravel) {
  h.manager.SetProperty(3, Property::Value, 1000000);
  EXPECT_EQ(ThumbX(), 114);
  h.manager.SetProperty(3, Property::Value, -5);
  EXPECT_EQ(ThumbX(), 10);
}

TEST_F(HSliderTest, DraggedPastAnEndFollowsOnlyFromWhereItLeft) {
  // The thumb is at x = 10, so it is grabbed 10 pixels from its left edge.
  h.Press(20, 110);
  h.Move(30, 110);
  EXPECT_EQ(ThumbX(), 20);
  EXPECT_EQ(Value(), 1000 + 59000 * 10 / 104);
  h.Move(300, 110);  // thumb stops at 114; the grab point is now 124
  EXPECT_EQ(ThumbX(), 114);
  EXPECT_EQ(Value(), 60000);
  // 200 is still right of the grab point at 124, so the thumb stays at its end.
  h.Move(200, 110);
  EXPECT_EQ(ThumbX(), 114);
  // 119 is 5 pixels left of the grab point, and the thumb goes back by the same 5, from 114 to
  // 109.
  h.Move(119, 110);
  EXPECT_EQ(ThumbX(), 109);
  h.Release(119, 110);
  EXPECT_EQ(h.events.back().kind, WidgetEventKind::Release);
}

TEST_F(HSliderTest, ShowsThePressedImageWhilePressed) {
  // A harness of its own, because the fixture's slider has no image names and so nothing to show.
  ManagerHarness g;
  g.manager.AddHSlider(3, 10, 100, 20, 20, 0, 10, 50, g.SolidImage("n.tga", 20, 20, 0xFF0000FF),
                       g.SolidImage("s.tga", 20, 20, 0xFFFF0000));
  g.manager.Redraw(true);
  EXPECT_EQ(g.Screen(15, 105), Blitted(0xFF0000FF, kBackground));
  g.Press(15, 105);
  // The thumb moves from 10 to 20 and now covers x 20..39. No Redraw is called here: the press and
  // the move bring the screen up to date themselves.
  g.Move(25, 105);
  EXPECT_EQ(g.Screen(25, 105), Blitted(0xFFFF0000, kBackground));
  EXPECT_EQ(g.Screen(15, 105), kBackground);  // the old place is repainted
}

TEST(VSlider, CountsFromZeroAtTheTop) {
  ManagerHarness h;
  // Range 4 over a travel of 20 pixels makes each unit 5 pixels, counted down from y = 50.
  h.manager.AddVSlider(4, 100, 50, 20, 20, 0, 4, 20, "", "");
  EXPECT_EQ(h.manager.GetProperty(4, Property::Value), 0);
  h.manager.SetProperty(4, Property::Value, 4);
  EXPECT_EQ(h.manager.FindWidget(4)->Y(), 70);
  EXPECT_EQ(h.manager.GetProperty(4, Property::Value), 4);
  h.manager.SetProperty(4, Property::Value, 2);
  EXPECT_EQ(h.manager.FindWidget(4)->Y(), 60);
  h.Press(110, 65);
  // Five pixels down takes the thumb from 60 to 65, and 4 * 15 / 20 = 3.
  h.Move(110, 70);
  EXPECT_EQ(h.manager.GetProperty(4, Property::Value), 3);
}

TEST(Slider, ValueArithmeticTruncatesTowardZero) {
  // Thumbs at x (or y) = 10 + offset; values worked out by hand from
  //   HSlider: get = min + (max - min) * offset / travel, set offset = travel * (v - min) / (max - min)
  //   VSlider: get = (max - min) * offset / travel,       set offset = travel * v / (max - min)
  struct Case {
    bool vertical;
    int minimum, maximum, travel, offset;
    std::intptr_t value;  // read at `offset`
    int setTo, offsetAfterSet;
  };
  const Case cases[] = {
      // 100 + (-100 * 7) / 30 = 100 - 23 (a floor would give 76); 30 * -23 / -100 = 6.
      {false, 100, 0, 30, 7, 77, 77, 6},
      // -100 + 200 * 7 / 30 = -100 + 46; 30 * 46 / 200 = 6.
      {false, -100, 100, 30, 7, -54, -54, 6},
      // The vertical slider ignores its minimum: 20 * 14 / 40 = 7; 40 * 7 / 20 = 14.
      {true, 10, 30, 40, 14, 7, 7, 14},
      // ... so its bottom end reads maximum - minimum, and the maximum sets past the end.
      {true, 10, 30, 40, 40, 20, 30, 40},
      {true, 10, 30, 40, 0, 0, 10, 20},
  };
  for (const Case& c : cases) {
    ManagerHarness h;
    if (c.vertical)
      h.manager.AddVSlider(3, 100, 10, 20, 20, c.minimum, c.maximum, c.travel, "", "");
    else
      h.manager.AddHSlider(3, 10, 100, 20, 20, c.minimum, c.maximum, c.travel, "", "");
    const Widget& thumb = *h.manager.FindWidget(3);
    // Reads the thumb's position at the time of the call, so it reflects the SetProperty below.
    const auto offset = [&] { return (c.vertical ? thumb.Y() : thumb.X()) - 10; };
    if (c.vertical)
      h.manager.MoveWidget(3, 100, 10 + c.offset);
    else
      h.manager.MoveWidget(3, 10 + c.offset, 100);
    // The value has to be read before it is set, since setting moves the thumb away from the
    // offset under test.
    EXPECT_EQ(h.manager.GetProperty(3, Property::Value), c.value) << c.minimum << " " << c.offset;
    // In the fourth case 40 * 30 / 20 = 60 is past the travel, so the thumb stops at 40.
    h.manager.SetProperty(3, Property::Value, c.setTo);
    EXPECT_EQ(offset(), c.offsetAfterSet) << c.minimum << " " << c.setTo;
  }
}

TEST(Slider, EmptyRangeOrTravelDividesByNothing) {
  ManagerHarness h;
  h.manager.AddHSlider(5, 10, 10, 20, 20, 7, 7, 50, "", "");   // maximum = minimum
  h.manager.AddHSlider(6, 10, 40, 20, 20, 0, 100, 0, "", "");  // no travel
  h.manager.AddVSlider(7, 100, 10, 20, 20, 0, 0, 0, "", "");   // neither
  // Setting a value divides by maximum - minimum, which is 0 for sliders 5 and 7; reading divides
  // by the travel, which is 0 for 6 and 7.
  for (ControlId id : {5, 6, 7}) h.manager.SetProperty(id, Property::Value, 50);
  // With nothing to divide by, a horizontal slider reads its minimum and the vertical one 0.
  EXPECT_EQ(h.manager.GetProperty(5, Property::Value), 7);
  EXPECT_EQ(h.manager.GetProperty(6, Property::Value), 0);
  EXPECT_EQ(h.manager.GetProperty(7, Property::Value), 0);
  // This presses slider 6, which spans y 40..60. With no travel, a drag of 70 pixels leaves it in
  // place.
  h.Press(20, 50);
  h.Move(90, 50);
  EXPECT_EQ(h.manager.FindWidget(6)->X(), 10);
  EXPECT_EQ(h.manager.FindWidget(5)->X(), 10);
}

// --- NumberBox ----------------------------------------------------------------------

TEST(NumberBox, DragFollowsThePressReferenceWithinLimits) {
  ManagerHarness h;
  h.manager.AddNumberBox(8, 10, 10, 24, 12, 0, 255);
  EXPECT_EQ(h.manager.GetProperty(8, Property::Value), 0);  // the minimum
  h.manager.SetProperty(8, Property::Value, 100);
  h.Press(20, 15);
  // Down increases the value, one per pixel from the press: 100 + (25 - 15) = 110.
  h.Move(20, 25);
  EXPECT_EQ(h.manager.GetProperty(8, Property::Value), 110);
  h.Move(20, 500);
  EXPECT_EQ(h.manager.GetProperty(8, Property::Value), 255);
  // The count starts from the press and not from the limit reached in between: 100 + (5 - 15) =
  // 90, not 255 less something.
  h.Move(20, 5);
  EXPECT_EQ(h.manager.GetProperty(8, Property::Value), 90);
  h.Move(20, -1000);
  EXPECT_EQ(h.manager.GetProperty(8, Property::Value), 0);
  h.Release(20, -1000);
  // The limits hold only while dragging.
  h.manager.SetProperty(8, Property::Value, 999);  // stored unclamped
  EXPECT_EQ(h.manager.GetProperty(8, Property::Value), 999);
}

TEST(NumberBox, DrawsThreeDigitsAtLeast) {
  ManagerHarness h;
  h.manager.AddNumberBox(8, 10, 10, 24, 12, 0, 255);
  h.manager.SetProperty(8, Property::Value, 7);
  h.manager.SetProperty(8, Property::Colour, 0xFFFFFF);
  h.manager.AddNumberBox(9, 10, 30, 40, 12, -99, 99999);
  h.manager.SetProperty(9, Property::Value, 12345);
  h.manager.Redraw(true);
  // Digits are 6 pixels apart, so 7 appears as 007 at x = 10, 16 and 22.
  EXPECT_EQ(h.Screen(10, 10), CodedGlyphPixel('0', kBackground, 0xFFFFFF));
  EXPECT_EQ(h.Screen(16, 10), CodedGlyphPixel('0', kBackground, 0xFFFFFF));
  EXPECT_EQ(h.Screen(22, 10), CodedGlyphPixel('7', kBackground, 0xFFFFFF));
  // Longer numbers are not cut to three digits: the fifth digit of 12345 stands at 10 + 4 * 6 =
  // 34.
  EXPECT_EQ(h.Screen(34, 30), CodedGlyphPixel('5', kBackground, 0));
}

// --- Knob -------------------------------------------------------------------------

class KnobTest : public ::testing::Test {
 protected:
  KnobTest() {
    // Each frame is a solid image with its own number in the blue channel, so one screen pixel
    // tells which frame is shown.
    for (int i = 1; i <= 25; ++i)
      h.SolidImage("knob" + std::to_string(i) + ".tga", 40, 40, 0xFF000000u | static_cast<std::uint32_t>(i));
    h.manager.AddKnob(2, 100, 100, 40, 40, 40, 300, 25, 1, h.folder.PathOf("knob%d.tga"));
    // The press captures the knob; without it the moves in DragTo would go nowhere.
    h.Press(110, 110);
  }
  std::intptr_t DragTo(int x, int y) {
    h.Move(x, y);
    return h.manager.GetProperty(2, Property::Value);
  }
  ManagerHarness h;
};

TEST_F(KnobTest, AngleSelectsTheValue) {
  // Centre (120, 120); straight up is the middle of the range.
  EXPECT_EQ(DragTo(120, 100), 170);
  EXPECT_EQ(DragTo(150, 120), 300);
  EXPECT_EQ(DragTo(90, 120), 40);
  EXPECT_EQ(DragTo(130, 110), 235);  // 45 degrees: a quarter of the range
  EXPECT_EQ(DragTo(110, 110), 105);
  // Below the centre the side alone decides: (90, 140) is on the left and gives the minimum, (150,
  // 160) on the right gives the maximum.
  EXPECT_EQ(DragTo(90, 140), 40);    // the lower half stays at the ends
  EXPECT_EQ(DragTo(150, 160), 300);
  EXPECT_EQ(DragTo(120, 200), 40);   // straight down counts as left
}

TEST_F(KnobTest, OnTheCentreTheValueStays) {
  DragTo(130, 110);
  // The centre has no direction from which to take an angle, so the 235 of the drag before is
  // kept.
  EXPECT_EQ(DragTo(120, 120), 235);
}

TEST_F(KnobTest, ShowsTheFrameOfItsValue) {
  struct Case {
    int value;
    std::uint32_t frameNumber;
  };
  // The range of 260 is split into 25 equal steps: 170 is 130 above the minimum, or 12.5 steps,
  // which is frame 13. The maximum and values beyond either end use the nearest end frame.
  for (const Case c : {Case{40, 1}, {170, 13}, {299, 25}, {300, 25}, {5000, 25}, {-5000, 1}}) {
    h.manager.SetProperty(2, Property::Value, c.value);
    h.manager.Redraw(false);
    EXPECT_EQ(h.Screen(120, 120), Blitted(0xFF000000u | c.frameNumber, kBackground)) << c.value;
  }
}

TEST(Knob, HalfRangeIsIntegerAndTheSumTruncatesTowardZero) {
  // 40 x 40 at (100, 100): centre (120, 120). value = min + (max - min) / 2 +- delta,
  // delta = angle * (max - min) / pi in single precision, the sum truncated toward zero.
  struct Case {
    int minimum, maximum, px, py, value;
  };
  // For -100..99 the half range is 199 / 2 = 99, which puts the middle at -1, and 45 degrees adds
  // or takes 199 / 4 = 49.75.
  const Case cases[] = {
      {0, 999, 120, 100, 499},   // up: the half range 999 / 2 = 499
      {0, 999, 150, 120, 998},   // right: 499 + 499.5 = 998.5, not the maximum
      {0, 999, 90, 120, 0},      // left: 499 - 499.5 = -0.5 truncates to 0
      {-100, 99, 130, 110, 48},  // 45 degrees right: -1 + 49.75
      {-100, 99, 110, 110, -50}, // 45 degrees left: -1 - 49.75 = -50.75 (a floor gives -51)
  };
  for (const Case& c : cases) {
    ManagerHarness h;
    h.manager.AddKnob(2, 100, 100, 40, 40, c.minimum, c.maximum, 0, 1, "k%d.tga");
    const auto& knob = dynamic_cast<const Knob&>(*h.manager.FindWidget(2));
    // The third argument is a number that no case expects, so a result that merely handed it back
    // would fail.
    EXPECT_EQ(knob.ValueAt(c.px, c.py, 12345), c.value) << c.minimum << " (" << c.px << ", " << c.py << ")";
  }
}

TEST(Knob, EmptyRangeAndNoFramesAreHarmless) {
  ManagerHarness h;
  h.SolidImage("k1.tga", 40, 40, 0xFF000000);
  h.manager.AddKnob(2, 0, 0, 40, 40, 50, 50, 1, 1, h.folder.PathOf("k%d.tga"));
  h.manager.AddKnob(3, 100, 0, 40, 1, 0, 10, 0, 1, "k%d.tga");
  h.Press(10, 10);
  h.Move(30, 10);
  // With minimum and maximum both 50, the angle has nothing to scale and the value can't change.
  EXPECT_EQ(h.manager.GetProperty(2, Property::Value), 50);
  h.manager.Redraw(true);
  // The black frame was drawn: over the white background it gives (0 * 254 + 255) >> 8 = 0, while
  // bare background would be 0x00FFFFFF.
  EXPECT_EQ(h.Screen(10, 10), 0u);
  // A knob under 2 pixels high has no reference length; directions still work.
  const auto* flat = dynamic_cast<const Knob*>(h.manager.FindWidget(3));
  ASSERT_NE(flat, nullptr);
  // The centre is at (120, 0), so this point is straight up and gives the middle of 0..10; the
  // next one is to the right and gives the maximum.
  EXPECT_EQ(flat->ValueAt(120, -5, 0), 5);
  EXPECT_EQ(flat->ValueAt(150, 0, 0), 10);
  // A knob with no frames has no index to offer and answers -1.
  EXPECT_EQ(flat->FrameIndex(), -1);
}

TEST(Knob, FrameNamesOnlyUnderstandTheNumber) {
  EXPECT_EQ(FormatFrameName("knob%d.tga", 7), "knob7.tga");
  // Only %d is replaced; %s, %% and %n stay as they are, so the name is not treated as a full
  // printf format and needs no further arguments.
  EXPECT_EQ(FormatFrameName("%s%d%%%n", -3), "%s-3%%n");
  EXPECT_EQ(FormatFrameName("plain.tga", 1), "plain.tga");
}

}  // namespace
}  // namespace quavrel::toolkit
