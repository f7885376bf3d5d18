// quavrel-skin-sheet: review pictures of the skin.
//
//   quavrel-skin-sheet SHEET.png [SCALE]        every picture with its name, on
//                                               a checkerboard that shows alpha;
//                                               SCALE enlarges the small ones
//   quavrel-skin-sheet --zoom NAME FACTOR OUT.png
//                                               one picture enlarged FACTOR times
//   quavrel-skin-sheet --font OUT.png           the 5 x 5 font, enlarged 4 times
//   quavrel-skin-sheet --pages OUT.png [X Y W H FACTOR]
//                                               the device with page mock-ups
//                                               built from the pictures, or a
//                                               part of it enlarged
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

Canvas Enlarge(const Canvas& source, int factor) {
  Canvas out(source.width() * factor, source.height() * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.Set(x, y, source.Get(x / factor, y / factor));
  return out;
}

Canvas Crop(const Canvas& source, int x, int y, int w, int h) {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (source.Inside(x + i, y + j)) out.Set(i, j, source.Get(x + i, y + j));
  return out;
}

void Checkerboard(Canvas& canvas, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      canvas.Set(x + i, y + j, (((i / 6) + (j / 6)) & 1) ? Hex(0xA4AAB4) : Hex(0xBCC2CA));
}

// Pictures up to this size are enlarged on a scaled sheet; larger ones stay 1:1.
constexpr int kSmallPicture = 80;

int SheetScale(const quavrel::skin::SkinEntry& entry, int scale) {
  return std::max(entry.width, entry.height) <= kSmallPicture ? scale : 1;
}

// Lays the pictures out left to right in rows, each above its name.
Canvas ContactSheet(int sheetScale) {
  constexpr int kSheetWidth = 1400, kGap = 12, kLabel = 10;
  struct Placed {
    const quavrel::skin::SkinEntry* entry;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const auto& entry : quavrel::skin::SkinCatalog()) {
    const int scale = SheetScale(entry, sheetScale);
    const int w = std::max(entry.width * scale, quavrel::skin::TextWidth(entry.name));
    const int h = entry.height * scale + kLabel;
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&entry, x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  Canvas sheet(kSheetWidth, y + rowHeight + kGap);
  sheet.Clear(Hex(0x5A6170));
  for (const Placed& p : placed) {
    const auto& e = *p.entry;
    const int scale = SheetScale(e, sheetScale);
    Checkerboard(sheet, p.x, p.y, e.width * scale, e.height * scale);
    sheet.Draw(Enlarge(quavrel::skin::RenderSkinImage(e), scale), p.x, p.y);
    quavrel::skin::DrawText(sheet, p.x, p.y + e.height * scale + 3, e.name, Hex(0xFFFFFF));
  }
  return sheet;
}

// ---- Page mock-ups --------------------------------------------------------

struct Screen {
  Canvas canvas{quavrel::kScreenW, quavrel::kScreenH};

  void Picture(std::string_view name, int x, int y, float alpha = 1.0f) {
    const auto* entry = quavrel::skin::FindSkinEntry(name);
    if (!entry) return;
    Canvas image = quavrel::skin::RenderSkinImage(*entry);
    if (alpha < 1) image.FadeAlpha(alpha);
    canvas.Draw(image, x, y);
  }
  void Text(int x, int y, std::string_view text, std::uint32_t rgb) {
    quavrel::skin::DrawText(canvas, x, y, text, Hex(rgb));
  }
  void Button(std::string_view image, int x, int y, std::string_view caption, std::uint32_t rgb = 0xFFFFFF) {
    Picture(image, x, y);
    Text(x + 6, y + 6, caption, rgb);
  }
  void Line(int x, int y, int w) { canvas.FillRect(x, y, w, 1, Hex(0x000000)); }
  // Background, menu bar (with the current page's cell lit) and title.
  void Start(std::string_view litCell, bool editMenu, std::string_view title, int titleX, int titleY) {
    Picture("back.tga", 0, 0);
    MenuBar(litCell);
    if (!editMenu) Picture("menu2g.tga", 37, 0);
    Picture(title, titleX, titleY);
  }
  // The "- [list] +   NEW DEL EDIT" row at the top of the editor pages.
  void ListRow(int listY, std::string_view item, int buttonsX, int buttonsY, int pitch) {
    Button("but16n.tga", 6, listY, "-");
    Picture("comboboxn.tga", 20, listY);
    Text(26, listY + 6, item, 0xFFFFFF);
    Button("but16n.tga", 84, listY, "+");
    Button("but32n.tga", buttonsX, buttonsY, "NEW");
    Button("but32n.tga", buttonsX + pitch, buttonsY, "DEL");
    Button("but32n.tga", buttonsX + 2 * pitch, buttonsY, "EDIT");
  }
  void MenuBar(std::string_view current) {
    struct Cell {
      std::string_view normal, lit;
      int x;
    };
    constexpr Cell kCells[] = {{"menu1n.tga", "", 0},          {"menu2n.tga", "", 37},
                               {"menu3n.tga", "menu3h.tga", 82}, {"menu4n.tga", "menu4h.tga", 98},
                               {"menu5n.tga", "menu5h.tga", 115}, {"menu6n.tga", "menu6h.tga", 130},
                               {"menu7n.tga", "menu7h.tga", 150}, {"menu7n_b.tga", "", 171},
                               {"menu8n.tga", "", 225}};
    for (const Cell& c : kCells) Picture(!c.lit.empty() && c.lit == current ? c.lit : c.normal, c.x, 0);
  }
};

// A few pages assembled roughly as the editor lays them out.
Screen InstrumentPage() {
  Screen s;
  s.Start("menu5h.tga", false, "labelsoundbank.tga", 62, 15);
  s.ListRow(46, "INST1", 120, 44, 40);
  s.Button("but32s.tga", 160, 44, "DEL");
  s.Line(4, 68, 232);
  s.Text(20, 78, "VOLUME:", 0);
  s.Text(20, 92, "FINETUNE:", 0);
  for (int row : {72, 86}) {
    s.Picture("scrollbarleft.tga", 87, row);
    for (int x : {103, 115, 131, 147, 163, 179}) s.Picture("scrollbarhormid.tga", x, row);
    s.Picture("scrollbarright.tga", 195, row);
  }
  s.Picture("but1n.tga", 160, 72);
  s.Picture("but1s.tga", 110, 86);
  s.Line(4, 107, 232);
  const char* headers[] = {"  TIMBRE", " VOLUME", "FREQUENCY", " PANNING"};
  for (int i = 0; i < 4; ++i) {
    const int x = 2 + 59 * i;
    s.Picture("wavedisplayheader.tga", x, 111);
    s.Text(x + (i == 2 ? 1 : 0), 116, headers[i], i == 1 ? 0xFF0000 : 0x50FF50);
    s.Picture("wavedisplaysmallst.tga", x + 1, 127, i == 3 ? 0.25f : 1.0f);
    s.Text(x + 45, 130, std::to_string(i + 1), 0xFF4444);
  }
  for (int i = 0; i < 3; ++i) {
    s.Picture(("knob" + std::to_string(4 + 9 * i) + ".tga"), 75 + 60 * i, 186);
    s.Picture(("knob" + std::to_string(20 - 6 * i) + ".tga"), 75 + 60 * i, 228);
  }
  s.Picture("knob13.tga", 15, 206);
  s.Text(22, 240, "128", 0);
  s.Line(68, 270, 166);
  s.Button("but64n.tga", 6, 273, "  SAMPLE");
  s.Picture("lampje_aan.tga", 26, 288);
  s.Button("but64s.tga", 170, 273, " WAVE FX");
  s.Text(96, 278, "ARPEGGIO", 0);
  s.Button("but16n.tga", 88, 288, "-");
  s.Picture("display32.tga", 104, 288);
  s.Text(112, 294, "003", 0xFFFFFF);
  s.Button("but16n.tga", 136, 288, "+");
  s.Text(3, 313, "TO HEAR INSTRUMENT USE HARDWARE BUTTONS", 0x0000F0);
  return s;
}

Screen PatternPage() {
  Screen s;
  s.Start("menu4h.tga", true, "labelpatedit.tga", 44, 15);
  s.Text(30, 38, "PATTERN:", 0);
  s.ListRow(44, "PAT1", 120, 44, 40);
  s.Line(4, 66, 232);
  s.Text(10, 76, "OCTAVE:", 0);
  s.Button("but16n.tga", 55, 70, "-");
  s.Picture("display32.tga", 71, 70);
  s.Text(79, 76, "006", 0xFFFFFF);
  s.Button("but16n.tga", 103, 70, "+");
  s.Picture("notedisplay.tga", 0, 90);
  struct Note {
    int column, line;
    std::string_view brick;
  };
  constexpr Note kNotes[] = {{0, 12, "brickb.tga"}, {2, 12, "brickb.tga"}, {4, 8, "brickl.tga"}, {6, 5, "brickb.tga"},
                             {8, 10, "bricke.tga"}, {10, 12, "brickb.tga"}, {12, 3, "brickl.tga"}, {14, 7, "brickb.tga"}};
  for (const Note& n : kNotes) {
    s.Picture(n.brick, 2 + 14 * n.column, 101 + 8 * n.line);
    if (n.brick == "brickl.tga") s.canvas.FillRect(6 + 14 * n.column, 101 + 60, 6, 68, Hex(0x777777));
    if (n.brick != "bricke.tga") s.Text(4 + 14 * n.column, 101 + 8 * n.line - 6, "B", 0xFFFFFF);
  }
  s.Picture("brickr.tga", 2 + 14 * 12, 101 + 8 * 1);
  const char* modes[] = {"NOTE", "CLR", " FX", "AMNT", "SLIDE"};
  for (int i = 0; i < 5; ++i) s.Button(i == 0 ? "but32s.tga" : "but32n.tga", 10 + 45 * i, 240, modes[i]);
  s.Picture("comboboxn.tga", 8, 260);
  s.Text(14, 266, "NO INIT", 0xFFFFFF);
  s.Picture("comboboxn.tga", 156, 260);
  s.Text(162, 266, "FX1 PARAM1", 0xFFFFFF);
  s.Line(4, 283, 232);
  s.Text(90, 294, "PLAYLENGTH", 0);
  s.Picture("comboboxn.tga", 156, 289);
  s.Text(162, 295, "64", 0xFFFFFF);
  s.Text(10, 310, "EDIT MODE: INSERT NOTE", 0);
  return s;
}

Screen SequencerPage() {
  Screen s;
  s.Start("menu3h.tga", true, "labelsequencer.tga", 70, 15);
  s.Text(30, 38, "SUBSONG:", 0);
  s.ListRow(44, "SONG1", 112, 44, 40);
  s.Line(4, 66, 232);
  s.Text(6, 74, "MUTE", 0);
  s.Text(36, 74, "ECHO", 0);
  s.canvas.FillRect(60, 69, 160, 12, Hex(0x0077FF));
  for (int x = 70, k = 0; x < 210; x += 16, ++k)
    s.canvas.FillRect(x, k % 4 == 0 ? 71 : 76, 1, k % 4 == 0 ? 10 : 5, Hex(0x00FFFF));
  s.Text(60, 69, "0", 0xFFFFFF);
  s.Text(124, 69, "1", 0xFFFFFF);
  s.Picture("playhead.tga", 65, 69);
  s.Picture("loopl.tga", 86, 69);
  s.Picture("loopr.tga", 161, 69);
  s.Picture("poshead.tga", 67 + 40, 73);
  s.canvas.FillRect(70, 81, 160, 128, Hex(0x000000));
  for (int i = 0; i < 8; ++i) {
    const char label[3] = {'0', static_cast<char>('1' + i), 0};
    s.Text(2, 86 + 16 * i, label, 0);
    s.Picture(i % 3 == 1 ? "check2n.tga" : "check1n.tga", 12, 77 + 16 * i);
    s.Picture("display32.tga", 34, 80 + 16 * i);
    s.Text(42, 86 + 16 * i, "064", 0xFFFFFF);
    for (int x = 70; x < 230; x += 64) s.canvas.FillRect(x, 81 + 16 * i, 60, 15, Hex(i == 2 && x == 134 ? 0x00CCCC : 0x0000CC));
  }
  s.Button("but16n.tga", 69, 212, "-");
  s.Picture("scrollbarleft.tga", 89, 212);
  for (int k = 0; k < 5; ++k) s.Picture("scrollbarhormid.tga", 101 + 16 * k, 212);
  s.Picture("scrollbarright.tga", 181, 212);
  s.Picture("but1n.tga", 84, 212);
  s.Button("but16n.tga", 199, 212, "+");
  s.Button("but32n.tga", 133, 234, "INS");
  s.Button("but32n.tga", 168, 234, "DEL");
  s.Button("but32n.tga", 203, 234, "TRIM");
  s.Picture("shown.tga", 8, 276);
  s.Line(4, 288, 232);
  s.Text(4, 302, "DELAY:", 0);
  s.Picture("display64.tga", 166, 296);
  s.Text(186, 302, "12000", 0xFFFFFF);
  return s;
}

Screen StartPageWithKeyboard() {
  Screen s;
  s.Picture("back.tga", 0, 0);
  s.Picture("logo.tga", 0, 16);
  s.Line(4, 66, 232);
  s.Text(200, 58, "V1.03", 0);
  s.Text(10, 70, "CREDITS:", 0);
  s.canvas.FillRect(0, 100, 239, 130, Hex(0x4090F0));
  s.canvas.FillRect(0, 100, 239, 2, Hex(0));
  s.canvas.FillRect(0, 228, 239, 2, Hex(0));
  s.Picture("namebox.tga", 44, 116);
  s.Text(50, 122, "LEAD2", 0);
  const std::string_view rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  const int starts[] = {24, 32, 40, 48};
  for (int r = 0; r < 4; ++r)
    for (size_t k = 0; k < rows[r].size(); ++k)
      s.Button(r == 1 && k == 3 ? "digits.tga" : "digitn.tga", starts[r] + 16 * static_cast<int>(k), 140 + 16 * r,
               rows[r].substr(k, 1), 0);
  s.Button("digitn.tga", 192, 140, "<<", 0);
  s.Button("but64n.tga", 170, 206, "  OKAY");
  s.Button("but64n.tga", 16, 290, "SETTINGS");
  s.Button("but64n.tga", 160, 290, "  START");
  return s;
}

// A wave drawn the way the wave views plot: one white pixel per column.
void PlotWave(Screen& s, int x, int y, int w, int h, double cycles, double shape) {
  for (int i = 0; i < w; ++i) {
    const double t = 2 * 3.14159265358979 * cycles * i / w;
    const double v = std::sin(t) + shape * std::sin(3 * t) / 3;
    s.canvas.Set(x + i, y + static_cast<int>((1 - v / (1 + shape / 3)) * (h - 1) / 2), Hex(0xFFFFFF));
  }
}

Screen WaveEditPage() {
  Screen s;
  s.Start("menu6h.tga", false, "labelwavebankedit.tga", 45, 20);
  s.Picture("wavedisplay.tga", 50, 55);
  PlotWave(s, 56, 60, 128, 128, 1, 0.8);
  s.canvas.FillRect(56 + 40, 60, 1, 129, Hex(0x00FFFF));
  s.Picture("check2n.tga", 28, 196);
  s.Text(54, 206, "RESET WAVEFORM ON NOTEPLAY", 0);
  s.Text(30, 236, "OPERATION:", 0);
  s.Picture("comboboxn.tga", 90, 230);
  s.Text(96, 236, "SMOOTH", 0xFFFFFF);
  s.Button("but32n.tga", 160, 230, "GO!");
  s.Text(20, 258, "USE PRESET:", 0);
  s.Picture("comboboxn.tga", 90, 252);
  s.Text(96, 258, "3RD SINE", 0xFFFFFF);
  s.Button("but64n.tga", 160, 290, " RETURN");
  return s;
}

Screen WaveBankPage() {
  Screen s;
  s.Start("menu6h.tga", false, "labelwavebank.tga", 132, 22);
  s.Picture("scrollbarupper.tga", 0, 32);
  for (int y = 48; y <= 272; y += 16) s.Picture("scrollbarmiddle.tga", 0, y);
  s.Picture("scrollbarlower.tga", 0, 288);
  s.Picture("but1n.tga", 0, 84);
  const char* roles[] = {"TIMBRE", "VOLUME\nENVELOPE", "", "FX1 SRC1", ""};
  for (int i = 0; i < 5; ++i) {
    s.Picture("wavedisplaysmallst.tga", 16, 28 + 56 * i);
    PlotWave(s, 22, 32 + 56 * i, 44, 48, 1 + i % 2, i * 0.4);
    const char number[3] = {'0', static_cast<char>('5' + i), 0};
    s.Text(60, 31 + 56 * i, number, 0xFF4444);
    std::string_view role = roles[i];
    const size_t cut = role.find('\n');
    s.Text(76, 31 + 56 * i, role.substr(0, cut), 0);
    if (cut != std::string_view::npos) s.Text(76, 37 + 56 * i, role.substr(cut + 1), 0);
  }
  s.Button("but64n.tga", 160, 220, " DISABLE");
  s.Button("but64n.tga", 160, 250, " CHOOSE");
  s.Button("but64n.tga", 160, 270, "  EDIT");
  s.Button("but64n.tga", 160, 290, " RETURN");
  return s;
}

Screen SamplePageWithMenu() {
  Screen s;
  s.Start("menu7h.tga", false, "labelsample.tga", 82, 15);
  s.Picture("sampledisplay.tga", 16, 44);
  PlotWave(s, 25, 50, 188, 128, 7, 0.3);
  s.canvas.FillRect(25 + 20, 50, 1, 129, Hex(0x00FFFF));
  s.canvas.FillRect(25 + 150, 50, 1, 129, Hex(0xFF0000));
  s.Text(12, 199, "SHARE SAMPLE DATA FROM:", 0);
  s.Picture("comboboxn.tga", 154, 192);
  s.Text(160, 198, "NO SHARING", 0xFFFFFF);
  const char* points[] = {"START PNT:", " LOOP PNT:", "  END PNT:"};
  for (int i = 0; i < 3; ++i) {
    s.Picture(i == 0 ? "check2n.tga" : "check1n.tga", 66, 210 + 20 * i);
    s.Text(90, 220 + 20 * i, points[i], 0);
    s.Picture("display64.tga", 154, 214 + 20 * i);
    s.Text(174, 220 + 20 * i, i == 2 ? "12345" : "00000", 0xFFFFFF);
  }
  s.Text(122, 284, "      LOOPING:", 0);
  s.Picture("check2n.tga", 202, 274);
  s.Text(122, 304, "BIDIRECTIONAL:", 0);
  s.Picture("check1s.tga", 202, 294);
  s.Button("but64n.tga", 8, 296, " RETURN");
  // The file menu, open.
  s.Picture("menu1h.tga", 0, 0);
  const char* rows[] = {"LOAD SAMPLE", "-------------------", "REMOVE SAMPLE", "-------------------", "SETTINGS",
                        "-------------------", "ALL NOTES OFF", "-------------------", "EXIT"};
  for (int k = 0; k < 9; ++k) {
    s.Picture(k == 2 ? "menuitems.tga" : "menuitemn.tga", 0, 16 + 16 * k, 224 / 255.0f);
    s.Text(6, 22 + 16 * k, rows[k], 0x0000FF);
  }
  return s;
}

Screen SettingsPageWithList() {
  Screen s;
  s.Picture("back.tga", 0, 0);
  s.Picture("logo.tga", 0, 16);
  s.Line(4, 66, 232);
  s.Text(10, 70, "OUTPUT SETTINGS:", 0);
  const char* labels[] = {"FREQUENCY:", " CHANNELS:", "QUALITY VS SPEED:", "AUDIOBUFFER SIZE:", "  SCREEN UPDATES:"};
  const char* values[] = {"44100", "STEREO", "BEST/SLOW", "1/16 SEC", "1/32 SEC"};
  const int labelX[] = {96, 96, 54, 54, 54};
  for (int i = 0; i < 5; ++i) {
    s.Text(labelX[i], 97 + 20 * i, labels[i], 0);
    s.Picture("comboboxn.tga", 160, 90 + 20 * i);
    s.Text(166, 96 + 20 * i, values[i], 0xFFFFFF);
  }
  s.Line(4, 200, 232);
  s.Text(36, 217, "USE SETTINGS PRESET:", 0);
  s.Picture("comboboxn.tga", 160, 210);
  s.Line(4, 274, 232);
  s.Picture("check2n.tga", 4, 287);
  s.Text(28, 297, "FOLLOW SONG", 0);
  s.Button("but64s.tga", 160, 290, "RETURN");
  // The screen-updates list open, scrolled.
  const char* rows[] = {"1 SECOND", "1/2 SEC", "1/4 SEC", "1/8 SEC"};
  s.Picture("scrollbarupper.tga", 224, 186);
  s.Picture("scrollbarmiddle.tga", 224, 202);
  s.Picture("scrollbarmiddle.tga", 224, 218);
  s.Picture("scrollbarlower.tga", 224, 234);
  for (int k = 0; k < 4; ++k) {
    s.Picture(k == 1 ? "comboitems.tga" : "comboitemn.tga", 160, 186 + 16 * k, 224 / 255.0f);
    s.Text(166, 192 + 16 * k, rows[k], 0x0000FF);
  }
  s.Picture("but1s.tga", 224, 202);
  return s;
}

Canvas PageSheet() {
  const auto* body = quavrel::skin::FindSkinEntry("device.tga");
  Canvas device = quavrel::skin::RenderSkinImage(*body);
  Screen pages[] = {InstrumentPage(), PatternPage(),   SequencerPage(),      StartPageWithKeyboard(),
                    WaveEditPage(),   WaveBankPage(),  SamplePageWithMenu(), SettingsPageWithList()};
  device.Draw(pages[0].canvas, quavrel::kScreenX, quavrel::kScreenY);
  constexpr int kPitchX = quavrel::kScreenW + 20, kPitchY = quavrel::kScreenH + 20;
  Canvas sheet(quavrel::kDeviceWidth + 4 * kPitchX + 20, quavrel::kDeviceHeight);
  sheet.Clear(Hex(0x5A6170));
  sheet.Draw(device, 0, 0);
  for (int i = 1; i < 8; ++i) {
    const int column = (i - 1) % 4, row = (i - 1) / 4;
    sheet.Draw(pages[i].canvas, quavrel::kDeviceWidth + 20 + column * kPitchX, 10 + row * kPitchY);
  }
  return sheet;
}

// Every character of the font in rows of 32, then sample lines, enlarged.
Canvas FontSpecimen() {
  constexpr std::string_view kLines[] = {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789",
                                         "The Quick Brown Fox Jumps Over The Lazy Dog",
                                         "LOAD INSTRUMENT  EXPORT TO WAV  FX1 PARAM1  V1.03",
                                         "O0 Il1| S5 Z2 B8 ([{<>}]) .,:; '\"` +-*/=",};
  Canvas text(2 + 32 * 8 + 120, 3 * 9 + 4 * 9 + 8);
  text.Clear(Hex(0x101826));
  for (int c = quavrel::skin::kFirstChar; c < quavrel::skin::kEndChar; ++c) {
    const int i = c - quavrel::skin::kFirstChar;
    const char s[2] = {static_cast<char>(c), 0};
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
               "       %s --font OUT.png\n"
               "       %s --pages OUT.png [X Y W H FACTOR]\n",
               program, program, program, program);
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
  } else if (first == "--pages") {
    if (argc != 3 && argc != 8) return Usage(argv[0]);
    result = PageSheet();
    if (argc == 8) {
      const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
      const int w = std::atoi(argv[5]), h = std::atoi(argv[6]), factor = std::atoi(argv[7]);
      if (w < 1 || h < 1 || factor < 1 || factor > 16) return Usage(argv[0]);
      result = Enlarge(Crop(result, x, y, w, h), factor);
    }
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
