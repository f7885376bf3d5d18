#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "surface.h"

namespace quavrel::toolkit {
namespace {

Surface Filled(int width, int height, std::uint32_t pixel) {
  Surface s;
  s.Adopt(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
  return s;
}

// Straightforward per-channel form of the blend, to check the two-lane version.
std::uint32_t ReferenceMix(std::uint32_t s, std::uint32_t d, std::uint32_t w) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    out |= ((sc * w + dc * (255 - w)) >> 8) << shift;
  }
  return out;
}

TEST(Blend, TwoLaneMixEqualsPerChannelArithmetic) {
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t s = random(), d = random(), w = random() % 256;
    ASSERT_EQ(blend::Mix(s, d, w), ReferenceMix(s, d, w)) << std::hex << s << " " << d << " " << w;
  }
}

struct BlitCase {
  const char* name;
  std::uint32_t source;
  std::uint32_t destination;
  int alpha;
  std::uint32_t expected;
};

class BlitTable : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitTable, OnePixel) {
  const BlitCase& c = GetParam();
  Surface src = Filled(1, 1, c.source);
  Surface dst = Filled(1, 1, c.destination);
  dst.Blit(src, 0, 0, 0, 0, 1, 1, c.alpha);
  EXPECT_EQ(dst.Pixel(0, 0), c.expected) << std::hex << dst.Pixel(0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Surface, BlitTable,
    ::testing::Values(
        // Dividing by 256 makes an opaque source one step darker.
        BlitCase{"OpaqueWhite", 0xFFFFFFFF, 0xFF123456, 255, 0x00FEFEFE},
        // A transparent source still darkens the destination and clears its alpha.
        BlitCase{"TransparentSource", 0x00FFFFFF, 0xFFC86432, 255,
                 ((0xC8u * 255 >> 8) << 16) | ((0x64u * 255 >> 8) << 8) | (0x32u * 255 >> 8)},
        // alpha 128 on an opaque pixel: w = (128 * 255) >> 8 = 127.
        BlitCase{"HalfOpacity", 0xFFFF0000, 0xFF0000FF, 128,
                 ((255u * 127 >> 8) << 16) | (255u * 128 >> 8)},
        // At full opacity the pixel's own alpha is the weight: w = 64.
        BlitCase{"PixelAlpha", 0x40FFFFFF, 0x00000000, 255, 0x003F3F3F},  // 255 * 64 >> 8
        BlitCase{"ZeroOpacity", 0xFFFFFFFF, 0xFF808080, 0, 0x007F7F7F},
        // Opacities outside 0..255 act as the nearest end instead of spilling
        // one channel into the next.
        BlitCase{"OpacityAbove255", 0xFFFFFFFF, 0xFF000000, 1000, 0x00FEFEFE},
        BlitCase{"NegativeOpacity", 0xFFFFFFFF, 0xFF808080, -5, 0x007F7F7F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Surface, TintedBlitUsesOnlyTheMaskAlpha) {
  // alpha 255 and mask alpha 255: w = 254, so each channel is (c * 254 + d) >> 8.
  Surface mask = Filled(1, 1, 0xFF00FF00);  // colour channels are ignored
  Surface dst = Filled(1, 1, 0xFF102030);
  dst.BlitTinted(mask, 0, 0, 0, 0, 1, 1, 255, 0xC08040);
  const auto channel = [](std::uint32_t c, std::uint32_t d) { return (c * 254 + d) >> 8; };
  EXPECT_EQ(dst.Pixel(0, 0), (channel(0xC0, 0x10) << 16) | (channel(0x80, 0x20) << 8) |
                                 channel(0x40, 0x30));
}

TEST(Surface, PlotBlendsInsideAndIgnoresOutside) {
  Surface dst = Filled(4, 3, 0xFFFFFFFF);
  dst.Plot(1, 1, 0x000000, 255);
  EXPECT_EQ(dst.Pixel(1, 1), 0x00000000u);
  dst.Plot(2, 1, 0xFF0000, 128);
  EXPECT_EQ(dst.Pixel(2, 1), 0x00FE7E7Eu);  // (255 * 128 + 255 * 127) >> 8 = 254, 127 * 255 >> 8 = 126
  const std::vector<std::uint32_t> before(dst.Pixels(), dst.Pixels() + 12);
  for (auto [x, y] : {std::pair{4, 0}, {-1, 0}, {0, 3}, {0, -1}, {INT_MAX, INT_MIN}})
    dst.Plot(x, y, 0, 255);
  EXPECT_EQ(std::vector<std::uint32_t>(dst.Pixels(), dst.Pixels() + 12), before);
}

TEST(Surface, CreateIsOpaqueWhiteAndRefusesEmptySizes) {
  Surface s;
  ASSERT_TRUE(s.Create(3, 2));
  EXPECT_EQ(s.Width(), 3);
  EXPECT_EQ(s.Pixel(2, 1), 0xFFFFFFFFu);
  EXPECT_FALSE(s.Create(0, 5));
  EXPECT_TRUE(s.Empty());
  EXPECT_FALSE(s.Create(5, -1));
  EXPECT_EQ(s.Width(), 0);
}

// Which pixels of a 6 x 4 destination a fill changes; '#' filled, '.' untouched.
std::string FillPattern(int x, int y, int width, int height) {
  Surface s = Filled(6, 4, 0);
  s.FillRect(x, y, width, height, 1);
  std::string pattern;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 6; ++col) pattern += s.Pixel(col, row) ? '#' : '.';
    pattern += '/';
  }
  return pattern;
}

TEST(Surface, FillRectClipping) {
  EXPECT_EQ(FillPattern(-5, 0, 5, 4), "....../....../....../....../");  // x + width = 0
  EXPECT_EQ(FillPattern(-5, 0, 6, 1), "#...../....../....../....../");
  EXPECT_EQ(FillPattern(4, 2, 10, 10), "....../....../....##/....##/");
  EXPECT_EQ(FillPattern(6, 0, 1, 1), "....../....../....../....../");    // x = W
  EXPECT_EQ(FillPattern(0, -2, 1, 3), "#...../....../....../....../");
  EXPECT_EQ(FillPattern(INT_MAX, INT_MAX, INT_MAX, INT_MAX), "....../....../....../....../");
  EXPECT_EQ(FillPattern(INT_MIN, 0, INT_MAX, 4), "....../....../....../....../");
}

TEST(Surface, BlitNeverReadsOutsideASmallerSource) {
  Surface src = Filled(2, 2, 0xFF000000);
  Surface dst = Filled(5, 5, 0xFFFFFFFF);
  dst.Blit(src, 0, 0, 1, 1, 10, 10, 255);
  int changed = 0;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (dst.Pixel(x, y) != 0xFFFFFFFF) {
        ++changed;
        EXPECT_TRUE(x >= 1 && x <= 2 && y >= 1 && y <= 2) << x << "," << y;
      }
  EXPECT_EQ(changed, 4);
}

TEST(Surface, BlitClipsTheSourceOffsetWithTheDestination) {
  // Source columns are 0x10, 0x20, 0x30, 0x40 (opaque); a blit starting at x = -1
  // begins with source column 1, and a negative source offset shifts the destination.
  Surface src;
  src.Adopt(4, 1, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040});
  Surface dst = Filled(3, 1, 0);
  dst.Blit(src, 0, 0, -1, 0, 4, 1, 255);
  EXPECT_EQ(dst.Pixel(0, 0), (0x20u * 255) >> 8);
  EXPECT_EQ(dst.Pixel(2, 0), (0x40u * 255) >> 8);

  Surface dst2 = Filled(3, 1, 0);
  dst2.Blit(src, -2, 0, 0, 0, 3, 1, 255);
  EXPECT_EQ(dst2.Pixel(0, 0), 0u);
  EXPECT_EQ(dst2.Pixel(1, 0), 0u);
  EXPECT_EQ(dst2.Pixel(2, 0), (0x10u * 255) >> 8);
}

TEST(Surface, EmptySourceOrDestinationDrawsNothing) {
  Surface empty;
  Surface dst = Filled(2, 2, 0xFFFFFFFF);
  dst.Blit(empty, 0, 0, 0, 0, 2, 2, 255);
  dst.BlitTinted(empty, 0, 0, 0, 0, 2, 2, 255, 0);
  EXPECT_EQ(dst.Pixel(1, 1), 0xFFFFFFFFu);
  Surface src = Filled(2, 2, 0xFF000000);
  empty.Blit(src, 0, 0, 0, 0, 2, 2, 255);
  empty.FillRect(0, 0, 2, 2, 0);
  empty.Plot(0, 0, 0, 255);
  EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace quavrel::toolkit
