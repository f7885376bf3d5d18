#pragma once
// A user's session with the editor on the headless platform: the main window
// started in a program folder of its own (the skin linked in, "analog.dat"
// written there), and the pointer actions and reads a test needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/ui_driver.h"
#include "shell/main_window.h"

namespace quavrel::shell::testing {

// A temporary folder holding links to every skin image of the build; removed
// when it goes.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path SettingsFile() const { return path_ / "analog.dat"; }
  void WriteSettingsFile(const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> ReadSettingsFile() const;

 private:
  std::filesystem::path path_;
};

// A point of the screen area in window coordinates.
inline platform::Point OnScreen(int x, int y) { return {70 + x, 200 + y}; }

class ShellSession : public ::testing::Test {
 protected:
  void SetUp() override { StartEditor(); }

  void StartEditor();
  // Ends the program the way EXIT or a close request does, and destroys the
  // window (which writes the settings).
  void EndEditor();

  // Clicks the middle of the screen-area rectangle (x, y, width, height).
  void ClickWidget(int x, int y, int width, int height);
  // Opens a drop-down at (boxX, boxY) of `width` and picks row `row` of its
  // `shownRows` rows.
  void ChooseRow(int boxX, int boxY, int width, int row, int shownRows = 16, bool upward = false);
  void ChooseFileMenuRow(int row) { ChooseRow(0, 0, 37, row); }
  void PressStart() { ClickWidget(160, 290, 72, 24); }
  void PressPlayStop() { ClickWidget(171, 0, 54, 24); }

  // The screen area as presented: 240 x 320 pixels.
  std::vector<std::uint32_t> ScreenPixels();
  // The pixel at (x, y) of the screen area.
  std::uint32_t ScreenPixel(int x, int y);

  ProgramFolder folder;
  // A fresh engine for every session, as the program has its process-wide one.
  std::unique_ptr<plinket::Engine> engine = std::make_unique<plinket::Engine>();
  platform::HeadlessPlatform platform;
  platform::UiDriver ui{platform};
  std::unique_ptr<MainWindow> window;
};

}  // namespace quavrel::shell::testing
