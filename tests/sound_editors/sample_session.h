#pragma once
// A user's session on the sample page: the way there, the page's controls at
// their places, and WAV files written for the session.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell_session.h"
#include "sound_editors/instrument_page.h"
#include "wav_files.h"

namespace quavrel::shell::testing {

class SampleSession : public ShellSession {
 protected:
  // START, the instrument tab, instrument `instrument` chosen, " SAMPLE".
  void OpenSamplePage(int instrument = 1) {
    if (window->CurrentPage() == PageKind::StartPage) PressStart();
    ClickWidget(115, 0, 15, 24);                      // the instrument page's tab
    window->Shared().currentInstrument = instrument;  // as the instrument list chooses it
    ClickWidget(6, 273, 72, 24);                      // " SAMPLE"
    ASSERT_EQ(window->CurrentPage(), PageKind::SampleEditor);
  }

  // "LOAD SAMPLE" with `path` chosen in the file dialog.
  void LoadSample(const std::filesystem::path& path) {
    platform.dialogs().Answer(platform::ScriptedAnswer::Path(path.string()));
    ChooseFileMenuRow(0);
  }
  void RemoveSample() { ChooseFileMenuRow(2); }

  std::filesystem::path File(const std::string& name) const { return folder.Path() / name; }
  std::filesystem::path ToneFile(int frames, const std::string& name = "tone.wav") const {
    const std::filesystem::path path = File(name);
    WriteToneWav(path, frames);
    return path;
  }

  plinket::Instrument& Instrument(int number) {
    return engine->song.instruments[static_cast<size_t>(number - 1)];
  }

  // ---- the page's controls ----
  enum Point { kStart, kLoop, kEnd };
  static int BoxY(Point p) { return 220 + 20 * p; }
  // The point selector (check box) of `p`.
  void ChoosePoint(Point p) { ClickWidget(66, 210 + 20 * p, 24, 24); }
  // Drags the number box of `p` by `dy` pixels in all (down raises the value),
  // in strokes that stay on the device, as a hand would.
  void DragBox(Point p, int dy) {
    constexpr int kStroke = 150;
    const platform::Point at = OnScreen(174 + 16, BoxY(p) + 6);
    for (int left = dy; left != 0;) {
      const int stroke = std::clamp(left, -kStroke, kStroke);
      ui.Press(at.x, at.y);
      ui.DragTo(at.x, at.y + stroke);
      ui.Release();
      left -= stroke;
    }
  }
  std::intptr_t BoxValue(Point p) {
    static constexpr toolkit::ControlId kBoxes[] = {1901, 1903, 1902};
    return window->Widgets().GetProperty(kBoxes[p], toolkit::Property::Value);
  }
  // A click on column `column` (0..187) of the sample view's plot.
  void ClickView(int column) { ClickWidget(16 + 9 + column, 44 + 6 + 60, 1, 8); }
  void ClickLooping() { ClickWidget(202, 274, 24, 24); }
  void ClickBidirectional() { ClickWidget(202, 294, 24, 24); }
  // Row `row` of the share list (four rows shown at most).
  void ChooseShareRow(int row) { ChooseRow(154, 192, 72, row); }

  // Colours as drawn: opaque blends may give 254 for 255.
  static bool Near(std::uint32_t pixel, std::uint32_t colour) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 4) return false;
    return true;
  }

  // The plot column (0..188: the end of the sample lies just right of the plot)
  // where the marker of `p` is drawn, or -1 when none is.
  int MarkerColumn(Point p) {
    static constexpr std::uint32_t kColours[] = {0x00FFFF, 0xFFFF00, 0xFF0000};
    for (int column = 0; column <= 188; ++column) {
      int hits = 0;
      for (int y = 50; y <= 50 + 128; ++y) hits += Near(ScreenPixel(25 + column, y), kColours[p]);
      if (hits > 100) return column;
    }
    return -1;
  }

  std::intptr_t Property(toolkit::ControlId id, toolkit::Property p) {
    return window->Widgets().GetProperty(id, p);
  }
};

}  // namespace quavrel::shell::testing
