// shell-screenshots OUT_FOLDER: the pictures of the README, taken with the
// headless driver: the start page, the settings page, the sequencer page with
// its file menu open, the sequencer's two views with a short arrangement, the
// pattern editor with a melody in it, the instrument page with an instrument
// sounding.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/editor_pages.h"
#include "shell_session.h"

namespace {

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
  return ok ? 0 : 1;
}
