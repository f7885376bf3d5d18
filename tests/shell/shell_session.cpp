/*
 * Runs the editor for a test against a temporary folder and a headless platform. Positions are
 * given relative to the 240 x 320 screen area and shifted by (70, 200) into window coordinates,
 * for clicks and pixel reads alike. StartEditor must come before any click, and after EndEditor it
 * can be called again on the same folder, so a test can see what the first run saved.
 */
#include "shell_session.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "app/editor_pages.h"
#include "platform/program_folder.h"

namespace quavrel::shell::testing {
namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
  std::string pattern = (fs::temp_directory_path() / "quavrel-shell-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  path_ = pattern;
  // The test programs lie in the build folder, beside the skin.
  for (const fs::directory_entry& entry : fs::directory_iterator(platform::ProgramFolder())) {
    if (entry.path().extension() == ".tga") fs::create_symlink(entry.path(), path_ / entry.path().filename());
  }
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  // Removes the links themselves and does not follow them, so the skin images in the build folder
  // stay.
  fs::remove_all(path_, ignored);
}

void ProgramFolder::WriteSettingsFile(const std::vector<std::uint8_t>& bytes) const {
  std::ofstream file(SettingsFile(), std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ProgramFolder::ReadSettingsFile() const {
  std::ifstream file(SettingsFile(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ShellSession::StartEditor() {
  window = std::make_unique<MainWindow>(platform, *engine, app::EditorPages(),
                                        MainWindow::Options{folder.Path(), {}});
  window->Start();
}

void ShellSession::EndEditor() {
  // Requested before Run so that the event loop finds the close waiting and ends.
  platform.RequestClose();
  platform.Run();
  window.reset();
}

void ShellSession::ClickWidget(int x, int y, int width, int height) {
  const platform::Point p = OnScreen(x + width / 2, y + height / 2);
  ui.Click(p.x, p.y);
}

void ShellSession::ChooseRow(int boxX, int boxY, int width, int row, int shownRows, bool upward) {
  ClickWidget(boxX, boxY, width, 24);
  constexpr int kPitch = 16;
  // Rows are 16 pixels high. Downward, row 0 starts one pitch below boxY: row 9 of a box at 0
  // starts at 160 and is clicked at 168. Upward, the last row ends at boxY: row 7 of 8 above 234
  // starts at 218.
  const int top = upward ? boxY - (shownRows - row) * kPitch : boxY + (row + 1) * kPitch;
  const platform::Point p = OnScreen(boxX + 20, top + kPitch / 2);
  ui.Click(p.x, p.y);
}

std::vector<std::uint32_t> ShellSession::ScreenPixels() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) pixels.push_back(ScreenPixel(x, y));
  return pixels;
}

std::uint32_t ShellSession::ScreenPixel(int x, int y) {
  // Drops the top byte, so comparisons see colour only.
  return platform.window().PixelAt(70 + x, 200 + y) & 0xFFFFFFu;
}

}  // namespace quavrel::shell::testing
