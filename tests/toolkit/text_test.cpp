#include <gtest/gtest.h>

#include "harness.h"
#include "text.h"

namespace quavrel::toolkit {
namespace {

using testing::CodedGlyphPixel;

constexpr std::uint32_t kPaper = 0xFFFFFFFF;
constexpr std::uint32_t kInk = 0x000000;

class DrawTextTest : public ::testing::Test {
 protected:
  DrawTextTest() : fontImage(testing::MakeCodedFont()) {
    font.image = &fontImage;
    paper.Create(64, 32);
  }
  void Draw(int x, int y, int width, int height, const char* text) {
    DrawText(paper, font, x, y, width, height, text, 255, kInk);
  }
  // The character whose glyph covers (x, y), 0 for untouched paper, -1 for other.
  int GlyphAt(int x, int y) const {
    const std::uint32_t p = paper.Pixel(x, y);
    if (p == kPaper) return 0;
    for (int c = 32; c < 128; ++c)
      if (p == CodedGlyphPixel(c, kPaper, kInk)) return c;
    return -1;
  }
  // The characters drawn at each 6-pixel cell of row y, starting at x; '.' for blank.
  std::string Cells(int x, int y, int count) const {
    std::string cells;
    for (int i = 0; i < count; ++i) {
      const int c = GlyphAt(x + 6 * i, y);
      cells += c > 0 ? static_cast<char>(c) : '.';
    }
    return cells;
  }

  Surface fontImage;
  BitmapFont font;
  Surface paper;
};

TEST_F(DrawTextTest, GlyphsComeFromTheirFontCells) {
  Draw(10, 10, 50, 10, "AB");
  EXPECT_EQ(GlyphAt(10, 10), 'A');  // font x = 8 * (65 - 32) = 264
  EXPECT_EQ(GlyphAt(14, 14), 'A');
  EXPECT_EQ(GlyphAt(15, 10), 0);    // the gap column between cells
  EXPECT_EQ(GlyphAt(16, 10), 'B');  // font x = 272, pen x 16
  EXPECT_EQ(GlyphAt(10, 15), 0);
}

TEST_F(DrawTextTest, ATwelvePixelBoxHoldsTwoGlyphs) {
  Draw(0, 0, 12, 10, "ABCD");
  EXPECT_EQ(Cells(0, 0, 4), "AB..");
}

TEST_F(DrawTextTest, TheLastGlyphMayRunPastTheBox) {
  Draw(0, 0, 8, 10, "ABCD");
  EXPECT_EQ(Cells(0, 0, 3), "AB.");
  EXPECT_EQ(GlyphAt(10, 0), 'B');  // beyond the 8-pixel box
}

TEST_F(DrawTextTest, LineFeedAndCarriageReturn) {
  Draw(2, 1, 60, 11, "AB\r\nCD");
  EXPECT_EQ(Cells(2, 1, 3), "AB.");
  EXPECT_EQ(Cells(2, 7, 3), "CD.");  // 6 pixels down, back at the left edge
}

TEST_F(DrawTextTest, ALineBelowTheBoxStopsDrawing) {
  Draw(0, 0, 60, 10, "A\nB");  // the second line would end at 11 > 10
  EXPECT_EQ(GlyphAt(0, 0), 'A');
  EXPECT_EQ(GlyphAt(0, 6), 0);
}

TEST_F(DrawTextTest, BytesOutsideTheFontLeaveBlankCells) {
  Draw(0, 0, 60, 10, "A\xC4" "B\x01" "C\x7F");
  EXPECT_EQ(Cells(0, 0, 6), "A.B.C\x7F");
}

TEST_F(DrawTextTest, NoFontOrNoTextDrawsNothing) {
  BitmapFont none;
  DrawText(paper, none, 0, 0, 60, 10, "ABC", 255, kInk);
  DrawText(paper, font, 0, 0, 60, 10, nullptr, 255, kInk);
  EXPECT_EQ(Cells(0, 0, 3), "...");
}

TEST_F(DrawTextTest, TextIsClippedByTheSurfaceOnly) {
  Draw(60, 30, 100, 100, "AB");  // runs off the right and bottom
  EXPECT_EQ(GlyphAt(63, 31), 'A');
  Draw(-3, -3, 100, 100, "B");
  EXPECT_EQ(GlyphAt(0, 0), 'B');
}

}  // namespace
}  // namespace quavrel::toolkit
