// The menu bar: nine cells that tile the top 24 rows of every editor page,
// each with a small pixel-art icon, in normal, highlighted (current page or
// pressed) and greyed states.

#include <cmath>
#include <numbers>

#include "skin_font.h"
#include "skin_painters.h"
#include "skin_parts.h"

namespace quavrel::skin {
namespace {

// Also the row index of the dark edge line; the two shadow rows follow at 22 and 23, which fills
// the 24 rows of the bar.
constexpr int kBarBottom = 21;  // the bar's body is rows 0..20, then its edge and shadow

// The inks of one menu state. Icons refer to them by map character or field, so one drawing serves
// every state.
struct IconInk {
  Rgba main;    // '#'
  Rgba fill;    // '+'
  Rgba accent;  // 'o'
};

IconInk InkFor(MenuState state) {
  switch (state) {
    case kMenuHighlighted:
    case kMenuHighlightedPressed:
      return {Hex(0xFFFFFF), Hex(0xC4DAFF), Hex(0xFFE680)};
    case kMenuGreyed:
      // Main and accent are the same grey here, so accented details stop standing out in a greyed
      // cell.
      return {Hex(0x566279), Hex(0x3A4560), Hex(0x566279)};
    // Both normal states land here, as does any value without a case; a press doesn't change the
    // ink.
    default:
      return {Hex(0xDDE5F3), Hex(0x7E90B4), Hex(colour::kAccentLight)};
  }
}

// Paints the full-width background that the icon is drawn over. A greyed cell is neither lit nor
// pressed, so its bar matches a normal one and only the ink tells them apart.
void PaintBarCell(Canvas& canvas, MenuState state) {
  const int w = canvas.width();
  const bool lit = state == kMenuHighlighted || state == kMenuHighlightedPressed;
  const bool pressed = state == kMenuNormalPressed || state == kMenuHighlightedPressed;
  Rgba top = lit ? Hex(0x4E86E6) : Hex(0x3A4966);
  Rgba bottom = lit ? Hex(0x2A56AE) : Hex(0x202A3D);
  if (pressed) {
    // The top darkens more than the bottom, which flattens the gradient so the cell looks pushed
    // in.
    top = Scale(top, 0.72f);
    bottom = Scale(bottom, 0.9f);
  }
  // Dividing by 20 makes row 0 exactly the top colour and row 20 exactly the bottom one. The float
  // cast matters: integer division would give 0 for rows 0 to 19.
  for (int y = 0; y < kBarBottom; ++y)
    canvas.FillRect(0, y, w, 1, Mix(top, bottom, y / static_cast<float>(kBarBottom - 1)));
  // Replaces row 0 of the gradient, so it has to follow the loop.
  canvas.FillRect(0, 0, w, 1, lit ? Hex(0x9CC2FF) : Hex(0x62749A));
  canvas.FillRect(0, kBarBottom, w, 1, Hex(0x0A0F19));
  canvas.FillRect(0, kBarBottom + 1, w, 1, Hex(0x0A0F19, 0.30f));
  canvas.FillRect(0, kBarBottom + 2, w, 1, Hex(0x0A0F19, 0.12f));
  // Cell dividers: a light line on the left of each cell, a dark one on the right.
  canvas.BlendRect(0, 3, 1, kBarBottom - 6, Hex(0xFFFFFF, lit ? 0.25f : 0.10f));
  canvas.BlendRect(w - 1, 3, 1, kBarBottom - 6, Hex(0x070B14, 0.75f));
  // Covers rows 19 and 20 of the gradient and stops one pixel short of both sides, leaving the
  // divider columns free.
  if (lit) canvas.FillRect(1, kBarBottom - 2, w - 2, 2, Hex(0x9EE0FF));  // the "you are here" bar
}

// Binds the three map characters to the inks; '.' has no entry in the table.
void DrawIcon(Canvas& canvas, int x, int y, std::initializer_list<std::string_view> rows, const IconInk& ink) {
  DrawPixelMap(canvas, x, y, rows, {{'#', ink.main}, {'+', ink.fill}, {'o', ink.accent}});
}

void DrawDropArrow(Canvas& canvas, int x, int y, const IconInk& ink) { DrawTriangle(canvas, x, y, 5, true, ink.main); }

void PaintFileCell(Canvas& canvas, int o, const IconInk& ink) {
  DrawIcon(canvas, 10 + o, 5 + o,
           {"######...", "#++++##..", "#++++#+#.", "#++++####", "#+++++++#", "#+#####+#", "#+++++++#",
            "#+####++#", "#+++++++#", "#+#####+#", "#########"},
           ink);
  DrawDropArrow(canvas, 22 + o, 10 + o, ink);
}

void PaintEditCell(Canvas& canvas, int o, const IconInk& ink) {
  DrawIcon(canvas, 13 + o, 5 + o,
           {"........#oo", ".......#ooo", "......#+oo#", ".....#+++#.", "....#+++#..", "...#+++#...",
            "..#+++#....", ".#+++#.....", "#+++#......", "#++#.......", "###........"},
           ink);
  DrawDropArrow(canvas, 27 + o, 10 + o, ink);
}

void PaintWaveIcon(Canvas& canvas, int x, int y, const IconInk& ink) {
  // One cycle of a sine, 13 pixels wide and 9 high, drawn as a smooth stroke.
  canvas.FillShapeColour(
      [=](float px, float py) {
        float best = 1e9f;
        // The sine is approximated by 28 straight pieces; the last one ends at k = 28, where t is
        // 1 and the cycle closes.
        for (int i = 0; i < 28; ++i) {
          const auto at = [&](int k, float& sx, float& sy) {
            const float t = k / 28.0f;
            sx = x + 0.5f + 12.0f * t;
            // The sine is subtracted because y grows downwards, so the first half-wave rises. With
            // x = 3 and y = 6, k = 7 gives t = 0.25 and the crest at (6.5, 6.9).
            sy = y + 4.5f - 3.6f * std::sin(2.0f * std::numbers::pi_v<float> * t);
          };
          float ax, ay, bx, by;
          at(i, ax, ay);
          at(i + 1, bx, by);
          best = std::min(best, SdSegment(px, py, ax, ay, bx, by));
        }
        // Taking 0.8 off the distance to the curve turns it into a stroke 1.6 pixels wide with
        // round ends.
        return best - 0.8f;
      },
      ink.main);
}

void PaintSampleIcon(Canvas& canvas, int x, int y, const IconInk& ink) {
  // A recorded sound: bars of a waveform around a centre line.
  constexpr int kHeights[] = {2, 5, 9, 11, 7, 9, 5, 7, 3};
  // The count must match the length of kHeights. One-pixel bars at a pitch of two span 17 pixels.
  for (int i = 0; i < 9; ++i) {
    const int h = kHeights[i];
    // Centres each bar in 11 rows: height 5 starts at y + 3 and ends at y + 7. An even height
    // can't centre exactly, so height 2 takes y + 4 and y + 5. The tallest bar, index 3, gets the
    // accent.
    canvas.BlendRect(x + 2 * i, y + (11 - h) / 2, 1, h, i == 3 ? ink.accent : ink.main);
  }
}

// The highlighted states mean that playback is running, so the cell then offers STOP instead of
// PLAY. Both symbols are centred on y = 10 and both words start at x = 22, so nothing jumps when
// they swap.
void PaintPlayCell(Canvas& canvas, MenuState state, int o, const IconInk& ink) {
  const bool playing = state == kMenuHighlighted || state == kMenuHighlightedPressed;
  if (playing) {
    canvas.FillRect(10 + o, 6 + o, 8, 8, ink.main);  // stop square
    DrawText(canvas, 22 + o, 8 + o, "STOP", ink.main);
  } else {
    const float x = 10.0f + o, y = 5.5f + o;
    canvas.FillShapeColour(
        [=](float px, float py) { return SdConvexPolygon(px, py, {{x, y}, {x, y + 9}, {x + 8, y + 4.5f}}); },
        ink.main);
    DrawText(canvas, 22 + o, 8 + o, "PLAY", ink.main);
  }
}

}  // namespace

// The variant packs the cell and its state as cell * 8 + state; 19, for example, splits into cell
// 2 and state 3. The bar goes first because it would cover the icon.
void PaintMenu(Canvas& canvas, int variant) {
  const auto cell = static_cast<MenuCell>(variant / 8);
  const auto state = static_cast<MenuState>(variant % 8);
  PaintBarCell(canvas, state);
  const IconInk ink = InkFor(state);
  // Pressed content moves one pixel right and down. Only the file, edit and play cells use this;
  // the others keep their icon in place and show a press by the darker bar alone.
  const int o = (state == kMenuNormalPressed || state == kMenuHighlightedPressed) ? 1 : 0;
  // There is no default case, so a cell value not listed gets its bar but no icon.
  switch (cell) {
    case kMenuFile:
      PaintFileCell(canvas, o, ink);
      break;
    case kMenuEdit:
      PaintEditCell(canvas, o, ink);
      break;
    case kMenuSequencer:  // the order lists: blocks on four channel rows
      DrawIcon(canvas, 3, 5, {"ooo.#####", "ooo.#####", ".........", "######.##", "######.##", ".........",
                              "#.#######", "#.#######", ".........", "#####.###", "#####.###"}, ink);
      break;
    case kMenuPattern:  // notes
      DrawIcon(canvas, 3, 5, {"...#######", "...#######", "...#.....#", "...#.....#", "...#.....#", "...#.....#",
                              "...#.....#", ".###...###", "####..####", "####..####", ".##....##."}, ink);
      break;
    case kMenuInstrument:  // a keyboard
      // Nine rows starting at 6 share their middle row, 10, with the eleven-row icons that start
      // at 5.
      DrawIcon(canvas, 1, 6, {"#############", "#++###+###++#", "#++###+###++#", "#++###+###++#", "#++###+###++#",
                              "#+++#+++#+++#", "#+++#+++#+++#", "#+++#+++#+++#", "#############"}, ink);
      break;
    case kMenuWave:
      PaintWaveIcon(canvas, 3, 6, ink);
      break;
    case kMenuSample:
      PaintSampleIcon(canvas, 2, 5, ink);
      break;
    case kMenuPlay:
      PaintPlayCell(canvas, state, o, ink);
      break;
    case kMenuExit:  // power switch
      DrawIcon(canvas, 3, 5, {"....#....", ".#..#..#.", "#...#...#", "#...#...#", "#.......#", "#.......#",
                              "#.......#", ".#.....#.", "..#####.."}, ink);
      break;
  }
}

}  // namespace quavrel::skin
