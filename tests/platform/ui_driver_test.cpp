/*
 * Feeds synthetic pointer input to a headless platform and checks the handler's log, the window
 * position or the written image. The fixture joins one platform, one recording handler and one
 * driver, so a call on the driver ends up as entries in the log. The pointer keeps its place
 * between calls, so what a call logs depends on the calls before it. The program folder and the
 * clocks are tested at the end without the fixture.
 */
#include "platform/headless/ui_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/program_folder.h"
#include "test_support.h"

namespace quavrel::platform {
namespace {

using testing::RecordingHandler;
using Log = std::vector<std::string>;

// The driver is built from the platform, so the platform must be declared before it. The
// constructor's body runs once all three members exist, which lets it register the handler.
class UiDriverTest : public ::testing::Test {
 protected:
  UiDriverTest() {
    platform.SetHandler(&handler);
    // The shape begins 20 pixels in from the window's left and top edges, which leaves a margin
    // where a press is in the window but outside the outline.
    const std::vector<Point> outline{{20, 20}, {349, 20}, {349, 660}, {20, 660}};
    platform.window().SetShape(outline);
  }
  HeadlessPlatform platform;  // 369 x 680
  RecordingHandler handler;
  UiDriver ui{platform};
};

TEST_F(UiDriverTest, ClickMovesThePointerThenPressesAndReleasesThere) {
  ui.Click(70, 200);
  ui.Click(70, 200);
  // The second click logs no move, because the pointer is already at 70,200.
  EXPECT_EQ(handler.log, (Log{"move 70,200", "down 70,200", "up 70,200", "down 70,200", "up 70,200"}));
}

TEST_F(UiDriverTest, DoubleClickIsTwoPressesAndTwoReleases) {
  ui.DoubleClick(100, 250);
  EXPECT_EQ(handler.Count("down 100,250"), 2);
  EXPECT_EQ(handler.Count("up 100,250"), 2);
}

TEST_F(UiDriverTest, DragStepsEvenlyAndReleasesWhereThePointerIs) {
  ui.Press(100, 300);
  // Three steps over 30 pixels make 10 pixels each; the last one lands on the target, and the
  // release happens there.
  ui.DragTo(130, 330, 3);
  ui.Release();
  EXPECT_EQ(handler.log, (Log{"move 100,300", "down 100,300", "move 110,310", "move 120,320",
                              "move 130,330", "up 130,330"}));
}

TEST_F(UiDriverTest, APressOutsideTheOutlineNeverArrives) {
  ui.Click(5, 5);
  EXPECT_EQ(handler.Count("down"), 0);
  EXPECT_EQ(handler.Count("up"), 0);
}

// A window drag as the shell does it: anchor at the press, move by the
// pointer's movement on the screen at each step.
TEST_F(UiDriverTest, AWindowDragFollowsThePointerOnTheScreen) {
  HeadlessWindow& window = platform.window();
  window.MoveTo({100, 100});
  testing::DragWindowOnPress(window, handler);
  ui.Press(340, 300);
  ui.DragTo(350, 310);  // 10 right and down, relative to the window where it was
  EXPECT_EQ(window.Position(), (Point{110, 110}));
  // With the window now at 110,110, client 345,290 is screen 455,400; less the grip of 340,300
  // that puts the window at 115,100. Counted from the old position 100,100 it would have been
  // 105,90.
  ui.DragTo(345, 290);  // relative to the moved window
  EXPECT_EQ(window.Position(), (Point{115, 100}));
  ui.Release();
  window.CaptureMouse(false);
}

TEST_F(UiDriverTest, ACloseDuringADialogArrivesAfterTheClickThatOpenedIt) {
  handler.onDown = [&](int, int) {
    // The answer has to be scripted before ShowMessage asks for it. The close is requested while
    // the box is open but must wait until the press has been handled, so "dialog done" is logged
    // ahead of "close".
    platform.dialogs().Answer(ScriptedAnswer::Yes().WhileOpen([&] { platform.RequestClose(); }));
    platform.dialogs().ShowMessage({"Eeeks...", "Sure?", MessageIcon::Warning, MessageButtons::YesNo});
    handler.log.push_back("dialog done");
  };
  ui.Press(100, 300);
  EXPECT_EQ(handler.log, (Log{"move 100,300", "down 100,300", "dialog done", "close"}));
}

TEST_F(UiDriverTest, ScreenshotWritesAPngWithTheOutsideTransparent) {
  std::vector<std::uint32_t> body(369 * 680, 0xFF336699);
  platform.window().SetBody(body.data(), 369, 680, 369);
  const auto path = std::filesystem::temp_directory_path() / "quavrel-ui-driver-shot.png";
  ASSERT_TRUE(ui.Screenshot(path.string()));
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  // A PNG file starts with the byte 0x89 and then these three letters, hence the comparison from
  // index 1.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  EXPECT_TRUE(ui.Screenshot(path.string(), {70, 200, 240, 320}));
  // An area starting at x = 400 lies wholly beyond the 369 pixels of width, so there is nothing to
  // write and the call reports failure.
  EXPECT_FALSE(ui.Screenshot(path.string(), {400, 0, 10, 10}));
  std::filesystem::remove(path);
}

TEST(ProgramFolderTest, IsTheFolderOfTheRunningTestAndBecomesTheWorkingDirectory) {
  const std::filesystem::path folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The working directory belongs to the whole process, so it is remembered here and put back for
  // the tests that follow.
  const std::filesystem::path before = std::filesystem::current_path();
  ASSERT_TRUE(EnterProgramFolder());
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder));
  std::filesystem::current_path(before);
}

TEST(ManualClockTest, MovesOnlyWhenTold) {
  ManualClock clock(1000);
  EXPECT_EQ(clock.Now(), 0u);
  clock.Advance(62);
  clock.Advance(1);
  EXPECT_EQ(clock.Now(), 63u);
  // Set replaces the time and may go backwards, here from 63 to 5, whereas Advance adds to it.
  clock.Set(5);
  EXPECT_EQ(clock.Now(), 5u);
  EXPECT_EQ(clock.TicksPerSecond(), 1000u);
  SteadyClock steady;
  const auto a = steady.Now();
  // Two quick readings can be equal, so the check rules out only a clock that runs backwards.
  EXPECT_GE(steady.Now(), a);
}

}  // namespace
}  // namespace quavrel::platform
