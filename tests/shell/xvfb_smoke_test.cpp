// The real editor on an X server: START clicked with xdotool, the screen read
// back, keys that must do nothing, the hardware buttons and SIGTERM.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "xvfb_session.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::Point;
using platform::Rect;

class XvfbSmoke : public XvfbSession {};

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

// A hardware button pressed, the pointer taken off the outline and released
// there: the next press on the case still starts a window drag. (SDL gives a
// press the position of the last motion it saw, here the one off the outline,
// which would drop the press as outside the window.)
TEST_F(XvfbSmoke, AHardwareButtonReleasedOutsideTheOutlineLeavesTheCaseDraggable) {
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(ClickAt(kScreenX + 196, kScreenY + 302));  // START
  ASSERT_TRUE(ClickAt(kScreenX + 122, kScreenY + 12));   // the instrument page's tab
  ASSERT_TRUE(PressAt(119, 596));                         // a round PLAY button
  ASSERT_TRUE(MoveTo(8, 8));                              // off the outline
  ASSERT_TRUE(Release());
  const Point before = at;
  ASSERT_TRUE(PressAt(330, 300));  // the case right of the screen
  ASSERT_TRUE(MoveTo(360, 320));
  ASSERT_TRUE(Release());
  ASSERT_TRUE(ReadPosition());
  EXPECT_EQ(at, (Point{before.x + 30, before.y + 20}));
}

}  // namespace
}  // namespace quavrel::shell::testing

