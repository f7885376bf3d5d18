/*
 * Drives a wave view through a widget manager and checks it from two sides. In drawing tests the
 * data is set first, the manager redraws, and pixels are read back from the harness's screen. In
 * pointer tests the harness presses, moves and releases at screen positions, and the sample arrays
 * or recorded events are examined afterwards. The view works directly on the caller's arrays, so a
 * stroke shows up in them at once and a test may refill them between strokes.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "harness.h"

namespace quavrel::toolkit {
namespace {

using testing::kBackground;
using testing::ManagerHarness;

constexpr ControlId kView = 1609;
// View at (10, 100), 100 x 60; plot at (2, 3) inside it, 64 x 50.
constexpr int kPlotLeft = 12, kPlotTop = 103, kPlotWidth = 64, kPlotHeight = 50;

class WaveViewTest : public ::testing::Test {
 protected:
  // One byte per point with bias 128, so stored values -128..127 plot as 0..255 over the plot's
  // height.
  void Build8(int pointCount = 64) {
    h.manager.AddWaveView(kView, 10, 100, 100, 60, 2, 3, kPlotWidth, kPlotHeight, 1, pointCount,
                          128, wave8.data(), "");
  }
  void Build16() {
    h.manager.AddWaveView(kView, 10, 100, 100, 60, 2, 3, kPlotWidth, kPlotHeight, 2, 64, 32768,
                          wave16.data(), "");
  }
  // Presses and releases at plot coordinates.
  void PlotClick(int px, int py) {
    h.Press(kPlotLeft + px, kPlotTop + py);
    h.Release(kPlotLeft + px, kPlotTop + py);
  }
  // Makes a single move from start to end, so the columns in between get values only if the view
  // interpolates them itself.
  void Stroke(int fromX, int fromY, int toX, int toY) {
    h.Press(kPlotLeft + fromX, kPlotTop + fromY);
    h.Move(kPlotLeft + toX, kPlotTop + toY);
    h.Release(kPlotLeft + toX, kPlotTop + toY);
  }
  // The plot row at which the screen shows something in plot column `px`, or -1.
  int PaintedRow(int px) const {
    // Scans from the top and includes row kPlotHeight, one below the plot. The topmost painted
    // pixel wins, so a marker crossing the column would hide the wave's own row.
    for (int row = 0; row <= kPlotHeight; ++row)
      if (h.Screen(kPlotLeft + px, kPlotTop + row) != kBackground) return row;
    return -1;
  }

  ManagerHarness h;
  std::array<std::int8_t, 64> wave8{};
  std::array<std::int16_t, 64> wave16{};
};

TEST_F(WaveViewTest, PlotsOnePixelPerColumnLargeValuesLow) {
  wave8[5] = 127;
  wave8[6] = -128;
  Build8();
  h.manager.SetProperty(kView, Property::Colour, 0xFF0000);
  h.manager.Redraw(true);
  // An untouched 0 becomes 128 after the bias and lands on row 25; 127 becomes 255 and lands on
  // row 49, the last one.
  EXPECT_EQ(PaintedRow(0), 128 * 50 / 256);
  EXPECT_EQ(PaintedRow(5), 255 * 50 / 256);
  EXPECT_EQ(PaintedRow(6), 0);
  // Red 0xFF comes back as 0xFE because blending at full weight computes (255 * 255) >> 8 = 254.
  EXPECT_EQ(h.Screen(kPlotLeft + 5, kPlotTop + 49), 0x00FE0000u);
  EXPECT_EQ(PaintedRow(kPlotWidth), -1);  // nothing right of the plot
}

TEST_F(WaveViewTest, SamplesTheDataByAFixedPointStep) {
  std::array<std::int8_t, 256> many{};
  // With 256 points over 64 columns the step is 4 points, so columns read points 0, 4, 8 and so
  // on, which all hold 127. One wrong index would hit a -128 and paint row 0 instead of 49.
  for (int i = 0; i < 256; ++i) many[i] = static_cast<std::int8_t>(i % 4 == 0 ? 127 : -128);
  h.manager.AddWaveView(kView, 10, 100, 100, 60, 2, 3, kPlotWidth, kPlotHeight, 1, 256, 128,
                        many.data(), "");
  h.manager.Redraw(true);
  for (int px = 0; px < kPlotWidth; ++px) ASSERT_EQ(PaintedRow(px), 49) << px;  // every 4th point
}

TEST_F(WaveViewTest, MarkersAreVerticalLinesInTheirColours) {
  wave8.fill(-128);  // wave on the top row, out of the way
  Build8();
  h.manager.SetProperty(kView, Property::Marker1, 32);
  h.manager.SetProperty(kView, Property::Marker3, 63);
  h.manager.Redraw(true);
  // Starts at row 1 because the wave occupies row 0, and includes row kPlotHeight because a marker
  // runs one row past the plot's height.
  for (int row = 1; row <= kPlotHeight; ++row) {
    ASSERT_EQ(h.Screen(kPlotLeft + 32, kPlotTop + row), 0x0000FEFEu) << row;
    ASSERT_EQ(h.Screen(kPlotLeft + 63, kPlotTop + row), 0x00FE0000u) << row;
  }
  EXPECT_EQ(h.Screen(kPlotLeft + 32, kPlotTop + kPlotHeight + 1), kBackground);
  h.manager.SetProperty(kView, Property::PointCount, 0);  // markers skipped, no division
  h.manager.Redraw(true);
  EXPECT_EQ(h.Screen(kPlotLeft + 32, kPlotTop + 10), kBackground);
}

TEST_F(WaveViewTest, EmptyPlotsAndMissingDataDrawOnlyTheBackground) {
  // In order: zero plot width, zero plot height, null data, and a point count of 0. Each gets a
  // marker too, so the marker path meets the same degenerate sizes.
  h.manager.AddWaveView(kView, 10, 100, 100, 60, 2, 3, 0, 50, 1, 64, 128, wave8.data(), "");
  h.manager.AddWaveView(kView + 1, 10, 200, 100, 60, 2, 3, 64, 0, 1, 64, 128, wave8.data(), "");
  h.manager.AddWaveView(kView + 2, 120, 100, 100, 60, 2, 3, 64, 50, 1, 64, 128, nullptr, "");
  h.manager.AddWaveView(kView + 3, 120, 200, 100, 60, 2, 3, 64, 50, 2, 0, 0, wave16.data(), "");
  for (ControlId id = kView; id < kView + 4; ++id) h.manager.SetProperty(id, Property::Marker1, 3);
  h.manager.Redraw(true);
  for (auto [x, y] : {std::pair{20, 130}, {20, 230}, {130, 130}, {130, 230}}) {
    h.Press(x, y);
    h.Move(x + 30, y + 10);
    h.Release(x + 30, y + 10);
  }
  EXPECT_EQ(wave8, (std::array<std::int8_t, 64>{}));
}

TEST_F(WaveViewTest, AStrokeShowsWhereItWasDrawnOnEveryRow) {
  Build8();
  for (int row = 0; row < kPlotHeight; ++row) {
    PlotClick(7, row);
    // Converts the stored value back to a row. The + 1 in the stored value matters here: row 1
    // stores -122, giving 6 * 50 / 256 = 1, while -123 would give 0, one row too high.
    ASSERT_EQ((wave8[7] + 128) * kPlotHeight / 256, row);
  }
  h.manager.RemoveWidgets(kView, kView);
  Build16();
  for (int row = 0; row < kPlotHeight; ++row) {
    PlotClick(7, row);
    ASSERT_EQ((wave16[7] + 32768) * kPlotHeight / 65536, row);
  }
}

TEST_F(WaveViewTest, StrokesFillTheSamePointsInBothDirections) {
  Build8();
  Stroke(10, 10, 40, 30);
  const auto leftToRight = wave8;
  // Wipes the first stroke's result, so the comparison below can succeed only if the second stroke
  // writes the points again.
  wave8.fill(0);
  Stroke(40, 30, 10, 10);
  EXPECT_EQ(wave8, leftToRight);
  // The slope spreads the rise over all 31 points, so the last one falls just short.
  EXPECT_EQ((wave8[10] + 128) * 50 / 256, 10);
  // Traced: the last value is -19661 + 30 * 845 = 5689, stored as (5689 >> 8) + 1 = 23, and 151 *
  // 50 / 256 = 29.
  EXPECT_EQ((wave8[40] + 128) * 50 / 256, 29);
  EXPECT_EQ(wave8[9], 0);
  EXPECT_EQ(wave8[41], 0);
  // Starts at 11 because point 9 is an untouched 0, which lies above the stroke's first value of
  // -76.
  for (int x = 11; x <= 40; ++x) EXPECT_GE(wave8[x], wave8[x - 1]);
}

TEST_F(WaveViewTest, StrokesStoreTheHandWorkedValues) {
  // 8-bit, bias 128, plot 64 x 50. Row y stores ((y * 65536 / 50 - 32768 + k * slope) >> 8) + 1,
  // the shift rounding toward minus infinity.
  struct Case {
    int pointCount;
    int fromX, fromY, toX, toY;
    int firstPoint;
    std::vector<int> stored;  // from firstPoint on; the points on both sides stay 0
  };
  const Case cases[] = {
      // step 1024: first 2048, last 4095, v from -32768 to 31457, slope 64225 * 256 / 2048
      // = 8028: v = -32768, -24740, -16712, -8684, -656, 7372, 15400, 23428.
      {256, 2, 0, 3, 49, 8, {-127, -96, -65, -33, -2, 29, 61, 92}},
      {256, 3, 49, 2, 0, 8, {-127, -96, -65, -33, -2, 29, 61, 92}},  // right to left
      // step 128: first 1280, last 1791, slope 64225 * 256 / 512 = 32112; positions 1280
      // and 1536 only: v = -32768, -656.
      {32, 10, 0, 13, 49, 5, {-127, -2}},
  };
  for (const Case& c : cases) {
    std::vector<std::int8_t> data(static_cast<std::size_t>(c.pointCount), 0);
    h.manager.RemoveWidgets(kView, kView);
    h.manager.AddWaveView(kView, 10, 100, 100, 60, 2, 3, kPlotWidth, kPlotHeight, 1,
                          c.pointCount, 128, data.data(), "");
    Stroke(c.fromX, c.fromY, c.toX, c.toY);
    const int end = c.firstPoint + static_cast<int>(c.stored.size());
    // Also checks one neighbour on each side, so a new case needs firstPoint of at least 1 and a
    // spare point after its last stored one.
    for (int i = c.firstPoint - 1; i <= end; ++i) {
      const int expected = i < c.firstPoint || i == end ? 0 : c.stored[i - c.firstPoint];
      EXPECT_EQ(data[i], expected) << "point " << i << " of " << c.pointCount;
    }
    h.manager.RemoveWidgets(kView, kView);  // the view must not outlive `data`
  }
  // 16-bit, bias 32768: row y stores ((y * 16777216 / 50 - 8388608) >> 8) + 256.
  Build16();
  // Row 10 traced: 3355443 - 8388608 = -5033165, shifted to -19661, plus 256 gives -19405.
  for (auto [row, stored] : {std::pair{0, -32512}, {10, -19405}, {49, 31713}}) {
    PlotClick(7, row);
    EXPECT_EQ(wave16[7], stored) << row;
  }
}

TEST_F(WaveViewTest, TheMirrorReceivesTheSameDrawing) {
  std::array<std::int8_t, 64> mirror{};
  Build8();
  h.manager.SetProperty(kView, Property::MirrorData, mirror.data());
  Stroke(0, 10, 500, 400);  // clamped to the plot's edges
  EXPECT_EQ(mirror, wave8);
  EXPECT_EQ((wave8[0] + 128) * 50 / 256, 10);
  EXPECT_EQ((wave8[63] + 128) * 50 / 256, 48);
  h.manager.SetProperty(kView, Property::MirrorData, nullptr);
  // With the mirror detached, row 0 stores -127 in wave8[0] while mirror[0] keeps -76 from the
  // stroke at row 10.
  PlotClick(0, 0);
  EXPECT_NE(mirror[0], wave8[0]);
}

TEST_F(WaveViewTest, ADrawingMakesTheViewDirty) {
  Build8();
  h.manager.Redraw(true);
  h.Press(kPlotLeft + 3, kPlotTop + 3);
  // No redraw is requested after the press; the press alone presents the view's whole box, its
  // corner (10, 100) shifted by (70, 200).
  EXPECT_EQ(h.device.presented.back(), Rect::FromSize(80, 300, 100, 60));
}

TEST_F(WaveViewTest, AReadOnlyViewPicksInsideItsPlotOnly) {
  wave8.fill(5);
  Build8();
  h.manager.SetProperty(kView, Property::Editable, 0);
  PlotClick(20, 10);
  EXPECT_EQ(h.events[0], (WidgetEvent{kView, WidgetEventKind::Pick, 20, 0}));
  EXPECT_EQ(h.events[1].kind, WidgetEventKind::Press);
  h.events.clear();
  // Columns -1 and kPlotWidth are the first ones outside the plot on either side, yet still inside
  // the view's box.
  PlotClick(-1, 10);
  PlotClick(kPlotWidth, 10);
  for (const WidgetEvent& e : h.events) EXPECT_NE(e.kind, WidgetEventKind::Pick);
  Stroke(5, 5, 30, 30);
  EXPECT_EQ(wave8[10], 5);  // the data is never written
}

TEST_F(WaveViewTest, APickHandlerMayRebuildThePage) {
  Build8(256);
  h.manager.SetProperty(kView, Property::Editable, 0);
  h.onEvent = [this](const WidgetEvent& e) {
    if (e.kind == WidgetEventKind::Pick) h.manager.RemoveWidgets(-1, -1);
  };
  PlotClick(10, 10);
  // Pick is sent before Press, so once the handler has removed the view, no Press or Release may
  // follow for it.
  ASSERT_EQ(h.events.size(), 1u);
  EXPECT_EQ(h.events[0], (WidgetEvent{kView, WidgetEventKind::Pick, 40, 0}));
  EXPECT_EQ(h.manager.WidgetCount(), 0u);
}

TEST_F(WaveViewTest, HugePointCountsStayInsideTheData) {
  // 9 million points: pointCount * 256 no longer fits in 32 bits.
  const std::size_t points = 9'000'000;
  // The 16 extra bytes are a guard: 0x55 differs from the stroke's -127, so a write past the last
  // point would show.
  std::vector<std::int8_t> big(points + 16, 0x55);
  h.manager.AddWaveView(kView, 10, 100, 100, 60, 2, 3, kPlotWidth, kPlotHeight, 1,
                        static_cast<int>(points), 128, big.data(), "");
  Stroke(0, 0, 63, 0);
  EXPECT_EQ(big[0], -127);
  EXPECT_EQ(big[points - 1], -127);
  for (std::size_t i = points; i < big.size(); ++i) ASSERT_EQ(big[i], 0x55);
  h.manager.Redraw(true);
  // Column 63 reads point 8859375, which holds -127 and so plots on row 0; an unwritten 0x55 would
  // plot on row 41.
  EXPECT_EQ(PaintedRow(63), 0);
}

}  // namespace
}  // namespace quavrel::toolkit
