// shell-screenshots OUT_FOLDER: the pictures of the README, taken with the
// headless driver: the start page, the settings page, the sequencer page with
// its file menu open, the sample page with a sample and its loop.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../sound_editors/wav_files.h"
#include "app/editor_pages.h"
#include "shell_session.h"
#include "sound_editors/instrument_page.h"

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

  // The sample page: a voice loaded, its loop from column 70 to 150 of the view.
  auto at = [&](int x, int y) { ui.Click(70 + x, 200 + y); };
  at(200, 150);  // closes the menu
  at(122, 12);   // the instrument page
  window.Shared().currentInstrument = 1;
  if (shell::kInstrumentPage.build) at(42, 285);  // " SAMPLE"
  else window.BuildPage(shell::PageKind::SampleEditor);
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
  return ok ? 0 : 1;
}
