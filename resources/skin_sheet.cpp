// quavrel-skin-sheet: review pictures of the skin.
//
//   quavrel-skin-sheet SHEET.png [SCALE]        every picture with its name, on
//                                               a checkerboard that shows alpha;
//                                               SCALE enlarges the small ones
//   quavrel-skin-sheet --zoom NAME FACTOR OUT.png
//                                               one picture enlarged FACTOR times
//   quavrel-skin-sheet --font OUT.png           the 5 x 5 font, enlarged 4 times
//
// The pages themselves are pictured by the editor: build/shell-screenshots.
//
// The sheet is drawn with the skin's own 5 x 5 font, so it reviews that too.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "device_layout.h"
#include "base/png_writer.h"
#include "skin_catalog.h"
#include "skin_font.h"

namespace {

using quavrel::skin::Canvas;
using quavrel::skin::Hex;
using quavrel::skin::Rgba;

bool SavePng(const Canvas& canvas, const std::string& path) {
  const std::vector<std::uint32_t> pixels = canvas.ToArgb();
  return quavrel::base::WritePng(path, pixels.data(), canvas.width(), canvas.height(), canvas.width(), true);
}

// Repeats each source pixel as a factor x factor block without smoothing, so single pixels can be
// judged. With factor 3, output column 7 reads source column 2. Set copies the alpha too, which
// keeps transparent parts transparent.
Canvas Enlarge(const Canvas& source, int factor) {
  Canvas out(source.width() * factor, source.height() * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.Set(x, y, source.Get(x / factor, y / factor));
  return out;
}

// Squares of 6 x 6 pixels, counted from the corner of the area, so each picture gets the same
// pattern wherever it lies. Set overwrites what was there, so this must run before the picture is
// drawn.
void Checkerboard(Canvas& canvas, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      canvas.Set(x + i, y + j, (((i / 6) + (j / 6)) & 1) ? Hex(0xA4AAB4) : Hex(0xBCC2CA));
}

// Pictures up to this size are enlarged on a scaled sheet; larger ones stay 1:1.
constexpr int kSmallPicture = 80;

// The longer side decides, and the limit itself still counts as small: at scale 3 an 80 x 20
// picture becomes 240 x 60, while one 81 pixels wide stays as it is. Both passes of ContactSheet
// ask here, so the space reserved and the size drawn agree.
int SheetScale(const quavrel::skin::SkinEntry& entry, int scale) {
  return std::max(entry.width, entry.height) <= kSmallPicture ? scale : 1;
}

// Lays the pictures out left to right in rows, each above its name.
Canvas ContactSheet(int sheetScale) {
  // The label height covers a gap of 3 pixels, the 5 rows of the letters and 2 rows below them.
  constexpr int kSheetWidth = 1400, kGap = 12, kLabel = 10;
  struct Placed {
    // Points into the catalogue and is used again after the layout loop, so the entries must stay
    // in place until the drawing is done.
    const quavrel::skin::SkinEntry* entry;
    int x, y;
  };
  // Positions are collected first because the height of the sheet is known only once the last row
  // has been filled.
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const auto& entry : quavrel::skin::SkinCatalog()) {
    const int scale = SheetScale(entry, sheetScale);
    // A name wider than its picture widens the cell, so that neighbouring names do not run into
    // each other.
    const int w = std::max(entry.width * scale, quavrel::skin::TextWidth(entry.name));
    const int h = entry.height * scale + kLabel;
    // The second test keeps a picture wider than the sheet in the row it starts. Without it, such
    // a picture at the start of a row would wrap again and leave an empty row behind.
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&entry, x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  // The last row is still open when the loop ends, so its height is added here.
  Canvas sheet(kSheetWidth, y + rowHeight + kGap);
  sheet.Clear(Hex(0x5A6170));
  for (const Placed& p : placed) {
    const auto& e = *p.entry;
    const int scale = SheetScale(e, sheetScale);
    Checkerboard(sheet, p.x, p.y, e.width * scale, e.height * scale);
    // Drawn after the checkerboard, which shows through wherever the picture is transparent.
    sheet.Draw(Enlarge(quavrel::skin::RenderSkinImage(e), scale), p.x, p.y);
    quavrel::skin::DrawText(sheet, p.x, p.y + e.height * scale + 3, e.name, Hex(0xFFFFFF));
  }
  return sheet;
}

// Every character of the font in rows of 32, then sample lines, enlarged.
Canvas FontSpecimen() {
  constexpr std::string_view kLines[] = {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789",
                                         "The Quick Brown Fox Jumps Over The Lazy Dog",
                                         "LOAD INSTRUMENT  EXPORT TO WAV  FX1 PARAM1  V1.03",
                                         "O0 Il1| S5 Z2 B8 ([{<>}]) .,:; '\"` +-*/=",};
  // Three rows of characters and four sample lines, each 9 pixels high. The three rows hold up to
  // 96 characters; a larger font range would run into the sample lines and needs more height here.
  Canvas text(2 + 32 * 8 + 120, 3 * 9 + 4 * 9 + 8);
  text.Clear(Hex(0x101826));
  for (int c = quavrel::skin::kFirstChar; c < quavrel::skin::kEndChar; ++c) {
    const int i = c - quavrel::skin::kFirstChar;
    const char s[2] = {static_cast<char>(c), 0};
    // Drawn one at a time on a fixed pitch of 8 pixels, so narrow letters still line up. Index 33
    // lands in column 1, row 1, at (10, 11).
    quavrel::skin::DrawText(text, 2 + (i % 32) * 8, 2 + (i / 32) * 9, s, Hex(0xFFFFFF));
  }
  int y = 3 * 9 + 6;
  for (std::string_view line : kLines) {
    quavrel::skin::DrawText(text, 2, y, line, Hex(0xC8F0FF));
    y += 9;
  }
  return Enlarge(text, 4);
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s SHEET.png [SCALE]\n"
               "       %s --zoom NAME FACTOR OUT.png\n"
               "       %s --font OUT.png\n",
               program, program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(argv[0]);
  const std::string_view first = argv[1];
  Canvas result(1, 1);
  std::string out;
  if (first == "--zoom") {
    if (argc != 5) return Usage(argv[0]);
    const auto* entry = quavrel::skin::FindSkinEntry(argv[2]);
    const int factor = std::atoi(argv[3]);
    if (!entry || factor < 1 || factor > 16) return Usage(argv[0]);
    result = Enlarge(quavrel::skin::RenderSkinImage(*entry), factor);
    out = argv[4];
  } else if (first == "--font") {
    if (argc != 3) return Usage(argv[0]);
    result = FontSpecimen();
    out = argv[2];
  } else {
    if (argc > 3) return Usage(argv[0]);
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (scale < 1 || scale > 8) return Usage(argv[0]);
    result = ContactSheet(scale);
    out = argv[1];
  }
  if (!SavePng(result, out)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
