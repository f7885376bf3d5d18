/*
 * Walks the text with a pen, blitting one tinted glyph per byte, and leaves all pixel clipping to
 * the Surface.
 */
#include "text.h"

namespace quavrel::toolkit {

void DrawText(Surface& surface, const BitmapFont& font, int x, int y, int width, int height,
              const char* text, int alpha, std::uint32_t colour) {
  if (font.image == nullptr || text == nullptr) return;
  const int cellAdvance = font.glyphWidth + 1;
  const int lineAdvance = font.glyphHeight + 1;
  const int glyphPitch = font.glyphWidth + font.spacing;
  int penX = x;
  int penY = y;
  for (const char* p = text; *p != '\0'; ++p) {
    const int value = static_cast<signed char>(*p);
    if (value == '\n') {
      penX = x;
      penY += lineAdvance;
      // With height 12 and glyphs 5 high, line two ends at 6 + 5 = 11 and is drawn; line three
      // would end at 17.
      if ((penY - y) + font.glyphHeight > height) return;
    } else if (value != '\r') {
      if (value >= font.firstChar && value < font.endChar) {
        // With the default font 'A' (65) starts at 8 * 33 = 264.
        surface.BlitTinted(*font.image, glyphPitch * (value - font.firstChar), 0, penX, penY,
                           font.glyphWidth, font.glyphHeight, alpha, colour);
      }
      penX += cellAdvance;
    }
    if (penX - x >= width) return;
  }
}

}  // namespace quavrel::toolkit
