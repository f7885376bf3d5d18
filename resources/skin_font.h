#pragma once
// The skin's two pixel fonts, both drawn by hand as data:
// - the 5 x 5 text font of "chars.tga" (ASCII 32..127, lower case as small
//   capitals), which the program paints every text with, and
// - a bold 7 x 10 capital face used only inside the artwork (page titles,
//   the logo, the device's lettering).

#include <array>
#include <string_view>

#include "skin_canvas.h"

namespace quavrel::skin {

inline constexpr int kGlyphSize = 5;       // glyphs are 5 x 5 pixels
inline constexpr int kFirstChar = 32;
inline constexpr int kEndChar = 128;       // exclusive
inline constexpr int kGlyphPitch = 8;      // glyph cells lie 8 pixels apart in chars.tga
inline constexpr int kTextAdvance = 6;     // pen advance when text is drawn
inline constexpr int kFontImageWidth = kGlyphPitch * (kEndChar - kFirstChar);  // 768

// Five rows of five characters, '#' for a set pixel, top row first.
using GlyphRows = std::array<std::string_view, kGlyphSize>;

// The glyph of a character in 32..127; a blank glyph for anything else.
const GlyphRows& TextGlyph(int c);
bool TextGlyphPixel(int c, int x, int y);

// The font image: every glyph at x = 8 (c - 32), white, alpha = coverage.
void PaintFont(Canvas& canvas, int variant);

// Draws text with the 5 x 5 font, 6 pixels per character, no line breaks.
void DrawText(Canvas& canvas, int x, int y, std::string_view text, Rgba colour);
int TextWidth(std::string_view text);

// The bold title face: capitals A..Z, digits and a few signs, 7 x 10.
inline constexpr int kTitleGlyphWidth = 7;
inline constexpr int kTitleGlyphHeight = 10;
inline constexpr int kTitleAdvance = 8;
int TitleWidth(std::string_view text, int scale = 1);
// Draws text with the title face, every font pixel as a scale x scale block.
void DrawTitle(Canvas& canvas, int x, int y, std::string_view text, Rgba colour, int scale = 1);
// Calls plot(x, y) for every set pixel of the title text (for effects such as
// outlines and gradients).
template <class Plot>
void ForEachTitlePixel(std::string_view text, int scale, Plot plot);

bool TitleGlyphPixel(char c, int x, int y);

// Coverage 0..1 of the title text enlarged smoothly by any factor, at the
// point (x, y) in enlarged pixels: the glyph bitmap is interpolated and cut at
// one half, so that diagonals come out smooth instead of stepped. Samples
// sub-pixels for anti-aliasing.
float SmoothTitleCoverage(std::string_view text, float scale, float x, float y);

template <class Plot>
void ForEachTitlePixel(std::string_view text, int scale, Plot plot) {
  int penX = 0;
  for (char c : text) {
    for (int y = 0; y < kTitleGlyphHeight * scale; ++y)
      for (int x = 0; x < kTitleGlyphWidth * scale; ++x)
        if (TitleGlyphPixel(c, x / scale, y / scale)) plot(penX + x, y);
    penX += kTitleAdvance * scale;
  }
}

}  // namespace quavrel::skin
