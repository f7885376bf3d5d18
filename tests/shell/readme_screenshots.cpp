// shell-screenshots OUT_FOLDER: the pictures of the README, taken with the
// headless driver: the start page, the settings page, the sequencer page with
// its file menu open.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/editor_pages.h"
#include "shell_session.h"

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
  return ok ? 0 : 1;
}
