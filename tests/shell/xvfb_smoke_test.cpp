// The real editor on an X server (run under Xvfb by run_under_xvfb.sh):
// build/quavrel started from a program folder of its own, START clicked with
// xdotool, the screen read back, keys that must do nothing, and SIGTERM.
// Skips when there is no display or no xdotool.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "device_layout.h"
#include "platform/desktop/child_process.h"
#include "platform/desktop/x11_capture.h"
#include "platform/program_folder.h"
#include "base/png_writer.h"
#include "shell_session.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::ChildProcess;
using platform::Point;
using platform::Rect;
using platform::ScreenPixels;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs a helper program to its end (at most 10 s); false if it failed.
bool RunHelper(const std::vector<std::string>& argv, std::string* output = nullptr) {
  ChildProcess child;
  if (!child.Start(argv)) return false;
  for (int i = 0; i < 1000 && !child.Poll(); ++i) Sleep(10);
  if (!child.Exited()) child.Terminate();
  if (output) *output = child.Output();
  return child.ExitCode() == 0;
}

class XvfbSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (platform::FindOnPath("xdotool").empty()) GTEST_SKIP() << "xdotool missing";
    fs::copy_file(platform::ProgramFolder() / "quavrel", folder.Path() / "quavrel");
    shots = fs::path(::testing::TempDir());
  }
  void TearDown() override {
    if (editor.Poll(), !editor.Exited()) editor.Terminate();
  }

  // Starts the editor and waits for its window to be shown in its place;
  // false if it did not appear within 10 s.
  bool Launch() {
    if (!editor.Start({(folder.Path() / "quavrel").string()})) return false;
    for (int i = 0; i < 100; ++i) {
      std::string ids;
      if (RunHelper({"xdotool", "search", "--onlyvisible", "--name", "^Quavrel$"}, &ids) && !ids.empty()) {
        windowId = ids.substr(0, ids.find('\n'));
        if (ReadPosition()) return true;
      }
      Sleep(50);
    }
    return false;
  }

  bool ReadPosition() {
    std::string output;
    RunHelper({"xdotool", "getwindowgeometry", "--shell", windowId}, &output);
    std::istringstream geometry(output);
    std::string line;
    while (std::getline(geometry, line)) {
      if (line.rfind("X=", 0) == 0) at.x = std::stoi(line.substr(2));
      if (line.rfind("Y=", 0) == 0) at.y = std::stoi(line.substr(2));
    }
    return at.x > 0 && at.y > 0;
  }

  // Clicks at window (x, y) and gives the editor time to repaint.
  bool ClickAt(int x, int y) {
    return RunHelper({"xdotool", "mousemove", "--sync", std::to_string(at.x + x), std::to_string(at.y + y),
                      "click", "1", "sleep", "0.3"});
  }

  std::optional<ScreenPixels> Shot(const std::string& name) const {
    auto shot = platform::CaptureScreen({at.x, at.y, kDeviceWidth, kDeviceHeight});
    if (shot) base::WritePng((shots / name).string(), shot->pixels.data(), shot->area.width, shot->area.height, shot->area.width, false);
    return shot;
  }

  static int CountDifferent(const ScreenPixels& a, const ScreenPixels& b, const Rect& area) {
    int different = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x)
        different += a.pixels[static_cast<size_t>(y) * kDeviceWidth + x] != b.pixels[static_cast<size_t>(y) * kDeviceWidth + x];
    return different;
  }

  ProgramFolder folder;
  ChildProcess editor;
  std::string windowId;
  Point at;
  fs::path shots;
};

TEST_F(XvfbSmoke, StartShowsTheSequencerOnlyInsideTheOutlineAndSigtermSavesTheSettings) {
  const auto desktop = platform::CaptureScreen({455, 172, kDeviceWidth, kDeviceHeight});
  ASSERT_TRUE(desktop);
  const bool launched = Launch();
  editor.Poll();
  ASSERT_TRUE(launched) << "window '" << windowId << "', exited " << editor.Exited() << ": "
                        << editor.ErrorOutput();
  ASSERT_EQ(at, (Point{455, 172})) << "the window opens centred on the 1280 x 1024 screen";
  Sleep(300);
  const auto start = Shot("smoke-start.png");
  ASSERT_TRUE(start);

  // Outside the outline the desktop shows through, untouched.
  int ours = 0;
  for (int y = 0; y < kDeviceHeight; ++y)
    for (int x = 0; x < kDeviceWidth; ++x)
      if (!OutlineContains(x, y))
        ours += start->pixels[static_cast<size_t>(y) * kDeviceWidth + x] !=
                desktop->pixels[static_cast<size_t>(y) * kDeviceWidth + x];
  EXPECT_EQ(ours, 0);
  const Rect screenArea{kScreenX, kScreenY, kScreenW, kScreenH};
  EXPECT_GT(CountDifferent(*start, *desktop, screenArea), kScreenW * kScreenH / 2) << "the start page is drawn";

  // Enter and Escape do nothing: the window stays, showing the same page.
  EXPECT_TRUE(RunHelper({"xdotool", "windowfocus", "--sync", windowId, "key", "Return", "key", "Escape"}));
  Sleep(200);
  EXPECT_FALSE(editor.Poll()) << "still running";
  const auto afterKeys = Shot("smoke-keys.png");
  ASSERT_TRUE(afterKeys);
  EXPECT_EQ(CountDifferent(*start, *afterKeys, screenArea), 0);

  ASSERT_TRUE(ClickAt(kScreenX + 196, kScreenY + 302));  // START
  const auto sequencer = Shot("smoke-sequencer.png");
  ASSERT_TRUE(sequencer);
  EXPECT_GT(CountDifferent(*start, *sequencer, {kScreenX, kScreenY, kScreenW, 24}), kScreenW * 24 / 4)
      << "the menu bar appeared";
  EXPECT_EQ(CountDifferent(*start, *sequencer, {0, 0, kDeviceWidth, kScreenY}), 0) << "the body stays";

  EXPECT_FALSE(fs::exists(folder.SettingsFile()));
  editor.Terminate();
  EXPECT_EQ(editor.ExitCode(), 0) << "SIGTERM ends the program as a close request does";
  EXPECT_EQ(folder.ReadSettingsFile(),
            (std::vector<std::uint8_t>{0x44, 0xAC, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace quavrel::shell::testing

int main(int argc, char** argv) {
  // Tells run_under_xvfb.sh that the X server started and this program ran.
  if (const char* marker = std::getenv("QUAVREL_XVFB_MARKER")) std::ofstream{marker};
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
