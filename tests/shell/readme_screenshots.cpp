// shell-screenshots OUT_FOLDER: the pictures of the README, taken with the
// headless driver: the start page, the settings page, the sequencer page with
// its file menu open, the sequencer's two views with a short arrangement, the
// pattern editor with a melody in it, the instrument page with an instrument
// sounding, the sample page with a sample and its loop, and the wave bank,
// wave edit and wave FX pages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../sound_editors/wav_files.h"
#include "app/editor_pages.h"
#include "shell_session.h"

namespace {

// A sung "aah": a 220 Hz voice with a few harmonics that swells, holds and fades.
std::vector<std::int16_t> Voice(int frames) {
  std::vector<std::int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = i / 44100.0;
    const double swell = std::min({1.0, i / 3000.0, (frames - i) / 5000.0});
    double s = 0;
    for (int h = 1; h <= 5; ++h) s += std::sin(2 * M_PI * 220 * h * t) / h;
    out[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::lround(14000 * swell * s));
  }
  return out;
}

// A short melody entered as a user does: an instrument chosen, eight notes
// clicked into the grid, a slide with its speed and a volume effect.
void EnterAMelody(quavrel::platform::UiDriver& ui) {
  auto at = [&](int x, int y) { ui.Click(70 + x, 200 + y); };
  auto grid = [&](int column, int line) { at(2 + 14 * column + 6, 101 + 8 * line + 4); };
  at(106, 12);  // the pattern editor's tab
  at(44, 272);  // the instrument list
  at(28, 252);  // its row 1
  const int lines[] = {4, 6, 2, 4, 0, 2, 5, 7};
  for (int i = 0; i < 8; ++i) grid(2 * i, lines[i]);
  at(210, 252);         // SLIDE
  grid(6, 0);           // up to the top line
  at(165, 252);         // AMNT
  at(2 + 14 * 6 + 6, 229 - 160 / 2);  // speed 32
  at(176, 272);         // the effect list
  at(176, 172);         // VOLUME
  at(120, 252);         // FX
  grid(8, 12);
  at(165, 252);         // AMNT
  at(2 + 14 * 8 + 6, 229 - 200 / 2);  // volume 200
  at(30, 252);          // back to NOTE
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quavrel;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  std::filesystem::create_directories(out);
  shell::testing::ProgramFolder folder;
  platform::HeadlessPlatform platform;
  plinket::Engine engine;
  shell::MainWindow window(platform, engine, app::EditorPages(), {folder.Path(), {}});
  window.Start();
  platform::UiDriver ui(platform);
  bool ok = ui.Screenshot((out / "start-page.png").string());
  ui.Click(70 + 52, 200 + 302);  // SETTINGS
  ok = ui.Screenshot((out / "settings-page.png").string()) && ok;
  ui.Click(70 + 196, 200 + 302);  // RETURN: the sequencer
  ui.Click(70 + 18, 200 + 12);    // open the file menu
  ok = ui.Screenshot((out / "menu-bar.png").string()) && ok;
  ui.Click(70 + 120, 200 + 200);  // close the menu

  // The sequencer: "Pat1" placed twice on channel 2, a 32-row "Pat1" on channel 1.
  const auto screen = [&](int x, int y) { ui.Click(70 + x, 200 + y); };
  screen(51 + 20, 234 + 12);   // the PATTERN list (eight-row view), opening upward
  screen(51 + 20, 234 - 8);    // its last row: PAT1
  screen(75, 81 + 16 + 8);     // the first entry of channel 2
  screen(133 + 20, 234 + 12);  // INS
  screen(75 + 64, 81 + 16 + 8);
  screen(133 + 20, 234 + 12);  // INS
  screen(168 + 20, 254 + 12);  // PATLEN
  screen(168 + 20, 254 - 128 + 3 * 16 + 8);  // its row 3: 32
  screen(75, 81 + 8);          // the first entry of channel 1
  screen(133 + 20, 234 + 12);  // INS
  screen(100, 81 + 48);        // a press further on: the cursor
  ok = ui.Screenshot((out / "sequencer-page.png").string(), {70, 200, 240, 320}) && ok;
  screen(8 + 32, 276 + 8);     // the view toggle: two rows and the subsong settings
  ok = ui.Screenshot((out / "sequencer-settings.png").string(), {70, 200, 240, 320}) && ok;
  EnterAMelody(ui);
  ok = ui.Screenshot((out / "pattern-editor.png").string()) && ok;

  // The instrument page: NEW, a square timbre and a decaying volume envelope
  // drawn, and the instrument heard with a hardware button.
  ui.Click(70 + 122, 200 + 12);   // the instrument tab
  ui.Click(70 + 140, 200 + 56);   // NEW
  ui.Press(70 + 10, 200 + 131);   // the TIMBRE view: high, then low
  ui.DragTo(70 + 30, 200 + 131);
  ui.DragTo(70 + 31, 200 + 178);
  ui.DragTo(70 + 51, 200 + 178);
  ui.Release();
  ui.Press(70 + 69, 200 + 131);   // the VOLUME envelope: loud, fading out
  ui.DragTo(70 + 110, 200 + 178, 8);
  ui.Release();
  ui.Click(119, 596);             // the lower left round button
  for (int i = 0; i < 4; ++i) platform.sound().DeliverNext();
  platform.timers().Fire(shell::kRefreshTimerId);
  ok = ui.Screenshot((out / "instrument-page.png").string()) && ok;

  // The sample page: a voice loaded, its loop from column 70 to 150 of the view.
  auto at = [&](int x, int y) { ui.Click(70 + x, 200 + y); };
  window.Shared().currentInstrument = 1;
  window.RefreshPage();
  at(42, 285);  // " SAMPLE"
  const auto wav = folder.Path() / "voice.wav";
  shell::testing::WriteBytes(wav, shell::testing::WavImage(shell::testing::PcmBytes(Voice(30000))));
  platform.dialogs().Answer(platform::ScriptedAnswer::Path(wav.string()));
  at(18, 12);  // the file menu
  at(20, 24);  // LOAD SAMPLE
  at(78, 262);  // END PNT
  at(25 + 150, 114);
  at(78, 242);  // LOOP PNT
  at(25 + 70, 114);
  at(78, 222);  // START PNT
  at(25 + 6, 114);
  at(214, 286);  // LOOPING
  ok = ui.Screenshot((out / "sample-page.png").string()) && ok;

  // The wave pages of instrument 2: its timbre in the bank, edited large, and
  // a filter unit on it.
  window.Shared().currentInstrument = 2;
  at(44, 308);   // RETURN to the instrument page
  at(38, 123);   // the TIMBRE header: the wave bank
  ok = ui.Screenshot((out / "wave-bank.png").string()) && ok;
  at(196, 282);  // EDIT
  at(126, 264);  // the preset list
  at(126, 252 - 8 * 16 + 6 * 16 + 8);  // SINE
  ok = ui.Screenshot((out / "wave-edit.png").string()) && ok;
  at(196, 302);  // RETURN to the bank
  at(196, 302);  // and to the instrument page
  at(206, 285);  // " WAVE FX"
  at(122, 164);  // the kind list
  at(122, 152 + 16 * 6 + 8);  // FILTER
  at(124, 187);  // the OSC header: the bank
  at(48, 28 + 56 * 1 + 32);  // wave 2
  at(196, 262);  // CHOOSE
  ok = ui.Screenshot((out / "wave-fx.png").string()) && ok;
  return ok ? 0 : 1;
}
