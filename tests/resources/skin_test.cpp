// Tests of the skin artwork: the files the build writes, the font, and the
// pictures' meaning (pressed reads as pressed, displays are dark, the knob
// turns the right way, the body's buttons sit where the layout puts them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "device_layout.h"
#include "skin_catalog.h"
#include "skin_font.h"
#include "skin_painters.h"
#include "surface.h"
#include "text.h"
#include "tga.h"

namespace quavrel::skin {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Le16(const std::vector<std::uint8_t>& bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

float Luminance(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Mean luminance of the pixels whose alpha is at least half, in a rectangle.
float MeanLuminance(const Canvas& canvas, int x0, int y0, int x1, int y1) {
  float sum = 0;
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (canvas.Get(x, y).a >= 0.5f) {
        sum += Luminance(canvas.Get(x, y));
        ++count;
      }
  return count ? sum / count : 0;
}

Canvas Render(std::string_view name) {
  const SkinEntry* entry = FindSkinEntry(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry ? RenderSkinImage(*entry) : Canvas(1, 1);
}

bool SamePixels(const Canvas& a, const Canvas& b) { return a.ToArgb() == b.ToArgb(); }

TEST(SkinCatalog, NamesAreUniqueTgaFilesWithSensibleSizes) {
  std::set<std::string_view> names;
  for (const SkinEntry& entry : SkinCatalog()) {
    EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
    EXPECT_TRUE(entry.name.ends_with(".tga")) << entry.name;
    EXPECT_GT(entry.width, 0) << entry.name;
    EXPECT_GT(entry.height, 0) << entry.name;
    EXPECT_LE(entry.width, 1024) << entry.name;
  }
  // The pictures the program itself needs besides the page skin.
  for (std::string_view name : {"chars.tga", "device.tga", "icon.tga", "back.tga", "knob25.tga"})
    EXPECT_TRUE(names.contains(name)) << name;
}

// Every picture a page places, at the size of the widget that draws it (the
// page layouts give these sizes; most pages are drawn from these files before
// their code exists, so this table is what holds the skin to them).
struct PageUse {
  std::string name;
  int width, height;
};

std::vector<PageUse> PicturesThePagesUse() {
  std::vector<PageUse> uses = {
      // Page frames and titles.
      {"back.tga", 240, 320}, {"logo.tga", 240, 41},
      {"labelsequencer.tga", 104, 41}, {"labelpatedit.tga", 144, 35}, {"labelsoundbank.tga", 115, 33},
      {"labelwavebank.tga", 108, 33}, {"labelwavebankedit.tga", 162, 35}, {"labelwavefx.tga", 98, 34},
      {"labelsample.tga", 82, 42},
      // Menu bar cells, the greyed edit menu, play / stop and the menus' rows.
      {"menu1n.tga", 37, 24}, {"menu1h.tga", 37, 24}, {"menu2n.tga", 45, 24}, {"menu2h.tga", 45, 24},
      {"menu2g.tga", 45, 24}, {"menu3n.tga", 16, 24}, {"menu3h.tga", 16, 24}, {"menu4n.tga", 17, 24},
      {"menu4h.tga", 17, 24}, {"menu5n.tga", 15, 24}, {"menu5h.tga", 15, 24}, {"menu6n.tga", 20, 24},
      {"menu6h.tga", 20, 24}, {"menu7n.tga", 21, 24}, {"menu7h.tga", 21, 24}, {"menu8n.tga", 15, 24},
      {"menu8h.tga", 15, 24}, {"menu7n_b.tga", 54, 24}, {"menu7ns_b.tga", 54, 24}, {"menu7h_b.tga", 54, 24},
      {"menu7hs_b.tga", 54, 24}, {"menuitemn.tga", 136, 24}, {"menuitems.tga", 136, 24},
      // Buttons, slider thumbs and the text-entry keys.
      {"but1n.tga", 20, 20}, {"but1s.tga", 20, 20}, {"but16n.tga", 24, 24}, {"but16s.tga", 24, 24},
      {"but32n.tga", 40, 24}, {"but32s.tga", 40, 24}, {"but64n.tga", 72, 24}, {"but64s.tga", 72, 24},
      {"digitn.tga", 16, 16}, {"digits.tga", 16, 16},
      // Check boxes and the sequencer's show / hide toggle.
      {"check1n.tga", 24, 24}, {"check1s.tga", 24, 24}, {"check2n.tga", 24, 24}, {"check2s.tga", 24, 24},
      {"shown.tga", 64, 16}, {"shows.tga", 64, 16}, {"hiden.tga", 64, 16}, {"hides.tga", 64, 16},
      // Lists: the box, its rows, and the 16 x 16 track cells (pop-ups and slider tracks).
      {"comboboxn.tga", 72, 24}, {"comboitemn.tga", 72, 24}, {"comboitems.tga", 72, 24},
      {"scrollbarupper.tga", 16, 16}, {"scrollbarmiddle.tga", 16, 16}, {"scrollbarlower.tga", 16, 16},
      {"scrollbarleft.tga", 16, 16}, {"scrollbarhormid.tga", 16, 16}, {"scrollbarright.tga", 16, 16},
      // Displays and wave views.
      {"display32.tga", 40, 24}, {"display64.tga", 72, 24}, {"notedisplay.tga", 240, 153},
      {"namebox.tga", 128, 16}, {"wavedisplay.tga", 148, 148}, {"wavedisplayheader.tga", 72, 24},
      {"wavedisplaysmallst.tga", 64, 64}, {"wavedisplaysmallst.tga", 59, 64},  // the wave FX oscillator view
      {"sampledisplay.tga", 220, 148},
      // Ruler marks, the instrument page's lamp and the note grid's bricks.
      {"playhead.tga", 10, 10}, {"poshead.tga", 6, 6}, {"loopl.tga", 5, 10}, {"loopr.tga", 5, 10},
      {"lampje_aan.tga", 24, 24}, {"lampje_uit.tga", 24, 24},
      {"brickb.tga", 13, 7}, {"brickl.tga", 13, 7}, {"brickr.tga", 13, 7}, {"bricke.tga", 13, 7},
  };
  // Every knob takes frames "knob%d.tga" 1 .. 25.
  for (int frame = 1; frame <= 25; ++frame) uses.push_back({"knob" + std::to_string(frame) + ".tga", 40, 40});
  return uses;
}

// Each picture a page places exists and is exactly as large as its largest
// use, so no widget shows a cut-off or empty edge; the catalogue holds
// nothing beyond these pictures but the font, the device body and the icon.
TEST(SkinCatalog, HoldsEveryPictureThePagesPlaceAtItsSize) {
  std::map<std::string, std::pair<int, int>, std::less<>> largest;
  for (const PageUse& use : PicturesThePagesUse()) {
    auto& [width, height] = largest[use.name];
    width = std::max(width, use.width);
    height = std::max(height, use.height);
  }
  for (const auto& [name, size] : largest) {
    const SkinEntry* entry = FindSkinEntry(name);
    if (entry == nullptr) {
      ADD_FAILURE() << "missing: " << name;
      continue;
    }
    EXPECT_EQ(entry->width, size.first) << name;
    EXPECT_EQ(entry->height, size.second) << name;
  }
  const std::set<std::string_view> programOwn = {"chars.tga", "device.tga", "icon.tga"};
  for (const SkinEntry& entry : SkinCatalog())
    EXPECT_TRUE(largest.find(entry.name) != largest.end() || programOwn.contains(entry.name)) << "unused: " << entry.name;
  const SkinEntry* body = FindSkinEntry("device.tga");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->width, 369);
  EXPECT_EQ(body->height, 680);
}

std::string SkinPath(std::string_view name) { return std::string(QUAVREL_SKIN_DIR) + "/" + std::string(name); }

// The build writes every catalogue entry beside the executables; each file
// must carry the header and size the catalogue promises and hold exactly
// what the painters draw today (a stale file fails here).
TEST(SkinFiles, BuildFolderHoldsEveryPictureAsTheCatalogueSays) {
  const std::string folder = QUAVREL_SKIN_DIR;
  for (const SkinEntry& entry : SkinCatalog()) {
    SCOPED_TRACE(std::string(entry.name));
    const std::vector<std::uint8_t> bytes = ReadFile(SkinPath(entry.name));
    ASSERT_EQ(bytes.size(), toolkit::kTgaHeaderSize + 4u * entry.width * entry.height);
    EXPECT_EQ(bytes[0], 0);  // no image ID
    EXPECT_EQ(bytes[1], 0);  // no colour map
    EXPECT_EQ(bytes[2], 2);  // uncompressed true colour
    EXPECT_EQ(Le16(bytes, 12), entry.width);
    EXPECT_EQ(Le16(bytes, 14), entry.height);
    EXPECT_EQ(bytes[16], 32);
    EXPECT_EQ(bytes[17], 0x28) << "eight alpha bits, top-left origin, top row stored first";
    // The top-left pixel of the picture is the first stored pixel.
    const std::uint32_t topLeft = RenderSkinImage(entry).ToArgb()[0];
    const size_t first = toolkit::kTgaHeaderSize;
    EXPECT_EQ(bytes[first] | (bytes[first + 1] << 8) | (bytes[first + 2] << 16) |
                  (static_cast<std::uint32_t>(bytes[first + 3]) << 24),
              topLeft);
  }
  // The manifest (the build's stamp) lists exactly the catalogue.
  std::ifstream manifest(folder + "/skin-files.txt");
  std::vector<std::string> listed;
  for (std::string line; std::getline(manifest, line);) listed.push_back(line);
  ASSERT_EQ(listed.size(), SkinCatalog().size());
  for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], SkinCatalog()[i].name);
}

// Every file loads through the toolkit's reader into exactly the picture drawn.
TEST(SkinFiles, EveryFileLoadsThroughTheToolkitAsDrawn) {
  for (const SkinEntry& entry : SkinCatalog()) {
    SCOPED_TRACE(std::string(entry.name));
    toolkit::Surface surface;
    ASSERT_TRUE(surface.Load(SkinPath(entry.name)));
    ASSERT_EQ(surface.Width(), entry.width);
    ASSERT_EQ(surface.Height(), entry.height);
    const std::vector<std::uint32_t> drawn = RenderSkinImage(entry).ToArgb();
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), surface.Pixels()));
  }
}

// The settings page's lists show their chosen item from x 6 of the box: every
// caption it offers lies on the box's text well and leaves the drop-down mark
// as it is, also the longest, "PC VERSION".
TEST(ComboBox, EverySettingsCaptionFitsTheWellBesideTheMark) {
  toolkit::Surface box, font;
  ASSERT_TRUE(box.Load(SkinPath("comboboxn.tga")));
  ASSERT_TRUE(font.Load(SkinPath("chars.tga")));
  const toolkit::BitmapFont bitmapFont{&font};
  constexpr int kWellLeft = 3, kWellTop = 3, kWellRight = 65, kWellBottom = 13;
  // The box alone on the light page, as the page draws it.
  const auto drawBox = [&](toolkit::Surface& screen) {
    screen.Create(box.Width(), box.Height());
    screen.FillRect(0, 0, box.Width(), box.Height(), 0xD8DEE6);
    screen.Blit(box, 0, 0, 0, 0, box.Width(), box.Height(), 255);
  };
  toolkit::Surface plain;
  drawBox(plain);
  for (const char* caption : {"44100", "22050", "11025", "MONO", "STEREO", "BEST/SLOW", "MEDIUM",
                              "POOR/FAST", "1 SECOND", "1/2 SEC", "1/16 SEC", "1/32 SEC", "NONE",
                              "ARM", "XSCALE", "SH3", "MIPS", "PC VERSION"}) {
    SCOPED_TRACE(caption);
    toolkit::Surface shown;
    drawBox(shown);
    toolkit::DrawText(shown, bitmapFont, 6, 6, box.Width(), box.Height(), caption, 255, 0xFFFFFF);
    int changed = 0;
    for (int y = 0; y < box.Height(); ++y)
      for (int x = 0; x < box.Width(); ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * box.Width() + x;
        if (shown.Pixels()[at] == plain.Pixels()[at]) continue;
        ++changed;
        EXPECT_TRUE(x >= kWellLeft && x < kWellRight && y >= kWellTop && y < kWellBottom)
            << "text at (" << x << ", " << y << ") outside the well";
      }
    EXPECT_GT(changed, 0);
  }
  // The mark is there, bright on the slate face, right of the well.
  int markPixels = 0;
  for (int y = 0; y < box.Height(); ++y)
    for (int x = kWellRight; x < box.Width(); ++x) {
      const std::uint32_t p = box.Pixels()[static_cast<std::size_t>(y) * box.Width() + x];
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 150) ++markPixels;
    }
  EXPECT_GE(markPixels, 5);
}

// The pixels ImageMagick reads from a file, top row first as 0xAARRGGBB; empty
// when convert cannot be run or reads something of another size.
std::vector<std::uint32_t> ReadThroughImageMagick(const std::string& path, std::size_t pixels) {
  const std::string command = "convert '" + path + "' -depth 8 bgra:- 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::vector<std::uint32_t> read(pixels + 1);
  const std::size_t got = std::fread(read.data(), 4, read.size(), pipe);
  const int status = ::pclose(pipe);
  if (status != 0 || got != pixels) return {};
  read.resize(pixels);
  return read;
}

// Image viewers and editors show the skin files the right way up: the body,
// the icon and a page picture read through ImageMagick as the painters drew them.
TEST(SkinFiles, OpenTheRightWayUpInImageMagick) {
  ASSERT_EQ(std::system("command -v convert >/dev/null"), 0)
      << "ImageMagick's convert is missing (scripts/install-deps.sh installs it)";
  for (std::string_view name : {"device.tga", "icon.tga", "back.tga", "knob1.tga"}) {
    SCOPED_TRACE(std::string(name));
    const Canvas drawn = Render(name);
    const std::vector<std::uint32_t> expected = drawn.ToArgb();
    const std::vector<std::uint32_t> read = ReadThroughImageMagick(SkinPath(name), expected.size());
    ASSERT_EQ(read.size(), expected.size());
    // A known pixel near the top left and one near the bottom right first, so a
    // picture upside down or mirrored says so plainly.
    const std::size_t nearTop = static_cast<std::size_t>(drawn.width()) * 3 + 3;
    EXPECT_EQ(read[nearTop], expected[nearTop]);
    EXPECT_EQ(read[expected.size() - 1 - nearTop], expected[expected.size() - 1 - nearTop]);
    EXPECT_TRUE(read == expected);
  }
}

TEST(SkinFiles, WriteSkinReportsAnUnwritableFolder) {
  std::string error;
  EXPECT_FALSE(WriteSkin("/nonexistent-folder/for/skin", "", error));
  EXPECT_NE(error.find("back.tga"), std::string::npos) << error;
}

TEST(Font, EveryPrintableGlyphIsDrawnAndUnique) {
  std::map<std::string, int> seen;
  for (int c = kFirstChar; c < kEndChar; ++c) {
    std::string bits;
    for (int y = 0; y < kGlyphSize; ++y) {
      ASSERT_EQ(TextGlyph(c)[y].size(), static_cast<size_t>(kGlyphSize)) << "char " << c;
      bits += TextGlyph(c)[y];
    }
    const bool empty = bits.find('#') == std::string::npos;
    EXPECT_EQ(empty, c == ' ') << "char " << c;
    const auto [it, fresh] = seen.emplace(bits, c);
    EXPECT_TRUE(fresh) << "char " << c << " looks like char " << it->second;
  }
}

TEST(Font, ImagePlacesEachGlyphAtItsCellWithCoverageAlpha) {
  const Canvas font = Render("chars.tga");
  ASSERT_EQ(font.width(), 8 * 96);
  ASSERT_EQ(font.height(), 5);
  for (int x = 0; x < font.width(); ++x) {
    for (int y = 0; y < font.height(); ++y) {
      const int c = kFirstChar + x / kGlyphPitch;
      const bool set = TextGlyphPixel(c, x % kGlyphPitch, y);
      EXPECT_EQ(font.Get(x, y).a, set ? 1.0f : 0.0f) << "x " << x << " y " << y;
    }
  }
  // Lower case are small capitals: their top row is empty, unlike the capitals'.
  for (int c = 'a'; c <= 'z'; ++c) EXPECT_EQ(TextGlyph(c)[0], ".....") << static_cast<char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) EXPECT_NE(TextGlyph(c)[0], ".....") << static_cast<char>(c);
}

// Finds the angle of the knob's white indicator from straight up, clockwise.
double IndicatorAngle(const Canvas& knob) {
  double sx = 0, sy = 0;
  for (int y = 0; y < knob.height(); ++y)
    for (int x = 0; x < knob.width(); ++x) {
      const Rgba p = knob.Get(x, y);
      const double dx = x + 0.5 - 20, dy = y + 0.5 - 19;
      if (p.a > 0.9f && p.r > 0.9f && p.g > 0.9f && p.b > 0.9f && std::hypot(dx, dy) < 11) {
        sx += dx;
        sy += dy;
      }
    }
  return std::atan2(sx, -sy) * 180.0 / 3.14159265358979;
}

TEST(Knob, IndicatorTurnsFromMinus135ToPlus135OverTheFrames) {
  std::vector<std::vector<std::uint32_t>> frames;
  for (int frame = 0; frame < kKnobFrames; ++frame) {
    const Canvas knob = Render("knob" + std::to_string(frame + 1) + ".tga");
    EXPECT_NEAR(IndicatorAngle(knob), KnobAngleDegrees(frame), 6.0) << "frame " << frame + 1;
    frames.push_back(knob.ToArgb());
    if (frame > 0) {
      EXPECT_NE(frames[frame], frames[frame - 1]) << "frame " << frame + 1;
    }
  }
  EXPECT_NEAR(KnobAngleDegrees(0), -135.0, 1e-9);
  EXPECT_NEAR(KnobAngleDegrees(12), 0.0, 1e-9);
  EXPECT_NEAR(KnobAngleDegrees(24), 135.0, 1e-9);
  // The number box below a knob stays readable: the bottom rows are clear.
  const Canvas knob = Render("knob13.tga");
  for (int y = 34; y < 40; ++y)
    for (int x = 7; x < 25; ++x) EXPECT_LT(knob.Get(x, y).a, 0.05f) << x << "," << y;
}

// Released / pressed pairs: the pressed picture must differ and be darker.
TEST(PressedPictures, ReadAsPressed) {
  const std::pair<std::string_view, std::string_view> kPairs[] = {
      {"but1n.tga", "but1s.tga"},       {"but16n.tga", "but16s.tga"},   {"but32n.tga", "but32s.tga"},
      {"but64n.tga", "but64s.tga"},     {"digitn.tga", "digits.tga"},   {"check1n.tga", "check1s.tga"},
      {"check2n.tga", "check2s.tga"},   {"shown.tga", "shows.tga"},     {"hiden.tga", "hides.tga"},
      {"menu7n_b.tga", "menu7ns_b.tga"}, {"menu7h_b.tga", "menu7hs_b.tga"}};
  for (const auto& [up, down] : kPairs) {
    const Canvas a = Render(up), b = Render(down);
    EXPECT_FALSE(SamePixels(a, b)) << up;
    EXPECT_LT(MeanLuminance(b, 0, 0, b.width(), b.height()), MeanLuminance(a, 0, 0, a.width(), a.height()) - 0.02f)
        << down << " should be darker than " << up;
  }
  // List rows: the chosen row stands out from the others.
  for (const auto& [up, down] : {std::pair{"comboitemn.tga", "comboitems.tga"}, {"menuitemn.tga", "menuitems.tga"}})
    EXPECT_FALSE(SamePixels(Render(up), Render(down))) << up;
}

TEST(MenuBar, StatesDifferAndCellsTileTheBar) {
  int width = 0;
  for (int cell = 1; cell <= 8; ++cell) {
    const std::string stem = "menu" + std::to_string(cell);
    const Canvas normal = Render(stem + "n.tga");
    EXPECT_EQ(normal.height(), 24);
    EXPECT_FALSE(SamePixels(normal, Render(stem + "h.tga"))) << stem;
    width += normal.width();
  }
  width += Render("menu7n_b.tga").width();
  EXPECT_EQ(width, 240);
  // Greyed reads dimmer than normal.
  const Canvas normal = Render("menu2n.tga"), greyed = Render("menu2g.tga");
  EXPECT_LT(MeanLuminance(greyed, 8, 3, 37, 18), MeanLuminance(normal, 8, 3, 37, 18));
  // Play and stop are different pictures.
  EXPECT_FALSE(SamePixels(Render("menu7n_b.tga"), Render("menu7h_b.tga")));
}

TEST(Displays, AreDarkAndThePageIsLight) {
  for (std::string_view name : {"display32.tga", "display64.tga", "notedisplay.tga", "wavedisplay.tga",
                                "wavedisplaysmallst.tga", "sampledisplay.tga"}) {
    const Canvas display = Render(name);
    EXPECT_LT(MeanLuminance(display, 0, 0, display.width(), display.height()), 0.2f) << name;
  }
  const Canvas back = Render("back.tga");
  EXPECT_GT(MeanLuminance(back, 0, 0, 240, 320), 0.7f);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) ASSERT_EQ(back.Get(x, y).a, 1.0f);
  // The name field takes black text, so it is light.
  const Canvas name = Render("namebox.tga");
  EXPECT_GT(MeanLuminance(name, 0, 0, name.width(), name.height()), 0.8f);
}

TEST(NoteGrid, BricksAreDistinct) {
  const std::string_view names[] = {"brickb.tga", "brickl.tga", "brickr.tga", "bricke.tga"};
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = i + 1; j < 4; ++j) {
      const Canvas a = Render(names[i]), b = Render(names[j]);
      float difference = 0;
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
          const Rgba p = a.Get(x, y), q = b.Get(x, y);
          difference += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a);
        }
      EXPECT_GT(difference / (13 * 7), 0.25f) << names[i] << " vs " << names[j];
    }
  }
}

TEST(Lamps, OnIsBrighterThanOff) {
  EXPECT_GT(MeanLuminance(Render("lampje_aan.tga"), 8, 8, 16, 16),
            MeanLuminance(Render("lampje_uit.tga"), 8, 8, 16, 16) + 0.3f);
}

TEST(DeviceLayout, ScreenAndButtonsLieInsideTheOutline) {
  for (int y = kScreenY; y < kScreenY + kScreenH; ++y)
    for (int x = kScreenX; x < kScreenX + kScreenW; ++x) ASSERT_TRUE(OutlineContains(x, y)) << x << "," << y;
  for (const HardwareButton& b : kHardwareButtons)
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) ASSERT_TRUE(OutlineContains(x, y)) << x << "," << y;
  EXPECT_FALSE(OutlineContains(0, 0));
  EXPECT_FALSE(OutlineContains(368, 679));
  EXPECT_FALSE(OutlineContains(200, 50));  // beside the antenna
  EXPECT_TRUE(OutlineContains(300, 40));   // the antenna
}

TEST(DeviceLayout, HardwareButtonsMatchInTableOrder) {
  struct Case {
    int x, y;
    const HardwareButton* expected;
  };
  const Case cases[] = {
      {150, 600, &kHardwareButtons[5]},  // left arm: note down
      {178, 605, &kHardwareButtons[4]},  // pad centre plays
      {178, 580, &kHardwareButtons[6]},  // up
      {200, 605, &kHardwareButtons[7]},  // right
      {178, 620, &kHardwareButtons[8]},  // down
      {106, 584, &kHardwareButtons[0]},  // lower bounds belong to the button
      {132, 584, nullptr},               // upper bounds do not
      {112, 144, &kHardwareButtons[2]},
      {270, 144, &kHardwareButtons[3]},
      {70, 200, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(FindHardwareButton(c.x, c.y), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(kHardwareButtons[5].action, HardwareAction::NoteDown);
  EXPECT_EQ(kHardwareButtons[6].action, HardwareAction::NoteUp);
  EXPECT_EQ(kHardwareButtons[7].action, HardwareAction::NoteUp);
  EXPECT_EQ(kHardwareButtons[8].action, HardwareAction::NoteDown);
}

TEST(DeviceBody, FillsTheOutlineAndShowsTheButtonsWhereTheyAct) {
  const Canvas body = Render("device.tga");
  ASSERT_EQ(body.width(), kDeviceWidth);
  ASSERT_EQ(body.height(), kDeviceHeight);
  for (int y = 0; y < kDeviceHeight; ++y)
    for (int x = 0; x < kDeviceWidth; ++x)
      if (OutlineContains(x, y)) {
        ASSERT_EQ(body.Get(x, y).a, 1.0f) << x << "," << y;
      }
  EXPECT_EQ(body.Get(0, 0).a, 0.0f);
  // The screen area is the dark opening of the bezel.
  EXPECT_LT(MeanLuminance(body, kScreenX, kScreenY, kScreenX + kScreenW, kScreenY + kScreenH), 0.1f);
  // Round buttons are slate blue at their centres; the pad is dark on every
  // arm; the plain shell between them is light grey.
  for (int i = 0; i < 4; ++i) {
    const HardwareButton& b = kHardwareButtons[i];
    const Rgba centre = body.Get((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    EXPECT_GT(centre.b, centre.r + 0.1f) << "button " << i;
  }
  for (int i = 4; i < kHardwareButtonCount; ++i) {
    const HardwareButton& b = kHardwareButtons[i];
    EXPECT_LT(MeanLuminance(body, b.x0 + 3, b.y0 + 3, b.x1 - 3, b.y1 - 3), 0.35f) << "pad part " << i;
  }
  EXPECT_GT(MeanLuminance(body, 60, 570, 90, 580), 0.5f);
}

TEST(Icon, IsOpaqueInsideAndTransparentAtTheCorners) {
  const Canvas icon = Render("icon.tga");
  EXPECT_EQ(icon.Get(0, 0).a, 0.0f);
  EXPECT_EQ(icon.Get(63, 63).a, 0.0f);
  EXPECT_EQ(icon.Get(32, 32).a, 1.0f);
}

}  // namespace
}  // namespace quavrel::skin
