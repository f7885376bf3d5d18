// The desktop platform on a real X server (run under Xvfb by
// run_under_xvfb.sh): the window's shape and pixels as they appear on the
// screen, clicks and drags from xdotool, and the real zenity dialogs.
// Skips when there is no display.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/desktop/child_process.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/x11_capture.h"
#include "test_support.h"

namespace quavrel::platform {

// In x_error_probe.cpp, away from Xlib's macros: makes a request the X server
// refuses (BadWindow) on a connection of its own and waits for the answer.
bool ProvokeXError();

namespace {

namespace fs = std::filesystem;
using testing::RecordingHandler;

constexpr std::uint32_t kBody = 0xFF20C040;    // green
constexpr std::uint32_t kScreen = 0xFFE03020;  // red
constexpr Rect kScreenArea{70, 200, 240, 320};

// The window outline: a rectangle with its four corners cut at 45 degrees.
std::vector<Point> Outline() {
  return {{60, 10}, {309, 10}, {359, 60}, {359, 620}, {309, 670}, {60, 670}, {10, 620}, {10, 60}};
}

class X11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    platform = CreateDesktopPlatform({"Quavrel Test"}, &error);
    ASSERT_TRUE(platform) << error;
    platform->SetHandler(&handler);
    Window& window = platform->window();
    std::vector<std::uint32_t> body(369 * 680, kBody);
    window.SetBody(body.data(), 369, 680, 369);
    window.SetShape(Outline());
    std::vector<std::uint32_t> screen(240 * 320, kScreen);
    window.Present(kScreenArea, screen.data(), 240);
    RunFor(300);  // mapped and painted
  }
  void TearDown() override { platform.reset(); }

  void RunFor(int ms) { testing::RunFor(*platform, handler, ms); }
  bool RunUntil(const std::function<bool()>& done) {
    return testing::RunUntil(*platform, handler, done);
  }

  // Runs a command (no shell) while the event loop goes on; false if it failed
  // or took longer than 10 s.
  bool RunWhileLooping(const std::vector<std::string>& argv) {
    ChildProcess child;
    if (!child.Start(argv)) return false;
    for (int i = 0; i < 1000 && !child.Poll(); ++i) RunFor(10);
    if (!child.Exited()) child.Terminate();
    RunFor(100);  // the events it caused
    return child.ExitCode() == 0;
  }

  Point ToScreen(int x, int y) const {
    const Point at = platform->window().Position();
    return {at.x + x, at.y + y};
  }

  // xdotool moves the pointer to client (x, y) and does the given button actions.
  bool Xdotool(int x, int y, std::vector<std::string> actions) {
    const Point p = ToScreen(x, y);
    std::vector<std::string> argv{"xdotool", "mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)};
    argv.insert(argv.end(), actions.begin(), actions.end());
    return RunWhileLooping(argv);
  }

  std::uint32_t ScreenPixel(int x, int y) const {
    const Point p = ToScreen(x, y);
    const auto shot = CaptureScreen({p.x, p.y, 1, 1});
    return shot ? shot->pixels[0] : 0;
  }

  RecordingHandler handler;
  std::unique_ptr<Platform> platform;
};

TEST_F(X11Test, TheOutlineShapesTheWindowAndPresentedPixelsAppear) {
  ASSERT_TRUE(platform->window().IsShaped());
  EXPECT_GE(handler.Count("paint"), 1) << "the first expose reaches the handler";
  const Point at = platform->window().Position();
  EXPECT_GT(at.x, 0);
  EXPECT_GT(at.y, 0);
  const auto shot = CaptureScreen({at.x, at.y, 369, 680});
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->area, (Rect{at.x, at.y, 369, 680}));
  const ShapeMask& shape = platform->window().Shape();
  int wrong = 0;
  for (int y = 0; y < 680; ++y) {
    for (int x = 0; x < 369; ++x) {
      const std::uint32_t pixel = shot->pixels[static_cast<size_t>(y) * 369 + x];
      const bool inside = shape.Contains(x, y);
      const std::uint32_t expected = kScreenArea.Contains(x, y) ? kScreen : kBody;
      if (inside ? pixel != expected : (pixel == kBody || pixel == kScreen)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(X11Test, ClicksArriveAtExactClientCoordinatesOnlyInsideTheOutline) {
  for (const Point p : {Point{70, 200}, Point{309, 519}, Point{150, 600}, Point{15, 300}}) {
    handler.log.clear();
    ASSERT_TRUE(Xdotool(p.x, p.y, {"click", "1"}));
    const std::string at = std::to_string(p.x) + "," + std::to_string(p.y);
    RunUntil([&] { return handler.Count("up") > 0; });
    EXPECT_EQ(handler.Count("down " + at), 1) << at;
    EXPECT_EQ(handler.Count("up " + at), 1) << at;
  }
  handler.log.clear();
  ASSERT_TRUE(Xdotool(12, 12, {"click", "1"}));  // in the cut-off corner
  EXPECT_EQ(handler.Count("down"), 0);
  EXPECT_EQ(handler.Count("up"), 0);
}

TEST_F(X11Test, ADoubleClickIsTwoPresses) {
  ASSERT_TRUE(Xdotool(100, 300, {"click", "--repeat", "2", "--delay", "50", "1"}));
  RunUntil([&] { return handler.Count("up") >= 2; });
  EXPECT_EQ(handler.Count("down 100,300"), 2);
  EXPECT_EQ(handler.Count("up 100,300"), 2);
}

TEST_F(X11Test, AWindowDragFollowsThePointer) {
  Window& window = platform->window();
  testing::DragWindowOnPress(window, handler);
  const Point before = window.Position();
  const Point start = ToScreen(340, 300);
  ASSERT_TRUE(RunWhileLooping({"xdotool", "mousemove", "--sync", std::to_string(start.x), std::to_string(start.y),
                               "mousedown", "1", "sleep", "0.1", "mousemove_relative", "--sync", "15", "10",
                               "sleep", "0.1", "mousemove_relative", "--sync", "15", "10", "sleep", "0.1",
                               "mouseup", "1"}));
  RunUntil([&] { return handler.Count("up") > 0; });
  window.CaptureMouse(false);
  EXPECT_EQ(window.Position(), (Point{before.x + 30, before.y + 20}));
  EXPECT_EQ(ScreenPixel(200, 100), kBody) << "the window is drawn where it went";
}

TEST_F(X11Test, AnXErrorIsLoggedRatherThanEndingTheProgram) {
  // Xlib's default handler would end the process; the platform's logs it.
  EXPECT_TRUE(ProvokeXError());
}

// ---- real dialogs (label "dialogs") ----

class X11DialogTest : public X11Test {
 protected:
  void SetUp() override {
    X11Test::SetUp();
    xdotool_ = FindOnPath("xdotool");
    timeout_ = FindOnPath("timeout");
    if (xdotool_.empty() || timeout_.empty()) GTEST_SKIP() << "xdotool or timeout missing";
  }
  // Focuses the window titled `title` and runs the xdotool commands `input`
  // ("key Return", "type 42", ...) from a helper thread. If the window does
  // not show up, SIGTERM makes the platform give the dialog up. Paths are
  // absolute, so the program's PATH may be changed meanwhile.
  void AnswerLater(const std::string& title, const std::vector<std::string>& input) {
    std::string command = timeout_ + " 15 /bin/sh -c \"PATH=/usr/bin:/bin; " + xdotool_ + " search --sync --onlyvisible --name '^" +
                          title + "\\$' windowfocus --sync && sleep 0.4";
    for (const std::string& step : input) command += " && " + xdotool_ + " " + step;
    command += "\" >/dev/null 2>&1";
    helper_ = std::thread([command] {
      if (std::system(command.c_str()) != 0) std::raise(SIGTERM);
    });
  }
  void TearDown() override {
    if (helper_.joinable()) helper_.join();
    X11Test::TearDown();
  }
  void ExpectNoClose() { EXPECT_EQ(handler.Count("close"), 0) << "the answer came from the watchdog"; }

  std::thread helper_;
  std::string xdotool_;
  std::string timeout_;
};

TEST_F(X11DialogTest, QuestionAnsweredYesWithReturnAndNoWithEscape) {
  if (FindOnPath("zenity").empty()) GTEST_SKIP() << "zenity missing";
  platform->timers().Start(1234, 31);
  const MessageRequest question{"Just Wondering", "Yes or no?", MessageIcon::Warning, MessageButtons::YesNo};
  AnswerLater("Just Wondering", {"key Return"});
  EXPECT_EQ(platform->dialogs().ShowMessage(question), MessageAnswer::Yes);
  helper_.join();
  EXPECT_GE(handler.Count("timer 1234"), 5) << "ticks go on while the dialog is open";
  AnswerLater("Just Wondering", {"key Escape"});
  EXPECT_EQ(platform->dialogs().ShowMessage(question), MessageAnswer::No);
  ExpectNoClose();
}

TEST_F(X11DialogTest, SaveDialogReturnsTheTypedNameWithItsExtension) {
  if (FindOnPath("zenity").empty()) GTEST_SKIP() << "zenity missing";
  const fs::path folder = fs::temp_directory_path() / ("quavrel-x11-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Return only once the name field's completion has settled.
  AnswerLater("Export Test", {"type --delay 10 '" + (folder / "tune").string() + "'", "sleep 0.6", "key Return"});
  const FileChoice choice =
      platform->dialogs().SaveFile({"Export Test", {{"Wav file (*.wav)", {"*.wav"}}}, "wav", folder.string() + "/"});
  fs::remove_all(folder);
  EXPECT_EQ(choice.status, DialogStatus::Ok);
  EXPECT_EQ(choice.path, (folder / "tune.wav").string());
  ExpectNoClose();
}

TEST_F(X11DialogTest, TextEntryReturnsWhatWasTyped) {
  if (FindOnPath("zenity").empty()) GTEST_SKIP() << "zenity missing";
  AnswerLater("Quavrel - Export", {"key ctrl+a", "type 42", "key Return"});
  const TextChoice length = platform->dialogs().AskText({"Quavrel - Export", "Nr of Seconds:", "10"});
  EXPECT_EQ(length.status, DialogStatus::Ok);
  EXPECT_EQ(length.text, "42");
  ExpectNoClose();
}

TEST_F(X11DialogTest, WithoutZenityAPlainX11BoxAsksAndTicksGoOn) {
  const std::string oldPath = std::getenv("PATH");
  const fs::path empty = fs::temp_directory_path() / ("quavrel-nopath-" + std::to_string(getpid()));
  fs::create_directories(empty);
  platform->timers().Start(1234, 31);
  setenv("PATH", empty.c_str(), 1);
  AnswerLater("No Zenity", {"key Return"});
  const MessageAnswer answer = platform->dialogs().ShowMessage(
      {"No Zenity", "Shown without zenity", MessageIcon::Warning, MessageButtons::YesNo});
  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(empty);
  EXPECT_EQ(answer, MessageAnswer::Yes);
  EXPECT_GE(handler.Count("timer 1234"), 3);
  ExpectNoClose();
}

}  // namespace
}  // namespace quavrel::platform

int main(int argc, char** argv) {
  // Tells run_under_xvfb.sh that the X server started and this program ran.
  if (const char* marker = std::getenv("QUAVREL_XVFB_MARKER")) std::ofstream{marker};
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
