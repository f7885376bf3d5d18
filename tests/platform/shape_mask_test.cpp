/*
 * Turns small outlines into pixel masks and asks them for single pixels or for the number of
 * pixels inside. The expected values pin down which edges belong to a shape, how overlapping
 * strokes are filled, and what happens with outlines that are too large, too short or absent.
 */
#include "platform/shape_mask.h"

#include <gtest/gtest.h>

#include <vector>

namespace quavrel::platform {
namespace {

TEST(ShapeMaskTest, SquareCoversItsTopLeftPixelsLikeAPolygonRegion) {
  const std::vector<Point> square{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const ShapeMask mask = ShapeMask::FromOutline(square, 40, 40);
  // The left and top edges belong to the shape, the right and bottom ones do not: x and y both run
  // from 10 to 19, which gives 10 * 10 = 100 pixels.
  EXPECT_EQ(mask.CountInside(), 100);
  EXPECT_TRUE(mask.Contains(10, 10));
  EXPECT_TRUE(mask.Contains(19, 19));
  EXPECT_FALSE(mask.Contains(20, 15));
  EXPECT_FALSE(mask.Contains(15, 20));
  EXPECT_FALSE(mask.Contains(9, 15));
}

TEST(ShapeMaskTest, OrientationDoesNotMatter) {
  const std::vector<Point> clockwise{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const std::vector<Point> counter{{10, 20}, {20, 20}, {20, 10}, {10, 10}};
  const ShapeMask a = ShapeMask::FromOutline(clockwise, 30, 30);
  const ShapeMask b = ShapeMask::FromOutline(counter, 30, 30);
  for (int y = 0; y < 30; ++y) {
    // The assertion leaves the test at the first differing pixel and names it, rather than
    // reporting up to 900 of them.
    for (int x = 0; x < 30; ++x) ASSERT_EQ(a.Contains(x, y), b.Contains(x, y)) << x << "," << y;
  }
}

TEST(ShapeMaskTest, WindingRuleFillsTheCentreOfAStar) {
  // A five-pointed star drawn in one stroke: its centre is wound twice, which
  // the even-odd rule would leave empty.
  const std::vector<Point> star{{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}};
  const ShapeMask mask = ShapeMask::FromOutline(star, 100, 100);
  EXPECT_TRUE(mask.Contains(50, 50));
  EXPECT_TRUE(mask.Contains(50, 10));  // a point of the star
  EXPECT_FALSE(mask.Contains(5, 80));
}

TEST(ShapeMaskTest, OutlineBeyondTheWindowIsClipped) {
  const std::vector<Point> big{{-50, -50}, {200, -50}, {200, 200}, {-50, 200}};
  const ShapeMask mask = ShapeMask::FromOutline(big, 30, 20);
  // The outline surrounds the whole mask, so the count is the mask's own size, 30 * 20.
  EXPECT_EQ(mask.CountInside(), 600);
}

TEST(ShapeMaskTest, TooFewPointsGiveNothingAndTheDefaultCoversAll) {
  const std::vector<Point> line{{0, 0}, {10, 10}};
  EXPECT_EQ(ShapeMask::FromOutline(line, 10, 10).CountInside(), 0);
  // A mask made from a size alone is full, 7 * 3 = 21, but it still ends at its borders: x = 7 is
  // the first column past the right edge.
  EXPECT_EQ(ShapeMask(7, 3).CountInside(), 21);
  EXPECT_FALSE(ShapeMask(7, 3).Contains(7, 0));
  EXPECT_FALSE(ShapeMask(7, 3).Contains(-1, 0));
}

}  // namespace
}  // namespace quavrel::platform
