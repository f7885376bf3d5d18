#pragma once
// Text drawn from a bitmap font: one image holding the glyphs of characters
// firstChar .. endChar - 1 side by side in one row, glyph c at
// x = (glyphWidth + spacing) * (c - firstChar), y = 0.

#include <cstdint>

#include "surface.h"

namespace quavrel::toolkit {

struct BitmapFont {
  const Surface* image = nullptr;  // not owned; null draws no text
  int glyphWidth = 5;
  int glyphHeight = 5;
  int spacing = 3;
  int firstChar = 32;
  int endChar = 128;  // exclusive
};

// Draws the NUL-terminated 8-bit `text` into the box at (x, y) of size width x height,
// painting `colour` through the glyphs' alpha with opacity `alpha`.
//  - line feed (10) returns the pen to the box's left edge one line lower and stops
//    when that line's bottom would lie below the box; carriage return (13) is skipped;
//  - every other byte advances the pen one cell; bytes outside the font's range
//    (those above 127 count as negative) leave the cell blank;
//  - drawing stops once the pen has reached the box's width. The last glyph may run
//    past the right edge; only the destination Surface clips it.
void DrawText(Surface& surface, const BitmapFont& font, int x, int y, int width, int height,
              const char* text, int alpha, std::uint32_t colour);

}  // namespace quavrel::toolkit
