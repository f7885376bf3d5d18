// The near-black LCD displays (number boxes, wave and sample views, the note
// grid), the name field, the ruler markers and the note-grid bricks.

#include <cmath>

#include "skin_font.h"
#include "skin_painters.h"
#include "skin_parts.h"

namespace quavrel::skin {
namespace {

// Plot rectangles of the wave views, relative to their pictures.
struct Plot {
  int x, y, w, h;
};

// Grid lines at fractions of a plot: thirds and quarters read as noise on a
// small plot, so eighths are only drawn where the plot is large.
void PaintPlotGrid(Canvas& canvas, Plot plot, int columns, int rows) {
  for (int i = 1; i < columns; ++i) {
    const int x = plot.x + (plot.w * i + columns / 2) / columns;
    const bool major = (i * 2 == columns) || (columns >= 8 && i % 2 == 0);
    LcdLine(canvas, x, plot.y, 1, plot.h, major ? colour::kLcdAxis : colour::kLcdGrid, major ? 0.8f : 0.9f);
  }
  for (int j = 1; j < rows; ++j) {
    const int y = plot.y + (plot.h * j + rows / 2) / rows;
    const bool axis = j * 2 == rows;
    LcdLine(canvas, plot.x, y, plot.w, 1, axis ? 0x35587E : colour::kLcdGrid, axis ? 0.9f : 0.9f);
  }
  // Ticks along the bottom edge.
  for (int i = 0; i <= columns; ++i) {
    const int x = plot.x + (plot.w * i + columns / 2) / columns - (i == columns ? 1 : 0);
    LcdLine(canvas, x, plot.y + plot.h - 2, 1, 2, 0x4C6A90, 0.9f);
  }
}

}  // namespace

void PaintDisplay32(Canvas& canvas, int /*variant*/) { PaintLcdPanel(canvas, 0, 0, 32, kFaceHeight); }
void PaintDisplay64(Canvas& canvas, int /*variant*/) { PaintLcdPanel(canvas, 0, 0, 64, kFaceHeight); }

void PaintNameBox(Canvas& canvas, int /*variant*/) {
  BevelStyle field = Bevel(0xEEF2F8, 0xFFFFFF, 0xFFFFFF, 0x8C99B0, 0x2C3850);
  field.sunken = true;
  PaintBevel(canvas, [](float px, float py) { return SdRoundRect(px, py, 0, 0, 128, 16, 2); }, field, 1, 15);
}

// The small wave view: a 56 x 56 panel (views overlap their neighbours'
// last pixels on the pages), plot rows 4..51 and columns 6..49.
void PaintWaveDisplaySmall(Canvas& canvas, int /*variant*/) {
  PaintLcdPanel(canvas, 0, 0, 56, 56);
  PaintPlotGrid(canvas, {7, 4, 42, 48}, 4, 4);
}

// The wave edit view: panel 140 x 138, plot 128 x 128 at (6, 5).
void PaintWaveDisplay(Canvas& canvas, int /*variant*/) {
  PaintLcdPanel(canvas, 0, 0, 140, 138, 3);
  PaintPlotGrid(canvas, {6, 5, 128, 128}, 8, 8);
}

// The sample view: panel 206 x 140, plot 188 x 128 at (9, 6).
void PaintSampleDisplay(Canvas& canvas, int /*variant*/) {
  PaintLcdPanel(canvas, 0, 0, 206, 140, 3);
  PaintPlotGrid(canvas, {9, 6, 188, 128}, 8, 8);
}

// The title tab above a small wave view; its caption is a page label.
void PaintWaveHeader(Canvas& canvas, int /*variant*/) {
  const auto tab = [](float px, float py) {
    return std::max(SdRoundRect(px, py, 0, 0, 56, 20, 4), py - 16.0f);
  };
  BevelStyle style = Bevel(0x34445F, 0x1B2436, 0x6C82AA, 0x101725, 0x0C111C);
  PaintBevel(canvas, tab, style, 0, 16);
}

namespace {

// Note grid geometry (picture coordinates): column k at x = 2 + 14k, note
// line n at y = 11 + 8n, bricks 13 x 7, 16 columns and 16 lines.
constexpr int kGridX = 2, kGridY = 11, kCellW = 14, kCellH = 8, kCells = 16;
constexpr int kGridRight = kGridX + kCells * kCellW;   // 226
constexpr int kGridBottom = kGridY + kCells * kCellH;  // 139

// The top line shows a C (the octave base is a multiple of 12), so line n
// shows the pitch class (12 - n) mod 12.
bool IsBlackKeyLine(int n) {
  const int pitch = ((12 - n % 12) % 12);
  return pitch == 1 || pitch == 3 || pitch == 6 || pitch == 8 || pitch == 10;
}

void PaintKeyboardStrip(Canvas& canvas) {
  for (int n = 0; n < kCells; ++n) {
    const int y = kGridY + n * kCellH;
    canvas.FillRect(kGridRight + 1, y, 12, kCellH, Hex(0xC6CEDA));
    if (IsBlackKeyLine(n)) canvas.FillRect(kGridRight + 1, y + 1, 7, kCellH - 2, Hex(0x141A24));
    const int pitch = ((12 - n % 12) % 12);
    // Borders between neighbouring white keys: B|C and E|F.
    if (pitch == 0 || pitch == 5) canvas.FillRect(kGridRight + 1, y - 1, 12, 1, Hex(0x6A768A));
    if (pitch == 0) DrawText(canvas, kGridRight + 7, y + 2, "C", Hex(0x2A3448));
  }
}

}  // namespace

void PaintNoteDisplay(Canvas& canvas, int /*variant*/) {
  PaintLcdPanel(canvas, 0, 0, 240, 153, 0);
  // Black-key lines are a shade lighter, like a piano roll.
  for (int n = 0; n < kCells; ++n)
    if (IsBlackKeyLine(n)) canvas.BlendRect(kGridX, kGridY + n * kCellH, kGridRight - kGridX, kCellH - 1, Hex(0x203048, 0.55f));
  // Cell borders: beats (every fourth column) and octaves stand out.
  for (int k = 0; k <= kCells; ++k) {
    const bool beat = k % 4 == 0;
    LcdLine(canvas, kGridX + k * kCellW - 1, kGridY, 1, kGridBottom - kGridY, beat ? 0x2E4664 : colour::kLcdGrid, 1.0f);
  }
  for (int n = 0; n <= kCells; ++n) {
    const bool octave = n % 12 == 0 || n == kCells;
    LcdLine(canvas, kGridX, kGridY + n * kCellH - 1, kGridRight - kGridX - 1, 1, octave ? 0x2E4664 : colour::kLcdGrid, 1.0f);
  }
  // Column ruler along the top: a tick per row, a taller accent tick per beat.
  for (int k = 0; k < kCells; ++k) {
    const int x = kGridX + k * kCellW + 6;
    if (k % 4 == 0) {
      canvas.FillRect(x - 1, 3, 3, 5, Hex(colour::kAccent));
      canvas.FillRect(x, 4, 1, 3, Hex(colour::kAccentLight));
    } else {
      canvas.FillRect(x, 6, 1, 2, Hex(0x3D5578));
    }
  }
  // Effect bars stand on the baseline below the last note line.
  canvas.FillRect(kGridX, kGridBottom, kGridRight - kGridX - 1, 1, Hex(0x4C6A90));
  for (int k = 0; k < kCells; ++k)
    canvas.FillRect(kGridX + k * kCellW + 4, kGridBottom + 1, 6, 2, Hex(0x2E4664));
  PaintKeyboardStrip(canvas);
}

void PaintMarker(Canvas& canvas, int variant) {
  switch (variant) {
    case kMarkStart: {  // start mark: a green pennant whose tip is the start row
      const auto triangle = [](float px, float py) {
        return SdConvexPolygon(px, py, {{1.0f, 0.8f}, {10.0f, 0.8f}, {5.5f, 9.6f}});
      };
      BevelStyle style = Bevel(0x9BFFA2, 0x2FCF45, 0xDFFFE2, 0x1A8A2A, 0x083812, 0.8f);
      PaintBevel(canvas, triangle, style, 1, 9);
      break;
    }
    case kMarkPosition:  // play position: a white dot ringed in dark
      canvas.FillShapeColour([](float px, float py) { return SdCircle(px, py, 3, 3, 2.9f); }, Hex(0x101828));
      canvas.FillShapeColour([](float px, float py) { return SdCircle(px, py, 3, 3, 1.9f); }, Hex(0xFFFFFF));
      break;
    case kMarkLoop:  // loop start: '[' at its left edge
      DrawPixelMap(canvas, 0, 0, {"#####", "##+++", "##...", "##...", "##...", "##...", "##...", "##...", "##+++", "#####"},
                   {{'#', Hex(0xFFE14D)}, {'+', Hex(0x7A5A00, 0.8f)}});
      break;
    case kMarkEnd:  // end: ']' ending one pixel before the end row
      DrawPixelMap(canvas, 0, 0, {"#####", "+++##", "...##", "...##", "...##", "...##", "...##", "...##", "+++##", "#####"},
                   {{'#', Hex(0xFF8A3D)}, {'+', Hex(0x6A2A00, 0.8f)}});
      break;
    default:
      break;
  }
}

void PaintBrick(Canvas& canvas, int variant) {
  const auto block = [](float px, float py) { return SdRoundRect(px, py, 0, 0, 13, 7, 1.6f); };
  switch (variant) {
    case kBrickPlain:  // a note with its instrument: azure
      PaintBevel(canvas, block, Bevel(0x9EDFFF, 0x2A8DE8, 0xE6F7FF, 0x1A5FA8, 0x0A2E5C, 0.8f), 1, 6);
      break;
    case kBrickEffect:  // a note with an effect: amber, with a dot for the effect
      PaintBevel(canvas, block, Bevel(0xFFDF8A, 0xE98A00, 0xFFF6D8, 0xA85E00, 0x4A2800, 0.8f), 1, 6);
      canvas.FillRect(9, 2, 2, 3, Hex(0x5A3000, 0.85f));
      break;
    case kBrickSlideTarget: {  // where a slide goes: a magenta lozenge
      const auto lozenge = [](float px, float py) {
        return SdConvexPolygon(px, py, {{0, 3.5f}, {3.5f, 0}, {9.5f, 0}, {13, 3.5f}, {9.5f, 7}, {3.5f, 7}});
      };
      PaintBevel(canvas, lozenge, Bevel(0xFF9CDA, 0xD2309A, 0xFFE0F3, 0x8A1A62, 0x4A0A34, 0.8f), 1, 6);
      break;
    }
    case kBrickNoInstrument:  // a note without instrument: hollow
      canvas.FillShapeColour(block, Hex(0xC9D4E4));
      canvas.FillShapeColour([](float px, float py) { return SdRoundRect(px, py, 1, 1, 12, 6, 0.8f); }, Hex(0x1C2432));
      canvas.FillRect(3, 3, 7, 1, Hex(0x7D8AA0));
      break;
    default:
      break;
  }
}

}  // namespace quavrel::skin
