/*
 * Holds the fixed table of skin pictures and turns its entries into pixels and files. An entry's
 * size makes a blank canvas, its painter fills that canvas according to the variant number, and
 * the result is packed into ARGB words for the TGA writer. Lookup, single rendering and the full
 * export all work from the same constant table, so adding a row is enough to make a picture known
 * to each of them. The table's order is also the order in which files are written and listed in
 * the manifest.
 */
#include "skin_catalog.h"

#include <fstream>

#include "device_layout.h"
#include "skin_font.h"
#include "skin_painters.h"
#include "tga.h"

namespace quavrel::skin {
namespace {

// Painters receive a single int, so the menu cell and its state have to be packed into one variant
// number. The short name keeps the table rows readable, and constexpr lets the calls stand in a
// constant table.
constexpr int V(MenuCell cell, MenuState state) { return MenuVariant(cell, state); }

// Sizes follow the page layouts: a picture is exactly as large as the widget
// that shows it (buttons and boxes draw a 16-pixel-high face at the top and
// leave the rest of their image clear).
constexpr SkinEntry kEntries[] = {
    // Page frames.
    {"back.tga", 240, 320, PaintBack, 0},
    {"logo.tga", 240, 41, PaintLogo, 0},
    {"labelpatedit.tga", 144, 35, PaintTitle, kTitlePatternEditor},
    {"labelsequencer.tga", 104, 41, PaintTitle, kTitleSequencer},
    {"labelsoundbank.tga", 115, 33, PaintTitle, kTitleSoundBank},
    {"labelwavebank.tga", 108, 33, PaintTitle, kTitleWaveBank},
    {"labelwavebankedit.tga", 162, 35, PaintTitle, kTitleWaveEdit},
    {"labelwavefx.tga", 98, 34, PaintTitle, kTitleWaveFx},
    {"labelsample.tga", 82, 42, PaintTitle, kTitleSample},
    // Menu bar: file and edit menus, page tabs, play / stop, exit.
    {"menu1n.tga", 37, 24, PaintMenu, V(kMenuFile, kMenuNormal)},
    {"menu1h.tga", 37, 24, PaintMenu, V(kMenuFile, kMenuHighlighted)},
    {"menu2n.tga", 45, 24, PaintMenu, V(kMenuEdit, kMenuNormal)},
    {"menu2h.tga", 45, 24, PaintMenu, V(kMenuEdit, kMenuHighlighted)},
    {"menu2g.tga", 45, 24, PaintMenu, V(kMenuEdit, kMenuGreyed)},
    {"menu3n.tga", 16, 24, PaintMenu, V(kMenuSequencer, kMenuNormal)},
    {"menu3h.tga", 16, 24, PaintMenu, V(kMenuSequencer, kMenuHighlighted)},
    {"menu4n.tga", 17, 24, PaintMenu, V(kMenuPattern, kMenuNormal)},
    {"menu4h.tga", 17, 24, PaintMenu, V(kMenuPattern, kMenuHighlighted)},
    {"menu5n.tga", 15, 24, PaintMenu, V(kMenuInstrument, kMenuNormal)},
    {"menu5h.tga", 15, 24, PaintMenu, V(kMenuInstrument, kMenuHighlighted)},
    {"menu6n.tga", 20, 24, PaintMenu, V(kMenuWave, kMenuNormal)},
    {"menu6h.tga", 20, 24, PaintMenu, V(kMenuWave, kMenuHighlighted)},
    {"menu7n.tga", 21, 24, PaintMenu, V(kMenuSample, kMenuNormal)},
    {"menu7h.tga", 21, 24, PaintMenu, V(kMenuSample, kMenuHighlighted)},
    {"menu7n_b.tga", 54, 24, PaintMenu, V(kMenuPlay, kMenuNormal)},
    {"menu7ns_b.tga", 54, 24, PaintMenu, V(kMenuPlay, kMenuNormalPressed)},
    {"menu7h_b.tga", 54, 24, PaintMenu, V(kMenuPlay, kMenuHighlighted)},
    {"menu7hs_b.tga", 54, 24, PaintMenu, V(kMenuPlay, kMenuHighlightedPressed)},
    {"menu8n.tga", 15, 24, PaintMenu, V(kMenuExit, kMenuNormal)},
    {"menu8h.tga", 15, 24, PaintMenu, V(kMenuExit, kMenuHighlighted)},
    {"menuitemn.tga", 136, 24, PaintMenuRow, kReleased},
    {"menuitems.tga", 136, 24, PaintMenuRow, kPressed},
    // Buttons.
    {"but1n.tga", 20, 20, PaintSliderThumb, kReleased},
    {"but1s.tga", 20, 20, PaintSliderThumb, kPressed},
    {"but16n.tga", 24, 24, PaintButton16, kReleased},
    {"but16s.tga", 24, 24, PaintButton16, kPressed},
    {"but32n.tga", 40, 24, PaintButton32, kReleased},
    {"but32s.tga", 40, 24, PaintButton32, kPressed},
    {"but64n.tga", 72, 24, PaintButton64, kReleased},
    {"but64s.tga", 72, 24, PaintButton64, kPressed},
    {"digitn.tga", 16, 16, PaintDigitKey, kReleased},
    {"digits.tga", 16, 16, PaintDigitKey, kPressed},
    // Check boxes and the show / hide toggle.
    {"check1n.tga", 24, 24, PaintCheckBox, kUncheckedUp},
    {"check1s.tga", 24, 24, PaintCheckBox, kUncheckedDown},
    {"check2n.tga", 24, 24, PaintCheckBox, kCheckedUp},
    {"check2s.tga", 24, 24, PaintCheckBox, kCheckedDown},
    {"shown.tga", 64, 16, PaintShowHide, kShowUp},
    {"shows.tga", 64, 16, PaintShowHide, kShowDown},
    {"hiden.tga", 64, 16, PaintShowHide, kHideUp},
    {"hides.tga", 64, 16, PaintShowHide, kHideDown},
    // Combo boxes, their rows and scroll tracks.
    {"comboboxn.tga", 72, 24, PaintComboBox, kReleased},
    {"comboitemn.tga", 72, 24, PaintComboRow, kReleased},
    {"comboitems.tga", 72, 24, PaintComboRow, kPressed},
    {"scrollbarupper.tga", 16, 16, PaintTrack, kTrackUpper},
    {"scrollbarmiddle.tga", 16, 16, PaintTrack, kTrackMiddle},
    {"scrollbarlower.tga", 16, 16, PaintTrack, kTrackLower},
    {"scrollbarleft.tga", 16, 16, PaintTrack, kTrackLeft},
    {"scrollbarhormid.tga", 16, 16, PaintTrack, kTrackHorMid},
    {"scrollbarright.tga", 16, 16, PaintTrack, kTrackRight},
    // Knob frames, the indicator turning from -135 to +135 degrees.
    {"knob1.tga", 40, 40, PaintKnob, 0},
    {"knob2.tga", 40, 40, PaintKnob, 1},
    {"knob3.tga", 40, 40, PaintKnob, 2},
    {"knob4.tga", 40, 40, PaintKnob, 3},
    {"knob5.tga", 40, 40, PaintKnob, 4},
    {"knob6.tga", 40, 40, PaintKnob, 5},
    {"knob7.tga", 40, 40, PaintKnob, 6},
    {"knob8.tga", 40, 40, PaintKnob, 7},
    {"knob9.tga", 40, 40, PaintKnob, 8},
    {"knob10.tga", 40, 40, PaintKnob, 9},
    {"knob11.tga", 40, 40, PaintKnob, 10},
    {"knob12.tga", 40, 40, PaintKnob, 11},
    {"knob13.tga", 40, 40, PaintKnob, 12},
    {"knob14.tga", 40, 40, PaintKnob, 13},
    {"knob15.tga", 40, 40, PaintKnob, 14},
    {"knob16.tga", 40, 40, PaintKnob, 15},
    {"knob17.tga", 40, 40, PaintKnob, 16},
    {"knob18.tga", 40, 40, PaintKnob, 17},
    {"knob19.tga", 40, 40, PaintKnob, 18},
    {"knob20.tga", 40, 40, PaintKnob, 19},
    {"knob21.tga", 40, 40, PaintKnob, 20},
    {"knob22.tga", 40, 40, PaintKnob, 21},
    {"knob23.tga", 40, 40, PaintKnob, 22},
    {"knob24.tga", 40, 40, PaintKnob, 23},
    {"knob25.tga", 40, 40, PaintKnob, 24},
    // Displays.
    {"display32.tga", 40, 24, PaintDisplay32, 0},
    {"display64.tga", 72, 24, PaintDisplay64, 0},
    {"notedisplay.tga", 240, 153, PaintNoteDisplay, 0},
    {"namebox.tga", 128, 16, PaintNameBox, 0},
    {"wavedisplay.tga", 148, 148, PaintWaveDisplay, 0},
    {"wavedisplayheader.tga", 72, 24, PaintWaveHeader, 0},
    {"wavedisplaysmallst.tga", 64, 64, PaintWaveDisplaySmall, 0},
    {"sampledisplay.tga", 220, 148, PaintSampleDisplay, 0},
    // Markers, lamps and the pattern grid's bricks.
    {"playhead.tga", 10, 10, PaintMarker, kMarkStart},
    {"poshead.tga", 6, 6, PaintMarker, kMarkPosition},
    {"loopl.tga", 5, 10, PaintMarker, kMarkLoop},
    {"loopr.tga", 5, 10, PaintMarker, kMarkEnd},
    {"lampje_aan.tga", 24, 24, PaintLamp, 1},
    {"lampje_uit.tga", 24, 24, PaintLamp, 0},
    {"brickb.tga", 13, 7, PaintBrick, kBrickPlain},
    {"brickl.tga", 13, 7, PaintBrick, kBrickEffect},
    {"brickr.tga", 13, 7, PaintBrick, kBrickSlideTarget},
    {"bricke.tga", 13, 7, PaintBrick, kBrickNoInstrument},
    // The font, the device body and the program icon.
    {"chars.tga", kFontImageWidth, kGlyphSize, PaintFont, 0},
    {"device.tga", kDeviceWidth, kDeviceHeight, PaintDevice, 0},
    {"icon.tga", 64, 64, PaintIcon, 0},
};

}  // namespace

// The span looks straight into the static table, so it stays valid for the whole run and callers
// own nothing.
std::span<const SkinEntry> SkinCatalog() { return kEntries; }

// Compares the full file name, case and extension included, in a linear scan. "knob3.tga" finds
// the entry with variant 2, while "knob3" gives a null pointer. The result points into the static
// table, so it must not be freed, but it may be kept.
const SkinEntry* FindSkinEntry(std::string_view name) {
  for (const SkinEntry& entry : kEntries)
    if (entry.name == name) return &entry;
  return nullptr;
}

Canvas RenderSkinImage(const SkinEntry& entry) {
  // The canvas starts fully transparent, so whatever the painter leaves untouched stays clear in
  // the picture. Painters are not given the entry's size; they read it from the canvas, as
  // PaintTitle does to centre its text.
  Canvas canvas(entry.width, entry.height);
  entry.paint(canvas, entry.variant);
  return canvas;
}

// Pictures are written one by one and the manifest comes last. A failure part way leaves the
// pictures already written in place and does not touch an existing manifest. On success error
// keeps whatever it held before, so callers have to go by the return value.
bool WriteSkin(const std::string& folder, const std::string& manifest, std::string& error) {
  std::string list;
  for (const SkinEntry& entry : kEntries) {
    // The slash is always added, so folder is expected without one at the end. An empty folder
    // would give "/back.tga", which is at the root; pass "." for the current directory.
    const std::string path = folder + "/" + std::string(entry.name);
    const Canvas canvas = RenderSkinImage(entry);
    // The entry's width and height match the number of words from ToArgb because RenderSkinImage
    // built the canvas from the same two values.
    if (!toolkit::WriteTgaFile(path, entry.width, entry.height, canvas.ToArgb())) {
      error = "cannot write " + path;
      return false;
    }
    // One name per line, without the folder, and the last line ends in a newline too.
    list += std::string(entry.name) + "\n";
  }
  // Without a manifest path the work is done, as the pictures are already written by now.
  if (manifest.empty()) return true;
  std::ofstream file(manifest, std::ios::trunc);
  file << list;
  // Closing flushes the buffered text, so a write error that only shows at that point still sets
  // the stream's state before it is tested. A failed open sets it as well, which lets the single
  // test below cover opening, writing and closing.
  file.close();
  if (!file) {
    error = "cannot write " + manifest;
    return false;
  }
  return true;
}

}  // namespace quavrel::skin
